#pragma once
// A bitmap on Linux: its pixels in memory, and the copy on the X server that the first window
// to show them makes. The copy goes whenever the pixels may change (Assign, SetPixelFormat,
// SetSize, ScanLine), to be made again when next shown; so does the Wayland path's, which it
// knows by the content id.

#include "platform/linux/backend.h"

#include <cstdint>
#include <memory>

#include "platform/bitmap_pixels.h"
#include "platform/linux/pixel_buffer.h"
#include "platform/linux/server_image.h"

struct TBitmapNative {
  TBitmapPixels<TPixelBuffer> Pixels;
  // Null until a window shows the pixels, and again once they may have changed.
  std::shared_ptr<TServerImage> ServerImage;
  // Tells these pixels from every other bitmap's and from this one's before and after a change,
  // for copies kept elsewhere (a Wayland compositor's shared memory).
  uint64_t ContentId = NewContentId();

  // The copies of the pixels are stale: the caller may change them.
  void PixelsMayChange() {
    ServerImage.reset();
    ContentId = NewContentId();
  }

 private:
  static uint64_t NewContentId() {
    static uint64_t last = 0;
    return ++last;
  }
};
