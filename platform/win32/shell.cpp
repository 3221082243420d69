/*
 * Asks the shell to open an address in a maximized window.
 */
#include "platform/shell.h"

#include <windows.h>
#include <shellapi.h>

void OpenWebPage(const std::string& address) {
  ShellExecuteA(nullptr, "open", address.c_str(), nullptr, nullptr, SW_SHOWMAXIMIZED);
}
