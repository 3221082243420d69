#pragma once
// For the backends: tells the handlers of AddDesktopChangeHandler that the desktop changed.

// Calls every handler added, in the order they were added. A handler may add or remove
// handlers; one removed before its turn is not called.
void NotifyDesktopChange();
