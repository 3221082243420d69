#pragma once
// A flat button that shows a glyph and takes no keyboard focus. Flat: no frame until the
// pointer is over it, a raised frame then, a sunken one while it is held down. The colour of
// the glyph's bottom-left pixel is drawn transparent.

#include <string>

#include "platform/graphic_control.h"

class TForm;

class TSpeedButton : public TGraphicControl {
 public:
  TSpeedButton(TComponent* owner, TForm& parent, const TBounds& bounds);
  ~TSpeedButton() override;

  // Takes the bitmap resource `name` of the program as the glyph, shown at its size grown by
  // `scale`. Raises EOSError when the program has none of that name.
  void LoadGlyph(const std::string& name, const TPictureScale& scale);

  // The size the glyph is shown at.
  int GlyphWidth() const { return FGlyphWidth; }
  int GlyphHeight() const { return FGlyphHeight; }

 private:
  int FGlyphWidth = 0;
  int FGlyphHeight = 0;
};
