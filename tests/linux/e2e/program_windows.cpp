#include "tests/linux/e2e/program_windows.h"

#include <xcb/xtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <thread>

#include "tests/linux/virtual_display.h"

namespace program_e2e {
namespace {

constexpr char kClass[] = "skitterling";
constexpr uint32_t kLongest = 1024;  // in 32-bit units: far more than a caption or a state list holds
constexpr uint32_t kReturnKeysym = 0xff0d;  // XK_Return
constexpr double kFocusSeconds = 5;

template <class T>
using Reply = std::unique_ptr<T, decltype(&free)>;

template <class T>
Reply<T> Take(T* reply) {
  return Reply<T>(reply, &free);
}

std::string Text(xcb_get_property_reply_t* reply) {
  if (reply == nullptr || reply->format != 8) return {};
  return std::string(static_cast<const char*>(xcb_get_property_value(reply)),
                     static_cast<size_t>(xcb_get_property_value_length(reply)));
}

std::vector<uint32_t> Cardinals(xcb_get_property_reply_t* reply) {
  if (reply == nullptr || reply->format != 32) return {};
  const auto* values = static_cast<const uint32_t*>(xcb_get_property_value(reply));
  return std::vector<uint32_t>(values, values + xcb_get_property_value_length(reply) / 4);
}

bool Contains(const std::vector<uint32_t>& values, uint32_t value) {
  return std::find(values.begin(), values.end(), value) != values.end();
}

}  // namespace

TProgramWindows::TProgramWindows() {
  FConnection = ConnectToDisplay(FRoot);
}

TProgramWindows::~TProgramWindows() { xcb_disconnect(FConnection); }

xcb_atom_t TProgramWindows::Atom(const char* name) {
  auto reply = Take(xcb_intern_atom_reply(
      FConnection, xcb_intern_atom(FConnection, 0, static_cast<uint16_t>(std::char_traits<char>::length(name)), name),
      nullptr));
  if (!reply) throw std::runtime_error(std::string("no atom ") + name);
  return reply->atom;
}

// The root's children and theirs: a client window that the window manager has taken over sits
// in the frame it made, one level down.
std::vector<xcb_window_t> TProgramWindows::TopLevelCandidates() {
  auto rootTree = Take(xcb_query_tree_reply(FConnection, xcb_query_tree(FConnection, FRoot), nullptr));
  if (!rootTree) throw std::runtime_error("cannot list the root's children");
  const xcb_window_t* children = xcb_query_tree_children(rootTree.get());
  std::vector<xcb_window_t> candidates(children, children + xcb_query_tree_children_length(rootTree.get()));
  std::vector<xcb_query_tree_cookie_t> cookies;
  for (const xcb_window_t child : candidates) cookies.push_back(xcb_query_tree(FConnection, child));
  const size_t childCount = candidates.size();
  for (size_t index = 0; index < childCount; ++index) {
    // A window that went meanwhile has no tree: skipped.
    auto tree = Take(xcb_query_tree_reply(FConnection, cookies[index], nullptr));
    if (!tree) continue;
    const xcb_window_t* grandchildren = xcb_query_tree_children(tree.get());
    candidates.insert(candidates.end(), grandchildren, grandchildren + xcb_query_tree_children_length(tree.get()));
  }
  return candidates;
}

std::vector<TProgramWindow> TProgramWindows::Of(pid_t pid) {
  const xcb_atom_t pidAtom = Atom("_NET_WM_PID");
  const xcb_atom_t nameAtom = Atom("_NET_WM_NAME");
  const xcb_atom_t utf8 = Atom("UTF8_STRING");
  const xcb_atom_t stateAtom = Atom("_NET_WM_STATE");
  const xcb_atom_t skipTaskbar = Atom("_NET_WM_STATE_SKIP_TASKBAR");
  const xcb_atom_t above = Atom("_NET_WM_STATE_ABOVE");
  const std::vector<xcb_window_t> candidates = TopLevelCandidates();

  // Every question goes out before the first answer is read: a few round trips for any
  // number of windows.
  struct TCookies {
    xcb_get_property_cookie_t Pid, Class, Name, State;
    xcb_get_window_attributes_cookie_t Attributes;
  };
  std::vector<TCookies> cookies;
  for (const xcb_window_t window : candidates)
    cookies.push_back({xcb_get_property(FConnection, 0, window, pidAtom, XCB_ATOM_CARDINAL, 0, 1),
                       xcb_get_property(FConnection, 0, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, kLongest),
                       xcb_get_property(FConnection, 0, window, nameAtom, utf8, 0, kLongest),
                       xcb_get_property(FConnection, 0, window, stateAtom, XCB_ATOM_ATOM, 0, kLongest),
                       xcb_get_window_attributes(FConnection, window)});

  std::vector<TProgramWindow> windows;
  for (size_t index = 0; index < candidates.size(); ++index) {
    auto pidReply = Take(xcb_get_property_reply(FConnection, cookies[index].Pid, nullptr));
    auto classReply = Take(xcb_get_property_reply(FConnection, cookies[index].Class, nullptr));
    auto nameReply = Take(xcb_get_property_reply(FConnection, cookies[index].Name, nullptr));
    auto stateReply = Take(xcb_get_property_reply(FConnection, cookies[index].State, nullptr));
    auto attributes = Take(xcb_get_window_attributes_reply(FConnection, cookies[index].Attributes, nullptr));
    const std::vector<uint32_t> windowPid = Cardinals(pidReply.get());
    // WM_CLASS holds the instance and the class, each ended by a zero byte.
    const std::string windowClass = Text(classReply.get());
    if (windowPid.size() != 1 || windowPid[0] != static_cast<uint32_t>(pid) || !attributes ||
        windowClass != std::string(kClass) + '\0' + kClass + '\0')
      continue;
    const std::vector<uint32_t> states = Cardinals(stateReply.get());
    windows.push_back({candidates[index], Text(nameReply.get()), attributes->map_state == XCB_MAP_STATE_VIEWABLE,
                       Contains(states, skipTaskbar), Contains(states, above)});
  }
  return windows;
}

bool TProgramWindows::Viewable(xcb_window_t window) {
  auto reply = Take(xcb_get_window_attributes_reply(FConnection, xcb_get_window_attributes(FConnection, window), nullptr));
  return reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
}

xcb_keycode_t TProgramWindows::ReturnKeycode() {
  const xcb_setup_t* setup = xcb_get_setup(FConnection);
  const int count = setup->max_keycode - setup->min_keycode + 1;
  auto mapping = Take(xcb_get_keyboard_mapping_reply(
      FConnection, xcb_get_keyboard_mapping(FConnection, setup->min_keycode, static_cast<uint8_t>(count)), nullptr));
  if (!mapping) throw std::runtime_error("cannot read the keyboard mapping");
  const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms(mapping.get());
  for (int keycode = 0; keycode < count; ++keycode)
    for (int column = 0; column < mapping->keysyms_per_keycode; ++column)
      if (keysyms[keycode * mapping->keysyms_per_keycode + column] == kReturnKeysym)
        return static_cast<xcb_keycode_t>(setup->min_keycode + keycode);
  throw std::runtime_error("no key gives Return");
}

bool TProgramWindows::PressReturn(xcb_window_t window) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(kFocusSeconds);
  for (;;) {
    xcb_set_input_focus(FConnection, XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
    auto focus = Take(xcb_get_input_focus_reply(FConnection, xcb_get_input_focus(FConnection), nullptr));
    if (focus && focus->focus == window) break;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  const xcb_keycode_t key = ReturnKeycode();
  xcb_test_fake_input(FConnection, XCB_KEY_PRESS, key, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
  xcb_test_fake_input(FConnection, XCB_KEY_RELEASE, key, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
  // A round trip: both key events have reached the server when this returns.
  Take(xcb_get_input_focus_reply(FConnection, xcb_get_input_focus(FConnection), nullptr));
  return true;
}

}  // namespace program_e2e
