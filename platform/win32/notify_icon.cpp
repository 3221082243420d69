/*
 * Fills the shell's record for one notification-area icon and passes such records on to
 * Shell_NotifyIconA.
 */
#include "platform/win32/notify_icon.h"

#include <algorithm>

NOTIFYICONDATAA NotifyIconRecord(HWND window, UINT id, UINT callbackMessage, HICON icon, std::string_view tip) {
  NOTIFYICONDATAA record{};
  record.cbSize = kNotifyIconRecordSize;
  record.hWnd = window;
  record.uID = id;
  record.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  record.uCallbackMessage = callbackMessage;
  record.hIcon = icon;
  constexpr size_t kTipField = 64;
  // The record starts zeroed, so stopping at 63 characters keeps a terminating zero after a longer
  // tip.
  std::copy_n(tip.begin(), std::min(tip.size(), kTipField - 1), record.szTip);
  return record;
}

bool ShellNotifyIcon(DWORD message, const NOTIFYICONDATAA& record) {
  return Shell_NotifyIconA(message, const_cast<NOTIFYICONDATAA*>(&record)) != FALSE;
}
