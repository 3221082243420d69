/*
 * Forwards the bitmap's operations to the pixel store inside its native part, which the
 * constructor makes before any of them can run.
 */
#include "platform/bitmap.h"

#include "platform/win32/bitmap_native.h"

TBitmap::TBitmap() : FNative(std::make_unique<TBitmapNative>()) {}

// Defaulted here because destroying the native part needs TBitmapNative to be a complete type.
TBitmap::~TBitmap() = default;

int TBitmap::Width() const { return FNative->Pixels.Width(); }

int TBitmap::Height() const { return FNative->Pixels.Height(); }

void TBitmap::Assign(const TPNGObject& png) { FNative->Pixels.Assign(png); }

TPixelFormat TBitmap::PixelFormat() const { return FNative->Pixels.PixelFormat(); }

void TBitmap::SetPixelFormat(TPixelFormat format) { FNative->Pixels.SetPixelFormat(format); }

void TBitmap::SetSize(int width, int height, TPixelFormat format) { FNative->Pixels.SetSize(width, height, format); }

uint8_t* TBitmap::ScanLine(int y) const { return FNative->Pixels.Row(y); }

void TBitmap::ReleaseSpares() { FNative->Pixels.ReleaseSpares(); }
