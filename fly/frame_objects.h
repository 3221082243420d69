#pragma once
// The bitmap and the PNG object that every cockroach uses in turn to compose its frame. They
// hold one frame at a time, so the memory for images does not grow with the swarm.

#include "platform/bitmap.h"
#include "png/png_object.h"

namespace fly {

// Made when the program starts, before any form (first the bitmap, then the PNG object), and
// freed when it ends, in the same order.
extern TBitmap* FrameBitmap;
extern TPNGObject* FramePng;
// The frame resized for a screen no set is drawn for, made and freed after the other two.
extern TBitmap* FrameScaledBitmap;

}  // namespace fly
