/*
 * Builds and shows the error box for an exception. ShowApplicationError takes the raise address
 * from an exception that is also a TRaiseSite, ModuleFileName finds the module holding it, and
 * ApplicationErrorText joins both with the class name and message.
 */
#include "platform/application_error.h"

#include <windows.h>

#include <cstdint>
#include <cstdio>

#include "platform/raise_site.h"
#include "platform/win32/utf8.h"

namespace {

// The file name of the module that holds `address`, or of the program when none does.
std::wstring ModuleFileName(const void* address) {
  HMODULE module = nullptr;
  // A null module makes GetModuleFileNameW give the program's own path. The refcount flag means
  // there is no handle to release.
  if (address == nullptr ||
      !GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                          static_cast<const wchar_t*>(address), &module))
    module = nullptr;
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(module, path.data(), static_cast<DWORD>(path.size()));
    // A truncated path returns the whole buffer size, so only a smaller length is complete;
    // otherwise 260 characters grow to 520 and the call repeats.
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);
  }
  const size_t slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::wstring ApplicationErrorText(const std::exception& error, const std::wstring& moduleName, const void* address) {
  // Two hex digits per byte plus the terminator: 17 characters in a 64-bit build.
  wchar_t addressText[2 * sizeof(void*) + 1];
  swprintf(addressText, sizeof addressText / sizeof addressText[0], L"%0*llX", static_cast<int>(2 * sizeof(void*)),
           static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(address)));
  return L"Exception " + Utf8ToWide(ExceptionClassName(error)) + L" in module " + moduleName + L" at " + addressText +
         L".\r\n" + Utf8ToWide(error.what());
}

void ShowApplicationError(const std::exception& error) {
  const auto* site = dynamic_cast<const TRaiseSite*>(&error);
  const void* address = site != nullptr ? site->ExceptAddr() : nullptr;
  MessageBoxW(nullptr, ApplicationErrorText(error, ModuleFileName(address), address).c_str(), L"Application Error",
              MB_OK | MB_ICONERROR | MB_TASKMODAL);
}
