#pragma once
// Each monitor's work area on an X display, from what the window manager and the panels
// publish. Plain arithmetic, no X connection, so that layouts can be tested without a display.
//
// Panels reserve space with struts measured from the edges of the whole X screen, not of a
// monitor, and most window managers sum them into one _NET_WORKAREA for the whole screen, which
// on several monitors takes a panel's strip off every monitor. So each monitor loses only what
// the struts that reach into it reserve. mutter says it per monitor (_GTK_WORKAREAS_Dn), and that
// is taken as it stands. With one monitor _NET_WORKAREA also counts, for panels that are no X
// windows (KWin's Plasma panel on Xwayland).

#include <cstdint>
#include <optional>
#include <vector>

#include "base/rect.h"
#include "platform/desktop.h"

namespace x11 {

// Space a panel reserves along the screen's edges: a thickness per edge and the span of the
// edge it covers (first and last pixel).
struct TStrut {
  int Left = 0, Right = 0, Top = 0, Bottom = 0;
  int LeftStartY = 0, LeftEndY = 0, RightStartY = 0, RightEndY = 0;
  int TopStartX = 0, TopEndX = 0, BottomStartX = 0, BottomEndX = 0;
};

// A window's strut from its _NET_WM_STRUT_PARTIAL (12 values) or else its _NET_WM_STRUT (4
// values, covering whole edges); none when it has neither.
std::optional<TStrut> StrutOf(const std::vector<uint32_t>& partial, const std::vector<uint32_t>& plain, const TRect& screen);

struct TWorkAreaFacts {
  TRect Screen;                  // the root window
  std::vector<TRect> Monitors;   // as RandR lists them, the primary first
  std::vector<TRect> GtkAreas;   // _GTK_WORKAREAS_D<current desktop>; empty when not published
  std::optional<TRect> NetArea;  // _NET_WORKAREA of the current desktop
  std::vector<TStrut> Struts;    // of the windows the window manager manages
};

// One work area per monitor, in the monitors' order; a monitor's own rectangle where nothing
// reduces it, never an empty one.
std::vector<TRect> MonitorWorkAreas(const TWorkAreaFacts& facts);

// The cockroaches' work area on a Wayland output, in the pixels of their layer surface (`layer`,
// at 0,0, `scale` of them to a logical pixel), given the monitors Xwayland's window manager
// publishes. A compositor whose panels are no exclusive zones (KWin with Plasma's panel) gives
// the layer surface the whole output; only its work area for X11 windows leaves the panel out.
// The monitor of the layer surface's own size, give or take a pixel (in logical pixels, or in
// pixels where Xwayland counts those), lends its work area; with none of that size the layer
// surface is the area.
TRect LayerWorkArea(const TRect& layer, double scale, const std::vector<TMonitor>& x11Monitors);

}  // namespace x11
