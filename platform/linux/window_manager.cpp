/*
 * Finds out which window manager is running by following a root window property to the window that
 * carries the name, then matches that name against a short list.
 */
#include "platform/linux/window_manager.h"

#include <xcb/xcb.h>

#include <array>
#include <memory>

#include "platform/linux/x11.h"

std::string WindowManagerName() {
  const std::vector<uint32_t> check = x11::Property32(x11::Root(), x11::Atom("_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW);
  if (check.size() != 1) return "";
  xcb_connection_t* connection = x11::Connection();
  const auto cookie = xcb_get_property(connection, 0, check[0], x11::Atom("_NET_WM_NAME"), x11::Atom("UTF8_STRING"), 0, 256);
  std::unique_ptr<xcb_get_property_reply_t, decltype(&free)> reply(xcb_get_property_reply(connection, cookie, nullptr), &free);
  if (!reply || reply->format != 8) return "";
  // X property text has no closing null, so the length bounds the copy.
  return std::string(static_cast<const char*>(xcb_get_property_value(reply.get())),
                     static_cast<size_t>(xcb_get_property_value_length(reply.get())));
}

// The match is exact and case sensitive: "i3" is bypassed, "I3" is not, nor is the empty name.
bool BypassesWindowManager(const std::string& name) {
  static constexpr std::array<const char*, 3> kBypassed = {"i3", "wlroots wm", "Weston WM"};
  for (const char* bypassed : kBypassed)
    if (name == bypassed) return true;
  return false;
}
