#pragma once
// The program's icon in the desktop's tray (the notification area), with a tip and a popup menu,
// speaking for the form that owns it.

#include <memory>
#include <string>

#include "platform/component.h"
#include "platform/object.h"

class TForm;
class TIcon;
class TPopupMenu;
// The backend's part: the system's icon and how its events reach the program.
struct TTrayIconNative;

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
  // The tray was made afresh (the desktop's shell restarted): an icon that was shown is gone and
  // must be added again. Where the system brings the icon back by itself, this never runs.
  TNotifyEvent OnAreaRecreated;

  // The backend's part, for the backend and its tests (which include the backend's header).
  TTrayIconNative& Native() const { return *FNative; }

 private:
  friend struct TTrayIconNative;

  TForm& FForm;
  TPopupMenu* FPopupMenu = nullptr;
  std::unique_ptr<TTrayIconNative> FNative;
};
