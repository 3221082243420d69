#pragma once
// The desktop as the cockroaches see it on a Wayland compositor with the layer shell: the
// connection, the pool of frames, a layer surface on the overlay layer (for cockroaches on top)
// and one on the bottom layer (for the others), the pacing of their changes, the seat's pointer,
// and which surface is which cockroach's. The screen and the work area are both the area the compositor gives the layer
// surfaces on the connection's output: all of it but the panels' zones, in the compositor's
// logical coordinates, which are the cockroaches' own (on an output of scale 2 the compositor
// shows their frames twice as large, as it shows an Xwayland window's).

#include "platform/linux/backend.h"

#include <wayland-client.h>

#include <memory>
#include <string>
#include <unordered_map>

#include "base/rect.h"
#include "platform/wayland/layer_surface.h"
#include "platform/wayland/pointer_input.h"
#include "platform/wayland/repaint_pacing.h"
#include "platform/wayland/shm_frames.h"
#include "platform/wayland/wayland_connection.h"

class TWaylandFormWindow;

class TWaylandDesktop {
 public:
  // Makes both layer surfaces and starts dispatching the connection's events from Qt's event
  // loop. Raises std::runtime_error when the compositor refuses the surfaces.
  explicit TWaylandDesktop(std::unique_ptr<TWaylandConnection> connection);
  ~TWaylandDesktop();
  TWaylandDesktop(const TWaylandDesktop&) = delete;
  TWaylandDesktop& operator=(const TWaylandDesktop&) = delete;

  TWaylandConnection& Connection() const { return *FConnection; }
  TShmFrames& Frames() { return FFrames; }
  TLayerSurface& Layer(bool onTop) const { return onTop ? *FOverlay : *FBottom; }
  TRepaintPacing& Pacing() const { return *FPacing; }

  // The cockroaches appear at the centre of the area they may walk in.
  int ScreenWidth() const { return FOverlay->Width(); }
  int ScreenHeight() const { return FOverlay->Height(); }
  TRect WorkArea() const { return TRect{0, 0, FOverlay->Width(), FOverlay->Height()}; }

  void Register(wl_surface* surface, TWaylandFormWindow* window) { FWindows[surface] = window; }
  void Forget(wl_surface* surface);
  TWaylandFormWindow* WindowOf(wl_surface* surface) const;
  // How many cockroach surfaces there are, for tests.
  size_t WindowCount() const { return FWindows.size(); }

 private:
  // The compositor or the output is gone: the program ends as on SIGTERM (the settings are
  // saved), saying why.
  static void End(const std::string& reason);

  std::unique_ptr<TWaylandConnection> FConnection;
  TShmFrames FFrames;
  std::unique_ptr<TLayerSurface> FOverlay;
  std::unique_ptr<TLayerSurface> FBottom;
  std::unique_ptr<TRepaintPacing> FPacing;
  TPointerInput FPointer;
  std::unordered_map<wl_surface*, TWaylandFormWindow*> FWindows;
};
