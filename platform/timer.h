#pragma once
// A window timer. Each timer has a hidden window of its own that receives its WM_TIMER messages
// on the thread that made it, and calls OnTimer for each.
//
// Restart rules: setting Interval or Enabled to the value it already has does nothing; a new
// Interval restarts the countdown from zero while the timer is on; switching the timer on starts
// a fresh countdown of the current Interval. An Interval of 0 keeps the timer from running.

#include <windows.h>

#include <cstdint>

#include "platform/component.h"

class TTimer : public TComponent {
 public:
  // A new timer is on, with an Interval of 1000 ms.
  explicit TTimer(TComponent* owner);
  ~TTimer() override;

  bool Enabled() const { return FEnabled; }
  // Raises EOutOfResources "Not enough timers available" when the system cannot arm it.
  void SetEnabled(bool enabled);

  uint32_t Interval() const { return FInterval; }
  // Raises EOutOfResources "Not enough timers available" when the system cannot arm it.
  void SetInterval(uint32_t milliseconds);

  // The timer's own window, the target of its WM_TIMER messages.
  HWND Handle() const { return FHandle; }

  TNotifyEvent OnTimer;

  LRESULT WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

 private:
  void UpdateTimer();

  HWND FHandle = nullptr;
  bool FEnabled = true;
  uint32_t FInterval = 1000;
};
