#include "platform/resources.h"

#include <windows.h>

#include "platform/exceptions.h"
#include "png/png_resource.h"

void LoadPngResource(TPNGObject& png, const std::string& name) {
  LoadPngFromResource(png, GetModuleHandleW(nullptr), name);
}

std::string LoadRawResource(const std::string& name) {
  const HMODULE module = GetModuleHandleW(nullptr);
  HRSRC resource = FindResourceA(module, name.c_str(), RT_RCDATA);
  HGLOBAL loaded = resource != nullptr ? LoadResource(module, resource) : nullptr;
  const void* bytes = loaded != nullptr ? LockResource(loaded) : nullptr;
  if (bytes == nullptr) throw EResNotFound(name);
  return std::string(static_cast<const char*>(bytes), SizeofResource(module, resource));
}
