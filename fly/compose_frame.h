#pragma once
// Turning a decoded frame into what a layered window shows.

#include <string>

#include "platform/bitmap.h"
#include "platform/desktop.h"
#include "png/png_object.h"

namespace fly {

// The frame in `png` becomes premultiplied blue, green, red and alpha in `bitmap`.
void ComposeFrame(TBitmap& bitmap, const TPNGObject& png);

// The frame called `name` as a screen of `pixelsPerInch` shows it: decoded into `png` from the
// set drawn for that screen or the nearest one (fly/frame_set.h) and composed into `drawn`;
// when that set was drawn for another resolution, resized with the area filter into `scaled`.
// Returns whichever of the two holds the result. Raises what loading or composing raises.
const TBitmap& ComposeFrameFor(const std::string& name, int pixelsPerInch, TPNGObject& png, TBitmap& drawn,
                               TBitmap& scaled);

// The frame called `name` on a screen of `pixelsPerInch`, loaded and composed. Raises what
// loading or composing raises. The Windows edition decodes the frame at every call into the
// shared frame objects; the Linux edition keeps each frame once composed, so that the X server
// holds it once for all.
const TBitmap& ComposedFrame(const std::string& name, int pixelsPerInch = kStandardPixelsPerInch);

}  // namespace fly
