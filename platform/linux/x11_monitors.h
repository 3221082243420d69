#pragma once
// The monitors of the X display and their work areas, followed while the program runs: Qt's
// screens (one per RandR monitor, in the screen's own pixels since Qt's scaling is off) for the
// monitors, and the root window's properties and the managed windows' struts for the work
// areas. After a change the handlers of AddDesktopChangeHandler run, once the event loop has
// handled every event of it.

#include "platform/linux/backend.h"

#include <QObject>
#include <xcb/xcb.h>

#include <vector>

#include "platform/desktop.h"

class QScreen;

class TX11Monitors {
 public:
  TX11Monitors();
  TX11Monitors(const TX11Monitors&) = delete;
  TX11Monitors& operator=(const TX11Monitors&) = delete;

  // The primary first; never empty.
  const std::vector<TMonitor>& Monitors() const { return FMonitors; }

 private:
  void FollowScreen(QScreen* screen);
  // Reads everything again at the next turn of the event loop; many changes make one read.
  void ReadSoon();
  void Read();

  QObject FContext;  // the receiver of Qt's signals, disconnected with this object
  // mutter's list of the current desktop's work areas, one a monitor (_GTK_WORKAREAS_Dn).
  xcb_atom_t FGtkAreasAtom = XCB_NONE;
  // Whether the window manager publishes _NET_WORKAREA.
  bool FHasNetArea = false;
  bool FReadPending = false;
  std::vector<TMonitor> FMonitors;
};
