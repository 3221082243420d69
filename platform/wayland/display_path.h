#pragma once
// Which way the cockroaches reach the screen, chosen once as the program starts: as surfaces
// of the Wayland compositor's layer shell, or as X11 windows (on an X server, or on Xwayland
// under a Wayland compositor without the layer shell, such as GNOME's). Qt itself (the settings
// window, the tray icon, message boxes) stays on X11 either way.
//
// SKIT_DISPLAY=wayland or SKIT_DISPLAY=x11 forces one; unset (or empty), the layer shell is
// taken where WAYLAND_DISPLAY names a compositor that offers it.

#include "platform/linux/backend.h"

class TWaylandDesktop;

namespace wayland {

// Chooses, and on the Wayland path connects and makes the layer surfaces. Call once, after
// Qt's application exists. Raises std::runtime_error when SKIT_DISPLAY holds another value, or
// asks for Wayland where the program cannot have it: a user who forces a path wants to hear
// that it is not there rather than get the other one unasked.
void StartIfChosen();
// Closes the Wayland connection, once the cockroaches' windows are gone. Call before Qt's
// application goes.
void Stop();

// True while the cockroaches are on the layer shell.
bool Active();
// The desktop of the Wayland path; only while Active().
TWaylandDesktop& Desktop();

}  // namespace wayland
