#pragma once
// Whether the X display that DISPLAY names can be opened, asked before Qt opens it: Qt ends the
// process with SIGABRT when it cannot, and the program reports the reason instead.

// Raises std::runtime_error naming the display and why it cannot be opened (DISPLAY unset or
// empty, a name that names no server, a server that does not answer, a screen it lacks).
void CheckDisplayOpens();
