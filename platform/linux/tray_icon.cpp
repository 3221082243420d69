#include "platform/tray_icon.h"

#include <QSystemTrayIcon>

#include "platform/form.h"
#include "platform/icon.h"
#include "platform/linux/icon_native.h"
#include "platform/linux/report_exception.h"
#include "platform/popup_menu.h"

namespace {

// The tip's room on Windows, kept so that both editions show the same tip.
constexpr qsizetype kTipLength = 63;

}  // namespace

// Qt's tray icon registers a StatusNotifierItem when a watcher is on the session bus and embeds
// an XEmbed icon otherwise; either way it finds a host that starts (again) later by itself.
class TTrayIcon::TImpl {
 public:
  explicit TImpl(TTrayIcon& icon) {
    QObject::connect(&FIcon, &QSystemTrayIcon::activated, &FIcon, [&icon](QSystemTrayIcon::ActivationReason reason) {
      // A click (the host's activation) or a double click opens the form, as the double
      // click does on Windows.
      if (reason != QSystemTrayIcon::Trigger && reason != QSystemTrayIcon::DoubleClick) return;
      RunGuarded([&icon] {
        if (icon.OnDblClick) icon.OnDblClick(&icon);
      });
    });
  }

  QSystemTrayIcon FIcon;
};

TTrayIcon::TTrayIcon(TForm& form) : TComponent(&form), FForm(form), FImpl(std::make_unique<TImpl>(*this)) {}

TTrayIcon::~TTrayIcon() = default;

bool TTrayIcon::Notify(TTrayMessage message, const TIcon& icon, const std::string& tip) {
  QSystemTrayIcon& trayIcon = FImpl->FIcon;
  if (message == tmDelete) {
    trayIcon.hide();
    return true;
  }
  trayIcon.setIcon(icon.Native().Icon);
  trayIcon.setToolTip(QString::fromStdString(tip).left(kTipLength));
  if (message == tmModify) return trayIcon.isVisible();
  if (FPopupMenu != nullptr && trayIcon.contextMenu() != FPopupMenu->NativeMenu())
    trayIcon.setContextMenu(FPopupMenu->NativeMenu());
  trayIcon.show();
  return QSystemTrayIcon::isSystemTrayAvailable();
}
