/*
 * Launches a headless weston in the session's environment and holds the constructor until its
 * display socket exists or the process has ended.
 */
#include "tests/linux/e2e/wayland_compositor.h"

#include <filesystem>
#include <stdexcept>

#include "tests/linux/e2e/program_test.h"

namespace program_e2e {
namespace {

constexpr double kCompositorStartSeconds = 15;

}  // namespace

TWaylandCompositor::TWaylandCompositor(const TSession& session)
    : FWeston({"weston", "--backend=headless-backend.so", std::string("--socket=") + kSocket, "--width=1365",
               "--height=768"},
              session.Environment(), session.Root() + "/weston.log") {
  // Weston gets only the socket's name, so the session's environment must point it to this same
  // folder.
  const std::string socket = session.RuntimeFolder() + "/" + kSocket;
  // Weston's exit also ends the wait, sparing a failed start the full 15 seconds; hence the second
  // check that it still runs.
  if (!WaitUntil([&] { return std::filesystem::exists(socket) || !FWeston.Running(); }, kCompositorStartSeconds) ||
      !FWeston.Running())
    throw std::runtime_error("weston did not make " + socket + " (" + FWeston.AwaitEnd(0) +
                             "); its log: " + FWeston.ErrorOutput());
}

}  // namespace program_e2e
