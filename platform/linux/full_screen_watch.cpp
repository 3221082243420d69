#include "platform/linux/full_screen_watch.h"

#include <xcb/xcb.h>

#include <algorithm>
#include <memory>

#include "base/handler_list.h"
#include "platform/linux/x11.h"

namespace full_screen {
namespace {

template <class Reply>
using TReply = std::unique_ptr<Reply, decltype(&free)>;

constexpr uint32_t kWatched = XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY;

class TWatch {
 public:
  TWatch() {
    x11::SelectRootEvents(XCB_EVENT_MASK_PROPERTY_CHANGE);
    x11::AddEventHandler([this](const xcb_generic_event_t& event) { Handle(event); });
    Follow(ActiveWindow());
  }

  const std::optional<TRect>& Area() const { return FArea; }

  THandlerList& Handlers() { return FHandlers; }

 private:
  void Handle(const xcb_generic_event_t& event) {
    // A window asked to be full screen before it was mapped is made so after it became the
    // active one: its new size comes later. Only a full-screen window's place matters, so a
    // window dragged about asks the server nothing.
    const uint8_t type = event.response_type & 0x7f;
    if (type == XCB_CONFIGURE_NOTIFY) {
      if (reinterpret_cast<const xcb_configure_notify_event_t&>(event).window == FWindow && FArea)
        SetArea(PlaceOf(FWindow));
      return;
    }
    if (type != XCB_PROPERTY_NOTIFY) return;
    const auto& notify = reinterpret_cast<const xcb_property_notify_event_t&>(event);
    if (notify.window == x11::Root() && notify.atom == x11::Atom("_NET_ACTIVE_WINDOW"))
      Follow(ActiveWindow());
    else if (notify.window == FWindow && notify.atom == x11::Atom("_NET_WM_STATE"))
      Update();
  }

  static xcb_window_t ActiveWindow() {
    // xfwm4 writes a second value after the window.
    const std::vector<uint32_t> active = x11::Property32(x11::Root(), x11::Atom("_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW);
    return active.empty() ? XCB_NONE : active[0];
  }

  void Follow(xcb_window_t window) {
    if (window == FWindow) return;
    StopWatching();
    FWindow = window;
    if (window != XCB_NONE) Watch();
    Update();
  }

  // The active window's state and size changes reach the program as notifications. Each client
  // has its own event mask on a window, the program's own windows included (the settings
  // window may be the active one): what Qt asked for is kept, and given back afterwards.
  void Watch() {
    xcb_connection_t* connection = x11::Connection();
    const TReply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, FWindow), nullptr), &free);
    if (!attributes) {
      FWindow = XCB_NONE;  // gone already
      return;
    }
    FMaskBefore = attributes->your_event_mask;
    if ((FMaskBefore & kWatched) == kWatched) return;
    const uint32_t mask = FMaskBefore | kWatched;
    xcb_change_window_attributes(connection, FWindow, XCB_CW_EVENT_MASK, &mask);
  }

  void StopWatching() {
    if (FWindow == XCB_NONE || (FMaskBefore & kWatched) == kWatched) return;
    // The window may be gone by now: that error is of no interest.
    xcb_connection_t* connection = x11::Connection();
    const xcb_void_cookie_t cookie =
        xcb_change_window_attributes_checked(connection, FWindow, XCB_CW_EVENT_MASK, &FMaskBefore);
    xcb_discard_reply(connection, cookie.sequence);
  }

  void Update() {
    std::optional<TRect> area;
    if (FWindow != XCB_NONE) {
      const std::vector<uint32_t> states = x11::AtomProperty(FWindow, x11::Atom("_NET_WM_STATE"));
      if (std::find(states.begin(), states.end(), x11::Atom("_NET_WM_STATE_FULLSCREEN")) != states.end())
        area = PlaceOf(FWindow);
    }
    SetArea(area);
  }

  void SetArea(const std::optional<TRect>& area) {
    if (area == FArea) return;
    FArea = area;
    FHandlers.CallAll();
  }

  // Where the window lies on the screen; nothing once it is gone.
  static std::optional<TRect> PlaceOf(xcb_window_t window) {
    xcb_connection_t* connection = x11::Connection();
    const auto geometryCookie = xcb_get_geometry(connection, window);
    const auto placeCookie = xcb_translate_coordinates(connection, window, x11::Root(), 0, 0);
    const TReply<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(connection, geometryCookie, nullptr), &free);
    const TReply<xcb_translate_coordinates_reply_t> place(
        xcb_translate_coordinates_reply(connection, placeCookie, nullptr), &free);
    if (!geometry || !place) return std::nullopt;
    return TRect{place->dst_x, place->dst_y, place->dst_x + geometry->width, place->dst_y + geometry->height};
  }

  THandlerList FHandlers;
  xcb_window_t FWindow = XCB_NONE;
  uint32_t FMaskBefore = 0;
  std::optional<TRect> FArea;
};

TWatch& Watch() {
  static TWatch watch;
  return watch;
}

}  // namespace

std::optional<TRect> ActiveWindowArea() { return Watch().Area(); }

int AddChangeHandler(std::function<void()> handler) { return Watch().Handlers().Add(std::move(handler)); }

void RemoveChangeHandler(int id) { Watch().Handlers().Remove(id); }

}  // namespace full_screen
