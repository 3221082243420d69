#include "platform/linux/desktop_entry.h"

#include <cstdint>

namespace {

// The length of the UTF-8 sequence at `text[at]`, 0 when it is not a valid one (overlong forms,
// surrogates and code points beyond U+10FFFF included).
size_t Utf8SequenceLength(const std::string& text, size_t at) {
  const auto lead = static_cast<uint8_t>(text[at]);
  if (lead < 0x80) return 1;
  // The lead byte gives the length and the first bits; the smallest code point of each length
  // rules out overlong forms.
  struct TForm {
    uint8_t mask, lead;
    size_t length;
    uint32_t smallest;
  };
  constexpr TForm kForms[] = {{0xE0, 0xC0, 2, 0x80}, {0xF0, 0xE0, 3, 0x800}, {0xF8, 0xF0, 4, 0x10000}};
  const TForm* form = nullptr;
  for (const TForm& candidate : kForms)
    if ((lead & candidate.mask) == candidate.lead) form = &candidate;
  if (form == nullptr) return 0;
  const size_t length = form->length;
  uint32_t codePoint = lead & static_cast<uint8_t>(~form->mask);
  if (text.size() - at < length) return 0;
  for (size_t index = 1; index < length; ++index) {
    const auto next = static_cast<uint8_t>(text[at + index]);
    if ((next & 0xC0) != 0x80) return 0;
    codePoint = codePoint << 6 | (next & 0x3F);
  }
  if (codePoint < form->smallest || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) return 0;
  return length;
}

}  // namespace

std::optional<std::string> DesktopExecValue(const std::string& path) {
  // The quoting of the Exec key.
  std::string quoted = "\"";
  for (size_t at = 0; at < path.size();) {
    const size_t length = Utf8SequenceLength(path, at);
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
