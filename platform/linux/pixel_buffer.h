#pragma once
// The pixels of one bitmap in memory: rows from the top, each padded to a multiple of four
// bytes, as a Windows device-independent bitmap lays them out.

#include "platform/linux/backend.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class TPixelBuffer {
 public:
  TPixelBuffer() = default;
  TPixelBuffer(int width, int height, int bitsPerPixel)
      : FWidth(width),
        FHeight(height),
        FBitsPerPixel(bitsPerPixel),
        FStride((width * bitsPerPixel / 8 + 3) & ~3),
        FBits(static_cast<size_t>(FStride) * height) {}

  bool Empty() const { return FWidth == 0 || FHeight == 0; }
  bool Matches(int width, int height, int bitsPerPixel) const {
    return !Empty() && width == FWidth && height == FHeight && bitsPerPixel == FBitsPerPixel;
  }
  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  int BitsPerPixel() const { return FBitsPerPixel; }
  uint8_t* Row(int y) const { return const_cast<uint8_t*>(FBits.data()) + static_cast<ptrdiff_t>(y) * FStride; }

 private:
  int FWidth = 0;
  int FHeight = 0;
  int FBitsPerPixel = 0;
  int FStride = 0;
  std::vector<uint8_t> FBits;
};
