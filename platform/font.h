#pragma once
// A font made from a description, freed with the object.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/object.h"

#if defined(_WIN32)
struct HFONT__;
#else
class QFont;
#endif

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

class TFont : public TObject {
 public:
  // Raises EOSError when the system cannot make the font.
  explicit TFont(const TFontDescription& description);
  ~TFont() override;

#if defined(_WIN32)
  HFONT__* Handle() const { return FHandle; }

 private:
  HFONT__* FHandle;
#else
  const QFont& Native() const { return *FFont; }

 private:
  std::unique_ptr<QFont> FFont;
#endif
};
