#pragma once
// Turns one row of unfiltered samples into 8-bit colour and alpha.

#include <cstdint>

#include "png/png_pixel_format.h"

namespace png_internal {

// Writes `width` R, G, B triples to `color` and `width` alpha bytes to `alpha`: 16-bit samples
// reduced to their high byte, lower bit depths scaled up to 0..255, grey copied to all three
// channels, palette indices looked up. Throws EPNGError for an index past the palette's end.
void ConvertRow(const TPixelFormat& format, const uint8_t* samples, uint32_t width,
                uint8_t* color, uint8_t* alpha);

}  // namespace png_internal
