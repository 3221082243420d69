#pragma once
// What the probe inside the program under test (program_probe_dll.cpp) records, in memory that
// it shares with the test: the layout both sides agree on.

#include <windows.h>

namespace e2e {

inline constexpr wchar_t kProbeRecordName[] = L"Local\\SkitterlingE2EProbe";

// Whether the watched window still existed when the program's main form window was destroyed.
enum TWatchedWindowState : LONG { kWatchedNotYetSeen = 0, kWatchedGone = 1, kWatchedPresent = 2 };

struct TProbeRecord {
  // Cockroach windows (class TForm) that the program has created so far.
  volatile LONG FliesCreated;
  // A window of another process, chosen by the test, and its state at the moment the main
  // form's window received WM_DESTROY.
  HWND WatchedWindow;
  volatile LONG WatchedWindowAtMainFormEnd;
};

}  // namespace e2e
