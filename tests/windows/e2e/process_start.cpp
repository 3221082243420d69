#include "tests/windows/e2e/process_start.h"

#include <stdexcept>

namespace e2e {
namespace {

// Wine fails CreateProcess with ERROR_INTERNAL_ERROR when the new process ended before any code
// of its own ran (its Unix side did not get as far as the program): now and then on a busy
// machine. The program never ran, so starting it again tests the same thing.
constexpr int kAttempts = 3;

std::string Utf8(const std::wstring& text) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), utf8.data(), size, nullptr, nullptr);
  return utf8;
}

}  // namespace

PROCESS_INFORMATION StartProcess(const wchar_t* program, const std::wstring& commandLine, DWORD flags,
                                 const STARTUPINFOW& startup) {
  for (int attempt = 1;; ++attempt) {
    std::wstring line = commandLine;  // CreateProcessW may write into the command line
    STARTUPINFOW startupCopy = startup;
    PROCESS_INFORMATION process{};
    if (CreateProcessW(program, line.data(), nullptr, nullptr, FALSE, flags, nullptr, nullptr, &startupCopy, &process))
      return process;
    const DWORD error = GetLastError();
    if (error != ERROR_INTERNAL_ERROR || attempt == kAttempts)
      throw std::runtime_error("CreateProcessW of " + Utf8(commandLine) + " failed with code " + std::to_string(error) +
                               " (attempt " + std::to_string(attempt) + ")");
  }
}

}  // namespace e2e
