#pragma once
// A popup menu and its items, components of the form that holds them. The menu is built from
// the visible items each time it opens: an item that is not visible is not in it at all. A
// caption of "-" makes a separator; the default item is drawn in bold.

#include <functional>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/native_window.h"
#include "platform/object.h"

class TMenuItem : public TComponent {
 public:
  explicit TMenuItem(TComponent* owner);
  ~TMenuItem() override;

  const std::wstring& Caption() const { return FCaption; }
  void SetCaption(std::wstring caption) { FCaption = std::move(caption); }
  bool Visible() const { return FVisible; }
  void SetVisible(bool visible) { FVisible = visible; }
  bool Default() const { return FDefault; }
  void SetDefault(bool isDefault) { FDefault = isDefault; }
  bool Checked() const { return FChecked; }
  void SetChecked(bool checked) { FChecked = checked; }
  bool IsSeparator() const { return FCaption == L"-"; }

  // The items of its submenu, in order; an item with none is a command.
  const std::vector<TMenuItem*>& Items() const { return FItems; }
  void Add(TMenuItem* item);

  // Runs OnClick, as choosing the item does.
  void Click();

  TNotifyEvent OnClick;

 private:
  void Remove(TMenuItem* item);

  std::wstring FCaption;
  bool FVisible = true;
  bool FDefault = false;
  bool FChecked = false;
  TMenuItem* FParent = nullptr;
  std::vector<TMenuItem*> FItems;
};

class TPopupMenu : public TComponent {
 public:
  explicit TPopupMenu(TComponent* owner);
  ~TPopupMenu() override;

  // The top level of the menu.
  TMenuItem& Items() { return *FItems; }

  // Opens the menu with its top-left corner at the screen point (x, y), as far as the screen
  // allows, for `ownerWindow`; items can be chosen with either mouse button. Once the menu has
  // closed, `menuClosed` runs (when given), then the chosen item's OnClick, if one was chosen;
  // Popup returns after both.
  void Popup(int x, int y, TNativeWindow ownerWindow, const std::function<void()>& menuClosed = {});

 private:
  TMenuItem* FItems;
};
