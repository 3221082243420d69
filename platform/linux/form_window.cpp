#include "platform/linux/form_window.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <xcb/shape.h>
#include <xcb/xfixes.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <stdexcept>

#include "platform/form.h"
#include "platform/linux/compositor.h"
#include "platform/linux/full_screen_watch.h"
#include "platform/linux/report_exception.h"
#include "platform/linux/server_image.h"
#include "platform/linux/window_manager.h"
#include "platform/linux/x11.h"

namespace {

constexpr uint32_t kAllDesktops = 0xFFFFFFFF;
constexpr uint32_t kRemoveState = 0;
constexpr uint32_t kAddState = 1;
constexpr uint32_t kFromApplication = 1;
constexpr uint8_t kOpaque = 255;
// WM_HINTS: nine values, the flags first and the window group last.
constexpr size_t kWmHintsSize = 9;
constexpr size_t kWmHintsGroup = 8;
constexpr uint32_t kWindowGroupHint = 1u << 6;
// The utility type among the window types Qt's xcb backend takes from a window's
// "_q_xcb_wm_window_type" property.
constexpr int kUtilityWindowType = 0x20;
// How long a move may go unanswered before the window moves on anyway: a window manager that
// leaves a window where it is may not say so (the rules ask it to; not every one does). Once it
// has answered a move of the window, it answers the others too, however late when it is busy:
// then only a window manager that has stopped altogether is not waited for.
constexpr auto kFirstAnswerTimeout = std::chrono::milliseconds(250);
constexpr auto kAnswerTimeout = std::chrono::seconds(5);

// The MK_ flags of a Windows mouse message, which TShiftState carries.
constexpr TShiftState kLeftButton = 0x01;
constexpr TShiftState kRightButton = 0x02;
constexpr TShiftState kShift = 0x04;
constexpr TShiftState kControl = 0x08;
constexpr TShiftState kMiddleButton = 0x10;

TShiftState ShiftState(const QMouseEvent& event) {
  TShiftState shift = 0;
  if (event.buttons() & Qt::LeftButton) shift |= kLeftButton;
  if (event.buttons() & Qt::RightButton) shift |= kRightButton;
  if (event.buttons() & Qt::MiddleButton) shift |= kMiddleButton;
  if (event.modifiers() & Qt::ShiftModifier) shift |= kShift;
  if (event.modifiers() & Qt::ControlModifier) shift |= kControl;
  return shift;
}

}  // namespace

TFormWindow::TFormWindow(TForm& form) : FForm(&form) {
  setSurfaceType(QSurface::RasterSurface);
  FCompositorHandler = compositor::AddChangeHandler([this] { Present(); });
  FFullScreenHandler = full_screen::AddChangeHandler([this] { GiveWayWhereFullScreen(); });
}

TFormWindow::~TFormWindow() {
  compositor::RemoveChangeHandler(FCompositorHandler);
  full_screen::RemoveChangeHandler(FFullScreenHandler);
  presentation::Cancel(*this);
}

void TFormWindow::Create(Qt::WindowFlags flags, const QString& title, const QRect& bounds) {
  setFlags(flags);
  setTitle(title);
  setGeometry(bounds);
  FBounds = FShownBounds = bounds;
  create();
}

void TFormWindow::DetachAndDeleteLater() {
  FForm = nullptr;
  presentation::Cancel(*this);
  destroy();
  deleteLater();
}

bool TFormWindow::Layered() const { return requestedFormat().alphaBufferSize() == 8; }

std::optional<std::string> TFormWindow::MakeLayered() {
  // Without the shape extension the window could not let clicks through its transparent pixels,
  // now or ever: the display cannot show a layered window. (Nor may a shape request go out:
  // xcb closes the connection on a request of an extension the server lacks.)
  // A connection that broke knows no extension at all; that is what happened, then.
  if (xcb_connection_has_error(x11::Connection()) != 0) throw std::runtime_error("The connection to the X server was lost");
  const xcb_query_extension_reply_t* shape = xcb_get_extension_data(x11::Connection(), &xcb_shape_id);
  if (shape == nullptr || !shape->present) throw std::runtime_error("The X server lacks the SHAPE extension");
  if (Layered()) return std::nullopt;
  QSurfaceFormat layered = requestedFormat();
  layered.setAlphaBufferSize(8);
  setFormat(layered);
  // The visual of an X window is fixed when it is made.
  if (handle() != nullptr) {
    destroy();
    create();
    if (FDesktopOwned) {
      SetWmStates();
      LeaveWindowGroup();
    }
  }
  return std::nullopt;
}

void TFormWindow::MoveTo(int left, int top, int width, int height) {
  FBounds = QRect(left, top, width, height);
  if (!isVisible()) {
    // Qt maps the window at the geometry it knows.
    setGeometry(FBounds);
    FShownBounds = FBounds;
    return;
  }
  if (FBounds != FShownBounds) presentation::Schedule(*this);
}

void TFormWindow::PresentChanges() {
  if (handle() == nullptr) return;
  // The window manager handles each move of a window it manages (and each new shape) before the
  // screen shows it. One that falls behind (hundreds of cockroaches) would pile up requests
  // without end: the window waits for the answer to its last move and then shows its newest
  // state, so that it walks only as fast as the window manager can follow.
  const auto timeout = FMoveAnswered ? kAnswerTimeout : kFirstAnswerTimeout;
  if (FMoveUnanswered && std::chrono::steady_clock::now() - FMoveSent < timeout) {
    presentation::Schedule(*this);
    return;
  }
  if (FBounds != FShownBounds) {
    // One request with only what changed, without the size hints Qt would write each time: the
    // window manager and the compositor see a move and nothing else.
    uint16_t mask = 0;
    uint32_t values[4];
    size_t count = 0;
    const auto add = [&](uint16_t field, int wanted, int shown) {
      if (wanted == shown) return;
      mask |= field;
      values[count++] = static_cast<uint32_t>(wanted);
    };
    add(XCB_CONFIG_WINDOW_X, FBounds.left(), FShownBounds.left());
    add(XCB_CONFIG_WINDOW_Y, FBounds.top(), FShownBounds.top());
    add(XCB_CONFIG_WINDOW_WIDTH, FBounds.width(), FShownBounds.width());
    add(XCB_CONFIG_WINDOW_HEIGHT, FBounds.height(), FShownBounds.height());
    xcb_configure_window(x11::Connection(), static_cast<xcb_window_t>(winId()), mask, values);
    FShownBounds = FBounds;
    FMoveUnanswered = true;
    FMoveSent = std::chrono::steady_clock::now();
    GiveWayWhereFullScreen();
  }
  if (FImage != FShownImage) PresentImage();
}

void TFormWindow::ShowImage(std::shared_ptr<TServerImage> image, uint8_t alpha) {
  const bool imageChanged = image != FImage;
  FImage = std::move(image);
  if (alpha != FAlpha) {
    FAlpha = alpha;
    const auto window = static_cast<xcb_window_t>(winId());
    const xcb_atom_t opacity = x11::Atom("_NET_WM_WINDOW_OPACITY");
    if (alpha == kOpaque) {
      xcb_delete_property(x11::Connection(), window, opacity);
    } else {
      const uint32_t value = alpha * 0x01010101u;
      xcb_change_property(x11::Connection(), XCB_PROP_MODE_REPLACE, window, opacity, XCB_ATOM_CARDINAL, 32, 1, &value);
    }
    xcb_flush(x11::Connection());
  }
  // The same frame again (a cockroach standing still) leaves the window as it is: a move goes
  // out on its own. A window not shown yet has its image at once, to be mapped with it.
  if (!imageChanged) return;
  if (isVisible())
    presentation::Schedule(*this);
  else
    PresentImage();
}

void TFormWindow::Present() {
  PresentImage();
  xcb_flush(x11::Connection());
}

void TFormWindow::PresentImage() {
  if (!FImage || handle() == nullptr) return;
  FShownImage = FImage;
  xcb_connection_t* connection = x11::Connection();
  const auto window = static_cast<xcb_window_t>(winId());
  const bool composited = compositor::Running();
  // The server paints the background itself whenever the window is moved or exposed.
  const uint32_t background = composited ? FImage->Blended() : FImage->Opaque();
  xcb_change_window_attributes(connection, window, XCB_CW_BACK_PIXMAP, &background);
  xcb_clear_area(connection, 0, window, 0, 0, 0, 0);
  xcb_xfixes_set_window_shape_region(connection, window, XCB_SHAPE_SK_INPUT, 0, 0, FImage->Visible());
  // The outline follows the frame only without a compositor; with one, the window is whole
  // and its alpha does the rest. Unshaping is needed once, when the compositor starts.
  if (!composited) {
    xcb_xfixes_set_window_shape_region(connection, window, XCB_SHAPE_SK_BOUNDING, 0, 0, FImage->Solid());
    // A reparenting window manager copies the outline to its frame only once it has seen the
    // change; until then the frame's own (black) pixels show where the old outline reached
    // beyond the new one: on legs, antennae and the body's edge. Copying it at once, in the
    // same batch of requests, leaves no moment in which the two differ.
    if (FFrame.Window != XCB_NONE)
      xcb_shape_combine(connection, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_BOUNDING, XCB_SHAPE_SK_BOUNDING, FFrame.Window,
                        FFrame.Left, FFrame.Top, window);
  } else if (FBoundingShaped) {
    xcb_shape_mask(connection, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_BOUNDING, window, 0, 0, XCB_NONE);
  }
  FBoundingShaped = !composited;
}

void TFormWindow::MakeDesktopOwned() {
  FDesktopOwned = true;
  // A utility window that belongs to no other: Qt makes its own tool windows transient for its
  // client leader, a window never mapped, which mutter rejects with a warning for each one. A
  // plain window whose type Qt is asked to write as utility (its xcb backend reads the property
  // at every change of the flags) gets the same type without the transient-for.
  setProperty("_q_xcb_wm_window_type", kUtilityWindowType);
  Qt::WindowFlags owned = (flags() & ~Qt::WindowType_Mask) | Qt::Window | Qt::WindowDoesNotAcceptFocus;
  if (BypassesWindowManager(WindowManagerName())) owned |= Qt::BypassWindowManagerHint;
  setFlags(owned);
  SetWmStates();
  LeaveWindowGroup();
}

void TFormWindow::LeaveWindowGroup() {
  // Qt puts every window of the program in one group. KWin hides the utility windows of a group
  // of several whenever none of that group is active, which for cockroaches is always: each is
  // a group of its own instead (a window may lead its own group).
  const auto window = static_cast<xcb_window_t>(winId());
  std::vector<uint32_t> hints = x11::Property32(window, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS);
  hints.resize(kWmHintsSize, 0);
  hints[0] |= kWindowGroupHint;
  hints[kWmHintsGroup] = window;
  xcb_change_property(x11::Connection(), XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 32,
                      static_cast<uint32_t>(hints.size()), hints.data());
  xcb_flush(x11::Connection());
}

void TFormWindow::FindFrame() {
  // The window's parent, when it is not the root, is the frame a reparenting window manager put
  // around it; the window's place in it is where its outline goes on the frame.
  FFrame = {};
  xcb_connection_t* connection = x11::Connection();
  const auto window = static_cast<xcb_window_t>(winId());
  std::unique_ptr<xcb_query_tree_reply_t, decltype(&free)> tree(
      xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr), &free);
  if (!tree || tree->parent == tree->root) return;
  std::unique_ptr<xcb_get_geometry_reply_t, decltype(&free)> place(
      xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr), &free);
  if (!place) return;
  FFrame = {tree->parent, place->x, place->y};
}

void TFormWindow::SetStaysOnTop(bool onTop) {
  if (onTop == flags().testFlag(Qt::WindowStaysOnTopHint)) return;
  setFlag(Qt::WindowStaysOnTopHint, onTop);
  // Changing the flags can make Qt write the window's state anew.
  if (FDesktopOwned) SetWmStates();
  GiveWayWhereFullScreen(true);
}

void TFormWindow::GiveWayWhereFullScreen(bool anew) {
  if (anew) FGivingWay = false;
  // An override-redirect window is above or below by its place among the windows alone.
  const bool managedAbove = FDesktopOwned && isVisible() && flags().testFlag(Qt::WindowStaysOnTopHint) &&
                            !flags().testFlag(Qt::BypassWindowManagerHint);
  const std::optional<TRect> fullScreen = full_screen::ActiveWindowArea();
  const bool giveWay =
      managedAbove && fullScreen &&
      FShownBounds.intersects(QRect(fullScreen->Left, fullScreen->Top, fullScreen->Width(), fullScreen->Height()));
  if (giveWay == FGivingWay || !managedAbove) {
    FGivingWay = giveWay;
    return;
  }
  FGivingWay = giveWay;
  // Below the other windows there, not just among them: mutter puts a window that leaves the
  // windows kept above on top of the others, the full-screen one too. Qt asks for both states
  // for a window that stays on top.
  // The state left goes first: xfwm4 does not add one while the window has the other.
  const auto window = static_cast<xcb_window_t>(winId());
  const xcb_atom_t netWmState = x11::Atom("_NET_WM_STATE");
  const auto above = [&](uint32_t action) {
    x11::AskWindowManager(window, netWmState,
                          {action, x11::Atom("_NET_WM_STATE_ABOVE"), x11::Atom("_NET_WM_STATE_STAYS_ON_TOP"), kFromApplication});
  };
  const auto below = [&](uint32_t action) {
    x11::AskWindowManager(window, netWmState, {action, x11::Atom("_NET_WM_STATE_BELOW"), 0, kFromApplication});
  };
  if (giveWay) {
    above(kRemoveState);
    below(kAddState);
  } else {
    below(kRemoveState);
    above(kAddState);
  }
  xcb_flush(x11::Connection());
}

void TFormWindow::SetWmStates() {
  xcb_connection_t* connection = x11::Connection();
  const auto window = static_cast<xcb_window_t>(winId());
  const xcb_atom_t skip[] = {x11::Atom("_NET_WM_STATE_SKIP_TASKBAR"), x11::Atom("_NET_WM_STATE_SKIP_PAGER")};
  if (isVisible()) {
    // A mapped window's state belongs to the window manager: ask it (both states in one
    // message; the last value says the request comes from an application).
    x11::AskWindowManager(window, x11::Atom("_NET_WM_STATE"), {kAddState, skip[0], skip[1], kFromApplication});
    x11::AskWindowManager(window, x11::Atom("_NET_WM_DESKTOP"), {kAllDesktops, kFromApplication});
  } else {
    // Before the map the window's own properties say it; Qt keeps states it did not set.
    const xcb_atom_t netWmState = x11::Atom("_NET_WM_STATE");
    std::vector<uint32_t> states = x11::AtomProperty(window, netWmState);
    for (const xcb_atom_t state : skip)
      if (std::find(states.begin(), states.end(), state) == states.end()) states.push_back(state);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, netWmState, XCB_ATOM_ATOM, 32,
                        static_cast<uint32_t>(states.size()), states.data());
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, x11::Atom("_NET_WM_DESKTOP"), XCB_ATOM_CARDINAL, 32,
                        1, &kAllDesktops);
  }
  xcb_flush(connection);
}

void TFormWindow::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || FForm == nullptr) return;
  TForm* form = FForm;
  RunGuarded([form] {
    if (form->OnDblClick) form->OnDblClick(form);
  });
}

void TFormWindow::mouseMoveEvent(QMouseEvent* event) {
  if (FForm == nullptr) return;
  TForm* form = FForm;
  const TShiftState shift = ShiftState(*event);
  const QPoint position = event->position().toPoint();
  RunGuarded([form, shift, position] {
    if (form->OnMouseMove) form->OnMouseMove(form, shift, position.x(), position.y());
  });
}

bool TFormWindow::nativeEvent(const QByteArray& eventType, void* message, qintptr* result) {
  // A configure notification of the window answers its last move: the server's own when the
  // window moved by itself, or the window manager's when it moved the window's frame.
  if (eventType == "xcb_generic_event_t") {
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) == XCB_CONFIGURE_NOTIFY &&
        reinterpret_cast<const xcb_configure_notify_event_t*>(event)->window == winId()) {
      FMoveAnswered = FMoveAnswered || FMoveUnanswered;
      FMoveUnanswered = false;
    }
  }
  return QWindow::nativeEvent(eventType, message, result);
}

void TFormWindow::exposeEvent(QExposeEvent*) {
  // The window manager copies the window's shapes to the frame it puts around the window only
  // when they change after it took the window over: set them again once the window is mapped.
  // Mapped again, the window may have another frame (a window manager that took over).
  const bool exposed = isExposed();
  if (exposed && !FExposed) {
    FindFrame();
    Present();
    // Mapped with the states Qt's flags say.
    GiveWayWhereFullScreen(true);
  }
  FExposed = exposed;
}

void TFormWindow::closeEvent(QCloseEvent* event) {
  // The form decides, as it does for the close command on Windows.
  event->ignore();
  if (FForm == nullptr) return;
  TForm* form = FForm;
  RunGuarded([form] { form->Close(); });
}
