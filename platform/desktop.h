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

// Pixels per inch of the primary screen: 96 at the standard text size, 144 at 150 %, 192 at
// 200 %. The program scales its own windows and artwork by this over 96; the system does not
// stretch them.
inline constexpr int kStandardPixelsPerInch = 96;
int ScreenPixelsPerInch();

// The part of the primary screen that windows are meant to use: the screen less the taskbar or
// panels, as the system (the window manager) says at the time of the call. Raises EOSError
// when the system cannot tell.
TRect WorkArea();

// Milliseconds since the system started, wrapping around after about 49.7 days.
uint32_t TickCount();
