#pragma once
// A picture with per-pixel alpha, drawn over the parent's background. It takes the size of its
// picture (AutoSize).

#include "platform/graphic_control.h"

class TPNGObject;

class TImage : public TGraphicControl {
 public:
  TImage(TComponent* owner, TForm& parent, const TBounds& bounds);
  ~TImage() override;

  // Takes the PNG's pixels, shown at its size grown by `scale`. Raises EOSError when the
  // system has no room for them.
  void SetPicture(const TPNGObject& png, const TPictureScale& scale);

#if defined(_WIN32)
  // The size of the picture as drawn; it is stretched to the control's bounds.
  int PictureWidth() const { return FPictureWidth; }
  int PictureHeight() const { return FPictureHeight; }

  void Paint(HDC context) override;

 private:
  HBITMAP FPicture = nullptr;
  int FPictureWidth = 0;
  int FPictureHeight = 0;
#endif
};
