/*
 * Connects the tests to a running sway desktop. UseSwayCompositor finds the socket through files
 * in the state folder, then sets the environment and builds the pointer shared by the whole
 * process. Pointer() throws until that has succeeded.
 */
#include "tests/linux/wayland/sway_desktop.h"

#include <cstdlib>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <utility>

namespace wayland_test {
namespace {

std::unique_ptr<VirtualPointer> gPointer;
std::string gSocket;

std::string ReadLine(const std::string& path) {
  std::ifstream file(path);
  std::string line;
  if (!std::getline(file, line) || line.empty()) throw std::runtime_error("the sway desktop left no " + path);
  return line;
}

}  // namespace

void UseSwayCompositor() {
  const char* state = std::getenv("SKIT_DESKTOP_STATE");
  if (state == nullptr) throw std::runtime_error("SKIT_DESKTOP_STATE must name the sway desktop's state folder");
  const std::string swayFolder = ReadLine(std::string(state) + "/sway-dir");
  // The first file names sway's folder and a file in there names the socket: "/tmp/s" and
  // "wayland-1" give "/tmp/s/runtime/wayland-1".
  const std::string socket = swayFolder + "/runtime/" + ReadLine(swayFolder + "/wayland");
  gSocket = socket;
  // A path in WAYLAND_DISPLAY needs no XDG_RUNTIME_DIR of sway's user.
  setenv("WAYLAND_DISPLAY", socket.c_str(), 1);
  setenv("SKIT_DISPLAY", "wayland", 1);
  gPointer = std::make_unique<VirtualPointer>(socket, OutputWidth(), OutputHeight());
}

int OutputScale() {
  const char* scale = std::getenv("SKIT_OUTPUT_SCALE");
  return scale != nullptr && scale[0] != '\0' ? std::atoi(scale) : 1;
}

namespace {

// The screen's size from SKIT_SCREEN_GEOMETRY (WIDTHxHEIGHTxDEPTH), or the default.
std::pair<int, int> ScreenSize() {
  const char* geometry = std::getenv("SKIT_SCREEN_GEOMETRY");
  int width = 0, height = 0;
  // The depth is left unread: "1920x1080x24" gives 1920 and 1080. Text without both numbers falls
  // back to the default.
  if (geometry != nullptr && std::sscanf(geometry, "%dx%d", &width, &height) == 2) return {width, height};
  return {kScreenWidth, kScreenHeight};
}

}  // namespace

// Integer division drops the pixels that fill no whole logical pixel: 1365 at scale 2 gives 682 *
// 2 = 1364.
int OutputWidth() { return ScreenSize().first / OutputScale() * OutputScale(); }

int OutputHeight() { return ScreenSize().second / OutputScale() * OutputScale(); }

VirtualPointer& Pointer() {
  if (!gPointer) throw std::logic_error("no sway desktop in use");
  return *gPointer;
}

const std::string& SwaySocket() { return gSocket; }

}  // namespace wayland_test
