#include "platform/tray_icon.h"

#include "platform/form.h"
#include "platform/icon.h"
#include "platform/linux/icon_native.h"
#include "platform/linux/menu_fill.h"
#include "platform/linux/report_exception.h"
#include "platform/linux/tray_icon_native.h"
#include "platform/popup_menu.h"

namespace {

// The tip's room on Windows, kept so that both editions show the same tip.
constexpr qsizetype kTipLength = 63;

}  // namespace

TTrayIconNative::TTrayIconNative(TTrayIcon& icon) : FIcon(icon) {
  const auto activated = [&icon](QSystemTrayIcon::ActivationReason reason) {
    // A click (the host's activation) or a double click opens the form, as the double click
    // does on Windows.
    if (reason != QSystemTrayIcon::Trigger && reason != QSystemTrayIcon::DoubleClick) return;
    RunGuarded([&icon] {
      if (icon.OnDblClick) icon.OnDblClick(&icon);
    });
  };
  QObject::connect(&FTrayIcon, &QSystemTrayIcon::activated, &FTrayIcon, activated);
}

QMenu& TTrayIconNative::HostMenu() {
  if (!FHostMenu) {
    FHostMenu = std::make_unique<QMenu>();
    // Filled now for hosts that read the menu before they open it (over D-Bus), and again
    // whenever it opens with items changed meanwhile.
    RefillHostMenu();
    QObject::connect(FHostMenu.get(), &QMenu::aboutToShow, FHostMenu.get(), [this] { RefillHostMenu(); });
  }
  return *FHostMenu;
}

void TTrayIconNative::RefillHostMenu() {
  std::vector<TShownItem> shown;
  const auto collect = [&shown](const auto& self, const TMenuItem& parent, int depth) -> void {
    for (const TMenuItem* item : parent.Items()) {
      if (!item->Visible()) continue;
      shown.push_back({item, depth, item->Caption(), !item->Items().empty(), item->Checked(), item->Default()});
      self(self, *item, depth + 1);
    }
  };
  TPopupMenu* popupMenu = FIcon.FPopupMenu;
  if (popupMenu != nullptr) collect(collect, popupMenu->Items(), 0);
  if (shown == FShown) return;
  FShown = std::move(shown);
  FHostMenu->clear();
  if (popupMenu != nullptr)
    FillMenu(*FHostMenu, popupMenu->Items(), [](TMenuItem* item) { RunGuarded([item] { item->Click(); }); });
}

TTrayIcon::TTrayIcon(TForm& form) : TComponent(&form), FForm(form), FNative(std::make_unique<TTrayIconNative>(*this)) {}

TTrayIcon::~TTrayIcon() = default;

bool TTrayIcon::Notify(TTrayMessage message, const TIcon& icon, const std::string& tip) {
  QSystemTrayIcon& trayIcon = FNative->TrayIcon();
  if (message == tmDelete) {
    trayIcon.hide();
    return true;
  }
  trayIcon.setIcon(icon.Native().Icon);
  trayIcon.setToolTip(QString::fromStdString(tip).left(kTipLength));
  if (message == tmModify) return trayIcon.isVisible();
  if (FPopupMenu != nullptr && trayIcon.contextMenu() != &FNative->HostMenu())
    trayIcon.setContextMenu(&FNative->HostMenu());
  trayIcon.show();
  return QSystemTrayIcon::isSystemTrayAvailable();
}
