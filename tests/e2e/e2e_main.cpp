// The end-to-end tests take the program under test as their one argument.
//
// Xvfb runs no window manager. Wine's X11 driver then waits two seconds for each window it
// would leave to a window manager (a shown cockroach window among them) to be withdrawn when
// it is destroyed, which would make closing a swarm of 99 take minutes. For the programs these
// tests start, the driver manages no windows itself ("Managed" = "N"); the setting is put
// back as it was when the tests end.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <optional>
#include <string>

#include "tests/e2e/skitterling_process.h"

namespace {

constexpr wchar_t kX11DriverKey[] = L"Software\\Wine\\X11 Driver";
constexpr wchar_t kManaged[] = L"Managed";

class TUnmanagedWindows {
 public:
  TUnmanagedWindows() {
    if (RegCreateKeyExW(HKEY_CURRENT_USER, kX11DriverKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &FKey, nullptr) !=
        ERROR_SUCCESS)
      return;
    wchar_t previous[16] = L"";
    DWORD size = sizeof previous;
    if (RegQueryValueExW(FKey, kManaged, nullptr, nullptr, reinterpret_cast<BYTE*>(previous), &size) == ERROR_SUCCESS)
      FPrevious = previous;
    RegSetValueExW(FKey, kManaged, 0, REG_SZ, reinterpret_cast<const BYTE*>(L"N"), 2 * sizeof(wchar_t));
  }
  ~TUnmanagedWindows() {
    if (FKey == nullptr) return;
    if (FPrevious)
      RegSetValueExW(FKey, kManaged, 0, REG_SZ, reinterpret_cast<const BYTE*>(FPrevious->c_str()),
                     static_cast<DWORD>((FPrevious->size() + 1) * sizeof(wchar_t)));
    else
      RegDeleteValueW(FKey, kManaged);
    RegCloseKey(FKey);
  }
  TUnmanagedWindows(const TUnmanagedWindows&) = delete;
  TUnmanagedWindows& operator=(const TUnmanagedWindows&) = delete;

 private:
  HKEY FKey = nullptr;
  std::optional<std::wstring> FPrevious;
};

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s [gtest options] PATH_OF_Skitterling.exe\n", argv[0]);
    return 2;
  }
  e2e::SetProgramPath(argv[1]);
  const TUnmanagedWindows unmanaged;
  return RUN_ALL_TESTS();
}
