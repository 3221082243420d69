/*
 * Turns system error codes into readable text and into exceptions that carry the code.
 */
#include "platform/system_error.h"

#include <windows.h>

#include "platform/exceptions.h"

std::string SysErrorMessage(unsigned long code) {
  // The system's texts end in ".\r\n"; a buffer of 256 characters holds every one of them.
  char buffer[256] = {};
  const DWORD length = FormatMessageA(
      FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_ARGUMENT_ARRAY, nullptr, code, 0,
      buffer, sizeof buffer, nullptr);
  // A failed lookup gives length 0 and so an empty text, which EOSError replaces with "system
  // error".
  std::string text(buffer, length);
  while (!text.empty() && (text.back() == '.' || static_cast<unsigned char>(text.back()) <= ' ')) text.pop_back();
  return text;
}

// On an English system, code 5 from CreatePopupMenu reads "CreatePopupMenu failed: Access is
// denied (code 5)".
EOSError::EOSError(const std::string& call, unsigned long code)
    : std::runtime_error(call + " failed: " + (SysErrorMessage(code).empty() ? "system error" : SysErrorMessage(code)) +
                         " (code " + std::to_string(code) + ")"),
      FErrorCode(code) {}

void RaiseLastOSError(const std::string& call) { throw EOSError(call, GetLastError()); }
