#include "platform/timer.h"

#include "platform/exceptions.h"
#include "platform/win32/timer_native.h"
#include "platform/win32/window_proc.h"

namespace {

constexpr char kWindowClass[] = "TTimerWindow";
constexpr UINT_PTR kTimerId = 1;

}  // namespace

TTimerNative::TTimerNative(TTimer& timer) : Timer(timer) {
  RegisterWindowClass(kWindowClass, ObjectWindowProc<TTimerNative>, 0);
  Handle =
      CreateWindowExA(0, kWindowClass, "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, GetModuleHandleA(nullptr), this);
  if (Handle == nullptr) RaiseLastOSError("CreateWindowExA of a timer window");
}

TTimerNative::~TTimerNative() {
  KillTimer(Handle, kTimerId);
  DetachWindowObject(Handle);
  DestroyWindow(Handle);
}

void TTimerNative::Arm(bool enabled, uint32_t milliseconds) {
  // Arming a timer with the id it already has restarts its countdown; killing it first also
  // stops it when it is switched off or given an interval of 0.
  KillTimer(Handle, kTimerId);
  if (!enabled || milliseconds == 0) return;
  if (SetTimer(Handle, kTimerId, milliseconds, nullptr) == 0) throw EOutOfResources("Not enough timers available");
}

LRESULT TTimerNative::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_TIMER && wParam == kTimerId) {
    // The handler may free the timer, and this with it (closing its cockroach, say); it runs
    // from a copy and nothing of either is touched after it.
    const TNotifyEvent handler = Timer.OnTimer;
    if (handler) handler(&Timer);
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

TTimer::TTimer(TComponent* owner) : TComponent(owner), FNative(std::make_unique<TTimerNative>(*this)) { UpdateTimer(); }

TTimer::~TTimer() = default;

void TTimer::UpdateTimer() { FNative->Arm(FEnabled, FInterval); }
