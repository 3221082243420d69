#include "platform/font.h"

#include <QFont>

// Fontconfig stands in for a family the system lacks (the Windows "MS Sans Serif", say) and
// falls back to a CJK font for the characters the chosen one has not.
TFont::TFont(const TFontDescription& description) : FFont(std::make_unique<QFont>(QString::fromStdString(description.Name))) {
  FFont->setPixelSize(description.Height < 0 ? -description.Height : description.Height);
  FFont->setBold(description.Bold);
  FFont->setUnderline(description.Underline);
}

TFont::~TFont() = default;
