#include "platform/timer.h"

#include <QObject>
#include <QTimerEvent>

#include "platform/exceptions.h"
#include "platform/linux/report_exception.h"

// The event loop's timer behind a TTimer: one Qt timer id at a time, killed and started again
// by every change, which gives the restart rules.
class TTimerClock : public QObject {
 public:
  explicit TTimerClock(TTimer& timer) : FTimer(&timer) {}

  // The timer is being freed, perhaps from inside its own tick: no tick reaches it again, and
  // this object goes once the event loop has left it.
  void Detach() {
    Stop();
    FTimer = nullptr;
    deleteLater();
  }

  void Start(uint32_t interval) {
    Stop();
    FId = startTimer(std::chrono::milliseconds(interval));
    if (FId == 0) throw EOutOfResources("Not enough timers available");
  }
  void Stop() {
    if (FId != 0) killTimer(FId);
    FId = 0;
  }

 protected:
  void timerEvent(QTimerEvent* event) override {
    if (event->timerId() != FId || FTimer == nullptr) return;
    TTimer* timer = FTimer;
    RunGuarded([timer] { timer->Tick(); });
  }

 private:
  TTimer* FTimer;
  int FId = 0;
};

TTimer::TTimer(TComponent* owner) : TComponent(owner), FClock(std::make_unique<TTimerClock>(*this)) { UpdateTimer(); }

TTimer::~TTimer() { FClock.release()->Detach(); }

void TTimer::UpdateTimer() {
  if (!FEnabled || FInterval == 0) {
    FClock->Stop();
    return;
  }
  FClock->Start(FInterval);
}

void TTimer::Tick() {
  // The handler may free this timer (closing its cockroach, say); it runs from a copy and
  // nothing of the timer is touched after it.
  const TNotifyEvent handler = OnTimer;
  if (handler) handler(this);
}
