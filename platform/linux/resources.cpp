/*
 * Reads a resource built into the program whole into memory, then decodes it as a PNG or returns
 * its bytes as a string; one that cannot be opened raises an exception.
 */
#include "platform/resources.h"

#include <QFile>

#include <cstdint>
#include <span>

#include "platform/exceptions.h"
#include "platform/linux/resource_path.h"
#include "png/png_load_error.h"

void LoadPngResource(TPNGObject& png, const std::string& name) {
  QFile file(ResourcePath(name));
  if (!file.open(QIODevice::ReadOnly)) throw EPNGCouldNotLoadResource();
  const QByteArray bytes = file.readAll();
  // The span points into `bytes`, which is gone once this function returns.
  png.LoadFromBytes(std::span(reinterpret_cast<const uint8_t*>(bytes.constData()), static_cast<size_t>(bytes.size())));
}

std::string LoadRawResource(const std::string& name) {
  QFile file(ResourcePath(name));
  if (!file.open(QIODevice::ReadOnly)) throw EResNotFound(name);
  return file.readAll().toStdString();
}
