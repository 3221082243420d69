/*
 * Escapes text for desktop files in two layers: DesktopExecValue quotes the path, then passes the
 * result through DesktopStringValue, which can refuse it.
 */
#include "platform/linux/desktop_entry.h"

#include <cstdint>

#include "base/utf8_decode.h"

std::optional<std::string> DesktopStringValue(const std::string& text) {
  std::string value;
  for (size_t at = 0; at < text.size();) {
    const size_t length = DecodeUtf8Sequence(text, at).Length;
    // A length of 0 gives up the whole value, so no partly converted text is returned.
    if (length == 0) return std::nullopt;
    if (length > 1) {
      value.append(text, at, length);
      at += length;
      continue;
    }
    const char character = text[at++];
    switch (character) {
      case '\\': value += "\\\\"; break;
      case '\n': value += "\\n"; break;
      case '\t': value += "\\t"; break;
      case '\r': value += "\\r"; break;
      default:
        if (static_cast<uint8_t>(character) < 0x20 || character == 0x7F) return std::nullopt;
        value += character;
    }
  }
  return value;
}

std::optional<std::string> DesktopExecValue(const std::string& path) {
  // The quoting of the Exec key touches ASCII characters only, which no byte of a longer UTF-8
  // sequence can be mistaken for.
  std::string quoted = "\"";
  for (const char character : path) {
    if (character == '"' || character == '`' || character == '$' || character == '\\') quoted += '\\';
    if (character == '%') quoted += '%';
    quoted += character;
  }
  quoted += '"';
  // The second layer doubles the backslashes of the first: `$` becomes `\$` and then `\\$`, and
  // one backslash in the path ends up as four.
  return DesktopStringValue(quoted);
}
