#pragma once
// A picture with per-pixel alpha, drawn over the parent's background. It takes the size of its
// picture (AutoSize).

#include "platform/graphic_control.h"

class TForm;
class TPNGObject;

class TImage : public TGraphicControl {
 public:
  TImage(TComponent* owner, TForm& parent, const TBounds& bounds);
  ~TImage() override;

  // Takes the PNG's pixels, shown at its size grown by `scale`. Raises EOSError when the
  // system has no room for them.
  void SetPicture(const TPNGObject& png, const TPictureScale& scale);
};
