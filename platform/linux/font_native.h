#pragma once
// A font on Linux: a Qt font. Fontconfig stands in for a family the system lacks (the Windows
// "MS Sans Serif", say) and falls back to a CJK font for the characters the chosen one has not.

#include "platform/linux/backend.h"

#include <QFont>

struct TFontNative {
  QFont Font;
};
