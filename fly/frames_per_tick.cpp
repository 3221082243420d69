// Frames decoded afresh for every draw, into the one bitmap and PNG object that every cockroach
// uses in turn: the memory for images stays that of one frame.
#include "fly/compose_frame.h"
#include "fly/frame_objects.h"
#include "platform/frames.h"

namespace fly {

const TBitmap& ComposedFrame(const std::string& name) {
  LoadFramePng(*FramePng, name);
  ComposeFrame(*FrameBitmap, *FramePng);
  return *FrameBitmap;
}

}  // namespace fly
