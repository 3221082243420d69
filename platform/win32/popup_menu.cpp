/*
 * Shows a tree of menu items as a native popup menu and runs the one chosen. A builder turns the
 * visible items into nested menus and remembers which item got which command number. The menu call
 * waits until the menu closes and returns that number, which the same builder turns back into an
 * item.
 */
#include "platform/popup_menu.h"

#include <windows.h>

#include <algorithm>

#include "platform/exceptions.h"
#include "platform/win32/native_window.h"

namespace {

// Command numbers of the items in one opened menu: the index of the item plus one (0 is the
// answer for no choice).
class TMenuBuilder {
 public:
  HMENU Build(const TMenuItem& parent) {
    HMENU menu = CreatePopupMenu();
    if (menu == nullptr) RaiseLastOSError("CreatePopupMenu");
    UINT position = 0;
    for (TMenuItem* item : parent.Items()) {
      if (!item->Visible()) continue;
      MENUITEMINFOW info{};
      info.cbSize = sizeof info;
      info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STATE;
      // Numbers run through the whole tree, a parent before its children: A, B with child B1, then
      // C get 1, 2, 3 and 4. Hidden items take none.
      info.wID = static_cast<UINT>(FCommands.size() + 1);
      FCommands.push_back(item);
      if (item->IsSeparator()) {
        info.fType = MFT_SEPARATOR;
      } else {
        info.fType = MFT_STRING;
        info.fMask |= MIIM_STRING;
        info.dwTypeData = const_cast<wchar_t*>(item->Caption().c_str());
        info.fState = (item->Default() ? MFS_DEFAULT : 0) | (item->Checked() ? MFS_CHECKED : 0);
      }
      if (!item->Items().empty()) {
        info.fMask |= MIIM_SUBMENU;
        info.hSubMenu = Build(*item);
      }
      InsertMenuItemW(menu, position++, TRUE, &info);
    }
    return menu;
  }

  TMenuItem* Command(UINT id) const { return id >= 1 && id <= FCommands.size() ? FCommands[id - 1] : nullptr; }

 private:
  std::vector<TMenuItem*> FCommands;
};

}  // namespace

TPopupMenu::TPopupMenu(TComponent* owner) : TComponent(owner), FItems(new TMenuItem(nullptr)) {}

TPopupMenu::~TPopupMenu() { delete FItems; }

void TPopupMenu::Popup(int x, int y, TNativeWindow ownerWindow, const std::function<void()>& menuClosed) {
  TMenuBuilder builder;
  HMENU menu = builder.Build(*FItems);
  const UINT chosen = static_cast<UINT>(TrackPopupMenuEx(
      menu, TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD | TPM_NONOTIFY, x, y, WindowHandle(ownerWindow), nullptr));
  // Destroying the top menu also destroys the submenus attached to it.
  DestroyMenu(menu);
  if (menuClosed) menuClosed();
  // The click comes last, so menuClosed has already run if the item's handler throws.
  if (TMenuItem* item = builder.Command(chosen)) item->Click();
}
