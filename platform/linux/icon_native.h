#pragma once
// An icon on Linux: a Qt icon of the program's built-in resources.

#include "platform/linux/backend.h"

#include <QIcon>

struct TIconNative {
  QIcon Icon;
};
