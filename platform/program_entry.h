#pragma once
// The program's own entry. The system's entry point (WinMain on Windows, main on Linux, in the
// backend's entry library) calls it and ends the process with its result.

#include "platform/form.h"

// `initialState`: the state in which the system asked the program's first window to be shown.
int ProgramMain(TWindowState initialState);
