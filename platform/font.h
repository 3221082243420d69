#pragma once
// A font made from a description, freed with the object.

#include <windows.h>

#include "platform/object.h"

struct TFontDescription {
  const wchar_t* Name;
  int Height;  // negative: the character height in pixels
  bool Bold;
  bool Underline;
  BYTE Charset;
};

class TFont : public TObject {
 public:
  // Raises EOSError when the system cannot make the font.
  explicit TFont(const TFontDescription& description);
  ~TFont() override;

  HFONT Handle() const { return FHandle; }

 private:
  HFONT FHandle;
};
