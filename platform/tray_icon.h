#pragma once
// The program's icon in the notification area (Windows) or the panel's tray (Linux: a
// StatusNotifierItem where the desktop has a watcher for them, an XEmbed icon otherwise), with a
// tip and a popup menu, speaking for the form that owns it.

#include <memory>
#include <string>

#include "platform/component.h"
#include "platform/object.h"

class TForm;
class TIcon;
class TPopupMenu;

enum TTrayMessage { tmAdd, tmDelete, tmModify };

class TTrayIcon : public TComponent {
 public:
  // The icon of `form`, which must have its window already. Nothing is shown until Add.
  explicit TTrayIcon(TForm& form);
  ~TTrayIcon() override;

  // Shows, removes or changes the icon; true when the system took the request. The tip is cut
  // to 63 characters.
  bool Notify(TTrayMessage message, const TIcon& icon, const std::string& tip);

  // Opened by the right button (or the menu request of the tray's host).
  void SetPopupMenu(TPopupMenu* menu) { FPopupMenu = menu; }

  // The double click on the icon (or the host's activation of it).
  TNotifyEvent OnDblClick;
  // The notification area was made afresh (the shell restarted): an icon that was shown is gone
  // and must be added again. Linux hosts that come back find the icon by themselves.
  TNotifyEvent OnAreaRecreated;

 private:
  class TImpl;
  TForm& FForm;
  TPopupMenu* FPopupMenu = nullptr;
  std::unique_ptr<TImpl> FImpl;
};
