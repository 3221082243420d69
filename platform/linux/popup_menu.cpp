#include "platform/popup_menu.h"

#include <QAction>
#include <QFont>
#include <QMenu>

#include <memory>
#include <string>
#include <vector>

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

// What Fill makes of an item: where it is and what is drawn of it.
struct TShownItem {
  const TMenuItem* Item;
  int Depth;
  std::wstring Caption;
  bool Submenu;
  bool Checked;
  bool Default;
  bool operator==(const TShownItem&) const = default;
};

// The visible items of `parent` as Fill puts them in a menu, in order.
void CollectShown(const TMenuItem& parent, int depth, std::vector<TShownItem>& shown) {
  for (const TMenuItem* item : parent.Items()) {
    if (!item->Visible()) continue;
    shown.push_back({item, depth, item->Caption(), !item->Items().empty(), item->Checked(), item->Default()});
    CollectShown(*item, depth + 1, shown);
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
    auto filled = std::make_shared<std::vector<TShownItem>>();
    const auto refill = [this, filled] {
      std::vector<TShownItem> shown;
      CollectShown(*FItems, 0, shown);
      // A host that reads the menu over D-Bus names its entries by the ids of their actions and
      // clicks the ids it read before the menu opened: unchanged items keep their actions.
      if (shown == *filled) return;
      *filled = std::move(shown);
      FNativeMenu->clear();
      Fill(*FNativeMenu, *FItems, [](TMenuItem* item) { RunGuarded([item] { item->Click(); }); });
    };
    // Filled now for hosts that read the menu before they open it (over D-Bus), and again
    // whenever it opens with items changed meanwhile.
    refill();
    QObject::connect(FNativeMenu.get(), &QMenu::aboutToShow, FNativeMenu.get(), refill);
  }
  return FNativeMenu.get();
}
