#include "platform/image.h"

#include <cstdint>
#include <vector>

#include "platform/exceptions.h"
#include "png/png_object.h"

TImage::TImage(TComponent* owner, TForm& parent, const TBounds& bounds) : TGraphicControl(owner, parent, bounds) {}

TImage::~TImage() {
  if (FPicture != nullptr) DeleteObject(FPicture);
}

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
  if (picture == nullptr) RaiseLastOSError("CreateDIBSection of a picture of " + std::to_string(width) + " x " +
                                           std::to_string(height) + " pixels");
  // AlphaBlend wants blue, green, red and alpha, each colour already multiplied by the alpha.
  const std::vector<uint8_t> rgba = png.ToRGBA8();
  auto* out = static_cast<uint8_t*>(bits);
  for (size_t at = 0; at < rgba.size(); at += 4) {
    const unsigned alpha = rgba[at + 3];
    out[at + 0] = static_cast<uint8_t>(rgba[at + 2] * alpha / 255u);
    out[at + 1] = static_cast<uint8_t>(rgba[at + 1] * alpha / 255u);
    out[at + 2] = static_cast<uint8_t>(rgba[at + 0] * alpha / 255u);
    out[at + 3] = static_cast<uint8_t>(alpha);
  }
  if (FPicture != nullptr) DeleteObject(FPicture);
  FPicture = picture;
  FPictureWidth = width;
  FPictureHeight = height;
  Invalidate();
  SetSize(scale.Apply(width), scale.Apply(height));
}

void TImage::Paint(HDC context) {
  if (FPicture == nullptr) return;
  HDC source = CreateCompatibleDC(context);
  const HGDIOBJ previous = SelectObject(source, FPicture);
  const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  // Drawn at the control's size: a picture drawn for another resolution is stretched to it.
  AlphaBlend(context, Bounds().Left, Bounds().Top, Bounds().Width, Bounds().Height, source, 0, 0, FPictureWidth,
             FPictureHeight, blend);
  SelectObject(source, previous);
  DeleteDC(source);
}
