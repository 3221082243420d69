#pragma once
// What the tests of the main form read from its description (the resource TFRMMAIN) and
// from the widgets that Qt shows: places, texts, the room a control leaves its text, the glyphs
// a text is drawn with, and the lines of a popup menu as it opens.

#include <QString>
#include <QTimer>
#include <ostream>
#include <string_view>
#include <vector>

#include "app/description/main_form_description.h"

class QFont;
class QRect;
class QWidget;

namespace desktop_test {

QString FromWide(const std::wstring& text);

// The description the program carries, read as the program reads it and scaled to the
// screen's resolution as the program lays the window out (as designed at 96 DPI).
const main_form::TMainFormDescription& Description();
// The screen's resolution the tests were started for: QT_FONT_DPI where set, else 96.
int SessionPixelsPerInch();
const main_form::TControlDescription& Described(std::string_view name);
// The designed place in the client area: a control within the group box is placed within it.
QRect DesignedPlace(const main_form::TControlDescription& control);
// The Qt class that shows a control of the kind.
const char* WidgetClass(main_form::TControlKind kind);
// The text or title that the widget shows.
QString ShownText(const QWidget& widget);
// The width that the control leaves its text, after what the style draws beside it.
int TextRoom(const QWidget& widget, main_form::TControlKind kind);
// The characters of `text` that the fonts Qt draws it with (the control's font and the
// fallbacks that fontconfig adds) cannot show, and a mark for every glyph drawn as a box.
QString CharactersWithoutGlyphs(const QString& text, const QFont& font);

// One line of a menu as it is shown.
struct MenuLine {
  QString Text;  // empty for a separator
  bool Separator = false;
  bool Default = false;
  bool Bold = false;
  bool Submenu = false;
  bool operator==(const MenuLine&) const = default;
};
void PrintTo(const MenuLine& line, std::ostream* out);

// The popup menu as designed: the visible items of the top level, the default one in bold.
std::vector<MenuLine> DesignedMenu();

// Watches for a popup menu while it lives: reads the first one that opens and closes it with
// Escape, as the user would. It works from a timer, so it also runs inside the menu's own loop.
class TMenuReader {
 public:
  TMenuReader();

  bool Done() const;
  const std::vector<MenuLine>& Lines() const { return FLines; }
  // The widget the menu was made for, if any.
  const QWidget* Owner() const { return FOwner; }

 private:
  void Poll();

  QTimer FTimer;
  bool FRead = false;
  std::vector<MenuLine> FLines;
  const QWidget* FOwner = nullptr;
};

}  // namespace desktop_test
