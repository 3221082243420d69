#pragma once
// The system's own handle of a window, as portable code holds it: a value it can only pass on
// (to a popup menu as its owner, say). Each backend converts it to and from its own kind of
// handle in one place (platform/win32/native_window.h: an HWND; platform/linux/native_window.h:
// an X window id).
//
// An opaque type rather than a type each backend picks for this header: one definition serves
// every backend, so the header holds nothing of any of them, and portable code can neither
// reach into the system with it nor mix it up with a number. Every system's handle of a window
// fits in a pointer-sized integer (an HWND is a pointer, an X window id 32 bits).

#include <cstdint>

enum class TNativeWindow : std::uintptr_t {};
