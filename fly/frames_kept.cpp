// Frames decoded once and kept: at most the 300 frames of the set, however many cockroaches
// show them, and each handed to the windows as the same bitmap, so that the window system can
// keep its own copy of it too. A frame resized for the screen is kept resized.
#include <map>
#include <memory>
#include <utility>

#include "fly/compose_frame.h"

namespace fly {

const TBitmap& ComposedFrame(const std::string& name, int pixelsPerInch) {
  static std::map<std::pair<std::string, int>, std::unique_ptr<TBitmap>> kept;
  const auto key = std::make_pair(name, pixelsPerInch);
  if (const auto found = kept.find(key); found != kept.end()) return *found->second;
  TPNGObject png;
  auto drawn = std::make_unique<TBitmap>();
  auto scaled = std::make_unique<TBitmap>();
  const bool resized = &ComposeFrameFor(name, pixelsPerInch, png, *drawn, *scaled) == scaled.get();
  std::unique_ptr<TBitmap> bitmap = resized ? std::move(scaled) : std::move(drawn);
  bitmap->ReleaseSpares();
  return *kept.emplace(key, std::move(bitmap)).first->second;
}

}  // namespace fly
