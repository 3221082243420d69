/*
 * Finds one process's windows over its own xcb connection and acts on them as a user would. Of
 * takes its candidates from TopLevelCandidates, asks for their properties in one batch and keeps
 * the windows whose process id and class both match. Place and Viewable ask afresh about a single
 * window, while PressReturn and ActivateWindowOfItsOwn request a change and poll until the server
 * shows it. The methods share the connection and root window that the constructor obtains. A
 * window may vanish between two requests, so a missing reply about one means skipping it or a
 * negative answer; a missing atom, root tree or keyboard mapping throws.
 */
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
constexpr uint32_t kIconicState = 3;  // WM_STATE's IconicState
// _NET_ACTIVE_WINDOW's source: a pager, which window managers obey without focus-stealing checks.
constexpr uint32_t kSourcePager = 2;

// xcb allocates replies with malloc, so they must be released with free, not delete.
template <class T>
using Reply = std::unique_ptr<T, decltype(&free)>;

// Null stays null, so callers test the result. They pass no error pointer to the reply calls, so
// an X error, such as a bad window, also shows up just as a null reply.
template <class T>
Reply<T> Take(T* reply) {
  return Reply<T>(reply, &free);
}

// The value has no closing zero, so its length is passed on. Zero bytes inside it are kept, which
// the class comparison in Of relies on. A property that is not set has format 0 and gives an empty
// string.
std::string Text(xcb_get_property_reply_t* reply) {
  if (reply == nullptr || reply->format != 8) return {};
  return std::string(static_cast<const char*>(xcb_get_property_value(reply)),
                     static_cast<size_t>(xcb_get_property_value_length(reply)));
}

std::vector<uint32_t> Cardinals(xcb_get_property_reply_t* reply) {
  if (reply == nullptr || reply->format != 32) return {};
  const auto* values = static_cast<const uint32_t*>(xcb_get_property_value(reply));
  // The length is in bytes even for 32-bit values: 8 bytes are two values.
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
  // The 0 (only_if_exists) makes the server create an unknown name, so a property that nobody has
  // set yet still gets an atom and simply matches nothing. Each call waits for a reply.
  auto reply = Take(xcb_intern_atom_reply(
      FConnection, xcb_intern_atom(FConnection, 0, static_cast<uint16_t>(std::char_traits<char>::length(name)), name),
      nullptr));
  if (!reply) throw std::runtime_error(std::string("no atom ") + name);
  return reply->atom;
}

// The root's children and theirs: a client window that the window manager has taken over sits
// in the frame it made, one level down (or more: see the end).
std::vector<xcb_window_t> TProgramWindows::TopLevelCandidates() {
  auto rootTree = Take(xcb_query_tree_reply(FConnection, xcb_query_tree(FConnection, FRoot), nullptr));
  if (!rootTree) throw std::runtime_error("cannot list the root's children");
  const xcb_window_t* children = xcb_query_tree_children(rootTree.get());
  std::vector<xcb_window_t> candidates(children, children + xcb_query_tree_children_length(rootTree.get()));
  std::vector<xcb_query_tree_cookie_t> cookies;
  // The requests all go out before the first reply is awaited, so the number of children does not
  // multiply the waiting.
  for (const xcb_window_t child : candidates) cookies.push_back(xcb_query_tree(FConnection, child));
  // Taken before the loop because candidates grows inside it, while cookies exist only for the
  // root's direct children.
  const size_t childCount = candidates.size();
  for (size_t index = 0; index < childCount; ++index) {
    // A window that went meanwhile has no tree: skipped.
    auto tree = Take(xcb_query_tree_reply(FConnection, cookies[index], nullptr));
    if (!tree) continue;
    const xcb_window_t* grandchildren = xcb_query_tree_children(tree.get());
    candidates.insert(candidates.end(), grandchildren, grandchildren + xcb_query_tree_children_length(tree.get()));
  }
  // Some window managers (KWin) put a client two levels down, in a wrapper inside the frame:
  // the window manager's own list names every client it manages.
  for (const uint32_t client : RootProperty(Atom("_NET_CLIENT_LIST"), XCB_ATOM_WINDOW))
    if (std::find(candidates.begin(), candidates.end(), client) == candidates.end()) candidates.push_back(client);
  // The client list adds only windows not found above: a window listed twice would be counted
  // twice by Of. Without such a list on the root, nothing is added.
  return candidates;
}

// Frames need no special treatment among the candidates: whatever lacks the wanted process id and
// class drops out. Unmapped windows stay in the result, with Viewable false.
std::vector<TProgramWindow> TProgramWindows::Of(pid_t pid) {
  const xcb_atom_t pidAtom = Atom("_NET_WM_PID");
  const xcb_atom_t nameAtom = Atom("_NET_WM_NAME");
  const xcb_atom_t utf8 = Atom("UTF8_STRING");
  const xcb_atom_t stateAtom = Atom("_NET_WM_STATE");
  const xcb_atom_t skipTaskbar = Atom("_NET_WM_STATE_SKIP_TASKBAR");
  const xcb_atom_t above = Atom("_NET_WM_STATE_ABOVE");
  const xcb_atom_t hidden = Atom("_NET_WM_STATE_HIDDEN");
  const xcb_atom_t wmState = Atom("WM_STATE");
  const std::vector<xcb_window_t> candidates = TopLevelCandidates();

  // Every question goes out before the first answer is read: a few round trips for any
  // number of windows.
  struct TCookies {
    // One set of cookies per candidate, at the same index as the window in candidates.
    xcb_get_property_cookie_t Pid, Class, Name, State, WmState, Hints;
    xcb_get_window_attributes_cookie_t Attributes;
  };
  std::vector<TCookies> cookies;
  // Lengths are in 32-bit units: one for the process id, two where only the first two values are
  // used. A property of another type than the one asked for comes back without a value and so
  // counts as missing.
  for (const xcb_window_t window : candidates)
    cookies.push_back({xcb_get_property(FConnection, 0, window, pidAtom, XCB_ATOM_CARDINAL, 0, 1),
                       xcb_get_property(FConnection, 0, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, kLongest),
                       xcb_get_property(FConnection, 0, window, nameAtom, utf8, 0, kLongest),
                       xcb_get_property(FConnection, 0, window, stateAtom, XCB_ATOM_ATOM, 0, kLongest),
                       xcb_get_property(FConnection, 0, window, wmState, wmState, 0, 2),
                       xcb_get_property(FConnection, 0, window, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 0, 2),
                       xcb_get_window_attributes(FConnection, window)});

  std::vector<TProgramWindow> windows;
  for (size_t index = 0; index < candidates.size(); ++index) {
    // The replies are all taken before the window is judged, so that skipping it leaves none
    // queued on the connection.
    auto pidReply = Take(xcb_get_property_reply(FConnection, cookies[index].Pid, nullptr));
    auto classReply = Take(xcb_get_property_reply(FConnection, cookies[index].Class, nullptr));
    auto nameReply = Take(xcb_get_property_reply(FConnection, cookies[index].Name, nullptr));
    auto stateReply = Take(xcb_get_property_reply(FConnection, cookies[index].State, nullptr));
    auto wmStateReply = Take(xcb_get_property_reply(FConnection, cookies[index].WmState, nullptr));
    auto hintsReply = Take(xcb_get_property_reply(FConnection, cookies[index].Hints, nullptr));
    auto attributes = Take(xcb_get_window_attributes_reply(FConnection, cookies[index].Attributes, nullptr));
    const std::vector<uint32_t> windowPid = Cardinals(pidReply.get());
    // WM_CLASS holds the instance and the class, each ended by a zero byte.
    const std::string windowClass = Text(classReply.get());
    // The expected class is put together piece by piece because a single literal would end at its
    // first zero byte; it is 24 bytes, twice the 11 letters and a zero. Missing attributes mean
    // that the window has gone.
    if (windowPid.size() != 1 || windowPid[0] != static_cast<uint32_t>(pid) || !attributes ||
        windowClass != std::string(kClass) + '\0' + kClass + '\0')
      continue;
    const std::vector<uint32_t> states = Cardinals(stateReply.get());
    // WM_STATE: the state, then the icon window.
    const std::vector<uint32_t> wmStateValues = Cardinals(wmStateReply.get());
    // WM_HINTS: the flags, then the input hint (flag 1).
    const std::vector<uint32_t> hints = Cardinals(hintsReply.get());
    // Viewable also requires every ancestor to be mapped, so a client in an unmapped frame does
    // not count. The last value is false only for a hint that is present, flagged and zero: flags
    // 1 with input 0 gives false, flags 2 with input 0 gives true, because the input field is then
    // not set.
    windows.push_back({candidates[index], Text(nameReply.get()), attributes->map_state == XCB_MAP_STATE_VIEWABLE,
                       Contains(states, skipTaskbar), Contains(states, above), Contains(states, hidden),
                       !wmStateValues.empty() && wmStateValues[0] == kIconicState,
                       hints.size() < 2 || (hints[0] & 1u) == 0 || hints[1] != 0});
  }
  return windows;
}

std::optional<std::pair<int, int>> TProgramWindows::Place(xcb_window_t window) {
  // Translating the window's own corner (0, 0) gives root coordinates even inside a frame, where
  // the window's geometry would be relative to the frame.
  auto place = Take(
      xcb_translate_coordinates_reply(FConnection, xcb_translate_coordinates(FConnection, window, FRoot, 0, 0), nullptr));
  if (!place) return std::nullopt;
  return std::make_pair(int{place->dst_x}, int{place->dst_y});
}

bool TProgramWindows::Viewable(xcb_window_t window) {
  auto reply = Take(xcb_get_window_attributes_reply(FConnection, xcb_get_window_attributes(FConnection, window), nullptr));
  return reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
}

// An unset property and one of another type both give an empty list, so callers check before
// taking the first value.
std::vector<uint32_t> TProgramWindows::RootProperty(xcb_atom_t property, xcb_atom_t type) {
  return Cardinals(
      Take(xcb_get_property_reply(FConnection, xcb_get_property(FConnection, 0, FRoot, property, type, 0, kLongest),
                                  nullptr))
          .get());
}

// The window is not destroyed here: it stays, possibly active, until the destructor closes the
// connection and the server removes it. Each call makes another one.
bool TProgramWindows::ActivateWindowOfItsOwn() {
  const xcb_window_t window = xcb_generate_id(FConnection);
  const uint32_t grey = 0x808080;
  xcb_create_window(FConnection, XCB_COPY_FROM_PARENT, window, FRoot, 100, 100, 300, 200, 0,
                    XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, XCB_CW_BACK_PIXEL, &grey);
  constexpr char kTitle[] = "another application";
  xcb_change_property(FConnection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                      sizeof kTitle - 1, kTitle);
  xcb_map_window(FConnection, window);
  const xcb_atom_t active = Atom("_NET_ACTIVE_WINDOW");
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(kFocusSeconds);
  // The request is repeated every 100 ms because the window manager may not yet manage the new
  // window when the first one arrives. The deadline is checked last, so at least one request gets
  // its chance.
  for (;;) {
    xcb_client_message_event_t request{};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = window;
    request.type = active;
    request.data.data32[0] = kSourcePager;
    request.data.data32[1] = XCB_CURRENT_TIME;
    // Sent to the root with the substructure masks, which is how a window manager receives such
    // requests; the window meant is named inside the message.
    xcb_send_event(FConnection, 0, FRoot, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&request));
    xcb_flush(FConnection);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // xfwm4 writes a second value after the window.
    const std::vector<uint32_t> activeWindow = RootProperty(active, XCB_ATOM_WINDOW);
    if (!activeWindow.empty() && activeWindow[0] == window) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
  }
}

xcb_keycode_t TProgramWindows::ReturnKeycode() {
  const xcb_setup_t* setup = xcb_get_setup(FConnection);
  // Both ends of the range count: keycodes 8 to 255 make 248 keys.
  const int count = setup->max_keycode - setup->min_keycode + 1;
  auto mapping = Take(xcb_get_keyboard_mapping_reply(
      FConnection, xcb_get_keyboard_mapping(FConnection, setup->min_keycode, static_cast<uint8_t>(count)), nullptr));
  if (!mapping) throw std::runtime_error("cannot read the keyboard mapping");
  const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms(mapping.get());
  // The table is flat, one row of keysyms per key. With a lowest keycode of 8 and 7 columns, a
  // match at position 196 is row 28, so keycode 36. The lowest matching keycode wins, whichever
  // column holds the keysym.
  for (int keycode = 0; keycode < count; ++keycode)
    for (int column = 0; column < mapping->keysyms_per_keycode; ++column)
      if (keysyms[keycode * mapping->keysyms_per_keycode + column] == kReturnKeysym)
        return static_cast<xcb_keycode_t>(setup->min_keycode + keycode);
  throw std::runtime_error("no key gives Return");
}

// XTEST names no target window: the key goes wherever the focus is. So the focus must be confirmed
// before anything is pressed.
bool TProgramWindows::PressReturn(xcb_window_t window) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(kFocusSeconds);
  for (;;) {
    // The server refuses the focus to a window that is not viewable yet, hence the retries. It
    // handles requests in order, so the answer to the next question already reflects this one.
    xcb_set_input_focus(FConnection, XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
    auto focus = Take(xcb_get_input_focus_reply(FConnection, xcb_get_input_focus(FConnection), nullptr));
    if (focus && focus->focus == window) break;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // Looked up before the press, because it waits for a reply and may throw; between press and
  // release either would leave the key down.
  const xcb_keycode_t key = ReturnKeycode();
  xcb_test_fake_input(FConnection, XCB_KEY_PRESS, key, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
  xcb_test_fake_input(FConnection, XCB_KEY_RELEASE, key, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
  // A round trip: both key events have reached the server when this returns.
  Take(xcb_get_input_focus_reply(FConnection, xcb_get_input_focus(FConnection), nullptr));
  return true;
}

}  // namespace program_e2e
