/*
 * Turns a font description into a Qt font, set up once at construction.
 */
#include "platform/font.h"

#include "platform/linux/font_native.h"

TFont::TFont(const TFontDescription& description)
    : FNative(std::make_unique<TFontNative>(TFontNative{QFont(QString::fromStdString(description.Name))})) {
  QFont& font = FNative->Font;
  // The sign is dropped: -11 and 11 both give 11 pixels.
  font.setPixelSize(description.Height < 0 ? -description.Height : description.Height);
  font.setBold(description.Bold);
  font.setUnderline(description.Underline);
}

// Defined here, where TFontNative is a complete type and can be destroyed.
TFont::~TFont() = default;
