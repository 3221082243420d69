#pragma once
// The window manager that runs on the display, and what the cockroach windows do about it.

#include "platform/linux/backend.h"

#include <string>

// The window manager's name as it gives it (the _NET_WM_NAME of the window that
// _NET_SUPPORTING_WM_CHECK names); empty when no window manager announces itself.
std::string WindowManagerName();

// Whether a cockroach window keeps out of the hands of the window manager called `name`: one
// that would not let a managed window walk (the X window managers of sway and weston put an
// Xwayland window where they choose and keep it there) or that gives a clicked window the focus
// whatever it asks (i3, sway). Such a window is always above the others, out of every taskbar
// and pager; elsewhere the window manager keeps it, so that "on top" can be switched off.
bool BypassesWindowManager(const std::string& name);
