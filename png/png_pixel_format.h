#pragma once
// How to turn the samples of one image into colours: the colour type and bit depth from
// IHDR, the palette from PLTE and the transparency from tRNS.

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "png/png_object.h"

namespace png_internal {

struct TPixelFormat {
  uint8_t ColorType = 0;
  uint8_t BitDepth = 0;
  // Colour type 3: the palette as R, G, B, A per entry, alpha from tRNS or 255.
  unsigned PaletteSize = 0;
  std::array<uint8_t, 256 * 4> Palette;
  // Colour types 0 and 2 with tRNS: samples equal to the key, at full precision, are
  // transparent. Grey uses KeyRed.
  bool HasColorKey = false;
  uint16_t KeyRed = 0, KeyGreen = 0, KeyBlue = 0;
};

using TOptionalBytes = std::optional<std::span<const uint8_t>>;

// Reads the data of PLTE and tRNS, when present; throws EPNGError when they break a rule for
// this header.
TPixelFormat MakePixelFormat(const TPNGHeader& header, TOptionalBytes palette,
                             TOptionalBytes transparency);

}  // namespace png_internal
