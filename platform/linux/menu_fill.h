#pragma once
// A popup menu's items as a Qt menu: the visible items in order, separators, submenus, the
// checked items ticked and the default item in bold.

#include "platform/linux/backend.h"

#include <QMenu>

#include <functional>

#include "platform/popup_menu.h"

// Fills `menu` with the visible items of `parent`. Choosing an item runs `chosen` with it.
void FillMenu(QMenu& menu, const TMenuItem& parent, const std::function<void(TMenuItem*)>& chosen);
