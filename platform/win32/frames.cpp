#include "platform/frames.h"

#include "platform/win32/png_resource.h"

// The frames are raw-data resources of the program file, named by frame name.
void LoadFramePng(TPNGObject& png, const std::string& name) { LoadPngFromResource(png, GetModuleHandleA(nullptr), name); }
