#pragma once
// The animation frames built into the program.

#include <string>

#include "png/png_object.h"

// Decodes the frame called `name` (case ignored) into `png`. A name the program does not carry
// raises EPNGCouldNotLoadResource; bytes that are not a valid PNG raise the reader's own error.
// Either way `png` stays as it was.
void LoadFramePng(TPNGObject& png, const std::string& name);
