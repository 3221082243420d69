/*
 * Builds a Qt menu from the item tree, runs it, and clicks the chosen item only after the menu has
 * closed: choosing merely records the item in a local of Popup.
 */
#include "platform/popup_menu.h"

#include <QAction>
#include <QFont>

#include "platform/linux/menu_fill.h"

void FillMenu(QMenu& menu, const TMenuItem& parent, const std::function<void(TMenuItem*)>& chosen) {
  for (TMenuItem* item : parent.Items()) {
    if (!item->Visible()) continue;
    if (item->IsSeparator()) {
      menu.addSeparator();
      continue;
    }
    const QString caption = QString::fromStdWString(item->Caption());
    if (!item->Items().empty()) {
      FillMenu(*menu.addMenu(caption), *item, chosen);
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
    // The function is captured by value: the one Popup passes is a temporary gone when FillMenu
    // returns, while this runs later, inside exec.
    QObject::connect(action, &QAction::triggered, &menu, [item, chosen] { chosen(item); });
  }
}

TPopupMenu::TPopupMenu(TComponent* owner) : TComponent(owner), FItems(new TMenuItem(nullptr)) {}

TPopupMenu::~TPopupMenu() { delete FItems; }

void TPopupMenu::Popup(int x, int y, TNativeWindow, const std::function<void()>& menuClosed) {
  QMenu menu;
  TMenuItem* chosenItem = nullptr;
  FillMenu(menu, *FItems, [&chosenItem](TMenuItem* item) { chosenItem = item; });
  menu.exec(QPoint(x, y));
  // Called before the item's click, and also when the menu was dismissed with nothing chosen.
  if (menuClosed) menuClosed();
  if (chosenItem != nullptr) chosenItem->Click();
}
