/*
 * Loads pictures and raw data from the resources of the program's own executable, which is the
 * module a null name stands for.
 */
#include "platform/resources.h"

#include "platform/exceptions.h"
#include "platform/win32/png_resource.h"

void LoadPngResource(TPNGObject& png, const std::string& name) {
  LoadPngFromResource(png, GetModuleHandleW(nullptr), name);
}

std::string LoadRawResource(const std::string& name) {
  const std::span<const uint8_t> bytes = FindRawResource(GetModuleHandleW(nullptr), name);
  if (bytes.empty()) throw EResNotFound(name);
  // The bytes are copied with their length, so embedded zeros survive.
  return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}
