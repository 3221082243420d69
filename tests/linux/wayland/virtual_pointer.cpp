/*
 * Drives a virtual mouse over its own Wayland connection. The constructor binds the manager from
 * the registry and creates the device; moves and clicks then queue an event and pass through Send,
 * which closes the frame and waits for the compositor.
 */
#include "tests/linux/wayland/virtual_pointer.h"

#include <linux/input-event-codes.h>

#include <stdexcept>

#include "wlr-virtual-pointer-unstable-v1-client-protocol.h"

namespace wayland_test {

VirtualPointer::VirtualPointer(const std::string& socket, int width, int height) : FWidth(width), FHeight(height) {
  FDisplay = wl_display_connect(socket.c_str());
  if (FDisplay == nullptr) throw std::runtime_error("the test cannot connect to the Wayland compositor at " + socket);
  static const wl_registry_listener listener = {&VirtualPointer::Global, &VirtualPointer::GlobalRemove};
  wl_registry_add_listener(wl_display_get_registry(FDisplay), &listener, this);
  wl_display_roundtrip(FDisplay);
  if (FManager == nullptr) throw std::runtime_error("the compositor at " + socket + " offers no virtual pointer");
  FPointer = zwlr_virtual_pointer_manager_v1_create_virtual_pointer(FManager, nullptr);
  wl_display_roundtrip(FDisplay);
}

VirtualPointer::~VirtualPointer() { wl_display_disconnect(FDisplay); }

void VirtualPointer::Global(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t) {
  auto& self = *static_cast<VirtualPointer*>(data);
  if (std::string(interface) == zwlr_virtual_pointer_manager_v1_interface.name)
    self.FManager = static_cast<zwlr_virtual_pointer_manager_v1*>(
        wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1));
}

void VirtualPointer::Send() {
  zwlr_virtual_pointer_v1_frame(FPointer);
  // After the roundtrip the compositor has handled the event, though other clients may not have
  // read theirs yet.
  if (wl_display_roundtrip(FDisplay) < 0) throw std::runtime_error("the virtual pointer's connection broke");
}

void VirtualPointer::MoveTo(int x, int y) {
  // The position goes out as a fraction of the given extents: x = 682 with a width of 1364 is the
  // middle.
  zwlr_virtual_pointer_v1_motion_absolute(FPointer, ++FTime, x, y, FWidth, FHeight);
  Send();
}

void VirtualPointer::Click(int times, uint32_t gapMs) {
  for (int click = 0; click < times; ++click) {
    // Only the time stamps advance, with no sleep: from FTime 1, two clicks 50 apart press at 51
    // and 102 and release at 52 and 103.
    FTime += gapMs;
    zwlr_virtual_pointer_v1_button(FPointer, FTime, BTN_LEFT, WL_POINTER_BUTTON_STATE_PRESSED);
    Send();
    zwlr_virtual_pointer_v1_button(FPointer, ++FTime, BTN_LEFT, WL_POINTER_BUTTON_STATE_RELEASED);
    Send();
  }
}

}  // namespace wayland_test
