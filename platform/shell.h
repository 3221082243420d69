#pragma once
// Web pages opened through the shell.

#include <string>

// Asks the shell to open `address` (verb "open", no owner window, no parameters, no
// directory) in a maximised window. The result is not checked: an address that cannot be
// opened does nothing visible.
void OpenWebPage(const std::string& address);
