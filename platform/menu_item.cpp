// Menu items and their submenus, the same on every system.
#include <algorithm>

#include "platform/popup_menu.h"

TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner) {}

TMenuItem::~TMenuItem() {
  if (FParent != nullptr) FParent->Remove(this);
  // Clears the back pointers, so that an item destroyed later does not call Remove on this one.
  for (TMenuItem* item : FItems) item->FParent = nullptr;
}

void TMenuItem::Add(TMenuItem* item) {
  // Leaving the old parent first keeps an item in one list; adding it again to the same parent
  // moves it last.
  if (item->FParent != nullptr) item->FParent->Remove(item);
  item->FParent = this;
  FItems.push_back(item);
}

void TMenuItem::Remove(TMenuItem* item) {
  FItems.erase(std::remove(FItems.begin(), FItems.end(), item), FItems.end());
  item->FParent = nullptr;
}

void TMenuItem::Click() {
  if (OnClick) OnClick(this);
}
