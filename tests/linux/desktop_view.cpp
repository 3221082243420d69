/*
 * Looks at and acts on the test's X desktop through one XCB connection, separate from the
 * application's. Queries send a request and wait for its reply, while the methods that make or
 * change windows send requests and then flush or synchronise. Incoming events are collected in two
 * lists of window ids, from which the Take methods remove and count those of one window. WaitUntil
 * ties this to the program under test: it runs the application's event loop, without which the
 * application could not react to what the test did.
 */
#include "tests/linux/desktop_view.h"

#include <gtest/gtest.h>
#include <xcb/xtest.h>

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <thread>

#include "platform/application.h"
#include "tests/linux/virtual_display.h"

namespace desktop_test {
namespace {

// XCB allocates replies with malloc and leaves them to the caller, so they are released with free.
// The pointer is null when the request failed, for example because the window has gone.
template <class T>
using Reply = std::unique_ptr<T, decltype(&free)>;

template <class T>
Reply<T> Take(T* reply) {
  return Reply<T>(reply, &free);
}

// The state folder of the desktop the test command started (scripts/x-desktop.sh).
std::string DesktopState() {
  const char* state = std::getenv("SKIT_DESKTOP_STATE");
  if (state == nullptr) throw std::runtime_error("SKIT_DESKTOP_STATE names no desktop");
  return state;
}

}  // namespace

// Puts the state folder between the action and its arguments, as in "screenshot /tmp/a.ppm", which
// becomes "screenshot", the folder, then "/tmp/a.ppm". An action without a space is passed with
// the folder alone. The call blocks until the script ends, and a non-zero result is thrown.
void RunDesktopScript(const std::string& actionAndArguments) {
  const size_t space = actionAndArguments.find(' ');
  const std::string command = std::string(SKIT_SOURCE_DIR) + "/scripts/x-desktop.sh " +
                              actionAndArguments.substr(0, space) + " " + DesktopState() +
                              (space == std::string::npos ? "" : actionAndArguments.substr(space));
  if (std::system(command.c_str()) != 0) throw std::runtime_error("failed: " + command);
}

DesktopView::DesktopView() {
  FConnection = ConnectToDisplay(FRoot);
}

// Closing the connection also makes the server destroy the windows created on it, so a test need
// not destroy its own.
DesktopView::~DesktopView() { xcb_disconnect(FConnection); }

xcb_atom_t DesktopView::Atom(const std::string& name) {
  // The 0 is only_if_exists: an unknown name is created rather than answered with none.
  auto reply = Take(xcb_intern_atom_reply(
      FConnection, xcb_intern_atom(FConnection, 0, static_cast<uint16_t>(name.size()), name.data()), nullptr));
  if (!reply) throw std::runtime_error("no atom " + name);
  return reply->atom;
}

// Returns an empty list when the window or the property is missing, or the property has another
// type. The length of 1024 counts 32-bit units, so a longer value is cut there.
std::vector<uint32_t> DesktopView::Property(xcb_window_t window, const std::string& name, xcb_atom_t type) {
  auto reply =
      Take(xcb_get_property_reply(FConnection, xcb_get_property(FConnection, 0, window, Atom(name), type, 0, 1024), nullptr));
  if (!reply || reply->format != 32) return {};
  const auto* values = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
  // The length is in bytes: 8 bytes give two values.
  return std::vector<uint32_t>(values, values + xcb_get_property_value_length(reply.get()) / 4);
}

std::vector<std::string> DesktopView::AtomNames(const std::vector<uint32_t>& atoms) {
  std::vector<std::string> names;
  for (const uint32_t atom : atoms) {
    auto reply = Take(xcb_get_atom_name_reply(FConnection, xcb_get_atom_name(FConnection, atom), nullptr));
    // The name in the reply has no terminating zero, so its length must be given. Atoms that the
    // server does not know are left out, and the result can be shorter than the input.
    if (reply) names.emplace_back(xcb_get_atom_name_name(reply.get()), xcb_get_atom_name_name_length(reply.get()));
  }
  return names;
}

bool DesktopView::Exists(xcb_window_t window) {
  return static_cast<bool>(
      Take(xcb_get_window_attributes_reply(FConnection, xcb_get_window_attributes(FConnection, window), nullptr)));
}

bool DesktopView::Viewable(xcb_window_t window) {
  auto reply = Take(xcb_get_window_attributes_reply(FConnection, xcb_get_window_attributes(FConnection, window), nullptr));
  // Viewable means that the ancestors are mapped as well, so a mapped window inside an unmapped
  // frame does not count.
  return reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
}

// A depth of 0 means that the window could not be queried.
uint8_t DesktopView::Depth(xcb_window_t window) {
  auto reply = Take(xcb_get_geometry_reply(FConnection, xcb_get_geometry(FConnection, window), nullptr));
  return reply ? reply->depth : 0;
}

xcb_window_t DesktopView::InputFocus() {
  auto reply = Take(xcb_get_input_focus_reply(FConnection, xcb_get_input_focus(FConnection), nullptr));
  if (!reply) throw std::runtime_error("cannot ask for the keyboard focus");
  return reply->focus;
}

xcb_window_t DesktopView::SelectionOwner(const std::string& selection) {
  auto reply = Take(
      xcb_get_selection_owner_reply(FConnection, xcb_get_selection_owner(FConnection, Atom(selection)), nullptr));
  if (!reply) throw std::runtime_error("cannot ask for the owner of " + selection);
  return reply->owner;
}

void DesktopView::Geometry(xcb_window_t window, int& left, int& top, int& width, int& height) {
  auto geometry = Take(xcb_get_geometry_reply(FConnection, xcb_get_geometry(FConnection, window), nullptr));
  // The geometry reply gives a place relative to the parent, which is a frame under a reparenting
  // window manager. Translating the window's own corner 0,0 to the root gives the place on the
  // screen instead.
  auto place = Take(xcb_translate_coordinates_reply(
      FConnection, xcb_translate_coordinates(FConnection, window, FRoot, 0, 0), nullptr));
  if (!geometry || !place) throw std::runtime_error("window " + std::to_string(window) + " has gone");
  left = place->dst_x;
  top = place->dst_y;
  width = geometry->width;
  height = geometry->height;
}

// The server refuses this for a window that is not viewable or a rectangle that reaches outside
// it, and the refusal ends in the exception. The plane mask ~0u asks for all bits of each pixel.
std::vector<Pixel> DesktopView::Pixels(xcb_window_t window, int width, int height) {
  auto reply = Take(xcb_get_image_reply(
      FConnection,
      xcb_get_image(FConnection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0, static_cast<uint16_t>(width),
                    static_cast<uint16_t>(height), ~0u),
      nullptr));
  if (!reply) throw std::runtime_error("cannot read the pixels of window " + std::to_string(window));
  // The cast relies on four bytes per pixel in the order blue, green, red, alpha, with no padding
  // between rows.
  const auto* data = reinterpret_cast<const Pixel*>(xcb_get_image_data(reply.get()));
  return std::vector<Pixel>(data, data + static_cast<size_t>(width) * height);
}

std::vector<Pixel> DesktopView::ScreenPixels(int left, int top, int width, int height) {
  auto reply = Take(xcb_get_image_reply(
      FConnection,
      xcb_get_image(FConnection, XCB_IMAGE_FORMAT_Z_PIXMAP, FRoot, static_cast<int16_t>(left), static_cast<int16_t>(top),
                    static_cast<uint16_t>(width), static_cast<uint16_t>(height), ~0u),
      nullptr));
  // On a root of depth 24 the fourth byte of a pixel carries no colour, which is why alpha is
  // undefined here.
  if (!reply || reply->depth != 24) throw std::runtime_error("cannot read the screen");
  const auto* data = reinterpret_cast<const Pixel*>(xcb_get_image_data(reply.get()));
  return std::vector<Pixel>(data, data + static_cast<size_t>(width) * height);
}

// Starts with nothing set and marks the union of the shape's rectangles, so overlapping ones do no
// harm. The mask is stored row by row, with the point x, y at y * width + x.
std::vector<bool> DesktopView::ShapeMask(xcb_window_t window, xcb_shape_kind_t kind, int width, int height) {
  auto reply = Take(xcb_shape_get_rectangles_reply(FConnection, xcb_shape_get_rectangles(FConnection, window, kind), nullptr));
  if (!reply) throw std::runtime_error("cannot read the shape of window " + std::to_string(window));
  std::vector<bool> mask(static_cast<size_t>(width) * height, false);
  const xcb_rectangle_t* rectangles = xcb_shape_get_rectangles_rectangles(reply.get());
  for (int index = 0; index < xcb_shape_get_rectangles_rectangles_length(reply.get()); ++index) {
    const xcb_rectangle_t& r = rectangles[index];
    // Rectangles may reach past the window, so they are clipped to the mask. With a width of 10, a
    // rectangle at x -5 that is 20 wide marks x 0 to 9; unclipped, it would index outside the
    // vector.
    for (int y = std::max(0, int{r.y}); y < std::min(height, r.y + r.height); ++y)
      for (int x = std::max(0, int{r.x}); x < std::min(width, r.x + r.width); ++x) mask[y * width + x] = true;
  }
  return mask;
}

xcb_window_t DesktopView::MakeWindow(int left, int top, int width, int height) {
  const xcb_window_t window = xcb_generate_id(FConnection);
  // The values must stand in the order of the mask's bits: background, override-redirect, event
  // mask. Override-redirect keeps the window manager from placing or framing the window, so it
  // stays exactly where the test put it.
  const uint32_t values[] = {0x808080, 1, XCB_EVENT_MASK_BUTTON_PRESS};
  xcb_create_window(FConnection, XCB_COPY_FROM_PARENT, window, FRoot, static_cast<int16_t>(left),
                    static_cast<int16_t>(top), static_cast<uint16_t>(width), static_cast<uint16_t>(height), 0,
                    XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT,
                    XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK, values);
  xcb_map_window(FConnection, window);
  // Below every managed window, so that the cockroaches are above it.
  const uint32_t below = XCB_STACK_MODE_BELOW;
  xcb_configure_window(FConnection, window, XCB_CONFIG_WINDOW_STACK_MODE, &below);
  // The application has a connection of its own, so the window must exist on the server before the
  // test goes on.
  Sync();
  return window;
}

xcb_window_t DesktopView::MakeMaximisedWindow(uint32_t colour) {
  return MakeWindowInStates(colour, {"_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ"});
}

xcb_window_t DesktopView::MakeFullScreenWindow(uint32_t colour, int left, int top) {
  return MakeWindowInStates(colour, {"_NET_WM_STATE_FULLSCREEN"}, left, top);
}

// The hints and states are written before the window is mapped, because a window manager reads
// them when it takes the window over. Once it is mapped, a change of state has to be requested by
// message, as SetWindowState does.
xcb_window_t DesktopView::MakeWindowInStates(uint32_t colour, const std::vector<std::string>& states, int left,
                                             int top) {
  const xcb_window_t window = xcb_generate_id(FConnection);
  const uint32_t values[] = {colour, XCB_EVENT_MASK_BUTTON_PRESS};
  xcb_create_window(FConnection, XCB_COPY_FROM_PARENT, window, FRoot, static_cast<int16_t>(left),
                    static_cast<int16_t>(top), 400, 300, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT,
                    XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
  // WM_NORMAL_HINTS: the place is the user's (USPosition), which window managers keep.
  constexpr uint32_t kUserPosition = 1;
  // WM_SIZE_HINTS has 18 words: the flags, then x, y, width and height; the rest stay zero, and
  // the flags do not announce them.
  const uint32_t hints[18] = {kUserPosition, static_cast<uint32_t>(left), static_cast<uint32_t>(top), 400, 300};
  xcb_change_property(FConnection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 32,
                      18, hints);
  std::vector<xcb_atom_t> atoms;
  for (const std::string& state : states) atoms.push_back(Atom(state));
  xcb_change_property(FConnection, XCB_PROP_MODE_REPLACE, window, Atom("_NET_WM_STATE"), XCB_ATOM_ATOM, 32,
                      static_cast<uint32_t>(atoms.size()), atoms.data());
  xcb_map_window(FConnection, window);
  Sync();
  return window;
}

void DesktopView::SetWindowState(xcb_window_t window, std::initializer_list<std::string> states, bool on) {
  if (states.size() == 0 || states.size() > 2) throw std::invalid_argument("one request changes one or two states");
  // With a single state the second place holds no atom, which the window manager takes as no
  // second change.
  const xcb_atom_t second = states.size() == 2 ? Atom(*std::next(states.begin())) : xcb_atom_t{XCB_ATOM_NONE};
  // The last value says the request comes from an application.
  AskWindowManager(window, "_NET_WM_STATE", {on ? 1u : 0u, Atom(*states.begin()), second, 1});
}

bool DesktopView::Activate(xcb_window_t window) {
  // The request is sent again on each round of WaitUntil, so one that came too early is made up
  // for by a later one.
  return WaitUntil([&] {
    // As a pager asks, which focus-stealing prevention lets through.
    AskWindowManager(window, "_NET_ACTIVE_WINDOW", {2, XCB_CURRENT_TIME, 0});
    // xfwm4 writes a second value after the window.
    const std::vector<uint32_t> active = Property(FRoot, "_NET_ACTIVE_WINDOW", XCB_ATOM_WINDOW);
    return !active.empty() && active[0] == window;
  });
}

// Sends a client message to the root window with the event masks that window managers listen on;
// the window concerned is named inside the message. A message holds five 32-bit values: further
// ones are dropped, and places not given stay zero.
void DesktopView::AskWindowManager(xcb_window_t window, const std::string& type, std::initializer_list<uint32_t> values) {
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = window;
  message.type = Atom(type);
  std::copy_n(values.begin(), std::min<size_t>(values.size(), 5), message.data.data32);
  xcb_send_event(FConnection, 0, FRoot, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&message));
  Sync();
}

xcb_window_t DesktopView::MakeStrut(int left, int top) {
  // The order is left, right, top, bottom: MakeStrut(30, 20) reserves 30 pixels on the left and 20
  // at the top. The window is one pixel larger each way, since X refuses a width or height of 0.
  const uint32_t strut[] = {static_cast<uint32_t>(left), 0, static_cast<uint32_t>(top), 0};
  return MakeDock(0, 0, left + 1, top + 1, "_NET_WM_STRUT", strut);
}

// Of the 12 values, index 3 is the bottom thickness, and 10 and 11 are the first and last x of the
// bottom edge. Both ends are included: 0 to 1919 makes a window 1920 wide. The window itself is
// one pixel high at the top of the screen, as the reservation comes from the property and not from
// its place.
xcb_window_t DesktopView::MakeBottomPanel(int first, int last, int thickness) {
  std::vector<uint32_t> strut(12, 0);
  strut[3] = static_cast<uint32_t>(thickness);
  strut[10] = static_cast<uint32_t>(first);
  strut[11] = static_cast<uint32_t>(last);
  return MakeDock(first, 0, last - first + 1, 1, "_NET_WM_STRUT_PARTIAL", strut);
}

// The dock type and the strut are set before mapping, so that the window manager finds them when
// it first sees the window. The requests are only flushed, not waited for, so a test must wait for
// the effect on the desktop.
xcb_window_t DesktopView::MakeDock(int left, int top, int width, int height, const std::string& strutName,
                                   std::span<const uint32_t> strut) {
  const xcb_window_t window = xcb_generate_id(FConnection);
  xcb_create_window(FConnection, XCB_COPY_FROM_PARENT, window, FRoot, static_cast<int16_t>(left),
                    static_cast<int16_t>(top), static_cast<uint16_t>(width), static_cast<uint16_t>(height), 0,
                    XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
  const uint32_t dock = Atom("_NET_WM_WINDOW_TYPE_DOCK");
  xcb_change_property(FConnection, XCB_PROP_MODE_REPLACE, window, Atom("_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 32, 1,
                      &dock);
  xcb_change_property(FConnection, XCB_PROP_MODE_REPLACE, window, Atom(strutName), XCB_ATOM_CARDINAL, 32,
                      static_cast<uint32_t>(strut.size()), strut.data());
  xcb_map_window(FConnection, window);
  xcb_flush(FConnection);
  return window;
}

// Only flushes, so the window may still exist on the server for a moment after the return.
void DesktopView::Destroy(xcb_window_t window) {
  xcb_destroy_window(FConnection, window);
  xcb_flush(FConnection);
}

void DesktopView::Sync() {
  // A round trip: every request sent before it has been carried out.
  free(xcb_get_input_focus_reply(FConnection, xcb_get_input_focus(FConnection), nullptr));
}

// Empties the event queue without blocking. Errors of requests sent without a check also arrive
// here, with type 0, and are dropped with the other events not handled.
void DesktopView::ReadEvents() {
  while (xcb_generic_event_t* event = xcb_poll_for_event(FConnection)) {
    // The top bit marks events sent by another client. Masking it off counts those too, such as
    // the configure notifications a window manager sends: 22 may arrive as 150, and 150 & 0x7f is
    // 22.
    if ((event->response_type & 0x7f) == XCB_BUTTON_PRESS)
      FPresses.push_back(reinterpret_cast<xcb_button_press_event_t*>(event)->event);
    if ((event->response_type & 0x7f) == XCB_CONFIGURE_NOTIFY)
      FConfigures.push_back(reinterpret_cast<xcb_configure_notify_event_t*>(event)->window);
    free(event);
  }
}

// The round trip comes first, so that events the server sent before its reply are already in the
// queue. Erasing returns the number removed, and presses on other windows stay for their own
// calls.
int DesktopView::TakeButtonPresses(xcb_window_t window) {
  Sync();
  ReadEvents();
  return static_cast<int>(std::erase(FPresses, window));
}

// An event mask belongs to one connection, so the owner's selection is untouched. It replaces what
// this connection had selected, so a window made here would no longer report button presses.
void DesktopView::WatchConfigures(xcb_window_t window) {
  const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
  xcb_change_window_attributes(FConnection, window, XCB_CW_EVENT_MASK, &mask);
  Sync();
  ReadEvents();
  // Notifications collected earlier are thrown away, and counting starts at zero.
  std::erase(FConfigures, window);
}

int DesktopView::TakeConfigures(xcb_window_t window) {
  Sync();
  ReadEvents();
  return static_cast<int>(std::erase(FConfigures, window));
}

void DesktopView::MovePointer(int x, int y) {
  // For a motion event the detail 0 means that the coordinates are absolute, here on the root
  // window.
  xcb_test_fake_input(FConnection, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, FRoot, static_cast<int16_t>(x),
                      static_cast<int16_t>(y), 0);
  Sync();
}

// The pointer is moved first because the button events carry no place of their own and act where
// the pointer is. Each press has its release, and with `times` 0 only the pointer moves.
void DesktopView::Click(int x, int y, int times, uint8_t button) {
  MovePointer(x, y);
  for (int click = 0; click < times; ++click) {
    xcb_test_fake_input(FConnection, XCB_BUTTON_PRESS, button, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_test_fake_input(FConnection, XCB_BUTTON_RELEASE, button, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
  }
  Sync();
}

// Checks before it waits, so a condition that already holds returns true without running the event
// loop. The condition may run many times and must bear repetition. `Application` must exist by the
// time a wait is needed.
bool WaitUntil(const std::function<bool()>& condition, double seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!condition()) {
    // One last check after the deadline catches a condition that came true during the final round.
    if (std::chrono::steady_clock::now() > deadline) return condition();
    Application->ProcessMessages();
    // The test's loop is the program's top level: what was freed inside an event goes now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

void StopCompositor() { RunDesktopScript("compositor-stop"); }

void StartCompositor() { RunDesktopScript("compositor-start"); }

}  // namespace desktop_test
