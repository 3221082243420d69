#include "platform/font.h"

#include <string>

#include "platform/exceptions.h"
#include "platform/win32/utf8.h"

TFont::TFont(const TFontDescription& description)
    : FHandle(CreateFontW(description.Height, 0, 0, 0, description.Bold ? FW_BOLD : FW_NORMAL, FALSE,
                          description.Underline ? TRUE : FALSE, FALSE, description.Charset, OUT_DEFAULT_PRECIS,
                          CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, Utf8ToWide(description.Name).c_str())) {
  if (FHandle == nullptr) RaiseLastOSError(std::string("CreateFontW(\"") + description.Name + "\")");
}

TFont::~TFont() { DeleteObject(FHandle); }
