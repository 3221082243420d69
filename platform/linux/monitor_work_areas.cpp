/*
 * Works out how much of each monitor the panels leave free, as rectangles whose right and bottom
 * edges lie just outside. StrutOf turns a window's raw property values into a strut;
 * MonitorWorkAreas takes the published per-monitor areas if there are some, or else cuts the
 * struts off each monitor. LayerWorkArea carries a monitor's work area over to a layer surface
 * with its own origin and scale. An empty result is replaced by the whole monitor or layer.
 */
#include "platform/linux/monitor_work_areas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace x11 {
namespace {

// Rectangles that do not meet give a zero or negative width or height, which IsEmpty catches.
TRect Intersection(const TRect& a, const TRect& b) {
  return TRect{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
               std::min(a.Bottom, b.Bottom)};
}

bool IsEmpty(const TRect& rect) { return rect.Width() <= 0 || rect.Height() <= 0; }

// Two negative sides would multiply to a positive area, hence the test first.
long long Area(const TRect& rect) { return IsEmpty(rect) ? 0 : 1LL * rect.Width() * rect.Height(); }

// The published area that holds most of the monitor, cut to the monitor.
TRect FromGtkAreas(const TRect& monitor, const std::vector<TRect>& areas) {
  TRect best = monitor;
  long long bestArea = 0;
  for (const TRect& area : areas) {
    const TRect common = Intersection(monitor, area);
    // On a tie the earlier area stays; with no overlap at all the whole monitor is returned.
    if (Area(common) > bestArea) {
      best = common;
      bestArea = Area(common);
    }
  }
  return best;
}

// The monitor less the strips of the struts that reach into it. A strip is taken off the side
// of the monitor its edge of the screen lies on.
TRect LessStruts(const TRect& monitor, const TRect& screen, const std::vector<TStrut>& struts) {
  TRect area = monitor;
  const auto reaches = [&monitor](const TRect& strip) { return !IsEmpty(Intersection(monitor, strip)); };
  for (const TStrut& strut : struts) {
    // The spans' ends are inclusive, hence the + 1. On a 3840x1080 screen with two 1920-wide
    // monitors, a 40-pixel bottom panel from x 1920 to 3839 gives the strip 1920,1040 to
    // 3840,1080: the second monitor's bottom becomes 1040, the first keeps 1080.
    const TRect left{screen.Left, strut.LeftStartY, screen.Left + strut.Left, strut.LeftEndY + 1};
    const TRect right{screen.Right - strut.Right, strut.RightStartY, screen.Right, strut.RightEndY + 1};
    const TRect top{strut.TopStartX, screen.Top, strut.TopEndX + 1, screen.Top + strut.Top};
    const TRect bottom{strut.BottomStartX, screen.Bottom - strut.Bottom, strut.BottomEndX + 1, screen.Bottom};
    if (reaches(left)) area.Left = std::max(area.Left, left.Right);
    if (reaches(right)) area.Right = std::min(area.Right, right.Left);
    if (reaches(top)) area.Top = std::max(area.Top, top.Bottom);
    if (reaches(bottom)) area.Bottom = std::min(area.Bottom, bottom.Top);
  }
  return area;
}

}  // namespace

std::optional<TStrut> StrutOf(const std::vector<uint32_t>& partial, const std::vector<uint32_t>& plain, const TRect& screen) {
  // Capped at 2^30, a huge value stays a positive int with room for the sums in LessStruts;
  // 4294967295 cast directly would be -1.
  const auto value = [](uint32_t v) { return static_cast<int>(std::min<uint32_t>(v, 1u << 30)); };
  if (partial.size() >= 12) {
    return TStrut{value(partial[0]), value(partial[1]), value(partial[2]),  value(partial[3]),
                  value(partial[4]), value(partial[5]), value(partial[6]),  value(partial[7]),
                  value(partial[8]), value(partial[9]), value(partial[10]), value(partial[11])};
  }
  if (plain.size() >= 4) {
    const int lastX = screen.Right - 1;
    const int lastY = screen.Bottom - 1;
    return TStrut{value(plain[0]), value(plain[1]), value(plain[2]), value(plain[3]),
                  screen.Top,      lastY,           screen.Top,      lastY,
                  screen.Left,     lastX,           screen.Left,     lastX};
  }
  return std::nullopt;
}

std::vector<TRect> MonitorWorkAreas(const TWorkAreaFacts& facts) {
  std::vector<TRect> areas;
  for (const TRect& monitor : facts.Monitors) {
    TRect area = facts.GtkAreas.empty() ? LessStruts(monitor, facts.Screen, facts.Struts)
                                        : FromGtkAreas(monitor, facts.GtkAreas);
    if (facts.GtkAreas.empty() && facts.Monitors.size() == 1 && facts.NetArea) {
      // This cuts the area already less the struts, so the tighter limit counts on each side.
      const TRect common = Intersection(area, *facts.NetArea);
      if (!IsEmpty(common)) area = common;
    }
    // Struts that leave nothing of a monitor are a panel's mistake; the monitor stays usable.
    areas.push_back(IsEmpty(area) ? monitor : area);
  }
  return areas;
}

TRect LayerWorkArea(const TRect& layer, double scale, const std::vector<TMonitor>& x11Monitors) {
  // Sizes may differ by a pixel a side: KWin gives an output of odd width an X11 monitor one
  // pixel wider.
  const auto near = [](int x11Size, double factor, int layerSize) {
    // At factor 1.5 a 1281-wide monitor gives 1921.5, within 1.5 of a 1920-pixel layer, and
    // matches.
    return std::abs(x11Size * factor - layerSize) <= factor;
  };
  for (const TMonitor& monitor : x11Monitors) {
    for (const double factor : {scale, 1.0}) {
      if (!near(monitor.Bounds.Width(), factor, layer.Width()) || !near(monitor.Bounds.Height(), factor, layer.Height()))
        continue;
      const TRect& work = monitor.WorkArea;
      const auto inLayer = [factor](int length) { return static_cast<int>(std::lround(length * factor)); };
      // Measured from the monitor's corner, as the layer starts at 0,0: with a monitor at 1920,0,
      // a work area ending at y 690 ends at 1035 at factor 1.5.
      const TRect workInLayer{inLayer(work.Left - monitor.Bounds.Left), inLayer(work.Top - monitor.Bounds.Top),
                              inLayer(work.Right - monitor.Bounds.Left), inLayer(work.Bottom - monitor.Bounds.Top)};
      const TRect common = Intersection(layer, workInLayer);
      return IsEmpty(common) ? layer : common;
    }
  }
  return layer;
}

}  // namespace x11
