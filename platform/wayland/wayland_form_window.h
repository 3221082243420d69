#pragma once
// The window of a cockroach on a Wayland compositor with the layer shell: a subsurface of the
// program's layer surface (platform/wayland/layer_surface.h), on the overlay layer while it is
// on top and on the bottom layer (above the wallpaper, below the windows) otherwise, placed
// with set_position and showing its frame from the shared pool (platform/wayland/shm_frames.h).
// Its changes (place, frame, shown or hidden) wait for the next repaint of the output and go out
// with every other cockroach's (platform/wayland/repaint_pacing.h). The subsurface is
// desynchronised: its new frame shows with its own commit, its new place with the layer
// surface's commit that ends the batch.

#include "platform/linux/backend.h"

#include <QObject>
#include <wayland-client.h>

#include "platform/linux/form_host.h"
#include "platform/object.h"
#include "platform/wayland/repaint_pacing.h"
#include "platform/wayland/shm_frames.h"

class TForm;
class TLayerSurface;
class TWaylandDesktop;
struct wp_viewport;

class TWaylandFormWindow : public QObject, public TFormHost, private presentation::TPresentable {
 public:
  TWaylandFormWindow(TForm& form, TWaylandDesktop& desktop);
  ~TWaylandFormWindow() override;

  void Create(Qt::WindowFlags flags, const QString& title, const QRect& bounds) override;
  bool Created() const override { return FSurface != nullptr; }
  // No X window: the cockroach lives on the compositor alone.
  WId NativeId() override { return 0; }
  Qt::WindowFlags Flags() const override { return FFlags; }
  void SetFlags(Qt::WindowFlags flags) override;
  // A cockroach has no title, states or taskbar entry on Wayland.
  void SetTitle(const QString&) override {}
  void SetStates(Qt::WindowStates) override {}
  void Minimize() override {}
  void MakeDesktopOwned() override {}
  // Newer subsurfaces stack above older ones already; the order among cockroaches is nobody's
  // concern.
  void Raise() override {}
  void SetVisible(bool visible) override;
  void MoveTo(int left, int top, int width, int height) override;
  void DetachAndDeleteLater() override;

  // Every Wayland surface takes per-pixel alpha.
  std::optional<std::string> MakeLayered() override { return std::nullopt; }
  // Images kept on an X server are not for a Wayland surface: ShowBitmap takes the frames.
  void ShowImage(std::shared_ptr<TServerImage> image, uint8_t alpha) override;
  std::optional<bool> ShowBitmap(const TBitmap& image, uint8_t alpha) override;
  void SetStaysOnTop(bool onTop) override;

  // From the seat's pointer (platform/wayland/pointer_input.h), in the window's coordinates.
  void PointerMoved(int x, int y, TShiftState shift);
  void DoubleClicked();

  // The layer surfaces are made anew (on another output): LeaveLayer lets go of the old ones,
  // JoinLayer makes the surface a subsurface of the new one of the current on-top choice, its
  // place and frame going with the next batch. Joining does nothing while there are none.
  void LeaveLayer();
  void JoinLayer();
  // The output's scale changed: the next batch gives the compositor the place again, in the new
  // logical pixels, and the frame.
  void Rescaled();

  // For tests: whether it is on the overlay layer, and whether its frame shows.
  bool OnTop() const { return FOnTop; }
  bool Shown() const { return FVisible && FFrame.Buffer != nullptr; }

 private:
  // The place, frame or visibility changed: the next batch takes them.
  void Changed();
  void PresentChanges() override;
  // A place in the output's pixels, in the compositor's logical pixels.
  int LogicalOf(int pixels) const;
  // Attaches the frame's buffer at the scale it was copied for: a whole scale as the buffer's
  // own, a fractional one through a viewport of the frame's logical size.
  void AttachFrame();
  void DestroySurface();

  TForm* FForm;
  TWaylandDesktop& FDesktop;
  Qt::WindowFlags FFlags;
  wl_surface* FSurface = nullptr;
  wl_subsurface* FSubsurface = nullptr;
  wp_viewport* FViewport = nullptr;
  TLayerSurface* FLayer = nullptr;
  // The frame shown, by value: its buffer outlives a copy made again (platform/wayland/shm_frames.h).
  TShmFrame FFrame;
  bool FOnTop = false;
  bool FVisible = false;
  int FLeft = 0;
  int FTop = 0;
  // What the compositor was last sent: the buffer attached (none while hidden) and the place;
  // a new subsurface, or one at a new scale, is given both again.
  wl_buffer* FShownBuffer = nullptr;
  int FShownLeft = 0;
  int FShownTop = 0;
  bool FSendAll = false;
};
