/*
 * Turns a font description into a GDI font and hands it to the native object, which deletes it.
 */
#include "platform/font.h"

#include <string>

#include "platform/exceptions.h"
#include "platform/win32/font_native.h"
#include "platform/win32/utf8.h"

namespace {

// The height goes to GDI unchanged: positive is the cell height, negative the character height, 0
// a default.
HFONT CreateFontFor(const TFontDescription& description) {
  const HFONT font = CreateFontW(description.Height, 0, 0, 0, description.Bold ? FW_BOLD : FW_NORMAL, FALSE,
                                 description.Underline ? TRUE : FALSE, FALSE, description.Charset, OUT_DEFAULT_PRECIS,
                                 CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                                 Utf8ToWide(description.Name).c_str());
  // Raised before the native object is made, so that object never holds a null font.
  if (font == nullptr) RaiseLastOSError(std::string("CreateFontW(\"") + description.Name + "\")");
  return font;
}

}  // namespace

TFont::TFont(const TFontDescription& description)
    : FNative(std::make_unique<TFontNative>(CreateFontFor(description))) {}

TFont::~TFont() = default;
