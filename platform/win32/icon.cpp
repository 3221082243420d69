/*
 * Loads a named square icon from the program's own resources and keeps its shared handle.
 */
#include "platform/icon.h"

#include "platform/exceptions.h"
#include "platform/win32/icon_native.h"

namespace {

HICON LoadIconResource(const std::string& name, int size) {
  // Size 0 takes the system's default icon size; without LR_DEFAULTSIZE it would mean the size
  // stored in the resource.
  const auto icon = static_cast<HICON>(LoadImageA(GetModuleHandleW(nullptr), name.c_str(), IMAGE_ICON, size, size,
                                                  (size == 0 ? LR_DEFAULTSIZE : 0) | LR_SHARED));
  if (icon == nullptr) RaiseLastOSError("LoadImageA of the icon " + name + " at " + std::to_string(size) + " pixels");
  return icon;
}

}  // namespace

TIcon::TIcon(const std::string& name, int size)
    : FNative(std::make_unique<TIconNative>(TIconNative{LoadIconResource(name, size)})) {}

TIcon::~TIcon() = default;
