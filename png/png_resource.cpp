/*
 * Finds a raw-data resource by name in a Windows module and decodes it straight from the locked
 * resource memory; a failure at any lookup step raises the same exception before the object is
 * touched.
 */
#include "png/png_resource.h"

#include <windows.h>

#include <cstdint>
#include <span>

void LoadPngFromResource(TPNGObject& png, void* module, const std::string& name) {
  const auto instance = static_cast<HMODULE>(module);
  HRSRC resource = FindResourceA(instance, name.c_str(), RT_RCDATA);
  if (resource == nullptr) throw EPNGCouldNotLoadResource();
  const DWORD size = SizeofResource(instance, resource);
  HGLOBAL loaded = LoadResource(instance, resource);
  const void* bytes = loaded != nullptr ? LockResource(loaded) : nullptr;
  if (bytes == nullptr || size == 0) throw EPNGCouldNotLoadResource();
  png.LoadFromBytes(std::span(static_cast<const uint8_t*>(bytes), size));
}
