#include "tests/windows/message_loop.h"

#include <windows.h>

#include <algorithm>

namespace wine_test {

uint64_t NowMilliseconds() { return GetTickCount64(); }

bool PumpUntil(const std::function<bool()>& done, uint32_t timeoutMilliseconds) {
  const uint64_t end = NowMilliseconds() + timeoutMilliseconds;
  while (!done()) {
    const uint64_t now = NowMilliseconds();
    if (now >= end) return false;
    // Short waits, so that a condition on the clock is seen when it comes true.
    constexpr uint64_t kSlice = 5;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(std::min(end - now, kSlice)), QS_ALLINPUT);
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageA(&message);
      if (done()) return true;
      // Timers of a swarm keep the queue busy; the time limit holds all the same.
      if (NowMilliseconds() >= end) break;
    }
  }
  return true;
}

void PumpFor(uint32_t milliseconds) {
  PumpUntil([] { return false; }, milliseconds);
}

bool PumpUntilMovedFrom(HWND window, const RECT& before, uint32_t timeoutMilliseconds) {
  return PumpUntil(
      [&] {
        RECT now;
        GetWindowRect(window, &now);
        return now.left != before.left || now.top != before.top;
      },
      timeoutMilliseconds);
}

}  // namespace wine_test
