#pragma once
// A Wayland compositor for one case: weston on its headless backend, without Xwayland, its
// socket in the session's runtime folder. A program that the case points at it (WAYLAND_DISPLAY)
// finds a live Wayland display, as in a Wayland session.

#include <string>

#include "tests/linux/e2e/program_process.h"
#include "tests/linux/e2e/session.h"

namespace program_e2e {

class TWaylandCompositor {
 public:
  // Starts weston and waits until its socket is there; raises std::runtime_error with weston's
  // log when it is not within the deadline.
  explicit TWaylandCompositor(const TSession& session);

  // The name to give programs as WAYLAND_DISPLAY (within the session's runtime folder).
  static constexpr char kSocket[] = "skit-wayland";

 private:
  TProgramProcess FWeston;
};

}  // namespace program_e2e
