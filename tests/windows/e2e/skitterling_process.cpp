/*
 * Launches the program under test and reads its state from outside, through its process handle,
 * its windows and its tray icon. The constructor starts the process and keeps its two handles
 * until the destructor, which ends a program still running. The waits for windows share one
 * pattern: WaitUntil repeats a lookup by window class, and a captured variable carries the result
 * out, null after a timeout.
 */
#include "tests/windows/e2e/skitterling_process.h"

#include "tests/windows/e2e/foreign_windows.h"
#include "tests/windows/e2e/process_start.h"
#include "tests/windows/e2e/program_probe.h"

#include <shellapi.h>


namespace e2e {
namespace {

std::wstring& ProgramPathStorage() {
  static std::wstring path;
  return path;
}

// A Unix path (as CMake hands it over under Wine) names a file on drive Z:.
std::wstring WindowsPath(const std::string& path) {
  std::wstring wide(path.begin(), path.end());
  for (wchar_t& character : wide)
    if (character == L'/') character = L'\\';
  // By now /opt/a.exe has become \opt\a.exe, and it ends as Z:\opt\a.exe; a relative path gets no
  // drive.
  if (!wide.empty() && wide.front() == L'\\') wide.insert(0, L"Z:");
  return wide;
}

}  // namespace

const std::wstring& ProgramPath() { return ProgramPathStorage(); }

void SetProgramPath(const std::string& path) { ProgramPathStorage() = WindowsPath(path); }

TSkitterlingProcess::TSkitterlingProcess(const std::wstring& program, int showCommand, TProgramProbe* probe) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = static_cast<WORD>(showCommand);
  const DWORD flags = probe != nullptr ? CREATE_SUSPENDED : 0;
  FInformation = StartProcess(program.c_str(), L"\"" + program + L"\"", flags, startup);
  if (probe != nullptr) {
    // The process is still suspended, so the probe is attached before the program's main thread
    // runs; without the resume that thread would never start.
    probe->Attach(FInformation.dwProcessId, FInformation.dwThreadId);
    ResumeThread(FInformation.hThread);
  }
}

TSkitterlingProcess::~TSkitterlingProcess() {
  if (Running()) {
    TerminateProcess(FInformation.hProcess, 3);
    // TerminateProcess returns before the process is gone, so this waits up to 10 seconds for its
    // end.
    WaitForSingleObject(FInformation.hProcess, 10000);
  }
  CloseHandle(FInformation.hThread);
  CloseHandle(FInformation.hProcess);
}

bool TSkitterlingProcess::Running() const { return WaitForSingleObject(FInformation.hProcess, 0) == WAIT_TIMEOUT; }

std::optional<DWORD> TSkitterlingProcess::WaitForExit(uint32_t milliseconds) const {
  // The code is read only after the process has ended: before that GetExitCodeProcess would give
  // STILL_ACTIVE, 259, as if it were an exit code.
  if (WaitForSingleObject(FInformation.hProcess, milliseconds) != WAIT_OBJECT_0) return std::nullopt;
  DWORD code = 0;
  GetExitCodeProcess(FInformation.hProcess, &code);
  return code;
}

std::vector<HWND> TSkitterlingProcess::Windows(const wchar_t* className) const {
  return ProcessWindows(Id(), className);
}

HWND TSkitterlingProcess::WaitForVisibleWindow(const wchar_t* className, uint32_t milliseconds) const {
  HWND found = nullptr;
  WaitUntil(
      [&] {
        for (HWND window : Windows(className))
          if (IsWindowVisible(window)) found = window;
        return found != nullptr;
      },
      milliseconds);
  return found;
}

HWND TSkitterlingProcess::WaitForMainForm(uint32_t milliseconds) const {
  HWND form = nullptr;
  WaitUntil(
      [&] {
        const std::vector<HWND> forms = Windows(L"TfrmMain");
        form = forms.empty() ? nullptr : forms.front();
        return form != nullptr;
      },
      milliseconds);
  return form;
}

bool TSkitterlingProcess::WaitForFlyCount(size_t count, uint32_t milliseconds) const {
  // Only an exact match ends the wait: with 3 windows and a `count` of 2 it goes on until one
  // disappears or time runs out.
  return WaitUntil([&] { return FlyWindows().size() == count; }, milliseconds);
}

HWND TSkitterlingProcess::WaitForMenu(uint32_t milliseconds) const { return WaitForVisibleWindow(L"#32768", milliseconds); }

std::optional<TMessageBox> TSkitterlingProcess::WaitForMessageBox(uint32_t milliseconds) const {
  const HWND found = WaitForVisibleWindow(L"#32770", milliseconds);
  if (found == nullptr) return std::nullopt;
  // Wait until the box is laid out and holds its text.
  constexpr int kTextId = 0xFFFF;
  constexpr int kIconId = 0x0440;
  // This wait comes on top of `milliseconds`. If no text appears within 2 seconds the box is still
  // returned, with an empty Text.
  WaitUntil([&] { return !WindowText(GetDlgItem(found, kTextId)).empty(); }, 2000);
  TMessageBox box;
  box.Window = found;
  box.Caption = WindowText(found);
  box.Text = WindowText(GetDlgItem(found, kTextId));
  const HWND icon = GetDlgItem(found, kIconId);
  box.HasIcon = icon != nullptr && IsWindowVisible(icon);
  return box;
}

std::wstring TSkitterlingProcess::ImagePath() const {
  std::wstring path(32768, L'\0');
  // Goes in as the buffer's size and comes back as the path's length without the terminating null.
  DWORD length = static_cast<DWORD>(path.size());
  if (!QueryFullProcessImageNameW(FInformation.hProcess, 0, path.data(), &length)) return {};
  path.resize(length);
  return path;
}

void PressOk(const TMessageBox& box) { PostMessageW(box.Window, WM_COMMAND, IDOK, 0); }

bool TrayIconPresent(HWND window, UINT id) {
  NOTIFYICONDATAW record{};
  record.cbSize = sizeof record;
  record.hWnd = window;
  record.uID = id;
  record.uFlags = 0;
  return Shell_NotifyIconW(NIM_MODIFY, &record) != FALSE;
}

void RemoveTrayIcon(HWND window, UINT id) {
  NOTIFYICONDATAW record{};
  record.cbSize = sizeof record;
  record.hWnd = window;
  record.uID = id;
  Shell_NotifyIconW(NIM_DELETE, &record);
}

}  // namespace e2e
