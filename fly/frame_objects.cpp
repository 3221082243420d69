#include "fly/frame_objects.h"

namespace fly {

TBitmap* FrameBitmap = nullptr;
TPNGObject* FramePng = nullptr;

namespace {

struct TFrameObjectsLifetime {
  TFrameObjectsLifetime() {
    FrameBitmap = new TBitmap;
    FramePng = new TPNGObject;
  }
  ~TFrameObjectsLifetime() {
    delete FrameBitmap;
    FrameBitmap = nullptr;
    delete FramePng;
    FramePng = nullptr;
  }
} frameObjectsLifetime;

}  // namespace
}  // namespace fly
