#pragma once
// A small PNG writer for 8-bit straight RGBA images, tuned for a reader that decodes
// every frame on every walking tick.

#include <cstdint>
#include <string>
#include <vector>

#include "rgba_image.h"

struct PngTextInfo {
  std::string software;  // tEXt "Software"; the text chunks are left out when empty
  std::string xmp;       // iTXt "XML:com.adobe.xmp"
};

// Encodes colour type 6, bit depth 8, no interlace, one IDAT compressed at zlib level 9.
// Each row uses whichever of the None, Sub and Up filters gives the smallest sum of
// absolute filtered bytes: these three decode with one pass and no multiplications.
std::vector<uint8_t> EncodePng(const RgbaImage& image, const PngTextInfo& text);
