#pragma once
// The application icon's two images: the cockroach seen from above, facing up.

#include "rgba_image.h"

// The frame set's insect with bolder legs and antennae, and a faint shadow.
RgbaImage DrawIcon48();

// A simplified drawing for 16 pixels: a brown oval body, pale-rimmed shield, six legs and
// two antennae, each a single pixel wide.
RgbaImage DrawIcon16();
