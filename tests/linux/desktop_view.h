#pragma once
// The test's own view of the virtual desktop, on a display connection of its own (as another
// program on the desktop would see the cockroaches): properties, pixels and shapes of windows,
// windows of its own to click on or to reserve screen edges, and the pointer, moved and clicked
// through the XTEST extension, as a user's hand would.

#include <xcb/shape.h>
#include <xcb/xcb.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

namespace desktop_test {

struct Pixel {
  uint8_t Blue, Green, Red, Alpha;
  bool operator==(const Pixel&) const = default;
};

class DesktopView {
 public:
  DesktopView();
  ~DesktopView();
  DesktopView(const DesktopView&) = delete;
  DesktopView& operator=(const DesktopView&) = delete;

  xcb_connection_t* Connection() const { return FConnection; }
  xcb_window_t Root() const { return FRoot; }
  xcb_atom_t Atom(const std::string& name);

  std::vector<uint32_t> Property(xcb_window_t window, const std::string& name, xcb_atom_t type);
  std::vector<std::string> AtomNames(const std::vector<uint32_t>& atoms);
  bool Exists(xcb_window_t window);
  bool Viewable(xcb_window_t window);
  uint8_t Depth(xcb_window_t window);
  // The window with the keyboard focus.
  xcb_window_t InputFocus();
  // The owner of a selection (such as the compositor's, _NET_WM_CM_S0); none when it has none.
  xcb_window_t SelectionOwner(const std::string& selection);
  // The window's place on the screen (its left and top in root coordinates), and its size.
  void Geometry(xcb_window_t window, int& left, int& top, int& width, int& height);

  // The window's own pixels (blue, green, red, alpha as stored), row by row.
  std::vector<Pixel> Pixels(xcb_window_t window, int width, int height);
  // What the screen shows in the rectangle (alpha undefined), as a screen grab would.
  std::vector<Pixel> ScreenPixels(int left, int top, int width, int height);
  // Which pixels of a width x height window lie in its shape of `kind`.
  std::vector<bool> ShapeMask(xcb_window_t window, xcb_shape_kind_t kind, int width, int height);

  // A plain window of its own at the given place, mapped, receiving button presses.
  xcb_window_t MakeWindow(int left, int top, int width, int height);
  // A window of the window manager's, asked to be maximised, filled with `colour` (0xRRGGBB),
  // receiving button presses.
  xcb_window_t MakeMaximisedWindow(uint32_t colour);
  // The same asked to be full screen (_NET_WM_STATE_FULLSCREEN) on the monitor that holds the
  // point given.
  xcb_window_t MakeFullScreenWindow(uint32_t colour, int left = 0, int top = 0);
  // Asks the window manager to add or remove one or two states of a mapped window of its
  // (_NET_WM_STATE), in one request, as a user's program does.
  void SetWindowState(xcb_window_t window, std::initializer_list<std::string> states, bool on);
  // Asks the window manager to make the window the active one, again until it has (it may not
  // have taken a window just mapped over yet); false when it has not within a few seconds.
  bool Activate(xcb_window_t window);
  // A dock window that reserves the screen's left and top edges (_NET_WM_STRUT).
  xcb_window_t MakeStrut(int left, int top);
  // A dock window that reserves `thickness` pixels of the screen's bottom edge between x
  // `first` and `last` (_NET_WM_STRUT_PARTIAL), as a panel on one monitor does.
  xcb_window_t MakeBottomPanel(int first, int last, int thickness);
  void Destroy(xcb_window_t window);
  // The button presses that reached `window` since the last call.
  int TakeButtonPresses(xcb_window_t window);
  // From now on, counts the configure notifications of another program's `window`: one for
  // each change of its place or size that reached the server (a reparenting window manager
  // tells the window of each move of its frame).
  void WatchConfigures(xcb_window_t window);
  // The configure notifications of `window` since the last call.
  int TakeConfigures(xcb_window_t window);

  void MovePointer(int x, int y);
  // Clicks `button` (1 left, 3 right) at the screen point `times` times.
  void Click(int x, int y, int times, uint8_t button = 1);

 private:
  // A window of the window manager's in the states named, filled with `colour`, at the place
  // given (as a user would have placed it: the window manager keeps it).
  xcb_window_t MakeWindowInStates(uint32_t colour, const std::vector<std::string>& states, int left = 0, int top = 0);
  void AskWindowManager(xcb_window_t window, const std::string& type, std::initializer_list<uint32_t> values);
  // A mapped dock window at the given place that reserves `strut` under the property named.
  xcb_window_t MakeDock(int left, int top, int width, int height, const std::string& strutName,
                        std::span<const uint32_t> strut);
  void Sync();
  void ReadEvents();

  xcb_connection_t* FConnection = nullptr;
  xcb_window_t FRoot = XCB_NONE;
  std::vector<xcb_window_t> FPresses;
  std::vector<xcb_window_t> FConfigures;
};

// Runs the program's event loop until `condition` holds or `seconds` have passed; the result
// of the last check.
bool WaitUntil(const std::function<bool()>& condition, double seconds = 10);

// Runs the event loop for a moment, for a check that something does not happen.
inline void Settle() { WaitUntil([] { return false; }, 0.3); }

// Runs scripts/x-desktop.sh with the action and its arguments on the test's desktop.
void RunDesktopScript(const std::string& actionAndArguments);

// The desktop's compositor, started and stopped by the desktop script.
void StopCompositor();
void StartCompositor();

}  // namespace desktop_test
