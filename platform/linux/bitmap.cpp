/*
 * Forwards the bitmap's calls to its pixels in memory and drops the copies made for display
 * whenever those pixels may have changed.
 */
#include "platform/bitmap.h"

#include "platform/linux/bitmap_native.h"

TBitmap::TBitmap() : FNative(std::make_unique<TBitmapNative>()) {}

TBitmap::~TBitmap() = default;

int TBitmap::Width() const { return FNative->Pixels.Width(); }

int TBitmap::Height() const { return FNative->Pixels.Height(); }

void TBitmap::Assign(const TPNGObject& png) {
  FNative->Pixels.Assign(png);
  FNative->PixelsMayChange();
}

TPixelFormat TBitmap::PixelFormat() const { return FNative->Pixels.PixelFormat(); }

void TBitmap::SetPixelFormat(TPixelFormat format) {
  // The copies are given up only when the call returns true; otherwise they stay in use.
  if (FNative->Pixels.SetPixelFormat(format)) FNative->PixelsMayChange();
}

void TBitmap::SetSize(int width, int height, TPixelFormat format) {
  if (FNative->Pixels.SetSize(width, height, format)) FNative->PixelsMayChange();
}

// Fetch the row again after the bitmap has been shown: writes through an older pointer do not mark
// the new copies stale.
uint8_t* TBitmap::ScanLine(int y) const {
  // The caller may write through the row: the copies are made again when next shown.
  FNative->PixelsMayChange();
  return FNative->Pixels.Row(y);
}

void TBitmap::ReleaseSpares() { FNative->Pixels.ReleaseSpares(); }
