#pragma once
// The window of a cockroach on a Wayland compositor with the layer shell: a subsurface of the
// program's layer surface (platform/wayland/layer_surface.h), on the overlay layer while it is
// on top and on the bottom layer (above the wallpaper, below the windows) otherwise, placed
// with set_position and showing its frame from the shared pool (platform/wayland/shm_frames.h).
// The subsurface is desynchronised: a new frame shows at once, while a new place waits for the
// layer surface's next commit, which the desktop sends once per turn of the event loop for all
// cockroaches together.

#include "platform/linux/backend.h"

#include <QObject>
#include <wayland-client.h>

#include "platform/linux/form_host.h"
#include "platform/object.h"
#include "platform/wayland/shm_frames.h"

class TForm;
class TLayerSurface;
class TWaylandDesktop;

class TWaylandFormWindow : public QObject, public TFormHost {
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

  // For tests: whether it is on the overlay layer, and whether its frame shows.
  bool OnTop() const { return FOnTop; }
  bool Shown() const { return FVisible && FFrame.Buffer != nullptr; }

 private:
  // Makes the surface a subsurface of the layer surface of the current on-top choice, at the
  // window's place.
  void JoinLayer();
  void Present();

  TForm* FForm;
  TWaylandDesktop& FDesktop;
  Qt::WindowFlags FFlags;
  wl_surface* FSurface = nullptr;
  wl_subsurface* FSubsurface = nullptr;
  TLayerSurface* FLayer = nullptr;
  // The frame shown, by value: its buffer outlives a copy made again (platform/wayland/shm_frames.h).
  TShmFrame FFrame;
  bool FOnTop = false;
  bool FVisible = false;
  int FLeft = 0;
  int FTop = 0;
};
