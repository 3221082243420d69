// Frames decoded afresh for every draw, into the bitmaps and PNG object that every cockroach
// uses in turn: the memory for images stays that of one frame (two, when resized).
#include "fly/compose_frame.h"
#include "fly/frame_objects.h"

namespace fly {

const TBitmap& ComposedFrame(const std::string& name, int pixelsPerInch) {
  return ComposeFrameFor(name, pixelsPerInch, *FramePng, *FrameBitmap, *FrameScaledBitmap);
}

}  // namespace fly
