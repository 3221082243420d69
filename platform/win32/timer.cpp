#include "platform/timer.h"

#include "platform/exceptions.h"
#include "platform/win32/window_proc.h"

namespace {

constexpr char kWindowClass[] = "TTimerWindow";
constexpr UINT_PTR kTimerId = 1;

}  // namespace

TTimer::TTimer(TComponent* owner) : TComponent(owner) {
  RegisterWindowClass(kWindowClass, ObjectWindowProc<TTimer>, 0);
  // A hidden top-level window rather than a message-only one, so that it counts among the
  // thread's windows like every other window the program makes.
  FHandle = CreateWindowExA(0, kWindowClass, "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, GetModuleHandleA(nullptr),
                            this);
  if (FHandle == nullptr) RaiseLastOSError("CreateWindowExA of a timer window");
  UpdateTimer();
}

TTimer::~TTimer() {
  KillTimer(FHandle, kTimerId);
  DetachWindowObject(FHandle);
  DestroyWindow(FHandle);
}

void TTimer::UpdateTimer() {
  // Arming a timer with the id it already has restarts its countdown; killing it first also
  // stops it when it is switched off or given an interval of 0.
  KillTimer(FHandle, kTimerId);
  if (!FEnabled || FInterval == 0) return;
  if (SetTimer(FHandle, kTimerId, FInterval, nullptr) == 0) throw EOutOfResources("Not enough timers available");
}

LRESULT TTimer::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_TIMER && wParam == kTimerId) {
    // The handler may free this timer (closing its cockroach, say); it runs from a copy and
    // nothing of the timer is touched after it.
    const TNotifyEvent handler = OnTimer;
    if (handler) handler(this);
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}
