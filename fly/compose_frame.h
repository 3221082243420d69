#pragma once
// Turning a decoded frame into what a layered window shows.

#include "platform/bitmap.h"
#include "png/png_object.h"

namespace fly {

// The frame in `png` becomes premultiplied blue, green, red and alpha in `bitmap`.
void ComposeFrame(TBitmap& bitmap, const TPNGObject& png);

// The frame called `name`, loaded and composed. Raises what loading or composing raises. The
// Windows edition decodes the frame at every call into the shared FrameBitmap; the Linux
// edition keeps each frame once composed, so that the X server holds it once for all.
const TBitmap& ComposedFrame(const std::string& name);

}  // namespace fly
