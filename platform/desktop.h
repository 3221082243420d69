#pragma once
// The desktop the program's windows live on.

#include <cstdint>

#include "base/pixels_per_inch.h"
#include "base/rect.h"

// The size of the primary screen in pixels.
int ScreenWidth();
int ScreenHeight();

// Pixels per inch of the primary screen. The program scales its own windows and artwork by this
// over the standard 96; the system does not stretch them.
int ScreenPixelsPerInch();

// The part of the primary screen that windows are meant to use: the screen less the taskbar or
// panels, as the system (the window manager) says at the time of the call. Raises EOSError
// when the system cannot tell.
TRect WorkArea();

// Milliseconds since the system started, wrapping around after about 49.7 days.
uint32_t TickCount();
