#pragma once
// Copying a PNG's alpha plane into the fourth byte of a 32-bit bitmap's pixels.

#include <cstdint>

namespace fly {

// The pixel cursor of CopyAlphaChannel: one column on, or to the start of the next row after
// the last column.
void NextPixel(int& column, int& row, int width);

// Writes the PNG's alpha, pixel for pixel and row by row from the top, into the fourth byte of
// every pixel of `bitmap`; blue, green and red stay. `bitmap` is 32 bits per pixel and of the
// PNG's size (Width(), Height(), ScanLine(y)); `png` has an alpha plane (AlphaScanline(y)).
template <class Bitmap, class Png>
void CopyAlphaChannel(Bitmap& bitmap, const Png& png) {
  const int width = bitmap.Width();
  const int height = bitmap.Height();
  int column = 0;
  int row = 0;
  uint8_t* pixels = nullptr;
  const uint8_t* alpha = nullptr;
  while (row < height) {
    if (column == 0) {
      pixels = bitmap.ScanLine(row);
      alpha = png.AlphaScanline(row);
    }
    pixels[column * 4 + 3] = alpha[column];
    NextPixel(column, row, width);
  }
}

}  // namespace fly
