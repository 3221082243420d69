#pragma once
// A timer of the message loop: while it is on, OnTimer runs every Interval milliseconds, from
// the loop of the thread that made the timer, between the other messages.
//
// Restart rules: setting Interval or Enabled to the value it already has does nothing; a new
// Interval restarts the countdown from zero while the timer is on; switching the timer on starts
// a fresh countdown of the current Interval. An Interval of 0 keeps the timer from running.

#include <cstdint>
#include <memory>

#include "platform/component.h"

// The backend's part: the system's timer and what delivers its ticks.
struct TTimerNative;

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

  // May free the timer; nothing of the timer is touched after it returns.
  TNotifyEvent OnTimer;

  // The backend's part, for the backend and its tests (which include the backend's header).
  TTimerNative& Native() const { return *FNative; }

 private:
  // Arms the system's timer for Enabled and Interval as they are now, or stops it.
  void UpdateTimer();

  bool FEnabled = true;
  uint32_t FInterval = 1000;
  std::unique_ptr<TTimerNative> FNative;
};
