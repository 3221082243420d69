#pragma once
// The desktop as the cockroaches see it on a Wayland compositor with the layer shell: the
// connection, the pool of frames, a layer surface on the overlay layer (for cockroaches on top)
// and one on the bottom layer (for the others), the pacing of their changes, the seat's pointer,
// and which surface is which cockroach's. The screen and the work area are both the area the
// compositor gives the layer surfaces on the connection's output: all of it but the panels'
// zones, in the output's own pixels, which are the cockroaches' coordinates. On an output of
// scale 2 that is twice the compositor's logical size, and the cockroaches walk at 192 pixels
// per inch with their 200 % frames, as on an X11 screen of that resolution. The scale is the one
// the output had when the program started.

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

  // The output's pixels per logical pixel of the compositor.
  int Scale() const { return FScale; }
  // The cockroaches appear at the centre of the area they may walk in.
  int ScreenWidth() const { return FOverlay->Width() * FScale; }
  int ScreenHeight() const { return FOverlay->Height() * FScale; }
  TRect WorkArea() const { return TRect{0, 0, ScreenWidth(), ScreenHeight()}; }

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
  const int FScale;
  TShmFrames FFrames;
  std::unique_ptr<TLayerSurface> FOverlay;
  std::unique_ptr<TLayerSurface> FBottom;
  std::unique_ptr<TRepaintPacing> FPacing;
  TPointerInput FPointer;
  std::unordered_map<wl_surface*, TWaylandFormWindow*> FWindows;
};
