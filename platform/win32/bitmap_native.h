#pragma once
// A bitmap on Windows: its pixels are a device-independent bitmap (a DIB section), which can be
// selected into a memory device context.

#include "platform/win32/backend.h"

#include <windows.h>

#include "platform/bitmap_pixels.h"
#include "platform/win32/dib_section.h"

struct TBitmapNative {
  // The GDI bitmap; null while the bitmap is empty.
  HBITMAP Handle() const { return Pixels.Current().Handle(); }

  TBitmapPixels<TDibSection> Pixels;
};
