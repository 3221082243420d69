#pragma once
// A panel of another program on the Wayland compositor: a layer surface on the top layer,
// anchored to the top edge across the output, that reserves its height (an exclusive zone), as
// a desktop's bar does. On a connection of its own; it goes with the object.

#include <wayland-client.h>

#include <string>

struct zwlr_layer_shell_v1;
struct zwlr_layer_surface_v1;

namespace wayland_test {

class TestPanel {
 public:
  // Raises std::runtime_error when the compositor at `socket` (a path) does not map it.
  TestPanel(const std::string& socket, int height);
  ~TestPanel();
  TestPanel(const TestPanel&) = delete;
  TestPanel& operator=(const TestPanel&) = delete;

 private:
  static void Global(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t version);
  static void GlobalRemove(void*, wl_registry*, uint32_t) {}
  static void Configure(void* data, zwlr_layer_surface_v1* layer, uint32_t serial, uint32_t width, uint32_t height);
  static void Closed(void*, zwlr_layer_surface_v1*) {}

  wl_display* FDisplay = nullptr;
  wl_compositor* FCompositor = nullptr;
  wl_shm* FShm = nullptr;
  zwlr_layer_shell_v1* FLayerShell = nullptr;
  wl_surface* FSurface = nullptr;
  zwlr_layer_surface_v1* FLayerSurface = nullptr;
  wl_buffer* FBuffer = nullptr;
  int FWidth = 0;
  int FHeight = 0;
};

}  // namespace wayland_test
