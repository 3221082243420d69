#include "platform/linux/x11_monitors.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include <memory>
#include <stdexcept>
#include <string>

#include "platform/desktop_change.h"
#include "platform/linux/monitor_work_areas.h"
#include "platform/linux/x11.h"

namespace {

TRect RectOf(const QRect& rect) { return TRect{rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()}; }

std::vector<TRect> RectsOf(const std::vector<uint32_t>& values) {
  std::vector<TRect> rects;
  for (size_t at = 0; at + 4 <= values.size(); at += 4) {
    const int left = static_cast<int>(values[at]);
    const int top = static_cast<int>(values[at + 1]);
    rects.push_back(TRect{left, top, left + static_cast<int>(values[at + 2]), top + static_cast<int>(values[at + 3])});
  }
  return rects;
}

// The root window's extent: struts are measured from its edges.
TRect RootRect() {
  xcb_connection_t* connection = x11::Connection();
  std::unique_ptr<xcb_get_geometry_reply_t, decltype(&free)> geometry(
      xcb_get_geometry_reply(connection, xcb_get_geometry(connection, x11::Root()), nullptr), &free);
  if (!geometry) throw std::runtime_error("The X server did not tell the size of its screen");
  return TRect{0, 0, geometry->width, geometry->height};
}

size_t CurrentDesktop() {
  const std::vector<uint32_t> current = x11::CardinalProperty(x11::Root(), x11::Atom("_NET_CURRENT_DESKTOP"));
  return current.empty() ? 0 : current[0];
}

xcb_atom_t GtkWorkAreasAtom(size_t desktop) { return x11::Atom("_GTK_WORKAREAS_D" + std::to_string(desktop)); }

// The struts of every window the window manager manages. The requests go out together and the
// answers are collected after, so a desktop of many windows costs one round trip.
std::vector<x11::TStrut> ManagedStruts(const TRect& screen) {
  xcb_connection_t* connection = x11::Connection();
  const std::vector<uint32_t> clients = x11::Property32(x11::Root(), x11::Atom("_NET_CLIENT_LIST"), XCB_ATOM_WINDOW);
  std::vector<std::pair<xcb_get_property_cookie_t, xcb_get_property_cookie_t>> cookies;
  for (const uint32_t window : clients) {
    cookies.emplace_back(
        xcb_get_property(connection, 0, window, x11::Atom("_NET_WM_STRUT_PARTIAL"), XCB_ATOM_CARDINAL, 0, 12),
        xcb_get_property(connection, 0, window, x11::Atom("_NET_WM_STRUT"), XCB_ATOM_CARDINAL, 0, 4));
  }
  const auto values = [connection](xcb_get_property_cookie_t cookie) {
    // A window gone meanwhile answers with an error, which counts as no strut.
    std::unique_ptr<xcb_get_property_reply_t, decltype(&free)> reply(xcb_get_property_reply(connection, cookie, nullptr),
                                                                     &free);
    if (!reply || reply->format != 32) return std::vector<uint32_t>{};
    const auto* data = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    return std::vector<uint32_t>(data, data + xcb_get_property_value_length(reply.get()) / 4);
  };
  std::vector<x11::TStrut> struts;
  for (const auto& [partial, plain] : cookies) {
    const std::vector<uint32_t> partialValues = values(partial);
    const std::vector<uint32_t> plainValues = values(plain);
    if (const auto strut = x11::StrutOf(partialValues, plainValues, screen)) struts.push_back(*strut);
  }
  return struts;
}

}  // namespace

TX11Monitors::TX11Monitors() {
  x11::SelectRootEvents(XCB_EVENT_MASK_PROPERTY_CHANGE);
  x11::AddEventHandler([this](const xcb_generic_event_t& event) {
    if ((event.response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return;
    const auto& notify = reinterpret_cast<const xcb_property_notify_event_t&>(event);
    if (notify.window != x11::Root()) return;
    // The root's properties change often (the stacking, the active window): a look-up in the
    // atoms known, no request to the server, tells the few that matter. A window manager that
    // publishes a work area changes it whenever a panel's struts come, go or change; the list of
    // windows counts only where it publishes none (every new cockroach changes that list).
    if (notify.atom == x11::Atom("_NET_WORKAREA") || notify.atom == x11::Atom("_NET_CURRENT_DESKTOP") ||
        notify.atom == FGtkAreasAtom || (notify.atom == x11::Atom("_NET_CLIENT_LIST") && !FHasNetArea))
      ReadSoon();
  });
  auto* application = qGuiApp;
  QObject::connect(application, &QGuiApplication::screenAdded, &FContext, [this](QScreen* screen) {
    FollowScreen(screen);
    ReadSoon();
  });
  QObject::connect(application, &QGuiApplication::screenRemoved, &FContext, [this] { ReadSoon(); });
  QObject::connect(application, &QGuiApplication::primaryScreenChanged, &FContext, [this] { ReadSoon(); });
  for (QScreen* screen : QGuiApplication::screens()) FollowScreen(screen);
  Read();
}

void TX11Monitors::FollowScreen(QScreen* screen) {
  QObject::connect(screen, &QScreen::geometryChanged, &FContext, [this] { ReadSoon(); });
  QObject::connect(screen, &QScreen::logicalDotsPerInchChanged, &FContext, [this] { ReadSoon(); });
}

void TX11Monitors::ReadSoon() {
  if (FReadPending) return;
  FReadPending = true;
  QTimer::singleShot(0, &FContext, [this] {
    FReadPending = false;
    const std::vector<TMonitor> before = FMonitors;
    Read();
    if (FMonitors != before) NotifyDesktopChange();
  });
}

void TX11Monitors::Read() {
  x11::TWorkAreaFacts facts;
  facts.Screen = RootRect();
  const QScreen* primary = QGuiApplication::primaryScreen();
  if (primary != nullptr) facts.Monitors.push_back(RectOf(primary->geometry()));
  for (const QScreen* screen : QGuiApplication::screens())
    if (screen != primary) facts.Monitors.push_back(RectOf(screen->geometry()));
  // Between a monitor's removal and its successor's arrival Qt may list none: the whole screen.
  if (facts.Monitors.empty()) facts.Monitors.push_back(facts.Screen);

  const size_t desktop = CurrentDesktop();
  FGtkAreasAtom = GtkWorkAreasAtom(desktop);
  facts.GtkAreas = RectsOf(x11::CardinalProperty(x11::Root(), FGtkAreasAtom));
  const std::vector<TRect> netAreas = RectsOf(x11::CardinalProperty(x11::Root(), x11::Atom("_NET_WORKAREA")));
  if (desktop < netAreas.size()) facts.NetArea = netAreas[desktop];
  FHasNetArea = facts.NetArea.has_value();
  if (facts.GtkAreas.empty()) facts.Struts = ManagedStruts(facts.Screen);

  const std::vector<TRect> areas = x11::MonitorWorkAreas(facts);
  FMonitors.clear();
  for (size_t index = 0; index < areas.size(); ++index) FMonitors.push_back(TMonitor{facts.Monitors[index], areas[index]});
}
