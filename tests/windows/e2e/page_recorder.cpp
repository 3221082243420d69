// Stands in for the web browser in the end-to-end tests. Registered as the opener of web
// addresses, it appends to a record file the address it was given and the show command it was
// started with, one line per start: the address, a tab, the show command (-1 when it was
// started without one).
// Usage: page_recorder RECORD_FILE ADDRESS
#include <windows.h>
#include <shellapi.h>

#include <string>

int main() {
  int count = 0;
  LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  if (arguments == nullptr || count != 3) return 2;
  STARTUPINFOW startup{};
  GetStartupInfoW(&startup);
  const int show = (startup.dwFlags & STARTF_USESHOWWINDOW) != 0 ? startup.wShowWindow : -1;
  const std::wstring line = std::wstring(arguments[2]) + L"\t" + std::to_wstring(show) + L"\n";

  // UTF-8, appended in one write, so that a reader never sees half a line.
  const int size = WideCharToMultiByte(CP_UTF8, 0, line.c_str(), static_cast<int>(line.size()), nullptr, 0, nullptr, nullptr);
  std::string text(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, line.c_str(), static_cast<int>(line.size()), text.data(), size, nullptr, nullptr);
  const HANDLE file = CreateFileW(arguments[1], FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 1;
  DWORD written = 0;
  const bool complete = WriteFile(file, text.data(), static_cast<DWORD>(size), &written, nullptr) && written == static_cast<DWORD>(size);
  CloseHandle(file);
  return complete ? 0 : 1;
}
