#pragma once
// What a bitmap does with its pixels, the same on every system, over the image type that its
// backend keeps them in (a GDI bitmap on Windows, memory on Linux). An Image is movable, made
// empty by default or as Image(width, height, bitsPerPixel), and has Width(), Height(),
// BitsPerPixel(), Empty(), Matches(width, height, bitsPerPixel) and Row(y): rows from the top.
//
// Images of the sizes and formats used lately are kept for reuse: composing frames of two sizes,
// each first at 24 and then at 32 bits per pixel, settles on four images and then allocates
// nothing.

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/bitmap.h"
#include "platform/exceptions.h"
#include "png/png_object.h"

template <class Image>
class TBitmapPixels {
 public:
  const Image& Current() const { return FImage; }
  int Width() const { return FImage.Width(); }
  int Height() const { return FImage.Height(); }
  TPixelFormat PixelFormat() const { return FImage.BitsPerPixel() == 32 ? pf32bit : pf24bit; }

  // TBitmap::Assign.
  void Assign(const TPNGObject& png) {
    const int width = png.Width();
    const int height = png.Height();
    Image image = Acquire(width, height, 24);
    for (int y = 0; y < height; ++y) {
      const uint8_t* rgb = png.ColorScanline(y);
      uint8_t* bgr = image.Row(y);
      for (int x = 0; x < width; ++x, rgb += 3, bgr += 3) {
        bgr[0] = rgb[2];
        bgr[1] = rgb[1];
        bgr[2] = rgb[0];
      }
    }
    Replace(std::move(image));
  }

  // TBitmap::SetPixelFormat; true when the pixels were converted.
  bool SetPixelFormat(TPixelFormat format) {
    if (format == PixelFormat() || FImage.Empty()) return false;
    const int width = Width();
    const int height = Height();
    Image image = Acquire(width, height, format == pf32bit ? 32 : 24);
    for (int y = 0; y < height; ++y) {
      const uint8_t* source = FImage.Row(y);
      uint8_t* target = image.Row(y);
      if (format == pf32bit) {
        for (int x = 0; x < width; ++x, source += 3, target += 4) {
          target[0] = source[0];
          target[1] = source[1];
          target[2] = source[2];
          target[3] = 255;
        }
      } else {
        for (int x = 0; x < width; ++x, source += 4, target += 3) {
          target[0] = source[0];
          target[1] = source[1];
          target[2] = source[2];
        }
      }
    }
    Replace(std::move(image));
    return true;
  }

  // TBitmap::SetSize; true when the bitmap took another image.
  bool SetSize(int width, int height, TPixelFormat format) {
    if (width <= 0 || height <= 0)
      throw EInvalidGraphicOperation("Bitmap size " + std::to_string(width) + "x" + std::to_string(height) +
                                     " is empty");
    const int bitsPerPixel = format == pf32bit ? 32 : 24;
    if (FImage.Matches(width, height, bitsPerPixel)) return false;
    Replace(Acquire(width, height, bitsPerPixel));
    return true;
  }

  // TBitmap::ScanLine.
  uint8_t* Row(int y) const {
    if (y < 0 || y >= Height())
      throw EInvalidGraphicOperation("Scan line " + std::to_string(y) + " out of range (height " +
                                     std::to_string(Height()) + ")");
    return FImage.Row(y);
  }

  void ReleaseSpares() { FSpares.clear(); }

 private:
  // Two sizes of frame, each at two depths, with one of the four current.
  static constexpr size_t kMaxSpares = 3;

  // An image of the given size and depth, taken from the spares when one fits.
  Image Acquire(int width, int height, int bitsPerPixel) {
    for (auto spare = FSpares.begin(); spare != FSpares.end(); ++spare) {
      if (spare->Matches(width, height, bitsPerPixel)) {
        Image found = std::move(*spare);
        FSpares.erase(spare);
        return found;
      }
    }
    return Image(width, height, bitsPerPixel);
  }

  // Makes `image` the current image and keeps the previous one as a spare.
  void Replace(Image image) {
    if (!FImage.Empty()) {
      if (FSpares.size() == kMaxSpares) FSpares.erase(FSpares.begin());
      FSpares.push_back(std::move(FImage));
    }
    FImage = std::move(image);
  }

  Image FImage;
  std::vector<Image> FSpares;
};
