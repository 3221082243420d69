/*
 * Turns one process-wide switch into a list of work areas, read from the desktop at each call.
 */
#include "fly/walk_area_choice.h"

#include <vector>

#include "platform/desktop.h"

namespace fly {
namespace {

bool gAllMonitors = false;

}  // namespace

void SetWalkOnAllMonitors(bool all) { gAllMonitors = all; }

TWalkArea DesktopWalkArea() {
  if (!gAllMonitors) return TWalkArea({WorkArea()});
  std::vector<TRect> areas;
  // Without monitors the list stays empty.
  for (const TMonitor& monitor : Monitors()) areas.push_back(monitor.WorkArea);
  return TWalkArea(std::move(areas));
}

}  // namespace fly
