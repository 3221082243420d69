#pragma once
// The system's own handle of a window: an HWND on Windows, an X window id on Linux. Code written
// for one system (its backend, its tests) looks inside; the rest only passes it on.

#include <cstdint>

#if defined(_WIN32)
struct HWND__;
using TNativeWindow = HWND__*;
#else
using TNativeWindow = std::uint32_t;
#endif
