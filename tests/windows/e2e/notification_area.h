#pragma once
// The notification area as Wine shows it. With no tray host on the X display, Wine's X11 driver
// keeps a window of its own, "Wine System Tray" (class __winex11_standalone_tray), shown while
// it holds an icon and hidden when the last one goes; each icon is a child window of class
// __winex11_tray_icon that draws the icon centred. Docked into a tray host, the icon windows
// are top-level windows of that class instead.

#include <windows.h>

#include <string>
#include <vector>

namespace e2e {

// The visible icon windows of the notification area.
std::vector<HWND> NotificationAreaIcons();

// The small icon (MAINICON at the system's small-icon size) of the program file `program`, as
// the program hands it to the notification area; null when the file has none.
HICON ProgramSmallIcon(const std::wstring& program);

// Whether the screen shows `icon` in `iconWindow`: the window's pixels are the icon drawn
// centred over the window's background.
bool ShowsIcon(HWND iconWindow, HICON icon);

// The icon window of the notification area that shows `icon`; null if none does.
HWND NotificationAreaIconShowing(HICON icon);

}  // namespace e2e
