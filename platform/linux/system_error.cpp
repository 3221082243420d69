#include "platform/system_error.h"

#include <cerrno>
#include <cstring>

#include "platform/exceptions.h"

std::string SysErrorMessage(unsigned long code) {
  char buffer[256] = {};
  // The GNU strerror_r gives its text, which may or may not be in the buffer.
  return strerror_r(static_cast<int>(code), buffer, sizeof buffer);
}

EOSError::EOSError(const std::string& call, unsigned long code)
    : std::runtime_error(call + " failed: " + SysErrorMessage(code) + " (errno " + std::to_string(code) + ")"),
      FErrorCode(code) {}

void RaiseLastOSError(const std::string& call) { throw EOSError(call, static_cast<unsigned long>(errno)); }
