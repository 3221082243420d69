#pragma once
// Which monitors the cockroaches walk on: by default the primary monitor's work area; with the
// stored option AllMonitors, every monitor's.

#include "fly/walk_area.h"

namespace fly {

void SetWalkOnAllMonitors(bool all);

// The work areas chosen, as the desktop has them now.
TWalkArea DesktopWalkArea();

}  // namespace fly
