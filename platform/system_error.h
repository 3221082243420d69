#pragma once
// The system's own text for an error code.

#include <string>

// The message that FormatMessageA gives for `code` in the system's language, with trailing
// full stops, blanks and line breaks cut off; empty when the system has no text for it.
std::string SysErrorMessage(unsigned long code);
