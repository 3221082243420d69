#pragma once
// Pictures and data stored as raw-data resources (RT_RCDATA) of a Windows module.

#include <windows.h>

#include <cstdint>
#include <span>
#include <string>

#include "png/png_load_error.h"
#include "png/png_object.h"

// The bytes of the resource called `name` (case is ignored) of `module`; empty when the module
// carries no such resource.
std::span<const uint8_t> FindRawResource(HMODULE module, const std::string& name);

// Decodes the resource called `name` of `module` into `png`. A name that is not there raises
// EPNGCouldNotLoadResource and leaves `png` as it was; a resource that is not a valid PNG raises
// the reader's own error, also leaving `png` alone.
void LoadPngFromResource(TPNGObject& png, HMODULE module, const std::string& name);
