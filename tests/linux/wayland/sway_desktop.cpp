#include "tests/linux/wayland/sway_desktop.h"

#include <cstdlib>
#include <fstream>
#include <memory>
#include <stdexcept>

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
  const std::string socket = swayFolder + "/runtime/" + ReadLine(swayFolder + "/wayland");
  gSocket = socket;
  // A path in WAYLAND_DISPLAY needs no XDG_RUNTIME_DIR of sway's user.
  setenv("WAYLAND_DISPLAY", socket.c_str(), 1);
  setenv("SKIT_DISPLAY", "wayland", 1);
  gPointer = std::make_unique<VirtualPointer>(socket, kScreenWidth, kScreenHeight);
}

VirtualPointer& Pointer() {
  if (!gPointer) throw std::logic_error("no sway desktop in use");
  return *gPointer;
}

const std::string& SwaySocket() { return gSocket; }

}  // namespace wayland_test
