#pragma once
// One picture of every icon size for people: each at its own size on a light and on a dark
// background, and the sizes up to 64 magnified so that each pixel can be seen.

#include <vector>

#include "rgba_image.h"

RgbaImage DrawIconSheet(const std::vector<RgbaImage>& icons);
