/*
 * Changes a bitmap by preparing a second image and swapping it in. Assign, SetPixelFormat and
 * SetSize get their target from Acquire, which reuses a matching spare or makes a new image, and
 * pass it to Replace, which keeps the old one as a spare. Because Acquire runs first, the old
 * pixels stay readable during a conversion and stay in place if making the image throws.
 */
#include "platform/bitmap.h"

#include <string>

#include "platform/exceptions.h"
#include "png/png_object.h"

namespace {

// Two sizes of frame, each at two depths, with one of the four current.
constexpr size_t kMaxSpares = 3;

}  // namespace

void TBitmap::Assign(const TPNGObject& png) {
  const int width = png.Width();
  const int height = png.Height();
  TBitmapImage image = Acquire(width, height, 24);
  for (int y = 0; y < height; ++y) {
    const uint8_t* rgb = png.ColorScanline(y);
    uint8_t* bgr = image.Row(y);
    for (int x = 0; x < width; ++x, rgb += 3, bgr += 3) {
      // The PNG row is red first, the bitmap blue first: bytes 10, 20, 30 are stored as 30, 20,
      // 10.
      bgr[0] = rgb[2];
      bgr[1] = rgb[1];
      bgr[2] = rgb[0];
    }
  }
  Replace(std::move(image));
}

void TBitmap::SetPixelFormat(TPixelFormat format) {
  if (format == PixelFormat() || FImage.Empty()) return;
  const int width = Width();
  const int height = Height();
  TBitmapImage image = Acquire(width, height, format == pf32bit ? 32 : 24);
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
}

void TBitmap::SetSize(int width, int height, TPixelFormat format) {
  if (width <= 0 || height <= 0)
    throw EInvalidGraphicOperation("Bitmap size " + std::to_string(width) + "x" + std::to_string(height) + " is empty");
  const int bitsPerPixel = format == pf32bit ? 32 : 24;
  // When size and depth already fit, the old pixels stay; nothing is cleared.
  if (FImage.Matches(width, height, bitsPerPixel)) return;
  Replace(Acquire(width, height, bitsPerPixel));
}

uint8_t* TBitmap::ScanLine(int y) const {
#if !defined(_WIN32)
  // The caller may write through the row: the server's copy is made again when next shown.
  FServerImage.reset();
#endif
  if (y < 0 || y >= Height())
    throw EInvalidGraphicOperation("Scan line " + std::to_string(y) + " out of range (height " + std::to_string(Height()) + ")");
  return FImage.Row(y);
}

TBitmapImage TBitmap::Acquire(int width, int height, int bitsPerPixel) {
  for (auto spare = FSpares.begin(); spare != FSpares.end(); ++spare) {
    if (spare->Matches(width, height, bitsPerPixel)) {
      // Moved out before the erase, which destroys the element and invalidates the iterator.
      TBitmapImage found = std::move(*spare);
      FSpares.erase(spare);
      return found;
    }
  }
  return TBitmapImage(width, height, bitsPerPixel);
}

void TBitmap::Replace(TBitmapImage image) {
#if !defined(_WIN32)
  FServerImage.reset();
#endif
  if (!FImage.Empty()) {
    // The front spare is the one retired longest ago. With sizes A and B cycling as A24, A32, B24,
    // B32, the return to A24 takes it from the spares, so retiring B32 brings them back to three
    // and evicts nothing.
    if (FSpares.size() == kMaxSpares) FSpares.erase(FSpares.begin());
    FSpares.push_back(std::move(FImage));
  }
  FImage = std::move(image);
}
