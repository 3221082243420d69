#include "platform/wayland/wayland_form_window.h"

#include <QtGlobal>

#include <stdexcept>

#include "platform/form.h"
#include "platform/linux/report_exception.h"
#include "platform/wayland/layer_surface.h"
#include "platform/wayland/shm_frames.h"
#include "platform/wayland/wayland_desktop.h"
#include "viewporter-client-protocol.h"

namespace {

constexpr uint8_t kOpaque = 255;

}  // namespace

int TWaylandFormWindow::LogicalOf(int pixels) const { return FDesktop.Scale().LogicalDown(pixels); }

TWaylandFormWindow::TWaylandFormWindow(TForm& form, TWaylandDesktop& desktop) : FForm(&form), FDesktop(desktop) {}

TWaylandFormWindow::~TWaylandFormWindow() { DestroySurface(); }

void TWaylandFormWindow::DestroySurface() {
  if (FSurface == nullptr) return;
  FDesktop.Cancel(*this);
  FDesktop.Forget(FSurface);
  if (FViewport != nullptr) wp_viewport_destroy(FViewport);
  if (FSubsurface != nullptr) wl_subsurface_destroy(FSubsurface);
  wl_surface_destroy(FSurface);
  FViewport = nullptr;
  FSubsurface = nullptr;
  FSurface = nullptr;
}

void TWaylandFormWindow::Create(Qt::WindowFlags flags, const QString&, const QRect& bounds) {
  FFlags = flags;
  FOnTop = flags.testFlag(Qt::WindowStaysOnTopHint);
  FLeft = bounds.left();
  FTop = bounds.top();
  FSurface = wl_compositor_create_surface(FDesktop.Connection().Compositor());
  FDesktop.Register(FSurface, this);
  JoinLayer();
}

void TWaylandFormWindow::JoinLayer() {
  if (!FDesktop.HasLayers()) return;
  FLayer = &FDesktop.Layer(FOnTop);
  FSubsurface = wl_subcompositor_get_subsurface(FDesktop.Connection().Subcompositor(), FSurface, FLayer->Surface());
  wl_subsurface_set_desync(FSubsurface);
  FSendAll = true;
  Changed();
}

void TWaylandFormWindow::Rescaled() {
  if (FSubsurface == nullptr) return;
  FSendAll = true;
  Changed();
}

void TWaylandFormWindow::LeaveLayer() {
  FDesktop.Cancel(*this);
  if (FSubsurface != nullptr) wl_subsurface_destroy(FSubsurface);
  FSubsurface = nullptr;
  FLayer = nullptr;
  // The new subsurface is given its buffer again.
  FShownBuffer = nullptr;
}

void TWaylandFormWindow::Changed() { FDesktop.Schedule(*this); }

void TWaylandFormWindow::SetFlags(Qt::WindowFlags flags) {
  const bool onTop = flags.testFlag(Qt::WindowStaysOnTopHint);
  FFlags = flags;
  SetStaysOnTop(onTop);
}

void TWaylandFormWindow::SetStaysOnTop(bool onTop) {
  FFlags.setFlag(Qt::WindowStaysOnTopHint, onTop);
  if (onTop == FOnTop || FSurface == nullptr) return;
  FOnTop = onTop;
  // A subsurface keeps its parent for life: the cockroach moves to the other layer as a new
  // subsurface of that layer's surface, at the same place, with the same frame.
  LeaveLayer();
  JoinLayer();
}

void TWaylandFormWindow::SetVisible(bool visible) {
  if (visible == FVisible) return;
  FVisible = visible;
  if (FSurface != nullptr) Changed();
}

void TWaylandFormWindow::MoveTo(int left, int top, int, int) {
  // The frame gives the size.
  if (left == FLeft && top == FTop) return;
  FLeft = left;
  FTop = top;
  if (FSurface != nullptr) Changed();
}

void TWaylandFormWindow::ShowImage(std::shared_ptr<TServerImage>, uint8_t) {
  throw std::logic_error("A cockroach on the Wayland layer shell shows bitmaps, not X server images");
}

std::optional<bool> TWaylandFormWindow::ShowBitmap(const TBitmap& image, uint8_t alpha) {
  if (alpha != kOpaque) {
    // The cockroaches are always opaque as a whole; the compositor has no whole-surface alpha.
    qWarning("Skitterling: a cockroach surface cannot take a whole-window alpha of %d", alpha);
    return false;
  }
  TShmFrame frame;
  try {
    frame = FDesktop.Frames().FrameOf(image);
  } catch (const std::exception& error) {
    // The caller tells the user that the frame was not shown; the reason goes to the log.
    qWarning("Skitterling: %s", error.what());
    return false;
  }
  // The same frame again (a cockroach standing still) leaves the surface as it is.
  if (frame.Buffer == FFrame.Buffer) return true;
  FFrame = frame;
  if (FSurface != nullptr) Changed();
  return true;
}

void TWaylandFormWindow::PresentChanges() {
  if (FSendAll || FLeft != FShownLeft || FTop != FShownTop) {
    // The compositor places a subsurface in logical pixels: on an output of scale 2 a
    // cockroach shows at the even pixel at or before its place.
    wl_subsurface_set_position(FSubsurface, LogicalOf(FLeft), LogicalOf(FTop));
    FLayer->ChildMoved();
    FShownLeft = FLeft;
    FShownTop = FTop;
  }
  wl_buffer* const wanted = FVisible ? FFrame.Buffer : nullptr;
  // A new subsurface commits its buffer again, so that it maps under its new parent.
  if (wanted == FShownBuffer && !FSendAll) return;
  FShownBuffer = wanted;
  FSendAll = false;
  // Without a buffer the subsurface is unmapped: nothing shows and no pointer event comes.
  if (wanted != nullptr)
    AttachFrame();
  else
    wl_surface_attach(FSurface, nullptr, 0, 0);
  wl_surface_commit(FSurface);
}

void TWaylandFormWindow::AttachFrame() {
  const TOutputScale scale = FFrame.Scale;
  if (scale.IsWhole()) {
    if (FViewport != nullptr) wp_viewport_destroy(FViewport);
    FViewport = nullptr;
    wl_surface_set_buffer_scale(FSurface, scale.Ceiling());
  } else {
    if (FViewport == nullptr) FViewport = wp_viewporter_get_viewport(FDesktop.Connection().Viewporter(), FSurface);
    wl_surface_set_buffer_scale(FSurface, 1);
    wp_viewport_set_destination(FViewport, FFrame.LogicalWidth, FFrame.LogicalHeight);
  }
  wl_surface_attach(FSurface, FFrame.Buffer, 0, 0);
  wl_surface_damage_buffer(FSurface, 0, 0, FFrame.Width, FFrame.Height);
  wl_surface_set_input_region(FSurface, FFrame.Input);
}

void TWaylandFormWindow::DetachAndDeleteLater() {
  FForm = nullptr;
  // The surface goes at once; the object once the event that freed the form has ended.
  if (FSurface != nullptr) {
    DestroySurface();
    FDesktop.Connection().ScheduleFlush();
  }
  deleteLater();
}

void TWaylandFormWindow::PointerMoved(int x, int y, TShiftState shift) {
  if (FForm == nullptr) return;
  TForm* form = FForm;
  RunGuarded([form, shift, x, y] {
    if (form->OnMouseMove) form->OnMouseMove(form, shift, x, y);
  });
}

void TWaylandFormWindow::DoubleClicked() {
  if (FForm == nullptr) return;
  TForm* form = FForm;
  RunGuarded([form] {
    if (form->OnDblClick) form->OnDblClick(form);
  });
}
