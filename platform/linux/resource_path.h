#pragma once
// Where the program's own resources (picture, glyph, icon) are in the Qt resources built into
// the program (res/CMakeLists.txt).

#include "platform/linux/backend.h"

#include <QString>

#include <string>

inline QString ResourcePath(const std::string& name) { return QStringLiteral(":/res/") + QString::fromStdString(name); }
