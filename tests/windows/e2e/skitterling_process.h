#pragma once
// The real Skitterling.exe, started by a test and watched from outside as the shell and a user
// see it: its windows by class, its message boxes, its tray icon and its exit code.

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

class TProgramProbe;

// The program file under test, given on the test program's command line.
const std::wstring& ProgramPath();
void SetProgramPath(const std::string& path);

// A message box of the program, as read from outside.
struct TMessageBox {
  HWND Window = nullptr;
  std::wstring Caption;
  std::wstring Text;
  bool HasIcon = false;
};

class TSkitterlingProcess {
 public:
  // Starts `program` with the show command `showCommand` (STARTF_USESHOWWINDOW), with `probe`
  // placed inside it before it runs when one is given.
  explicit TSkitterlingProcess(const std::wstring& program = ProgramPath(), int showCommand = SW_SHOWNORMAL,
                               TProgramProbe* probe = nullptr);
  // Ends the process when a test left it running.
  ~TSkitterlingProcess();
  TSkitterlingProcess(const TSkitterlingProcess&) = delete;
  TSkitterlingProcess& operator=(const TSkitterlingProcess&) = delete;

  DWORD Id() const { return FInformation.dwProcessId; }
  bool Running() const;
  // The exit code once the process has ended within `milliseconds`; nothing when it has not.
  std::optional<DWORD> WaitForExit(uint32_t milliseconds) const;

  // The top-level windows of the process of class `className`, in z-order.
  std::vector<HWND> Windows(const wchar_t* className) const;
  // The main form's window (class TfrmMain), once it exists; null after `milliseconds`.
  HWND WaitForMainForm(uint32_t milliseconds) const;
  // The cockroach windows: every window of the plain form class, hidden ones too.
  std::vector<HWND> FlyWindows() const { return Windows(L"TForm"); }
  // Waits until there are `count` cockroach windows; true when that happened in time.
  bool WaitForFlyCount(size_t count, uint32_t milliseconds) const;
  // The open popup menu's window (class #32768), once there is one.
  HWND WaitForMenu(uint32_t milliseconds) const;
  // The first message box of the process, once there is one.
  std::optional<TMessageBox> WaitForMessageBox(uint32_t milliseconds) const;

  // The program's full path as the system reports it for the running process.
  std::wstring ImagePath() const;

 private:
  // The last visible top-level window of class `className`, once there is one.
  HWND WaitForVisibleWindow(const wchar_t* className, uint32_t milliseconds) const;

  PROCESS_INFORMATION FInformation{};
};

// Waits up to `milliseconds` for `done`, looking every few milliseconds.
template <class Predicate>
bool WaitUntil(Predicate done, uint32_t milliseconds) {
  const ULONGLONG end = GetTickCount64() + milliseconds;
  for (;;) {
    if (done()) return true;
    if (GetTickCount64() >= end) return false;
    Sleep(20);
  }
}

// Presses OK in a message box.
void PressOk(const TMessageBox& box);

// Whether the shell holds the notification-area icon (`window`, `id`): a modify that changes
// nothing succeeds only for an icon that is there.
bool TrayIconPresent(HWND window, UINT id = 1);
// Removes the icon as the shell does when it restarts.
void RemoveTrayIcon(HWND window, UINT id = 1);

}  // namespace e2e
