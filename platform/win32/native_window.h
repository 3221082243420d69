#pragma once
// A TNativeWindow of the Win32 backend is the window's HWND.

#include "platform/win32/backend.h"

#include <windows.h>

#include <cstdint>

#include "platform/native_window.h"

inline HWND WindowHandle(TNativeWindow window) { return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(window)); }

inline TNativeWindow NativeWindow(HWND window) {
  return static_cast<TNativeWindow>(reinterpret_cast<std::uintptr_t>(window));
}
