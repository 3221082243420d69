#pragma once
// Premultiplying 32-bit pixels (blue, green, red, alpha) by their own alpha, as a layered
// window expects them.

#include <cstdint>

namespace fly {

// colour x alpha div 255, truncating: 255 at alpha 128 gives 128, 254 at alpha 254 gives 253.
constexpr uint8_t PremultiplyChannel(uint8_t colour, uint8_t alpha) {
  return static_cast<uint8_t>(unsigned{colour} * unsigned{alpha} / 255u);
}

// Premultiplies `width` pixels of four bytes each; the alpha bytes stay as they are.
void PremultiplyRow(uint8_t* pixels, int width);

// Premultiplies every row of a 32-bit bitmap (Width(), Height(), ScanLine(y)).
template <class Bitmap>
void PremultiplyBitmap(Bitmap& bitmap) {
  for (int y = 0; y < bitmap.Height(); ++y) PremultiplyRow(bitmap.ScanLine(y), bitmap.Width());
}

}  // namespace fly
