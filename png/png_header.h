#pragma once
// The IHDR chunk: parsing and the rules its fields must meet.

#include <cstdint>
#include <span>

#include "png/png_object.h"

namespace png_internal {

// Widths and heights above this are refused: no sprite or picture of ours comes near it, and
// it keeps every size computation far from overflow.
inline constexpr uint32_t kMaxDimension = 16384;

enum : uint8_t {
  kColorGrey = 0,
  kColorRGB = 2,
  kColorPalette = 3,
  kColorGreyAlpha = 4,
  kColorRGBA = 6,
};

// Parses the 13 data bytes of IHDR; throws EPNGError naming the field and value that break a rule.
TPNGHeader ParseHeader(std::span<const uint8_t> data);

unsigned ChannelCount(uint8_t colorType);

}  // namespace png_internal
