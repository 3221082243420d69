#include "platform/linux/presentation_clock.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <xcb/xcbext.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <unordered_set>

#include "platform/linux/x11.h"

namespace presentation {
namespace {

// Displays whose rate RandR does not give (Qt then says 60, as for a virtual screen).
constexpr double kUsualRefreshRate = 60;

// A child of the application object: it goes with it, timer and all.
class TClock : public QObject {
 public:
  TClock() : QObject(qGuiApp) {
    FTimer.setTimerType(Qt::PreciseTimer);
    FTimer.setInterval(RefreshInterval());
    connect(&FTimer, &QTimer::timeout, this, [this] { Tick(); });
  }

  void Schedule(TPresentable& window) {
    FScheduled.insert(&window);
    if (!FTimer.isActive()) FTimer.start();
  }

  void Cancel(TPresentable& window) { FScheduled.erase(&window); }

  bool HasScheduled() const { return !FScheduled.empty(); }

 private:
  // The refresh interval of the screen the program runs on, in whole milliseconds, as Qt reads
  // it from RandR.
  static int RefreshInterval() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    double rate = screen != nullptr ? screen->refreshRate() : 0;
    if (!std::isfinite(rate) || rate < 1) rate = kUsualRefreshRate;
    return std::max(1, static_cast<int>(std::lround(1000 / rate)));
  }

  void Tick() {
    if (FScheduled.empty()) {
      // Nothing moved for a whole refresh: the clock sleeps until something does.
      FTimer.stop();
      ForgetLastBatch();
      return;
    }
    if (!ServerDone()) return;
    // A window presented may schedule itself again (for the next refresh): present from a copy.
    std::unordered_set<TPresentable*> windows;
    windows.swap(FScheduled);
    for (TPresentable* window : windows) window->PresentChanges();
    xcb_connection_t* connection = x11::Connection();
    // Its answer comes once the server has handled every request before it: the whole batch.
    FLastBatch = xcb_get_input_focus(connection).sequence;
    FBatchOut = true;
    xcb_flush(connection);
  }

  // Whether the server has handled the last batch; asks without waiting.
  bool ServerDone() {
    if (!FBatchOut) return true;
    void* reply = nullptr;
    xcb_generic_error_t* error = nullptr;
    if (xcb_poll_for_reply(x11::Connection(), FLastBatch, &reply, &error) == 0) return false;
    free(reply);
    free(error);
    FBatchOut = false;
    return true;
  }

  void ForgetLastBatch() {
    if (FBatchOut) xcb_discard_reply(x11::Connection(), FLastBatch);
    FBatchOut = false;
  }

  QTimer FTimer;
  std::unordered_set<TPresentable*> FScheduled;
  unsigned int FLastBatch = 0;
  bool FBatchOut = false;
};

QPointer<TClock>& TheClock() {
  static QPointer<TClock> clock;
  return clock;
}

}  // namespace

void Schedule(TPresentable& window) {
  QPointer<TClock>& clock = TheClock();
  if (clock == nullptr) clock = new TClock;
  clock->Schedule(window);
}

void Cancel(TPresentable& window) {
  if (TClock* clock = TheClock()) clock->Cancel(window);
}

bool HasScheduled() {
  const TClock* clock = TheClock();
  return clock != nullptr && clock->HasScheduled();
}

}  // namespace presentation
