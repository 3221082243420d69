#pragma once
// The test's side of the probe inside the program under test (program_probe_dll.cpp): it places
// the probe in a process before the process runs, and reads what the probe has recorded.

#include <windows.h>

#include <optional>

#include "tests/windows/e2e/program_probe_record.h"

namespace e2e {

class TProgramProbe {
 public:
  TProgramProbe();
  ~TProgramProbe();
  TProgramProbe(const TProgramProbe&) = delete;
  TProgramProbe& operator=(const TProgramProbe&) = delete;

  // Hooks the probe into process `processId`, whose main thread is `threadId`; called while
  // that thread is still suspended, so that the probe sees the first window.
  void Attach(DWORD processId, DWORD threadId);

  // The number of cockroach windows that the program has created so far.
  long FliesCreated() const;
  // Watches `window` (of another process) from inside the program.
  void Watch(HWND window);
  // Whether the watched window still existed when the program's main form window was
  // destroyed; nothing while that has not happened.
  std::optional<bool> WatchedWindowExistedAtMainFormEnd() const;

 private:
  HANDLE FMapping = nullptr;
  TProbeRecord* FRecord = nullptr;
  HMODULE FLibrary = nullptr;
  HWINEVENTHOOK FCreateHook = nullptr;
  HHOOK FMessageHook = nullptr;
};

}  // namespace e2e
