#pragma once
// A bitmap whose rows are addressed from the top, kept in a form that the system can show in a
// window.
//
// Bitmaps of the sizes and formats used lately are kept for reuse: composing frames of two
// sizes, each first at 24 and then at 32 bits per pixel, settles on four bitmaps and then
// allocates nothing.

#include <cstdint>
#include <memory>

#include "platform/object.h"

class TPNGObject;
// The backend's part: the pixels as the system keeps them, and the images kept for reuse.
struct TBitmapNative;

enum TPixelFormat { pf24bit, pf32bit };

class TBitmap : public TObject {
 public:
  // An empty bitmap.
  TBitmap();
  ~TBitmap() override;

  int Width() const;
  int Height() const;

  // Takes the PNG's size and each pixel's red, green and blue as stored, without alpha, as a
  // 24-bit bitmap. The previous content and size are gone.
  void Assign(const TPNGObject& png);

  TPixelFormat PixelFormat() const;
  // Converts the pixels. From 24 to 32 bits the fourth byte becomes 255, opaque.
  void SetPixelFormat(TPixelFormat format);

  // Makes the bitmap `width` x `height` pixels of `format`, for the caller to fill: the
  // previous content is gone, and the new pixels are whatever a reused bitmap held.
  void SetSize(int width, int height, TPixelFormat format);

  // Row y (0 = top): blue, green, red (and the fourth byte at 32 bits) per pixel.
  uint8_t* ScanLine(int y) const;

  // Frees the bitmaps kept for reuse, for a bitmap whose size and format will not change again.
  void ReleaseSpares();

  // The backend's part, for the backend and its tests (which include the backend's header).
  TBitmapNative& Native() const { return *FNative; }

 private:
  std::unique_ptr<TBitmapNative> FNative;
};
