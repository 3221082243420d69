// The start-up entry: a value in the per-user Run key holding the program's quoted path.
#include "platform/session_start.h"

#include <windows.h>

#include "platform/win32/registry.h"

namespace {

constexpr char kRunKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";

// The full path of the running program, as long as it is and in any characters.
std::wstring ProgramPath() {
  std::wstring path(MAX_PATH + 1, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

}  // namespace

void SetStartWithSession(const std::string& program, bool start) {
  TRegistry registry;
  registry.OpenKey(kRunKey);
  if (start)
    registry.WriteString(program, L"\"" + ProgramPath() + L"\"");
  else
    registry.DeleteValue(program);
}
