#pragma once
// An icon on Windows: a shared icon of the program's resources, which belongs to the system and
// is not destroyed with the object.

#include "platform/win32/backend.h"

#include <windows.h>

struct TIconNative {
  const HICON Handle;
};
