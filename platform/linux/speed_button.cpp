/*
 * Shows a flat button with a masked glyph: clicks pass from the tool button to the native control,
 * and a loaded image is scaled, then has its background cut out before it becomes the icon.
 */
#include "platform/speed_button.h"

#include <QBitmap>
#include <QImage>
#include <QPixmap>
#include <QToolButton>

#include <cerrno>

#include "platform/exceptions.h"
#include "platform/linux/graphic_control_native.h"
#include "platform/linux/resource_path.h"

TSpeedButton::TSpeedButton(TComponent* owner, TForm& parent, const TBounds& bounds)
    : TGraphicControl(owner, bounds, std::make_unique<TGraphicControlNative>(*this, new QToolButton, parent, bounds)) {
  // A tool button that raises its frame only under the pointer is the desktop's flat button.
  auto* button = static_cast<QToolButton*>(Native().Widget);
  button->setAutoRaise(true);
  QObject::connect(button, &QToolButton::clicked, button, [this] { Native().Click(); });
}

TSpeedButton::~TSpeedButton() = default;

void TSpeedButton::LoadGlyph(const std::string& name, const TPictureScale& scale) {
  QImage glyph(ResourcePath(name));
  if (glyph.isNull()) throw EOSError("Loading the bitmap resource " + name, ENOENT);
  // The bottom left pixel gives the transparent colour, read from row 15 of a 16 pixel high glyph.
  // The null check has to come first, since an empty image has no such row.
  const QColor transparent = glyph.pixelColor(0, glyph.height() - 1);
  FGlyphWidth = scale.Apply(glyph.width());
  FGlyphHeight = scale.Apply(glyph.height());
  // Resampled without blending, so that the transparent colour stays exactly itself.
  if (FGlyphWidth != glyph.width() || FGlyphHeight != glyph.height())
    glyph = glyph.scaled(FGlyphWidth, FGlyphHeight, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  QPixmap pixmap = QPixmap::fromImage(glyph);
  pixmap.setMask(pixmap.createMaskFromColor(transparent));
  auto* button = static_cast<QToolButton*>(Native().Widget);
  button->setIcon(QIcon(pixmap));
  // Without this the button draws at its style's icon size, which would shrink a larger glyph.
  button->setIconSize(pixmap.size());
}
