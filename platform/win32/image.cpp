/*
 * Shows a PNG as a graphic control. SetPicture converts the pixels once into a bitmap ready for
 * blending and sizes the control by the given scale; Paint then stretches that bitmap over the
 * control's current bounds. Until a picture is set, nothing is drawn.
 */
#include "platform/image.h"

#include <cstdint>
#include <vector>

#include "platform/exceptions.h"
#include "platform/win32/image_native.h"
#include "png/png_object.h"

TImageNative::~TImageNative() {
  if (Picture != nullptr) DeleteObject(Picture);
}

void TImageNative::Paint(HDC context) {
  if (Picture == nullptr) return;
  HDC source = CreateCompatibleDC(context);
  const HGDIOBJ previous = SelectObject(source, Picture);
  // The constant alpha of 255 adds no fading, so the pixels' own alpha alone decides.
  const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  const TBounds& bounds = Control.Bounds();
  AlphaBlend(context, bounds.Left, bounds.Top, bounds.Width, bounds.Height, source, 0, 0, PictureWidth, PictureHeight,
             blend);
  SelectObject(source, previous);
  DeleteDC(source);
}

TImage::TImage(TComponent* owner, TForm& parent, const TBounds& bounds)
    : TGraphicControl(owner, bounds, std::make_unique<TImageNative>(*this, parent)) {}

TImage::~TImage() = default;

void TImage::SetPicture(const TPNGObject& png, const TPictureScale& scale) {
  const int width = png.Width();
  const int height = png.Height();
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // rows from the top
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP picture = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  // The old picture is still in place here, so it stays on show when this fails.
  if (picture == nullptr) RaiseLastOSError("CreateDIBSection of a picture of " + std::to_string(width) + " x " +
                                           std::to_string(height) + " pixels");
  // AlphaBlend wants blue, green, red and alpha, each colour already multiplied by the alpha.
  const std::vector<uint8_t> rgba = png.ToRGBA8();
  auto* out = static_cast<uint8_t*>(bits);
  // At 32 bits a pixel the rows have no padding, so one offset serves both buffers from start to
  // end.
  for (size_t at = 0; at < rgba.size(); at += 4) {
    const unsigned alpha = rgba[at + 3];
    // A blue of 200 at alpha 128 becomes 200 * 128 / 255 = 100.
    out[at + 0] = static_cast<uint8_t>(rgba[at + 2] * alpha / 255u);
    out[at + 1] = static_cast<uint8_t>(rgba[at + 1] * alpha / 255u);
    out[at + 2] = static_cast<uint8_t>(rgba[at + 0] * alpha / 255u);
    out[at + 3] = static_cast<uint8_t>(alpha);
  }
  TImageNative& native = TImageNative::Of(*this);
  // Paint selects the picture only for the length of its call, so no device context holds it now.
  if (native.Picture != nullptr) DeleteObject(native.Picture);
  native.Picture = picture;
  native.PictureWidth = width;
  native.PictureHeight = height;
  native.Invalidate();
  SetSize(scale.Apply(width), scale.Apply(height));
}
