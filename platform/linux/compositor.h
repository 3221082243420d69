#pragma once
// Whether a compositing manager runs on the program's screen (it owns the selection
// _NET_WM_CM_Sn), followed as it starts and stops.

#include "platform/linux/backend.h"

#include <functional>

namespace compositor {

// True while a compositing manager runs. The first call asks the server and starts watching
// the selection (XFixes selection events).
bool Running();

// Calls `handler` after every change of Running(). Returns an id for RemoveChangeHandler.
int AddChangeHandler(std::function<void()> handler);
void RemoveChangeHandler(int id);

}  // namespace compositor
