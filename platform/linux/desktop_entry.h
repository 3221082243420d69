#pragma once
// Values of the desktop files that we write (XDG Desktop Entry).

#include "platform/linux/backend.h"

#include <optional>
#include <string>

// `text` as a string value stands in the file: `\`, newline, tab and carriage return written as
// the escapes `\\`, `\n`, `\t`, `\r`. Nothing when it cannot be written into a desktop file: it
// is not valid UTF-8, or it holds another control character.
std::optional<std::string> DesktopStringValue(const std::string& text);

// The Exec value that runs the program at `path` with no arguments, as it stands in the file:
// the path in double quotes, with `"`, `` ` ``, `$` and `\` inside them preceded by a
// backslash and `%` doubled, then the whole value as a string value (above). Nothing when the
// path cannot be written into a desktop file.
std::optional<std::string> DesktopExecValue(const std::string& path);
