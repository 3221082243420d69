#pragma once
// Strict UTF-8, one sequence at a time: overlong forms, surrogates and code points beyond
// U+10FFFF are not UTF-8. Portable; used wherever text from outside must be UTF-8.

#include <cstddef>
#include <cstdint>
#include <string_view>

struct TUtf8Sequence {
  uint32_t CodePoint = 0;
  size_t Length = 0;  // 0: no valid sequence starts there
};

// The sequence that starts at `text[at]` (`at` < size).
inline TUtf8Sequence DecodeUtf8Sequence(std::string_view text, size_t at) {
  const auto lead = static_cast<uint8_t>(text[at]);
  if (lead < 0x80) return {lead, 1};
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
  if (form == nullptr || text.size() - at < form->length) return {};
  uint32_t codePoint = lead & static_cast<uint8_t>(~form->mask);
  for (size_t index = 1; index < form->length; ++index) {
    const auto next = static_cast<uint8_t>(text[at + index]);
    if ((next & 0xC0) != 0x80) return {};
    codePoint = codePoint << 6 | (next & 0x3F);
  }
  if (codePoint < form->smallest || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) return {};
  return {codePoint, form->length};
}
