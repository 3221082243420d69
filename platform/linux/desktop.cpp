#include "platform/desktop.h"

#include <QGuiApplication>
#include <QScreen>

#include <ctime>
#include <stdexcept>

#include "platform/linux/monitor_work_areas.h"
#include "platform/linux/screen_scale.h"
#include "platform/linux/x11_monitors.h"
#include "platform/wayland/display_path.h"
#include "platform/wayland/wayland_desktop.h"

namespace {

TX11Monitors& X11Monitors() {
  static TX11Monitors monitors;
  return monitors;
}

// On the Wayland path the cockroaches' output is their one monitor: the area the compositor gives
// their layer surface (platform/wayland/wayland_desktop.h), less what Xwayland's window manager
// keeps out of its work area there (Qt, and so the X display, stays on Xwayland).
TMonitor WaylandMonitor() {
  const TRect layer = wayland::Desktop().WorkArea();
  return TMonitor{layer, x11::LayerWorkArea(layer, wayland::Desktop().Scale().Factor(), X11Monitors().Monitors())};
}

TMonitor PrimaryMonitor() { return wayland::Active() ? WaylandMonitor() : X11Monitors().Monitors().front(); }

}  // namespace

std::vector<TMonitor> Monitors() {
  if (wayland::Active()) return {PrimaryMonitor()};
  return X11Monitors().Monitors();
}

int ScreenWidth() { return PrimaryMonitor().Bounds.Width(); }

int ScreenHeight() { return PrimaryMonitor().Bounds.Height(); }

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
  return wayland::Active() ? wayland::Desktop().Scale().Pixels(kStandardPixelsPerInch) : QtScreenPixelsPerInch();
}

TRect WorkArea() { return PrimaryMonitor().WorkArea; }

uint32_t TickCount() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<uint32_t>(static_cast<uint64_t>(now.tv_sec) * 1000 + static_cast<uint64_t>(now.tv_nsec) / 1000000);
}
