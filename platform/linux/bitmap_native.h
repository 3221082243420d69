#pragma once
// A bitmap on Linux: its pixels in memory, and the copy on the X server that the first window
// to show them makes. The copy goes whenever the pixels may change (Assign, SetPixelFormat,
// SetSize, ScanLine), to be made again when next shown.

#include "platform/linux/backend.h"

#include <memory>

#include "platform/bitmap_pixels.h"
#include "platform/linux/pixel_buffer.h"
#include "platform/linux/server_image.h"

struct TBitmapNative {
  TBitmapPixels<TPixelBuffer> Pixels;
  // Null until a window shows the pixels, and again once they may have changed.
  std::shared_ptr<TServerImage> ServerImage;
};
