#pragma once
// A pointer device of the test's own on the Wayland compositor (wlroots' virtual pointer), on a
// connection of its own: it moves and clicks as a user's mouse does, through the compositor's
// own routing. A headless compositor has no pointer device otherwise, and its seat then gives
// clients no pointer at all.

#include <wayland-client.h>

#include <cstdint>
#include <string>

struct zwlr_virtual_pointer_manager_v1;
struct zwlr_virtual_pointer_v1;

namespace wayland_test {

class VirtualPointer {
 public:
  // Connects to the compositor at `socket` (a path) whose output is width x height pixels.
  // Raises std::runtime_error when it offers no virtual pointers.
  VirtualPointer(const std::string& socket, int width, int height);
  ~VirtualPointer();
  VirtualPointer(const VirtualPointer&) = delete;
  VirtualPointer& operator=(const VirtualPointer&) = delete;

  // To the screen point (x, y).
  void MoveTo(int x, int y);
  // The left button pressed and released `times` times where the pointer is, `gapMs` apart (in
  // the events' own time stamps).
  void Click(int times = 1, uint32_t gapMs = 50);

 private:
  static void Global(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t version);
  static void GlobalRemove(void*, wl_registry*, uint32_t) {}
  void Send();

  int FWidth;
  int FHeight;
  uint32_t FTime = 1;
  wl_display* FDisplay = nullptr;
  zwlr_virtual_pointer_manager_v1* FManager = nullptr;
  zwlr_virtual_pointer_v1* FPointer = nullptr;
};

}  // namespace wayland_test
