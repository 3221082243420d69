/*
 * Looks up raw-data resources and decodes them as PNG pictures; each failed lookup step ends in an
 * empty span.
 */
#include "platform/win32/png_resource.h"

std::span<const uint8_t> FindRawResource(HMODULE module, const std::string& name) {
  HRSRC resource = FindResourceA(module, name.c_str(), RT_RCDATA);
  if (resource == nullptr) return {};
  HGLOBAL loaded = LoadResource(module, resource);
  const void* bytes = loaded != nullptr ? LockResource(loaded) : nullptr;
  if (bytes == nullptr) return {};
  // The span points into the loaded module itself, so nothing is freed and it lasts as long as the
  // module.
  return {static_cast<const uint8_t*>(bytes), SizeofResource(module, resource)};
}

void LoadPngFromResource(TPNGObject& png, HMODULE module, const std::string& name) {
  const std::span<const uint8_t> bytes = FindRawResource(module, name);
  if (bytes.empty()) throw EPNGCouldNotLoadResource();
  png.LoadFromBytes(bytes);
}
