#pragma once
// A bitmap held as a device-independent bitmap, so that its rows can be addressed from the top
// and it can be selected into a memory device context.
//
// Bitmaps of the sizes and formats used lately are kept for reuse: composing frames of two
// sizes, each first at 24 and then at 32 bits per pixel, settles on four bitmaps and then
// allocates nothing.

#include <windows.h>

#include <cstdint>
#include <vector>

#include "platform/dib_section.h"
#include "platform/object.h"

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

  // Row y (0 = top): blue, green, red (and the fourth byte at 32 bits) per pixel.
  uint8_t* ScanLine(int y) const;

  // The GDI bitmap; null while the bitmap is empty.
  HBITMAP Handle() const { return FImage.Handle(); }

 private:
  // A bitmap of the given size and depth, taken from the spares when one fits.
  TDibSection Acquire(int width, int height, int bitsPerPixel);
  // Makes `image` the current image and keeps the previous one as a spare.
  void Replace(TDibSection image);

  TDibSection FImage;
  std::vector<TDibSection> FSpares;
};
