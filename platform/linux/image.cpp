/*
 * Shows a PNG in a label: its pixels are unpacked to RGBA, resampled when the scale changes the
 * size, and handed to the label as a pixmap.
 */
#include "platform/image.h"

#include <QImage>
#include <QLabel>
#include <QPixmap>

#include <cstdint>
#include <vector>

#include "platform/linux/graphic_control_native.h"
#include "png/png_object.h"

TImage::TImage(TComponent* owner, TForm& parent, const TBounds& bounds)
    : TGraphicControl(owner, bounds, std::make_unique<TGraphicControlNative>(*this, new QLabel, parent, bounds)) {}

TImage::~TImage() = default;

void TImage::SetPicture(const TPNGObject& png, const TPictureScale& scale) {
  const std::vector<uint8_t> rgba = png.ToRGBA8();
  // QImage wraps the buffer without copying it; the rows are packed, four bytes a pixel.
  const QImage picture(rgba.data(), png.Width(), png.Height(), png.Width() * 4, QImage::Format_RGBA8888);
  const int width = scale.Apply(png.Width());
  const int height = scale.Apply(png.Height());
  // fromImage copies the pixels, which live in `rgba` only for this call; so does scaled.
  const QImage shown = width == png.Width() && height == png.Height()
                           ? picture
                           : picture.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  static_cast<QLabel*>(Native().Widget)->setPixmap(QPixmap::fromImage(shown));
  // The control takes the picture's size; only its place stays as it was.
  SetSize(width, height);
}
