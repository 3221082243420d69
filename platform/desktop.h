#pragma once
// The desktop the program's windows live on.

#include <cstdint>
#include <functional>
#include <vector>

#include "base/pixels_per_inch.h"
#include "base/rect.h"

// The size of the primary monitor in pixels.
int ScreenWidth();
int ScreenHeight();

// Pixels per inch of the primary screen. The program scales its own windows and artwork by this
// over the standard 96; the system does not stretch them.
int ScreenPixelsPerInch();

// The part of the primary monitor that windows are meant to use: the screen less the taskbar or
// panels, as the system (the window manager) says at the time of the call. Raises EOSError
// when the system cannot tell.
TRect WorkArea();

// One monitor: all of it, and the part windows are meant to use (less the taskbar or panels on
// it), in the screen's pixels.
struct TMonitor {
  TRect Bounds;
  TRect WorkArea;
  bool operator==(const TMonitor&) const = default;
};

// Every monitor that shows the desktop, the primary first, as the system says at the time of the
// call; never empty. Raises EOSError when the system cannot tell.
std::vector<TMonitor> Monitors();

// Calls `handler` on the GUI thread, from the message loop, after monitors came or went, moved,
// changed size or scale, or the primary or a work area changed. Returns an id for
// RemoveDesktopChangeHandler.
int AddDesktopChangeHandler(std::function<void()> handler);
void RemoveDesktopChangeHandler(int id);

// Milliseconds since the system started, wrapping around after about 49.7 days.
uint32_t TickCount();
