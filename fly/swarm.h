#pragma once
// Operations on every cockroach window at once. No list of cockroaches exists: the windows are
// found among the application's components by their name prefix, from the last to the first.

#include <string_view>

class TApplication;
class TComponent;
class TForm;

namespace fly {

inline constexpr std::string_view kFlyNamePrefix = "frmPngFly";

// A cockroach window: a form whose name starts with "frmPngFly" (case counts).
bool IsFlyWindow(const TComponent* component);

// Owner window := the desktop, then topmost or not topmost; neither moves, sizes, shows nor
// hides the window.
void PutFlyWindowOnTop(TForm& window, bool onTop);

// Frees every cockroach window, hidden or not, the newest first, with its timer.
void CloseAllFlies(TApplication& application);
// Makes every cockroach window topmost or not topmost.
void SetFliesOnTop(TApplication& application, bool onTop);

}  // namespace fly
