#pragma once
// The desktop the program's windows live on.

#include <cstdint>

struct TRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
  int Width() const { return Right - Left; }
  int Height() const { return Bottom - Top; }
};

// The size of the primary screen in pixels.
int ScreenWidth();
int ScreenHeight();

// The part of the primary screen that windows are meant to use: the screen less the taskbar or
// panels, as the system (the window manager) says at the time of the call. Raises EOSError
// when the system cannot tell.
TRect WorkArea();

// Milliseconds since the system started, wrapping around after about 49.7 days.
uint32_t TickCount();
