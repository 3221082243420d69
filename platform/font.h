#pragma once
// A font made from a description, freed with the object.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/object.h"

// The backend's part: the font as the system keeps it.
struct TFontNative;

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

  // The backend's part, for the backend and its tests (which include the backend's header).
  TFontNative& Native() const { return *FNative; }

 private:
  std::unique_ptr<TFontNative> FNative;
};
