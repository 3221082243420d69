#pragma once
// The notification-area icon record in its version-1 layout: the first fields of
// NOTIFYICONDATAA up to and including the 64-byte tip, of the build's architecture (88 bytes on
// 32-bit Windows, 104 on 64-bit, where the window and icon handles are 8 bytes wide).

#include "platform/win32/backend.h"

#include <windows.h>
#include <shellapi.h>

#include <string_view>

inline constexpr DWORD kNotifyIconRecordSize = NOTIFYICONDATAA_V1_SIZE;
static_assert(kNotifyIconRecordSize == offsetof(NOTIFYICONDATAA, szTip) + 64);
static_assert(sizeof(void*) != 8 || kNotifyIconRecordSize == 104);
static_assert(sizeof(void*) != 4 || kNotifyIconRecordSize == 88);

// A record for the icon (`window`, `id`) with a message, an icon and a tip (NIF_MESSAGE |
// NIF_ICON | NIF_TIP). The tip is cut to 63 characters and zero-filled to the end of its field.
NOTIFYICONDATAA NotifyIconRecord(HWND window, UINT id, UINT callbackMessage, HICON icon, std::string_view tip);

// Shell_NotifyIconA with the record; true when the shell accepted it.
bool ShellNotifyIcon(DWORD message, const NOTIFYICONDATAA& record);
