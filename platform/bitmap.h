#pragma once
// A bitmap whose rows are addressed from the top: on Windows a device-independent bitmap, which
// can be selected into a memory device context; on Linux pixels in memory, with a copy on the
// X server made when the bitmap is first shown.
//
// Bitmaps of the sizes and formats used lately are kept for reuse: composing frames of two
// sizes, each first at 24 and then at 32 bits per pixel, settles on four bitmaps and then
// allocates nothing.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/object.h"

#if defined(_WIN32)
#include "platform/win32/dib_section.h"
using TBitmapImage = TDibSection;
#else
#include "platform/linux/pixel_buffer.h"
using TBitmapImage = TPixelBuffer;
class TServerImage;
#endif

class TPNGObject;

enum TPixelFormat { pf24bit, pf32bit };

class TBitmap : public TObject {
 public:
  int Width() const { return FImage.Width(); }
  int Height() const { return FImage.Height(); }

  // Takes the PNG's size and each pixel's red, green and blue as stored, without alpha, as a
  // 24-bit bitmap. The previous content and size are gone.
  void Assign(const TPNGObject& png);

  TPixelFormat PixelFormat() const { return FImage.BitsPerPixel() == 32 ? pf32bit : pf24bit; }
  // Converts the pixels. From 24 to 32 bits the fourth byte becomes 255, opaque.
  void SetPixelFormat(TPixelFormat format);

  // Makes the bitmap `width` x `height` pixels of `format`, for the caller to fill: the
  // previous content is gone, and the new pixels are whatever a reused bitmap held.
  void SetSize(int width, int height, TPixelFormat format);

  // Row y (0 = top): blue, green, red (and the fourth byte at 32 bits) per pixel.
  uint8_t* ScanLine(int y) const;

  // Frees the bitmaps kept for reuse, for a bitmap whose size and format will not change again.
  void ReleaseSpares() { FSpares.clear(); }

#if defined(_WIN32)
  // The GDI bitmap; null while the bitmap is empty.
  HBITMAP Handle() const { return FImage.Handle(); }
#else
  // The copy of the pixels on the X server, made by the first window that shows them; null
  // until then and again once the pixels may have changed (Assign, SetPixelFormat, ScanLine).
  const std::shared_ptr<TServerImage>& ServerImage() const { return FServerImage; }
  void SetServerImage(std::shared_ptr<TServerImage> image) const { FServerImage = std::move(image); }
#endif

 private:
  // A bitmap of the given size and depth, taken from the spares when one fits.
  TBitmapImage Acquire(int width, int height, int bitsPerPixel);
  // Makes `image` the current image and keeps the previous one as a spare.
  void Replace(TBitmapImage image);

  TBitmapImage FImage;
  std::vector<TBitmapImage> FSpares;
#if !defined(_WIN32)
  mutable std::shared_ptr<TServerImage> FServerImage;
#endif
};
