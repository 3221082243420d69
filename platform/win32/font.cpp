#include "platform/font.h"

#include <string>

#include "platform/exceptions.h"

TFont::TFont(const TFontDescription& description)
    : FHandle(CreateFontW(description.Height, 0, 0, 0, description.Bold ? FW_BOLD : FW_NORMAL, FALSE,
                          description.Underline ? TRUE : FALSE, FALSE, description.Charset, OUT_DEFAULT_PRECIS,
                          CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, description.Name)) {
  if (FHandle == nullptr) {
    const std::wstring name(description.Name);
    RaiseLastOSError("CreateFontW(\"" + std::string(name.begin(), name.end()) + "\")");
  }
}

TFont::~TFont() { DeleteObject(FHandle); }
