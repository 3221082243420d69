#pragma once
// The window manager's active window (_NET_ACTIVE_WINDOW) when it is full screen
// (_NET_WM_STATE_FULLSCREEN): where it lies on the screen, followed as another window becomes
// the active one and as the active one enters or leaves full screen. A cockroach kept above the
// others gives way there, as a window manager that stacks such a window over the windows kept
// above would make it (openbox, KWin and i3 do; xfwm4 and mutter keep those over it).

#include "platform/linux/backend.h"

#include <functional>
#include <optional>

#include "base/rect.h"

namespace full_screen {

// The place of the active window while it is full screen; nothing otherwise. The first call
// asks the server and starts following the active window.
std::optional<TRect> ActiveWindowArea();

// Calls `handler` after every change of ActiveWindowArea(). Returns an id for
// RemoveChangeHandler.
int AddChangeHandler(std::function<void()> handler);
void RemoveChangeHandler(int id);

}  // namespace full_screen
