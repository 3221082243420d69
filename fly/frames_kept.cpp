// Frames decoded once and kept: at most the 300 frames of the set, however many cockroaches
// show them, and each handed to the windows as the same bitmap, so that the window system can
// keep its own copy of it too.
#include <map>
#include <memory>

#include "fly/compose_frame.h"
#include "platform/frames.h"

namespace fly {

const TBitmap& ComposedFrame(const std::string& name) {
  static std::map<std::string, std::unique_ptr<TBitmap>> kept;
  if (const auto found = kept.find(name); found != kept.end()) return *found->second;
  TPNGObject png;
  LoadFramePng(png, name);
  auto bitmap = std::make_unique<TBitmap>();
  ComposeFrame(*bitmap, png);
  bitmap->ReleaseSpares();
  return *kept.emplace(name, std::move(bitmap)).first->second;
}

}  // namespace fly
