#pragma once
// The error of a frame load by name that finds no frame of that name: raised alike by the
// Windows edition's resource lookup (platform/win32/png_resource.h) and by the built-in frame table
// (res/frame_table.h), so both editions report a missing frame with the same class and text.

#include "png/png_object.h"

class EPNGCouldNotLoadResource : public EPNGError {
 public:
  EPNGCouldNotLoadResource() : EPNGError("The png image could not be loaded from the resource ID.") {}
};
