#pragma once
// A font made from a description, freed with the object.

#include <memory>

#include "base/font_description.h"
#include "platform/object.h"

// The backend's part: the font as the system keeps it.
struct TFontNative;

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
