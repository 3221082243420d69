/*
 * Copies images into one shared memory file and describes each copy to the compositor as a
 * wl_buffer with an input region. FrameOf keeps one frame per bitmap address and copies again when
 * the bitmap's content id differs. Replaced frames are retired rather than destroyed, and SetScale
 * retires the whole cache because padding and logical sizes depend on the scale. Retired frames
 * keep their memory until the destructor, as Reserve only hands out bytes past the last ones used.
 */
#include "platform/wayland/shm_frames.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/bitmap.h"
#include "platform/linux/bitmap_native.h"
#include "platform/linux/server_image.h"
#include "platform/wayland/wayland_connection.h"

namespace {

constexpr int kBytesPerPixel = 4;
constexpr int kBitsPerPixel = 32;
// Room for a few large frames at first; doubled as needed.
constexpr size_t kFirstCapacity = 1 << 20;
// An input region goes to the compositor as one request per run of pixels: a large frame's
// can be tens of kilobytes, so room is made again after this many.
constexpr int kRunsPerRoom = 256;

std::runtime_error SystemError(const std::string& what) {
  return std::runtime_error(what + ": " + std::strerror(errno));
}

}  // namespace

TShmFrames::TShmFrames(TWaylandConnection& connection, TOutputScale scale) : FConnection(connection), FScale(scale) {
  // The compositor maps this same file through the descriptor given to wl_shm_create_pool.
  // MFD_CLOEXEC keeps it from programs started by this one.
  FFile = memfd_create("skitterling-frames", MFD_CLOEXEC);
  if (FFile < 0) throw SystemError("memfd_create for the frames' shared memory");
}

TShmFrames::~TShmFrames() {
  const auto destroy = [](TShmFrame& frame) {
    wl_buffer_destroy(frame.Buffer);
    wl_region_destroy(frame.Input);
  };
  // A frame is in FFrames or in FRetired, not in both, so its buffer and region are destroyed
  // once.
  for (auto& [bitmap, frame] : FFrames) destroy(frame);
  for (TShmFrame& frame : FRetired) destroy(frame);
  if (FTransparent.Buffer != nullptr) destroy(FTransparent);
  if (FPool != nullptr) wl_shm_pool_destroy(FPool);
  if (FMemory != nullptr) munmap(FMemory, FCapacity);
  close(FFile);
}

// Returns an offset, not a pointer, because growing may move the mapping. With 900000 of 1048576
// bytes used, a request for 200000 doubles the capacity to 2097152.
size_t TShmFrames::Reserve(size_t bytes) {
  if (FUsed + bytes > FCapacity) {
    size_t capacity = std::max(FCapacity * 2, kFirstCapacity);
    while (capacity < FUsed + bytes) capacity *= 2;
    // The file grows before the mapping and the pool do: touching mapped pages past its end would
    // raise SIGBUS, on either side.
    if (ftruncate(FFile, static_cast<off_t>(capacity)) != 0)
      throw SystemError("Growing the frames' shared memory to " + std::to_string(capacity) + " bytes");
    void* memory = FMemory == nullptr ? mmap(nullptr, capacity, PROT_READ | PROT_WRITE, MAP_SHARED, FFile, 0)
                                      : mremap(FMemory, FCapacity, capacity, MREMAP_MAYMOVE);
    if (memory == MAP_FAILED)
      throw SystemError("Mapping " + std::to_string(capacity) + " bytes of the frames' shared memory");
    FMemory = static_cast<uint8_t*>(memory);
    if (FPool == nullptr)
      FPool = wl_shm_create_pool(FConnection.Shm(), FFile, static_cast<int32_t>(capacity));
    else
      wl_shm_pool_resize(FPool, static_cast<int32_t>(capacity));
    // Changed last, as mremap above needs the old size.
    FCapacity = capacity;
  }
  const size_t offset = FUsed;
  FUsed += bytes;
  return offset;
}

TShmFrame TShmFrames::Copy(int width, int height, const uint8_t* const* rows) {
  // A compositor refuses a buffer that is not whole logical pixels at its scale.
  TShmFrame frame;
  // At 150 % a width of 100 is padded to 102 pixels, which are 68 logical ones.
  frame.Width = FScale.Padded(width);
  frame.Height = FScale.Padded(height);
  frame.LogicalWidth = FScale.LogicalDown(frame.Width);
  frame.LogicalHeight = FScale.LogicalDown(frame.Height);
  frame.Scale = FScale;
  const int stride = frame.Width * kBytesPerPixel;
  FConnection.MakeRoom();
  const size_t offset = Reserve(static_cast<size_t>(stride) * frame.Height);
  // Taken only after Reserve, which may have moved FMemory. Buffers made earlier hold offsets into
  // the pool and are not affected.
  uint8_t* const pixels = FMemory + offset;
  // Zero is fully transparent, so the padding at the right and the bottom shows nothing.
  std::memset(pixels, 0, static_cast<size_t>(stride) * frame.Height);
  for (int y = 0; y < height; ++y)
    std::memcpy(pixels + static_cast<size_t>(y) * stride, rows[y], static_cast<size_t>(width) * kBytesPerPixel);
  frame.Buffer = wl_shm_pool_create_buffer(FPool, static_cast<int32_t>(offset), frame.Width, frame.Height, stride,
                                           WL_SHM_FORMAT_ARGB8888);
  // Each run of visible pixels covers the logical pixels it touches.
  frame.Input = wl_compositor_create_region(FConnection.Compositor());
  // In ARGB8888, stored little-endian, byte 3 is the alpha; a pixel counts as visible from alpha 1
  // up.
  const auto visible = RegionOf(width, height, [&](int x, int y) { return rows[y][x * kBytesPerPixel + 3] != 0; });
  for (size_t index = 0; index < visible.size(); ++index) {
    if (index % kRunsPerRoom == kRunsPerRoom - 1) FConnection.MakeRoom();
    const xcb_rectangle_t& run = visible[index];
    // Rounded outwards: at 150 % a run from x 4, 3 pixels wide, covers logical 2 up to 5.
    // Neighbouring runs may overlap, which a region simply merges.
    const int left = FScale.LogicalDown(run.x), top = FScale.LogicalDown(run.y);
    wl_region_add(frame.Input, left, top, FScale.LogicalUp(run.x + run.width) - left,
                  FScale.LogicalUp(run.y + run.height) - top);
  }
  return frame;
}

// The reference points into the cache: it ends when the bitmap is asked for again after a change,
// or when the scale changes.
const TShmFrame& TShmFrames::FrameOf(const TBitmap& bitmap) {
  if (bitmap.PixelFormat() != pf32bit || bitmap.Width() <= 0 || bitmap.Height() <= 0)
    throw std::runtime_error("A frame of " + std::to_string(bitmap.Width()) + " x " + std::to_string(bitmap.Height()) +
                             " pixels is not a 32-bit image the compositor can show");
  // The pixels are read as they are: ScanLine would count as a change.
  TBitmapNative& native = bitmap.Native();
  const auto found = FFrames.find(&bitmap);
  if (found != FFrames.end()) {
    if (found->second.ContentId == native.ContentId) return found->second;
    FRetired.push_back(found->second);
    FFrames.erase(found);
  }
  std::vector<const uint8_t*> rows(bitmap.Height());
  for (int y = 0; y < bitmap.Height(); ++y) rows[y] = native.Pixels.Row(y);
  TShmFrame frame = Copy(bitmap.Width(), bitmap.Height(), rows.data());
  frame.ContentId = native.ContentId;
  return FFrames.emplace(&bitmap, frame).first->second;
}

void TShmFrames::SetScale(TOutputScale scale) {
  if (scale == FScale) return;
  FScale = scale;
  // Surfaces may show the old copies until their next frame.
  for (const auto& [bitmap, frame] : FFrames) FRetired.push_back(frame);
  // Each bitmap is copied afresh, at the new scale, when FrameOf is next asked for it.
  FFrames.clear();
}

// Made on first use and kept. The single pixel is padded like other frames, to 3 x 3 at 150 %, and
// its input region stays empty because its alpha is 0.
const TShmFrame& TShmFrames::Transparent() {
  if (FTransparent.Buffer == nullptr) {
    const uint8_t clear[kBytesPerPixel] = {};
    const uint8_t* rows[] = {clear};
    FTransparent = Copy(1, 1, rows);
  }
  return FTransparent;
}
