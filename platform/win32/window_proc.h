#pragma once
// The one window procedure of each kind of window that our class library makes. The C++ object
// comes in with CreateWindowExA's last argument, is attached to its window at WM_NCCREATE and
// receives every later message through its WindowProc member. No exception crosses back into
// the system: whatever a handler raises is caught here and shown by the application's default
// exception report, and the message counts as handled.

#include "platform/win32/backend.h"

#include <windows.h>

// Shows the exception in flight with the application's default report. Never raises.
void ReportCurrentException() noexcept;

// Registers the window class `className` with the window procedure `procedure` the first time
// it is asked for, and does nothing on later calls. Raises EOSError when registration fails.
void RegisterWindowClass(const char* className, WNDPROC procedure, UINT classStyle);

// Ends the link between a window and its object before the object goes, so that messages the
// window still receives (WM_DESTROY and those after it) reach only DefWindowProcA.
void DetachWindowObject(HWND window);

template <class T>
LRESULT CALLBACK ObjectWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* object = reinterpret_cast<T*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  if (object == nullptr) return DefWindowProcA(window, message, wParam, lParam);
  try {
    return object->WindowProc(window, message, wParam, lParam);
  } catch (...) {
    ReportCurrentException();
    return 0;
  }
}
