#pragma once
// The application icon: the cockroach seen from above, facing up, drawn anew for each size.

#include <array>

#include "rgba_image.h"

// The sizes of the icon, largest first, as Windows' icon group and the desktop themes use them.
constexpr std::array<int, 8> kIconSizes{256, 64, 48, 40, 32, 24, 20, 16};

// The icon at one of kIconSizes. Up to 24 pixels it is drawn pixel by pixel (a brown oval
// body, pale-rimmed shield, six legs and two antennae, each a single pixel wide); from 32 on
// it is the frame set's insect with legs and antennae made bolder the smaller the size, and a
// faint shadow; the 256 adds the chitin's grain.
RgbaImage DrawIcon(int size);
