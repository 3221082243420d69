#include "platform/speed_button.h"

#include <string>

#include "platform/exceptions.h"

TSpeedButton::TSpeedButton(TComponent* owner, TForm& parent, const TBounds& bounds)
    : TGraphicControl(owner, parent, bounds) {}

TSpeedButton::~TSpeedButton() {
  if (FGlyph != nullptr) DeleteObject(FGlyph);
}

void TSpeedButton::LoadGlyph(const std::string& name, const TPictureScale& scale) {
  auto* glyph = static_cast<HBITMAP>(LoadImageA(GetModuleHandleW(nullptr), name.c_str(), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
  if (glyph == nullptr) RaiseLastOSError("LoadImageA of the bitmap " + name);
  BITMAP size{};
  GetObjectW(glyph, sizeof size, &size);
  HDC context = CreateCompatibleDC(nullptr);
  const HGDIOBJ previous = SelectObject(context, glyph);
  FTransparentColor = GetPixel(context, 0, size.bmHeight - 1);
  SelectObject(context, previous);
  DeleteDC(context);
  if (FGlyph != nullptr) DeleteObject(FGlyph);
  FGlyph = glyph;
  FDrawnWidth = size.bmWidth;
  FDrawnHeight = size.bmHeight;
  FGlyphWidth = scale.Apply(size.bmWidth);
  FGlyphHeight = scale.Apply(size.bmHeight);
  Invalidate();
}

void TSpeedButton::Paint(HDC context) {
  const TBounds& bounds = Bounds();
  RECT frame{bounds.Left, bounds.Top, bounds.Left + bounds.Width, bounds.Top + bounds.Height};
  const bool down = Pressed() && MouseInside();
  if (down)
    DrawEdge(context, &frame, BDR_SUNKENOUTER, BF_RECT);
  else if (MouseInside())
    DrawEdge(context, &frame, BDR_RAISEDINNER, BF_RECT);
  if (FGlyph == nullptr) return;
  // Centred; held down, the glyph sinks by one pixel.
  const int left = bounds.Left + (bounds.Width - FGlyphWidth) / 2 + (down ? 1 : 0);
  const int top = bounds.Top + (bounds.Height - FGlyphHeight) / 2 + (down ? 1 : 0);
  HDC source = CreateCompatibleDC(context);
  const HGDIOBJ previous = SelectObject(source, FGlyph);
  TransparentBlt(context, left, top, FGlyphWidth, FGlyphHeight, source, 0, 0, FDrawnWidth, FDrawnHeight,
                 FTransparentColor);
  SelectObject(source, previous);
  DeleteDC(source);
}
