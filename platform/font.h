#pragma once
// A font made from a description, freed with the object.

#include <memory>

#include "base/font_description.h"
#include "platform/object.h"

#if defined(_WIN32)
struct HFONT__;
#else
class QFont;
#endif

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
