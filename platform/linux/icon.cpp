#include "platform/icon.h"

#include <QIcon>
#include <QPixmap>

#include <cerrno>

#include "platform/exceptions.h"
#include "platform/linux/resource_path.h"

// The icon file holds each size drawn for it; a size asked for keeps that one alone.
TIcon::TIcon(const std::string& name, int size) : FIcon(std::make_unique<QIcon>(ResourcePath(name))) {
  if (FIcon->availableSizes().isEmpty())
    throw EOSError("Loading the icon resource " + name + " at " + std::to_string(size) + " pixels", ENOENT);
  if (size != 0) *FIcon = QIcon(FIcon->pixmap(size, size));
}

TIcon::~TIcon() = default;
