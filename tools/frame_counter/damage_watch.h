// Finds the top-level windows of the programs being measured, those present at the start and
// those that appear later, and counts the frames drawn into each through the Damage extension.
//
// A window manager reparents each managed client window into a frame window of its own, so a
// child of the root is either a client itself (unmanaged, override-redirect windows) or a
// frame that holds one. Clients are told by their WM_CLASS, which programs set before they map
// a window. Damage is watched on the client window itself: what the program draws lands there,
// while the frame also collects the window manager's decorations. What counts as a frame is
// in frame_tally.h.

#pragma once

#include <xcb/damage.h>
#include <xcb/shape.h>
#include <xcb/xcb.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "frame_tally.h"

struct WatchedWindow {
  xcb_window_t window;
  xcb_damage_damage_t damage;
  std::string wmClass;  // "instance/class" as in WM_CLASS, or "(root)"
  FrameTally tally;
  // Creating a damage object reports the window's whole visible area once: that report carries
  // the sequence number of the create request, and is not a frame.
  uint16_t createSequence;
  bool pastCreateReport = false;
  bool destroyed = false;
  bool vanished = false;  // destroyed before the watch on it was in place
};

class DamageWatch {
 public:
  // classes: count only client windows whose WM_CLASS instance or class name is one of these;
  // empty counts every client window. watchRoot: count what is drawn on the root window too.
  DamageWatch(xcb_connection_t* connection, const xcb_screen_t& screen, std::vector<std::string> classes,
              bool watchRoot);

  // Listens for windows appearing and watches those already there; what is drawn after it
  // returns is counted. Throws when the server lacks the Damage or the Shape extension.
  void Start();

  // Takes one event or error from the connection. Throws on an error that is not the ordinary
  // race of a window that went away before a request about it arrived.
  void Handle(const xcb_generic_event_t& event);

  const std::vector<WatchedWindow>& Windows() const { return windows_; }

 private:
  // Watches the window, or the client windows below it, if their class matches.
  void Consider(xcb_window_t window, int depth = 0);
  void WatchIfMatching(xcb_window_t window, const std::string& wmClass);
  void Watch(xcb_window_t window, std::string wmClass);
  std::optional<std::string> ReadClass(xcb_window_t window);
  std::vector<xcb_window_t> Children(xcb_window_t window);
  bool Matches(const std::string& wmClass) const;
  void HandleDamage(const xcb_damage_notify_event_t& event);
  void HandleShape(const xcb_shape_notify_event_t& event);
  void HandleError(const xcb_generic_error_t& error);
  void ForgetWindow(xcb_window_t window, bool vanished);

  xcb_connection_t* connection_;
  xcb_window_t root_;
  std::vector<std::string> classes_;
  bool watchRoot_;
  uint8_t damageEventBase_ = 0;
  uint8_t shapeEventBase_ = 0;
  std::vector<WatchedWindow> windows_;
  // Windows still alive, by their damage object and by their id; a destroyed window's id may
  // be handed out again, and then it is a new window.
  std::map<xcb_damage_damage_t, size_t> byDamage_;
  std::map<xcb_window_t, size_t> byWindow_;
};
