// Drives a running Skitterling.exe for the screenshots in docs/, as the shell and a user would.
//   skitctl wait-flies N      waits until N cockroach windows are shown
//   skitctl show-settings     double-clicks the tray icon and waits for the settings window
//   skitctl settings-rect     prints the settings window's screen rectangle: left top width height
//   skitctl fly-windows       prints each shown cockroach window: X11 window id, left, top, width, height
//   skitctl close             sends WM_CLOSEAPP and waits until the main form is gone
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/windows/e2e/foreign_windows.h"

namespace {

constexpr UINT kTrayMessage = WM_USER + 1;
constexpr UINT kCloseAppMessage = 0x0469;

HWND MainForm() { return FindWindowW(L"TfrmMain", nullptr); }

std::vector<HWND> ShownFlies() {
  DWORD processId = 0;
  GetWindowThreadProcessId(MainForm(), &processId);
  std::vector<HWND> flies = e2e::ProcessWindows(processId, L"TForm");
  std::erase_if(flies, [](HWND fly) { return !IsWindowVisible(fly); });
  return flies;
}

bool WaitFor(bool (*done)(), int milliseconds) {
  for (int waited = 0; waited < milliseconds; waited += 50) {
    if (done()) return true;
    Sleep(50);
  }
  return done();
}

int Fail(const char* what) {
  std::fprintf(stderr, "skitctl: %s\n", what);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Fail("no command");
  const std::string command = argv[1];
  if (!WaitFor([] { return MainForm() != nullptr; }, 20000)) return Fail("no window of class TfrmMain");
  if (command == "wait-flies" && argc == 3) {
    static size_t count = std::strtoul(argv[2], nullptr, 10);
    return WaitFor([] { return ShownFlies().size() >= count; }, 60000) ? 0 : Fail("too few cockroaches");
  }
  if (command == "show-settings") {
    PostMessageW(MainForm(), kTrayMessage, 1, WM_LBUTTONDBLCLK);
    return WaitFor([] { return IsWindowVisible(MainForm()) != FALSE; }, 10000) ? 0 : Fail("settings not shown");
  }
  if (command == "settings-rect") {
    RECT bounds;
    GetWindowRect(MainForm(), &bounds);
    std::printf("%ld %ld %ld %ld\n", bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top);
    return 0;
  }
  if (command == "fly-windows") {
    for (HWND fly : ShownFlies()) {
      // The X11 driver keeps the id of a window's X window as a property of the window.
      const auto xWindow = reinterpret_cast<uintptr_t>(GetPropA(fly, "__wine_x11_whole_window"));
      RECT bounds;
      GetWindowRect(fly, &bounds);
      std::printf("0x%llx %ld %ld %ld %ld\n", static_cast<unsigned long long>(xWindow), bounds.left, bounds.top,
                  bounds.right - bounds.left, bounds.bottom - bounds.top);
    }
    return 0;
  }
  if (command == "close") {
    PostMessageW(MainForm(), kCloseAppMessage, 0, 0);
    return WaitFor([] { return MainForm() == nullptr; }, 20000) ? 0 : Fail("still running");
  }
  return Fail("unknown command");
}
