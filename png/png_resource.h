#pragma once
// Loading a PNG stored as a raw-data resource (RT_RCDATA) of a Windows module.

#include <string>

#include "png/png_load_error.h"
#include "png/png_object.h"

// Decodes the resource called `name` (case is ignored) of `module` (an HMODULE) into `png`.
// A name that is not there raises EPNGCouldNotLoadResource and leaves `png` as it was; a
// resource that is not a valid PNG raises the reader's own error, also leaving `png` alone.
void LoadPngFromResource(TPNGObject& png, void* module, const std::string& name);
