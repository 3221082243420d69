/*
 * Ties the shared image objects to one static object, whose constructor makes them and whose
 * destructor frees them.
 */
#include "fly/frame_objects.h"

namespace fly {

TBitmap* FrameBitmap = nullptr;
TPNGObject* FramePng = nullptr;
TBitmap* FrameScaledBitmap = nullptr;

namespace {

struct TFrameObjectsLifetime {
  TFrameObjectsLifetime() {
    FrameBitmap = new TBitmap;
    FramePng = new TPNGObject;
    FrameScaledBitmap = new TBitmap;
  }
  // Each pointer is nulled once freed, so none is left dangling.
  ~TFrameObjectsLifetime() {
    delete FrameBitmap;
    FrameBitmap = nullptr;
    delete FramePng;
    FramePng = nullptr;
    delete FrameScaledBitmap;
    FrameScaledBitmap = nullptr;
  }
} frameObjectsLifetime;

}  // namespace
}  // namespace fly
