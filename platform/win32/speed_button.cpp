/*
 * Draws a flat button and loads its glyph bitmap. Loading stores the bitmap, its own size and its
 * transparent colour in the native part and the scaled size in the button; painting stretches from
 * the first size to the second. The native part owns the bitmap and deletes it when it is replaced
 * or the button goes away.
 */
#include "platform/speed_button.h"

#include <string>

#include "platform/exceptions.h"
#include "platform/win32/speed_button_native.h"

TSpeedButtonNative::~TSpeedButtonNative() {
  if (Glyph != nullptr) DeleteObject(Glyph);
}

void TSpeedButtonNative::Paint(HDC context) {
  const TBounds& bounds = Control.Bounds();
  RECT frame{bounds.Left, bounds.Top, bounds.Left + bounds.Width, bounds.Top + bounds.Height};
  // A pressed button looks raised no longer but sunken, and only while the pointer is still
  // inside; dragging off it removes the frame.
  const bool down = Pressed && MouseInside;
  if (down)
    DrawEdge(context, &frame, BDR_SUNKENOUTER, BF_RECT);
  else if (MouseInside)
    DrawEdge(context, &frame, BDR_RAISEDINNER, BF_RECT);
  if (Glyph == nullptr) return;
  // Centred; held down, the glyph sinks by one pixel.
  const int glyphWidth = Button.GlyphWidth();
  const int glyphHeight = Button.GlyphHeight();
  // A 16-pixel glyph in a 25-pixel button starts (25 - 16) / 2 = 4 pixels in, or 5 when held down.
  const int left = bounds.Left + (bounds.Width - glyphWidth) / 2 + (down ? 1 : 0);
  const int top = bounds.Top + (bounds.Height - glyphHeight) / 2 + (down ? 1 : 0);
  HDC source = CreateCompatibleDC(context);
  const HGDIOBJ previous = SelectObject(source, Glyph);
  TransparentBlt(context, left, top, glyphWidth, glyphHeight, source, 0, 0, DrawnWidth, DrawnHeight, TransparentColor);
  // The glyph is taken out of the context before that is deleted, since a bitmap can be selected
  // into only one context at a time.
  SelectObject(source, previous);
  DeleteDC(source);
}

TSpeedButton::TSpeedButton(TComponent* owner, TForm& parent, const TBounds& bounds)
    : TGraphicControl(owner, bounds, std::make_unique<TSpeedButtonNative>(*this, parent)) {}

TSpeedButton::~TSpeedButton() = default;

void TSpeedButton::LoadGlyph(const std::string& name, const TPictureScale& scale) {
  auto* glyph = static_cast<HBITMAP>(
      LoadImageA(GetModuleHandleW(nullptr), name.c_str(), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
  // Throwing here, before the native part is touched, keeps the previous glyph in use.
  if (glyph == nullptr) RaiseLastOSError("LoadImageA of the bitmap " + name);
  BITMAP size{};
  GetObjectW(glyph, sizeof size, &size);
  HDC context = CreateCompatibleDC(nullptr);
  const HGDIOBJ previous = SelectObject(context, glyph);
  TSpeedButtonNative& native = TSpeedButtonNative::Of(*this);
  // Rows count from the top, so the last one, bmHeight - 1, holds the bottom-left pixel.
  native.TransparentColor = GetPixel(context, 0, size.bmHeight - 1);
  SelectObject(context, previous);
  DeleteDC(context);
  if (native.Glyph != nullptr) DeleteObject(native.Glyph);
  native.Glyph = glyph;
  native.DrawnWidth = size.bmWidth;
  native.DrawnHeight = size.bmHeight;
  FGlyphWidth = scale.Apply(size.bmWidth);
  FGlyphHeight = scale.Apply(size.bmHeight);
  native.Invalidate();
}
