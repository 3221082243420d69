#pragma once
// The frames as the compositor reads them: one shared-memory pool in which each bitmap shown
// is copied once (premultiplied ARGB8888, which is our blue, green, red, alpha byte order), a
// wl_buffer over each copy, and the input region of each frame (its pixels of alpha above 0).
// On an output of a scale above 1 (2, or a fraction such as 1.5) the buffers are shown at that
// scale: each copy is padded with transparent pixels to whole logical pixels, and its input
// region is in logical pixels. A new scale makes every frame be copied anew.
// The pool grows as new frames come and never shrinks; the frames are kept for the program's
// life (fly/frames_kept.cpp), so at most the frame set is ever copied (and a bitmap again
// whenever its pixels may have changed since it was shown).

#include "platform/linux/backend.h"

#include <wayland-client.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "platform/wayland/output_scale.h"

class TBitmap;
class TWaylandConnection;

struct TShmFrame {
  wl_buffer* Buffer = nullptr;
  wl_region* Input = nullptr;
  // The buffer's size, padded, and in logical pixels.
  int Width = 0;
  int Height = 0;
  int LogicalWidth = 0;
  int LogicalHeight = 0;
  // The scale it was copied for, at which it must be shown.
  TOutputScale Scale;
  // The content id of the bitmap copied (platform/linux/bitmap_native.h).
  uint64_t ContentId = 0;
};

class TShmFrames {
 public:
  TShmFrames(TWaylandConnection& connection, TOutputScale scale);
  ~TShmFrames();
  TShmFrames(const TShmFrames&) = delete;
  TShmFrames& operator=(const TShmFrames&) = delete;

  // The buffer of `bitmap` (32 bits per pixel), copied into the pool the first time it is
  // asked for. Raises std::runtime_error naming the size when the pool cannot grow.
  const TShmFrame& FrameOf(const TBitmap& bitmap);
  // A single transparent pixel, for surfaces that must be mapped but show nothing of their own.
  const TShmFrame& Transparent();
  // The output's scale changed: frames asked for from now on are copied for the new one.
  void SetScale(TOutputScale scale);
  // The bytes the pool holds, for measurements.
  size_t Used() const { return FUsed; }

 private:
  // Room for `bytes` more; the offset where they go.
  size_t Reserve(size_t bytes);
  TShmFrame Copy(int width, int height, const uint8_t* const* rows);

  TWaylandConnection& FConnection;
  TOutputScale FScale;
  int FFile = -1;
  wl_shm_pool* FPool = nullptr;
  uint8_t* FMemory = nullptr;
  size_t FCapacity = 0;
  size_t FUsed = 0;
  // The copy of each bitmap shown, by its address; one whose content id has changed since (its
  // pixels may have changed, or another bitmap took the address) is copied again, and the old
  // copy retired: a surface may still show it until its next frame.
  std::map<const TBitmap*, TShmFrame> FFrames;
  std::vector<TShmFrame> FRetired;
  TShmFrame FTransparent;
};
