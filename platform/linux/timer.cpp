#include "platform/timer.h"

#include <QTimerEvent>

#include <chrono>

#include "platform/exceptions.h"
#include "platform/linux/report_exception.h"
#include "platform/linux/timer_native.h"

void TTimerNative::Detach() {
  Stop();
  FTimer = nullptr;
  deleteLater();
}

void TTimerNative::Start(uint32_t interval) {
  Stop();
  FId = startTimer(std::chrono::milliseconds(interval));
  if (FId == 0) throw EOutOfResources("Not enough timers available");
}

void TTimerNative::Stop() {
  if (FId != 0) killTimer(FId);
  FId = 0;
}

void TTimerNative::timerEvent(QTimerEvent* event) {
  if (event->timerId() != FId || FTimer == nullptr) return;
  TTimer* timer = FTimer;
  // The handler may free the timer, and this with it later (closing its cockroach, say); it runs
  // from a copy and nothing of the timer is touched after it.
  RunGuarded([timer] {
    const TNotifyEvent handler = timer->OnTimer;
    if (handler) handler(timer);
  });
}

TTimer::TTimer(TComponent* owner) : TComponent(owner), FNative(std::make_unique<TTimerNative>(*this)) { UpdateTimer(); }

TTimer::~TTimer() { FNative.release()->Detach(); }

void TTimer::UpdateTimer() {
  if (!FEnabled || FInterval == 0) {
    FNative->Stop();
    return;
  }
  FNative->Start(FInterval);
}
