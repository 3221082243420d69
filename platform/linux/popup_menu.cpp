#include "platform/popup_menu.h"

#include <QAction>
#include <QFont>
#include <QMenu>

#include "platform/linux/report_exception.h"

namespace {

// Fills `menu` with the visible items of `parent`. Choosing an item runs `chosen` with it.
void Fill(QMenu& menu, const TMenuItem& parent, const std::function<void(TMenuItem*)>& chosen) {
  for (TMenuItem* item : parent.Items()) {
    if (!item->Visible()) continue;
    if (item->IsSeparator()) {
      menu.addSeparator();
      continue;
    }
    const QString caption = QString::fromStdWString(item->Caption());
    if (!item->Items().empty()) {
      Fill(*menu.addMenu(caption), *item, chosen);
      continue;
    }
    QAction* action = menu.addAction(caption);
    if (item->Checked()) {
      action->setCheckable(true);
      action->setChecked(true);
    }
    if (item->Default()) {
      QFont bold = action->font();
      bold.setBold(true);
      action->setFont(bold);
      menu.setDefaultAction(action);
    }
    QObject::connect(action, &QAction::triggered, &menu, [item, chosen] { chosen(item); });
  }
}

}  // namespace

TPopupMenu::TPopupMenu(TComponent* owner) : TComponent(owner), FItems(new TMenuItem(nullptr)) {}

TPopupMenu::~TPopupMenu() { delete FItems; }

void TPopupMenu::Popup(int x, int y, TNativeWindow, const std::function<void()>& menuClosed) {
  QMenu menu;
  TMenuItem* chosenItem = nullptr;
  Fill(menu, *FItems, [&chosenItem](TMenuItem* item) { chosenItem = item; });
  menu.exec(QPoint(x, y));
  if (menuClosed) menuClosed();
  if (chosenItem != nullptr) chosenItem->Click();
}

QMenu* TPopupMenu::NativeMenu() {
  if (!FNativeMenu) {
    FNativeMenu = std::make_unique<QMenu>();
    const auto refill = [this] {
      FNativeMenu->clear();
      Fill(*FNativeMenu, *FItems, [](TMenuItem* item) { RunGuarded([item] { item->Click(); }); });
    };
    // Filled now for hosts that read the menu before they open it (over D-Bus), and again
    // whenever it opens.
    refill();
    QObject::connect(FNativeMenu.get(), &QMenu::aboutToShow, FNativeMenu.get(), refill);
  }
  return FNativeMenu.get();
}
