#include "platform/icon.h"

#include <QPixmap>

#include <cerrno>

#include "platform/exceptions.h"
#include "platform/linux/icon_native.h"
#include "platform/linux/resource_path.h"

// The icon file holds each size drawn for it; a size asked for keeps that one alone.
TIcon::TIcon(const std::string& name, int size) : FNative(std::make_unique<TIconNative>()) {
  QIcon& icon = FNative->Icon;
  icon = QIcon(ResourcePath(name));
  if (icon.availableSizes().isEmpty())
    throw EOSError("Loading the icon resource " + name + " at " + std::to_string(size) + " pixels", ENOENT);
  if (size != 0) icon = QIcon(icon.pixmap(size, size));
}

TIcon::~TIcon() = default;
