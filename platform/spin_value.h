#pragma once
// Value rules of the number field with up and down arrows (the cockroach count): setting a
// value clamps it, reading it converts whatever text is shown without clamping.

#include <cctype>
#include <cstdint>
#include <string>
#include <string_view>

namespace spin {

// Setting the value clamps it into the bounds (when they differ, as they always do here).
inline int Clamped(int value, int minValue, int maxValue) {
  if (minValue == maxValue) return value;
  if (value < minValue) return minValue;
  if (value > maxValue) return maxValue;
  return value;
}

// The whole number written in `text` (leading blanks and a sign allowed), unclamped; any text
// that is not a whole number within 32 bits (empty, letters, a fraction) reads as `minValue`.
inline int ValueOfText(std::string_view text, int minValue) {
  size_t at = 0;
  while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
  if (at == text.size()) return minValue;
  int64_t magnitude = 0;
  for (; at < text.size(); ++at) {
    if (!std::isdigit(static_cast<unsigned char>(text[at]))) return minValue;
    magnitude = magnitude * 10 + (text[at] - '0');
    if (magnitude > int64_t{INT32_MAX} + 1) return minValue;
  }
  const int64_t value = negative ? -magnitude : magnitude;
  if (value > INT32_MAX) return minValue;
  return static_cast<int>(value);
}

// Wide text of plain digits and signs as the narrow text the value rules read; any other
// character becomes one that no number contains, so such a text reads as the minimum.
inline std::string NarrowedDigits(std::wstring_view text) {
  std::string narrow;
  narrow.reserve(text.size());
  // Unsigned, so that one test covers a signed wchar_t (Linux) and an unsigned one (Windows).
  for (wchar_t character : text) narrow += static_cast<uint32_t>(character) < 0x80 ? static_cast<char>(character) : '?';
  return narrow;
}

// Typing accepts digits, the signs, the decimal separator and control keys other than Enter.
inline bool AcceptsKey(wchar_t key, wchar_t decimalSeparator) {
  constexpr wchar_t kEnter = L'\r';
  if (key >= L'0' && key <= L'9') return true;
  if (key == L'+' || key == L'-' || key == decimalSeparator) return true;
  return key < L' ' && key != kEnter;
}

}  // namespace spin
