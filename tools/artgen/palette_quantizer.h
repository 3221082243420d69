#pragma once
// Reduces an opaque picture to at most 256 colours for an 8-bit palettised bitmap.

#include <array>
#include <cstdint>
#include <vector>

#include "rgba_image.h"

struct IndexedImage {
  int width = 0;
  int height = 0;
  std::vector<std::array<uint8_t, 3>> palette;  // R, G, B
  std::vector<uint8_t> indices;                 // rows from the top
};

// Keeps every colour when there are 256 or fewer; otherwise splits the colour space by
// median cut. Alpha is ignored: the picture must already be opaque.
IndexedImage Quantize(const RgbaImage& image);
