#include "platform/resources.h"

#include <windows.h>

#include "png/png_resource.h"

void LoadPngResource(TPNGObject& png, const std::string& name) {
  LoadPngFromResource(png, GetModuleHandleW(nullptr), name);
}
