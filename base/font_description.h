#pragma once
// What a font is made from: face, height, weight, underline and character set.

#include <cstdint>
#include <string>

// Character sets of fonts (Windows' ANSI_CHARSET, DEFAULT_CHARSET and GB2312_CHARSET).
inline constexpr uint8_t kAnsiCharset = 0;
inline constexpr uint8_t kDefaultCharset = 1;
inline constexpr uint8_t kGB2312Charset = 134;

struct TFontDescription {
  std::string Name;  // UTF-8
  int Height;        // negative: the character height in pixels
  bool Bold;
  bool Underline;
  uint8_t Charset;
};
