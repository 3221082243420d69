#pragma once
// The test's view of a program's windows on the virtual desktop, on a display connection of its
// own: the top-level windows of one process (by _NET_WM_PID and the class "skitterling"), their
// captions, whether they are on the screen, their window-manager states, and a key press for a
// message box as a user's hand would give it.

#include <sys/types.h>
#include <xcb/xcb.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace program_e2e {

struct TProgramWindow {
  xcb_window_t Id = XCB_NONE;
  std::string Caption;
  bool Viewable = false;
  // _NET_WM_STATE: kept out of the taskbar (every cockroach is), and above other windows.
  bool SkipTaskbar = false;
  bool Above = false;
  // Hidden by the window manager: _NET_WM_STATE_HIDDEN, or WM_STATE Iconic.
  bool Hidden = false;
  bool Iconic = false;
  // WM_HINTS: whether the window takes the keyboard focus (no hint: it does). The program's own
  // property, which no window manager rewrites, as some do _NET_WM_STATE.
  bool TakesFocus = true;
};

class TProgramWindows {
 public:
  TProgramWindows();
  ~TProgramWindows();
  TProgramWindows(const TProgramWindows&) = delete;
  TProgramWindows& operator=(const TProgramWindows&) = delete;

  // The top-level windows of the process `pid`, mapped or not.
  std::vector<TProgramWindow> Of(pid_t pid);
  // Where `window` is on the screen: its left and top in root coordinates; nothing once it has gone.
  std::optional<std::pair<int, int>> Place(xcb_window_t window);
  // Whether `window` is still on the screen.
  bool Viewable(xcb_window_t window);
  // A window of the test's own, managed by the window manager, made the active window through
  // it (_NET_ACTIVE_WINDOW), as a click on another application does; false when the window
  // manager did not activate it.
  bool ActivateWindowOfItsOwn();
  // Gives `window` the keyboard focus and presses and releases Return (XTEST), both in one go,
  // so that no key stays down on the server whatever happens to the window meanwhile. False
  // when the window did not take the focus (it has gone, say) and no key was pressed.
  bool PressReturn(xcb_window_t window);

 private:
  xcb_atom_t Atom(const char* name);
  std::vector<xcb_window_t> TopLevelCandidates();
  xcb_keycode_t ReturnKeycode();
  std::vector<uint32_t> RootProperty(xcb_atom_t property, xcb_atom_t type);

  xcb_connection_t* FConnection = nullptr;
  xcb_window_t FRoot = XCB_NONE;
};

}  // namespace program_e2e
