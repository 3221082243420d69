#pragma once
// Starting a program of the test prefix from a test.

#include <windows.h>

#include <string>

namespace e2e {

// Starts `commandLine` (running `program`, or the program the command line names when it is
// null) with the creation flags `flags`; throws, naming the command line and the error, when
// the system cannot start it.
PROCESS_INFORMATION StartProcess(const wchar_t* program, const std::wstring& commandLine, DWORD flags,
                                 const STARTUPINFOW& startup);

}  // namespace e2e
