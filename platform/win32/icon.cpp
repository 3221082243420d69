#include "platform/icon.h"

#include <windows.h>

#include "platform/exceptions.h"

TIcon::TIcon(const std::string& name, int size)
    : FHandle(static_cast<HICON>(LoadImageA(GetModuleHandleW(nullptr), name.c_str(), IMAGE_ICON, size, size,
                                            (size == 0 ? LR_DEFAULTSIZE : 0) | LR_SHARED))) {
  if (FHandle == nullptr) RaiseLastOSError("LoadImageA of the icon " + name + " at " + std::to_string(size) + " pixels");
}

// Shared icons belong to the system.
TIcon::~TIcon() = default;
