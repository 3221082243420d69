#pragma once
// Pictures and data carried in the program file, by resource name.

#include <string>

#include "png/png_object.h"

// Decodes the PNG resource `name` (case ignored on Windows) into `png`. A name the program does
// not carry raises EPNGCouldNotLoadResource; bytes that are not a valid PNG raise the reader's
// own error. Either way `png` stays as it was.
void LoadPngResource(TPNGObject& png, const std::string& name);

// The bytes of the raw-data resource `name` (RT_RCDATA on Windows, case ignored there). Raises
// EResNotFound when the program carries no such resource.
std::string LoadRawResource(const std::string& name);
