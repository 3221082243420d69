#pragma once
// A timer on Linux: a timer of Qt's event loop, one Qt timer id at a time, killed and started
// again by every change, which gives the restart rules.

#include "platform/linux/backend.h"

#include <QObject>

#include <cstdint>

class TTimer;

struct TTimerNative : QObject {
  explicit TTimerNative(TTimer& timer) : FTimer(&timer) {}

  // The timer is being freed, perhaps from inside its own tick: no tick reaches it again, and
  // this object goes once the event loop has left it.
  void Detach();

  // Raises EOutOfResources when the event loop has no timer left.
  void Start(uint32_t interval);
  void Stop();

 protected:
  void timerEvent(QTimerEvent* event) override;

 private:
  TTimer* FTimer;
  int FId = 0;
};
