#pragma once
// A window timer. Each timer has a hidden window of its own that receives its WM_TIMER messages
// on the thread that made it, and calls OnTimer for each.
//
// Restart rules: setting Interval or Enabled to the value it already has does nothing; a new
// Interval restarts the countdown from zero while the timer is on; switching the timer on starts
// a fresh countdown of the current Interval. An Interval of 0 keeps the timer from running.

#include <cstdint>
#include <memory>

#include "platform/component.h"

#if defined(_WIN32)
#include <windows.h>
#else
class TTimerClock;
#endif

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

  TNotifyEvent OnTimer;

#if defined(_WIN32)
  // The Windows edition's timer window, the target of its WM_TIMER messages.
  HWND Handle() const { return FHandle; }
  LRESULT WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

 private:
  HWND FHandle = nullptr;
#else
 private:
  // The Linux edition's event-loop timer.
  friend class TTimerClock;
  void Tick();
  std::unique_ptr<TTimerClock> FClock;
#endif

  void UpdateTimer();

  bool FEnabled = true;
  uint32_t FInterval = 1000;
};
