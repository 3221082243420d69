/*
 * Drives a window thread's message queue from inside a test, either until a condition or deadline
 * is met or while a popup menu holds the thread in its own loop. The menu is read from a timer
 * callback, which that loop dispatches; the lines reach the caller through a file-level pointer
 * set only for the duration of the call, so calls must not nest.
 */
#include "tests/windows/app/app_test_support.h"

#include "platform/application.h"

namespace app_test {

void PumpFor(uint32_t milliseconds) {
  PumpUntil([] { return false; }, milliseconds);
}

bool PumpUntil(const std::function<bool()>& done, uint32_t milliseconds) {
  const ULONGLONG end = GetTickCount64() + milliseconds;
  for (;;) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    if (done()) return true;
    // Tested after the queue is drained and the condition checked, so 0 milliseconds still gives
    // one full pass.
    if (GetTickCount64() >= end) return false;
    // Wakes at least every 10 ms, so a condition that changes without a message is still noticed.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
}

namespace {

std::vector<TMenuLine>* gMenuLines = nullptr;

BOOL CALLBACK FindOpenMenu(HWND window, LPARAM found) {
  wchar_t className[16] = L"";
  GetClassNameW(window, className, 16);
  if (wcscmp(className, L"#32768") == 0 && IsWindowVisible(window)) {
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
  }
  return TRUE;
}

void CALLBACK ReadOpenMenu(HWND, UINT, UINT_PTR timer, DWORD) {
  HWND menuWindow = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), FindOpenMenu, reinterpret_cast<LPARAM>(&menuWindow));
  // The timer keeps running, so the next tick looks again.
  if (menuWindow == nullptr) return;
  KillTimer(nullptr, timer);
  constexpr UINT kGetMenuHandle = 0x01E1;  // MN_GETHMENU
  const auto menu = reinterpret_cast<HMENU>(SendMessageW(menuWindow, kGetMenuHandle, 0, 0));
  for (int position = 0; position < GetMenuItemCount(menu); ++position) {
    wchar_t caption[128] = L"";
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_STRING | MIIM_SUBMENU;
    info.dwTypeData = caption;
    info.cch = 128;
    GetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &info);
    gMenuLines->push_back(TMenuLine{caption, (info.fType & MFT_SEPARATOR) != 0, (info.fState & MFS_DEFAULT) != 0,
                                    info.hSubMenu != nullptr});
  }
  // Ends the menu's loop, which lets `open` return.
  EndMenu();
}

}  // namespace

std::vector<TMenuLine> ReadMenuOpenedBy(const std::function<void()>& open) {
  std::vector<TMenuLine> lines;
  gMenuLines = &lines;
  const UINT_PTR timer = SetTimer(nullptr, 0, 50, ReadOpenMenu);
  open();
  // Still armed here if no menu appeared.
  KillTimer(nullptr, timer);
  gMenuLines = nullptr;
  return lines;
}

void ApplicationTest::SetUp() { new TApplication; }

void ApplicationTest::TearDown() { delete Application; }

}  // namespace app_test
