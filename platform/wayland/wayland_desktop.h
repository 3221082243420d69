#pragma once
// The desktop as the cockroaches see it on a Wayland compositor with the layer shell: the
// connection, the pool of frames, a layer surface on the overlay layer (for cockroaches on top)
// and one on the bottom layer (for the others), the pacing of their changes, the seat's pointer,
// and which surface is which cockroach's. The screen and the work area are both the area the
// compositor gives the layer surfaces on the connection's output: all of it but the panels'
// zones, in the output's own pixels, which are the cockroaches' coordinates. On an output of
// scale 2 that is twice the compositor's logical size, and the cockroaches walk at 192 pixels
// per inch with their 200 % frames, as on an X11 screen of that resolution; at 150 % (where the
// compositor gives surfaces fractional scales) at 144 with their 150 % frames. A new scale is
// followed: the frames are copied for it and the cockroaches told that the desktop changed, so
// that they draw themselves for the new resolution. When that output goes (a monitor unplugged, a laptop
// undocked), another becomes the primary, or the compositor closes the layer surfaces, they are
// made anew on the output chosen then and every cockroach moves there; with none left they wait,
// unseen, for one to come.

#include "platform/linux/backend.h"

#include <wayland-client.h>

#include <memory>
#include <string>
#include <unordered_map>

#include "base/rect.h"
#include "platform/wayland/layer_surface.h"
#include "platform/wayland/output_scale.h"
#include "platform/wayland/pointer_input.h"
#include "platform/wayland/repaint_pacing.h"
#include "platform/wayland/shm_frames.h"
#include "platform/wayland/wayland_connection.h"

class TWaylandFormWindow;
struct wp_fractional_scale_v1;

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
  // Whether there are layer surfaces to join: not while the compositor has no output.
  bool HasLayers() const { return FOverlay != nullptr; }
  TLayerSurface& Layer(bool onTop) const { return onTop ? *FOverlay : *FBottom; }
  TRepaintPacing& Pacing() const { return *FPacing; }
  // A cockroach's changes wait for the next batch; nothing is sent while there are no layers
  // (the cockroach is scheduled again when it joins the new ones).
  void Schedule(presentation::TPresentable& window);
  void Cancel(presentation::TPresentable& window);

  // The output's pixels per logical pixel of the compositor.
  TOutputScale Scale() const { return FScale; }
  // The cockroaches appear at the centre of the area they may walk in; while there is no output
  // it is the last one's.
  int ScreenWidth() const { return FScale.Pixels(FOverlay ? FOverlay->Width() : FWidth); }
  int ScreenHeight() const { return FScale.Pixels(FOverlay ? FOverlay->Height() : FHeight); }
  TRect WorkArea() const { return TRect{0, 0, ScreenWidth(), ScreenHeight()}; }

  void Register(wl_surface* surface, TWaylandFormWindow* window) { FWindows[surface] = window; }
  void Forget(wl_surface* surface);
  TWaylandFormWindow* WindowOf(wl_surface* surface) const;
  // How many cockroach surfaces there are, for tests.
  size_t WindowCount() const { return FWindows.size(); }

 private:
  // The compositor is gone: the program ends as on SIGTERM (the settings are saved), saying why.
  static void End(const std::string& reason);
  // The layer surfaces and their pacing on the connection's output, every cockroach joining
  // them; none while the compositor has no output.
  void MakeLayers();
  // Every cockroach leaves the layer surfaces, which go with their pacing.
  void DropLayers();
  // After the compositor's outputs changed or it closed the layer surfaces: made anew on the
  // output chosen now when it is another, and the cockroaches told that the desktop changed.
  void FollowOutputSoon();
  void FollowOutput();
  // The scale of the cockroaches' output, as a fractional scale of their overlay surface where
  // the compositor gives one, else as the output says.
  void SetScale(TOutputScale scale);
  static void PreferredScale(void* data, wp_fractional_scale_v1* fractional, uint32_t units);

  std::unique_ptr<TWaylandConnection> FConnection;
  TOutputScale FScale;
  TShmFrames FFrames;
  std::unique_ptr<TLayerSurface> FOverlay;
  std::unique_ptr<TLayerSurface> FBottom;
  std::unique_ptr<TRepaintPacing> FPacing;
  wp_fractional_scale_v1* FFractionalScale = nullptr;
  wl_output* FLayersOutput = nullptr;
  bool FLayersClosed = false;
  bool FFollowPending = false;
  // Times the layer surfaces were closed on an output that stayed: a compositor that keeps
  // closing them ends the program rather than a loop.
  int FClosedOnTheSameOutput = 0;
  // The last layer surfaces' size, while there are none.
  int FWidth = 0;
  int FHeight = 0;
  TPointerInput FPointer;
  std::unordered_map<wl_surface*, TWaylandFormWindow*> FWindows;
};
