#pragma once
// The tray icon on Linux: Qt's tray icon, which registers a StatusNotifierItem when a watcher is
// on the session bus and embeds an XEmbed icon otherwise; either way it finds a host that
// starts (again) later by itself. A click (the host's activation) or a double click runs
// OnDblClick.
//
// The host opens the icon's menu itself: a Qt menu of the popup menu's items, kept for the
// icon's life. A host that reads the menu over D-Bus names its entries by the ids of their
// actions and clicks the ids it read before the menu opened, so the menu is filled once and
// again only when it is about to show with items changed since.

#include "platform/linux/backend.h"

#include <QMenu>
#include <QSystemTrayIcon>

#include <memory>
#include <string>
#include <vector>

#include "platform/tray_icon.h"

class TMenuItem;

struct TTrayIconNative {
  explicit TTrayIconNative(TTrayIcon& icon);

  QSystemTrayIcon& TrayIcon() { return FTrayIcon; }
  // The menu for the host, made and filled from the icon's popup menu on first use.
  QMenu& HostMenu();

 private:
  // What the menu shows of an item: where it is and how it is drawn.
  struct TShownItem {
    const TMenuItem* Item;
    int Depth;
    std::wstring Caption;
    bool Submenu;
    bool Checked;
    bool Default;
    bool operator==(const TShownItem&) const = default;
  };

  // Fills the menu again unless it shows the popup menu's items as they are.
  void RefillHostMenu();

  TTrayIcon& FIcon;
  // Made before the tray icon, so that the tray icon, which may still refer to the menu, goes
  // first.
  std::unique_ptr<QMenu> FHostMenu;
  std::vector<TShownItem> FShown;
  QSystemTrayIcon FTrayIcon;
};
