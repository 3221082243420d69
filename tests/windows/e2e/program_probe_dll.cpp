// The probe that the end-to-end tests place inside the program under test, through two
// in-context hooks as accessibility tools use them. It counts the cockroach windows that the
// program creates, and notes whether a window chosen by the test still exists at the moment
// the program's main form window is destroyed. It changes nothing in the program: it only
// reads window classes and writes to memory shared with the test.
#include <windows.h>

#include "tests/windows/e2e/program_probe_record.h"

namespace {

e2e::TProbeRecord* gRecord = nullptr;

// The record the test has made; found on first use (the hooks run on the program's one GUI
// thread, so no two calls race here).
e2e::TProbeRecord* Record() {
  if (gRecord == nullptr) {
    const HANDLE mapping = OpenFileMappingW(FILE_MAP_WRITE, FALSE, e2e::kProbeRecordName);
    if (mapping != nullptr)
      gRecord = static_cast<e2e::TProbeRecord*>(MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, sizeof(e2e::TProbeRecord)));
  }
  return gRecord;
}

bool HasClass(HWND window, const wchar_t* className) {
  wchar_t name[64];
  return GetClassNameW(window, name, 64) > 0 && lstrcmpW(name, className) == 0;
}

}  // namespace

// EVENT_OBJECT_CREATE, called inside the program as each window is created.
extern "C" __declspec(dllexport) void CALLBACK ProbeWindowCreated(HWINEVENTHOOK, DWORD, HWND window, LONG object,
                                                                   LONG child, DWORD, DWORD) {
  if (object != OBJID_WINDOW || child != CHILDID_SELF || !HasClass(window, L"TForm")) return;
  if (e2e::TProbeRecord* record = Record()) InterlockedIncrement(&record->FliesCreated);
}

// WH_CALLWNDPROC, called inside the program before each sent message reaches its window.
extern "C" __declspec(dllexport) LRESULT CALLBACK ProbeMessageSent(int code, WPARAM wParam, LPARAM lParam) {
  const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
  if (code == HC_ACTION && sent->message == WM_DESTROY && HasClass(sent->hwnd, L"TfrmMain")) {
    e2e::TProbeRecord* record = Record();
    if (record != nullptr && record->WatchedWindow != nullptr)
      InterlockedExchange(&record->WatchedWindowAtMainFormEnd,
                          IsWindow(record->WatchedWindow) ? e2e::kWatchedPresent : e2e::kWatchedGone);
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}
