#include "platform/desktop.h"

#include <QGuiApplication>
#include <QScreen>

#include <ctime>
#include <stdexcept>

#include "platform/linux/screen_scale.h"
#include "platform/linux/x11.h"
#include "platform/wayland/display_path.h"
#include "platform/wayland/wayland_desktop.h"

namespace {

QRect ScreenGeometry() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) throw std::runtime_error("The X display has no screen");
  return screen->geometry();
}

// The window manager's work area of the current desktop, followed through property changes on
// the root window, so that reading it costs no round trip to the server.
class TWorkArea {
 public:
  TWorkArea() {
    x11::SelectRootEvents(XCB_EVENT_MASK_PROPERTY_CHANGE);
    x11::AddEventHandler([this](const xcb_generic_event_t& event) {
      if ((event.response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return;
      const auto& notify = reinterpret_cast<const xcb_property_notify_event_t&>(event);
      if (notify.window == x11::Root() &&
          (notify.atom == x11::Atom("_NET_WORKAREA") || notify.atom == x11::Atom("_NET_CURRENT_DESKTOP")))
        Read();
    });
    Read();
  }

  TRect Area() const { return FArea; }

 private:
  void Read() {
    const std::vector<uint32_t> areas = x11::CardinalProperty(x11::Root(), x11::Atom("_NET_WORKAREA"));
    const std::vector<uint32_t> current = x11::CardinalProperty(x11::Root(), x11::Atom("_NET_CURRENT_DESKTOP"));
    const size_t desktop = current.empty() ? 0 : current[0];
    if (areas.size() >= (desktop + 1) * 4) {
      const uint32_t* area = &areas[desktop * 4];
      FArea = TRect{static_cast<int>(area[0]), static_cast<int>(area[1]), static_cast<int>(area[0] + area[2]),
                    static_cast<int>(area[1] + area[3])};
      return;
    }
    // No window manager says otherwise: the whole screen.
    const QRect screen = ScreenGeometry();
    FArea = TRect{screen.left(), screen.top(), screen.left() + screen.width(), screen.top() + screen.height()};
  }

  TRect FArea;
};

}  // namespace

// On the Wayland path the screen is the area the compositor gives the cockroaches on their output
// (platform/wayland/wayland_desktop.h).
int ScreenWidth() { return wayland::Active() ? wayland::Desktop().ScreenWidth() : ScreenGeometry().width(); }

int ScreenHeight() { return wayland::Active() ? wayland::Desktop().ScreenHeight() : ScreenGeometry().height(); }

int QtScreenPixelsPerInch() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) throw std::runtime_error("The X display has no screen");
  // Qt's own scaling is off, so the device pixel ratio is 1 and the desktop's scale shows in
  // the logical resolution (Xft.dpi, or QT_FONT_DPI where set), times a factor the user set
  // for Qt.
  return qRound(screen->logicalDotsPerInch() * UserScaleFactor());
}

// On the Wayland path the cockroaches' output has a resolution of its own: its scale.
int ScreenPixelsPerInch() {
  return wayland::Active() ? kStandardPixelsPerInch * wayland::Desktop().Scale() : QtScreenPixelsPerInch();
}

TRect WorkArea() {
  if (wayland::Active()) return wayland::Desktop().WorkArea();
  static TWorkArea workArea;
  return workArea.Area();
}

uint32_t TickCount() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<uint32_t>(static_cast<uint64_t>(now.tv_sec) * 1000 + static_cast<uint64_t>(now.tv_nsec) / 1000000);
}
