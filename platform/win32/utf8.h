/*
 * Converts UTF-8 to UTF-16 by calling the system converter twice, once to measure and once to
 * fill.
 */
#pragma once
// UTF-8 text for the Unicode functions of Windows.

#include "platform/win32/backend.h"

#include <windows.h>

#include <string>
#include <string_view>

inline std::wstring Utf8ToWide(std::string_view text) {
  // MultiByteToWideChar rejects a length of zero, so empty text never reaches it.
  if (text.empty()) return {};
  const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
  return wide;
}
