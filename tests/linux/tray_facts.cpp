// What the tests of the tray expect of the program, read from the description and build settings
// the program itself is built from, one line each (UTF-8):
//   title CAPTION        the settings window's caption: "Skitterling " and the short version
//   icon-size N          the size of the tray icon's image
//   about-page ADDRESS   the web page of the menu's About
//   menu NAME CAPTION    each visible entry of the tray menu's top level, in order, by its name in the
//                        description ("-": a separator)
// The description is the file the build carries as TFRMMAIN (SKIT_MAIN_FORM_DESCRIPTION).
#include <QString>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "app/description/main_form_description.h"
#include "app/pages.h"
#include "skit_version.h"

// The tray icon is the form icon, the 16 x 16 image of the form's icon.
constexpr int kTrayIconSize = 16;

int main() {
  std::ifstream file(SKIT_MAIN_FORM_DESCRIPTION, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  if (!file) {
    std::fprintf(stderr, "tray_facts: cannot read %s\n", SKIT_MAIN_FORM_DESCRIPTION);
    return 1;
  }
  const main_form::TMainFormDescription description = main_form::ReadMainFormDescription(text.str());
  std::printf("title Skitterling %s\n", SKIT_VERSION_SHORT);
  std::printf("icon-size %d\n", kTrayIconSize);
  std::printf("about-page %s\n", pages::kAboutPage);
  for (const main_form::TMenuItemDescription& item : description.MenuItems)
    if (item.Visible && item.Parent.empty())
      std::printf("menu %s %s\n", item.Name.c_str(), QString::fromStdWString(item.Caption).toUtf8().constData());
  return 0;
}
