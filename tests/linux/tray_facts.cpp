// What the tests of the tray expect of the program, read from the tables and build settings the
// program itself is built from, one line each (UTF-8):
//   title CAPTION        the settings window's caption: "Skitterling " and the short version
//   icon-size N          the size of the tray icon's image
//   about-page ADDRESS   the web page of the menu's About
//   menu NAME CAPTION    each visible entry of the tray menu's top level, in order, by its name in the
//                        table ("-": a separator)
#include <QString>

#include <cstdio>

#include "app/main_form_description.h"
#include "app/pages.h"
#include "skit_version.h"

int main() {
  std::printf("title Skitterling %s\n", SKIT_VERSION_SHORT);
  std::printf("icon-size %d\n", main_form::kFormIconSize);
  std::printf("about-page %s\n", pages::kAboutPage);
  for (const main_form::TMenuItemDescription& item : main_form::kMenuItems)
    if (item.Visible && *item.Parent == '\0')
      std::printf("menu %s %s\n", item.Name, QString::fromWCharArray(item.Caption).toUtf8().constData());
  return 0;
}
