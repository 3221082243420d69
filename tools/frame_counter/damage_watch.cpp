#include "damage_watch.h"

#include <cstdlib>
#include <memory>
#include <stdexcept>

#include "x_connection.h"

namespace {

// How far below a child of the root a client window may sit (openbox: one level, in its frame).
constexpr int kClientSearchDepth = 4;
// WM_CLASS is two short names; longer values are cut here.
constexpr uint32_t kClassLengthWords = 64;
// Set in a damage event's level when more rectangles of the same report follow.
constexpr uint8_t kDamageNotifyMore = 0x80;

// A window that went away between our learning of it and a request about it.
bool IsVanishedWindowError(uint8_t code) { return code == XCB_WINDOW || code == XCB_DRAWABLE; }

}  // namespace

DamageWatch::DamageWatch(xcb_connection_t* connection, const xcb_screen_t& screen, std::vector<std::string> classes,
                         bool watchRoot)
    : connection_(connection), root_(screen.root), classes_(std::move(classes)), watchRoot_(watchRoot) {}

void DamageWatch::Start() {
  const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection_, &xcb_damage_id);
  if (extension == nullptr || !extension->present) throw std::runtime_error("the X server has no DAMAGE extension");
  damageEventBase_ = extension->first_event;
  const xcb_query_extension_reply_t* shape = xcb_get_extension_data(connection_, &xcb_shape_id);
  if (shape == nullptr || !shape->present) throw std::runtime_error("the X server has no SHAPE extension");
  shapeEventBase_ = shape->first_event;
  // The client must announce the version it speaks before it may use the extension.
  xcb_generic_error_t* error = nullptr;
  XcbOwned<xcb_damage_query_version_reply_t> version(xcb_damage_query_version_reply(
      connection_, xcb_damage_query_version(connection_, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION), &error));
  if (!version) {
    const std::string text = error ? DescribeXError(*error) : "no reply";
    std::free(error);
    throw std::runtime_error("DAMAGE version query failed: " + text);
  }

  // Selected before the first look at the tree, so that no window can appear unseen between.
  const uint32_t rootEvents = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  CheckRequest(connection_, xcb_change_window_attributes_checked(connection_, root_, XCB_CW_EVENT_MASK, &rootEvents),
               "cannot listen for new windows on the root");
  if (watchRoot_) Watch(root_, "(root)");
  for (const xcb_window_t window : Children(root_)) Consider(window);
  // A round trip: once it returns the server has made every damage object asked for, so
  // whatever is drawn from now on is counted.
  std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
  CheckConnection(connection_, "watching the windows present");
}

void DamageWatch::Consider(xcb_window_t window, int depth) {
  // A window manager's frame may carry a class of its own (i3's is "i3-frame"): a window whose
  // class is not one counted is looked into.
  if (const std::optional<std::string> wmClass = ReadClass(window); wmClass && Matches(*wmClass)) {
    WatchIfMatching(window, *wmClass);
    return;
  }
  if (depth >= kClientSearchDepth) return;
  for (const xcb_window_t child : Children(window)) Consider(child, depth + 1);
}

void DamageWatch::WatchIfMatching(xcb_window_t window, const std::string& wmClass) {
  if (byWindow_.count(window) != 0 || !Matches(wmClass)) return;
  Watch(window, wmClass);
}

bool DamageWatch::Matches(const std::string& wmClass) const {
  if (classes_.empty()) return true;
  const size_t slash = wmClass.find('/');
  const std::string instance = wmClass.substr(0, slash);
  const std::string className = slash == std::string::npos ? std::string() : wmClass.substr(slash + 1);
  for (const std::string& wanted : classes_)
    if (wanted == instance || wanted == className) return true;
  return false;
}

void DamageWatch::Watch(xcb_window_t window, std::string wmClass) {
  if (window != root_) {
    // To learn when it is destroyed: its id may then come back as another window.
    const uint32_t events = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection_, window, XCB_CW_EVENT_MASK, &events);
    // Shape changes give Damage reports that are no frames.
    xcb_shape_select_input(connection_, window, 1);
  }
  const xcb_damage_damage_t damage = xcb_generate_id(connection_);
  const xcb_void_cookie_t create =
      xcb_damage_create(connection_, damage, window, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
  // Sent in the same batch so that drawing which the server does after the create, on behalf
  // of other clients, carries this request's sequence number and not the create's.
  xcb_no_operation(connection_);
  windows_.push_back(
      WatchedWindow{window, damage, std::move(wmClass), FrameTally(), static_cast<uint16_t>(create.sequence)});
  byDamage_[damage] = windows_.size() - 1;
  byWindow_[window] = windows_.size() - 1;
}

std::optional<std::string> DamageWatch::ReadClass(xcb_window_t window) {
  XcbOwned<xcb_get_property_reply_t> reply(xcb_get_property_reply(
      connection_,
      xcb_get_property(connection_, 0, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, kClassLengthWords), nullptr));
  // No reply: the window is gone already.
  if (!reply || reply->type != XCB_ATOM_STRING || reply->format != 8) return std::nullopt;
  std::string value(static_cast<const char*>(xcb_get_property_value(reply.get())),
                    size_t(xcb_get_property_value_length(reply.get())));
  // "instance\0class\0" becomes "instance/class".
  while (!value.empty() && value.back() == '\0') value.pop_back();
  for (char& c : value)
    if (c == '\0') c = '/';
  return value;
}

std::vector<xcb_window_t> DamageWatch::Children(xcb_window_t window) {
  XcbOwned<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(connection_, xcb_query_tree(connection_, window), nullptr));
  if (!tree) return {};
  const xcb_window_t* children = xcb_query_tree_children(tree.get());
  return {children, children + xcb_query_tree_children_length(tree.get())};
}

void DamageWatch::Handle(const xcb_generic_event_t& event) {
  const uint8_t type = event.response_type & ~0x80;
  if (type == 0) {
    HandleError(reinterpret_cast<const xcb_generic_error_t&>(event));
  } else if (type == damageEventBase_ + XCB_DAMAGE_NOTIFY) {
    HandleDamage(reinterpret_cast<const xcb_damage_notify_event_t&>(event));
  } else if (type == shapeEventBase_ + XCB_SHAPE_NOTIFY) {
    HandleShape(reinterpret_cast<const xcb_shape_notify_event_t&>(event));
  } else if (type == XCB_MAP_NOTIFY) {
    // Heard from the root: an unmanaged client, or a window manager's frame, was mapped.
    const auto& map = reinterpret_cast<const xcb_map_notify_event_t&>(event);
    if (map.event == root_) Consider(map.window);
  } else if (type == XCB_REPARENT_NOTIFY) {
    // A window left the root for a frame (the window manager took it), or came back.
    const auto& reparent = reinterpret_cast<const xcb_reparent_notify_event_t&>(event);
    if (reparent.event == root_) Consider(reparent.window);
  } else if (type == XCB_DESTROY_NOTIFY) {
    ForgetWindow(reinterpret_cast<const xcb_destroy_notify_event_t&>(event).window, false);
  }
}

void DamageWatch::HandleDamage(const xcb_damage_notify_event_t& event) {
  const auto found = byDamage_.find(event.damage);
  if (found == byDamage_.end()) return;
  WatchedWindow& watched = windows_[found->second];
  if (!watched.pastCreateReport) {
    if (event.sequence == watched.createSequence) return;
    watched.pastCreateReport = true;
  }
  // A report may come as several rectangles; its last one does not have the "more" flag.
  if ((event.level & kDamageNotifyMore) == 0) watched.tally.AddReport();
}

void DamageWatch::HandleShape(const xcb_shape_notify_event_t& event) {
  // Input shapes decide where clicks go and damage nothing.
  if (event.shape_kind != XCB_SHAPE_SK_BOUNDING) return;
  const auto found = byWindow_.find(event.affected_window);
  if (found != byWindow_.end()) windows_[found->second].tally.AddBoundingShapeChange();
}

void DamageWatch::HandleError(const xcb_generic_error_t& error) {
  // Requests without replies go only to watched windows; one that failed on such a window met
  // a window already destroyed, whether or not its DestroyNotify came first.
  if (IsVanishedWindowError(error.error_code)) {
    if (byWindow_.count(error.resource_id) != 0) {
      ForgetWindow(error.resource_id, true);
      return;
    }
    for (const WatchedWindow& watched : windows_)
      if (watched.window == error.resource_id) return;
  }
  throw std::runtime_error("X error while watching windows: " + DescribeXError(error));
}

void DamageWatch::ForgetWindow(xcb_window_t window, bool vanished) {
  const auto found = byWindow_.find(window);
  if (found == byWindow_.end()) return;
  WatchedWindow& watched = windows_[found->second];
  watched.destroyed = true;
  watched.vanished = vanished && watched.tally.Reports() == 0;
  byDamage_.erase(watched.damage);
  byWindow_.erase(found);
}
