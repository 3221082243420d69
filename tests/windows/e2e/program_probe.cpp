/*
 * Shares a named memory record with a probe library and hooks that library's exported callbacks
 * into another process, so that the test can read what they note there. The constructor makes the
 * record and loads the library, which Attach needs for its hooks. From then on the two processes
 * communicate through the record alone: Watch writes to it, and the two queries read it without
 * waiting.
 */
#include "tests/windows/e2e/program_probe.h"

#include <stdexcept>
#include <string>

namespace e2e {
namespace {

// The probe library lies beside the test program.
// An export of the probe library as the function type it has (through the generic function
// type, which converts to any other).
template <class Function>
Function Export(HMODULE library, const char* name) {
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(library, name)));
}

std::wstring ProbeLibraryPath() {
  std::wstring path(MAX_PATH, L'\0');
  path.resize(GetModuleFileNameW(nullptr, path.data(), MAX_PATH));
  // A full path makes LoadLibraryW take this copy, whatever the current directory is.
  return path.substr(0, path.find_last_of(L'\\') + 1) + L"program_probe.dll";
}

}  // namespace

TProgramProbe::TProgramProbe() {
  // INVALID_HANDLE_VALUE backs the record with the paging file instead of a disk file; the library
  // opens it by the same name.
  FMapping = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(TProbeRecord), kProbeRecordName);
  if (FMapping == nullptr) throw std::runtime_error("CreateFileMappingW of the probe record failed");
  FRecord = static_cast<TProbeRecord*>(MapViewOfFile(FMapping, FILE_MAP_WRITE, 0, 0, sizeof(TProbeRecord)));
  if (FRecord == nullptr) throw std::runtime_error("MapViewOfFile of the probe record failed");
  *FRecord = TProbeRecord{};
  FLibrary = LoadLibraryW(ProbeLibraryPath().c_str());
  if (FLibrary == nullptr) throw std::runtime_error("the probe library program_probe.dll is missing");
}

TProgramProbe::~TProgramProbe() {
  // The hooks go before the library that holds their callbacks; either is null if Attach was not
  // called.
  if (FMessageHook != nullptr) UnhookWindowsHookEx(FMessageHook);
  if (FCreateHook != nullptr) UnhookWinEvent(FCreateHook);
  FreeLibrary(FLibrary);
  UnmapViewOfFile(FRecord);
  CloseHandle(FMapping);
}

void TProgramProbe::Attach(DWORD processId, DWORD threadId) {
  const auto created = Export<WINEVENTPROC>(FLibrary, "ProbeWindowCreated");
  const auto sent = Export<HOOKPROC>(FLibrary, "ProbeMessageSent");
  // In-context delivery runs the callback inside the target as the window is created; thread 0
  // covers all threads of that process.
  FCreateHook = SetWinEventHook(EVENT_OBJECT_CREATE, EVENT_OBJECT_CREATE, FLibrary, created, processId, 0,
                                WINEVENT_INCONTEXT);
  FMessageHook = SetWindowsHookExW(WH_CALLWNDPROC, sent, FLibrary, threadId);
  if (FCreateHook == nullptr || FMessageHook == nullptr) throw std::runtime_error("the probe's hooks were refused");
}

long TProgramProbe::FliesCreated() const { return FRecord->FliesCreated; }

void TProgramProbe::Watch(HWND window) {
  FRecord->WatchedWindow = window;
  // The reset discards a result noted for an earlier window, so an answer read later belongs to
  // this one.
  InterlockedExchange(&FRecord->WatchedWindowAtMainFormEnd, kWatchedNotYetSeen);
}

std::optional<bool> TProgramProbe::WatchedWindowExistedAtMainFormEnd() const {
  switch (FRecord->WatchedWindowAtMainFormEnd) {
    case kWatchedGone:
      return false;
    case kWatchedPresent:
      return true;
    default:
      return std::nullopt;
  }
}

}  // namespace e2e
