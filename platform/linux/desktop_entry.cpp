#include "platform/linux/desktop_entry.h"

#include <cstdint>

#include "base/utf8_decode.h"

std::optional<std::string> DesktopExecValue(const std::string& path) {
  // The quoting of the Exec key.
  std::string quoted = "\"";
  for (size_t at = 0; at < path.size();) {
    const size_t length = DecodeUtf8Sequence(path, at).Length;
    if (length == 0) return std::nullopt;
    const char character = path[at];
    if (length == 1) {
      const bool escapedControl = character == '\n' || character == '\t' || character == '\r';
      if ((static_cast<uint8_t>(character) < 0x20 && !escapedControl) || character == 0x7F) return std::nullopt;
      if (character == '"' || character == '`' || character == '$' || character == '\\') quoted += '\\';
      if (character == '%') quoted += '%';
    }
    quoted.append(path, at, length);
    at += length;
  }
  quoted += '"';

  // The escapes of every string value.
  std::string value;
  for (const char character : quoted) {
    switch (character) {
      case '\\': value += "\\\\"; break;
      case '\n': value += "\\n"; break;
      case '\t': value += "\\t"; break;
      case '\r': value += "\\r"; break;
      default: value += character;
    }
  }
  return value;
}
