/*
 * Puts a coloured bar on the compositor from a Wayland connection of its own, all within the
 * constructor. The registry callback fills in the globals, the layer surface is then committed
 * bare to learn its size, and a shared memory buffer of that size is attached last. Each stage
 * ends in a roundtrip, because the next one uses what the callbacks stored in the object.
 */
#include "tests/linux/wayland/test_panel.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>

#include "platform/wayland/layer_shell_protocol.h"

namespace wayland_test {
namespace {

// The top byte is the alpha in ARGB8888, so 0xff makes the panel opaque.
constexpr uint32_t kPanelColour = 0xff202020;

}  // namespace

TestPanel::TestPanel(const std::string& socket, int height) {
  FDisplay = wl_display_connect(socket.c_str());
  if (FDisplay == nullptr) throw std::runtime_error("the panel cannot connect to the Wayland compositor at " + socket);
  static const wl_registry_listener registryListener = {&TestPanel::Global, &TestPanel::GlobalRemove};
  wl_registry_add_listener(wl_display_get_registry(FDisplay), &registryListener, this);
  // Global runs inside this roundtrip, so the three pointers can be checked right after it.
  wl_display_roundtrip(FDisplay);
  if (FCompositor == nullptr || FShm == nullptr || FLayerShell == nullptr)
    throw std::runtime_error("the compositor at " + socket + " lacks what a panel needs");
  FSurface = wl_compositor_create_surface(FCompositor);
  FLayerSurface = zwlr_layer_shell_v1_get_layer_surface(FLayerShell, FSurface, nullptr, ZWLR_LAYER_SHELL_V1_LAYER_TOP,
                                                        "skitterling-test-panel");
  static const zwlr_layer_surface_v1_listener layerListener = {&TestPanel::Configure, &TestPanel::Closed};
  zwlr_layer_surface_v1_add_listener(FLayerSurface, &layerListener, this);
  zwlr_layer_surface_v1_set_anchor(FLayerSurface, ZWLR_LAYER_SURFACE_V1_ANCHOR_TOP | ZWLR_LAYER_SURFACE_V1_ANCHOR_LEFT |
                                                      ZWLR_LAYER_SURFACE_V1_ANCHOR_RIGHT);
  // Width 0 leaves the width to the compositor, which the protocol allows only with both the left
  // and right anchors set.
  zwlr_layer_surface_v1_set_size(FLayerSurface, 0, height);
  zwlr_layer_surface_v1_set_exclusive_zone(FLayerSurface, height);
  // This commit carries no buffer on purpose: it asks for the first configure, and a layer surface
  // must not get a buffer before that is acknowledged.
  wl_surface_commit(FSurface);
  wl_display_roundtrip(FDisplay);
  if (FWidth <= 0 || FHeight <= 0) throw std::runtime_error("the compositor did not configure the test's panel");

  // A surface shows only once it has a buffer: the panel's, in a colour of its own.
  const int stride = FWidth * 4;
  // Four bytes a pixel: a panel 1365 wide and 30 high has a stride of 5460 and takes 163800 bytes.
  const size_t size = static_cast<size_t>(stride) * FHeight;
  const int file = memfd_create("skitterling-test-panel", MFD_CLOEXEC);
  if (file < 0 || ftruncate(file, static_cast<off_t>(size)) != 0) throw std::runtime_error("no memory for the panel");
  auto* pixels = static_cast<uint32_t*>(mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, file, 0));
  if (pixels == MAP_FAILED) throw std::runtime_error("the panel's memory cannot be mapped");
  for (size_t index = 0; index < size / 4; ++index) pixels[index] = kPanelColour;
  // The pixels stay in the memory file, which the compositor reads through the descriptor, so this
  // mapping is no longer needed.
  munmap(pixels, size);
  wl_shm_pool* pool = wl_shm_create_pool(FShm, file, static_cast<int32_t>(size));
  FBuffer = wl_shm_pool_create_buffer(pool, 0, FWidth, FHeight, stride, WL_SHM_FORMAT_ARGB8888);
  // The buffer keeps the pool's memory alive, and libwayland duplicated the descriptor when it
  // queued the request, so both can go here.
  wl_shm_pool_destroy(pool);
  close(file);
  wl_surface_attach(FSurface, FBuffer, 0, 0);
  wl_surface_commit(FSurface);
  wl_display_roundtrip(FDisplay);
}

// Disconnecting makes the compositor drop the client's surface and, with it, the reserved zone.
TestPanel::~TestPanel() { wl_display_disconnect(FDisplay); }

void TestPanel::Global(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t) {
  auto& self = *static_cast<TestPanel*>(data);
  const std::string offered = interface;
  if (offered == wl_compositor_interface.name)
    self.FCompositor = static_cast<wl_compositor*>(wl_registry_bind(registry, name, &wl_compositor_interface, 4));
  else if (offered == wl_shm_interface.name)
    self.FShm = static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
  else if (offered == zwlr_layer_shell_v1_interface.name)
    self.FLayerShell =
        static_cast<zwlr_layer_shell_v1*>(wl_registry_bind(registry, name, &zwlr_layer_shell_v1_interface, 1));
}

void TestPanel::Configure(void* data, zwlr_layer_surface_v1* layer, uint32_t serial, uint32_t width, uint32_t height) {
  auto& self = *static_cast<TestPanel*>(data);
  // The acknowledgement has to come before the commit that attaches the buffer.
  zwlr_layer_surface_v1_ack_configure(layer, serial);
  self.FWidth = static_cast<int>(width);
  self.FHeight = static_cast<int>(height);
}

}  // namespace wayland_test
