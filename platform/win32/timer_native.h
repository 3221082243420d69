#pragma once
// A timer on Windows: a hidden window of its own that receives the timer's WM_TIMER messages on
// the thread that made it, and runs OnTimer for each. A hidden top-level window rather than a
// message-only one, so that it counts among the thread's windows like every other window the
// program makes.

#include "platform/win32/backend.h"

#include <windows.h>

#include <cstdint>

class TTimer;

struct TTimerNative {
  // Makes the window. Raises EOSError when it cannot be made.
  explicit TTimerNative(TTimer& timer);
  // Stops the timer and destroys the window.
  ~TTimerNative();
  TTimerNative(const TTimerNative&) = delete;
  TTimerNative& operator=(const TTimerNative&) = delete;

  // Stops the system's timer, then arms it again every `milliseconds` unless that is 0 (or the
  // timer is off). Raises EOutOfResources when the system cannot arm it.
  void Arm(bool enabled, uint32_t milliseconds);
  LRESULT WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  TTimer& Timer;
  // The target of the timer's WM_TIMER messages.
  HWND Handle = nullptr;
};
