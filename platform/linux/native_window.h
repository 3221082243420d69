#pragma once
// A TNativeWindow of the Qt/X11 backend is the window's X window id.

#include "platform/linux/backend.h"

#include <xcb/xcb.h>

#include "platform/native_window.h"

inline xcb_window_t XWindow(TNativeWindow window) { return static_cast<xcb_window_t>(window); }

inline TNativeWindow NativeWindow(xcb_window_t window) { return static_cast<TNativeWindow>(window); }
