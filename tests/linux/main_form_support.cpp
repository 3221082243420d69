/*
 * Gives the tests of the settings window both sides of their comparisons. The form's description
 * is loaded and scaled once, and the expected places, texts and menu lines are derived from that
 * one copy, while other helpers read text, spare width and glyphs from live Qt widgets. A menu
 * reader watches for a popup from a timer, notes its lines in the same form as the designed ones,
 * and closes it.
 */
#include "tests/linux/main_form_support.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGlyphRun>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRawFont>
#include <QRect>
#include <QStyle>
#include <QStyleOption>
#include <QTest>
#include <QTextLayout>
#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <stdexcept>
#include <string>

#include "app/description/main_form_scale.h"
#include "platform/desktop.h"
#include "platform/resources.h"

namespace desktop_test {

using namespace main_form;

QString FromWide(const std::wstring& text) { return QString::fromStdWString(text); }

const TMainFormDescription& Description() {
  // Built on the first call and kept for the whole process, so references to its controls stay
  // valid; the scale is the screen's at that first call.
  static const TMainFormDescription description =
      ScaleMainFormDescription(ReadMainFormDescription(LoadRawResource(kDescriptionResource)), ScreenPixelsPerInch());
  return description;
}

int SessionPixelsPerInch() {
  // Read from the environment, independently of ScreenPixelsPerInch, so a test can check one
  // against the other.
  const char* dpi = std::getenv("QT_FONT_DPI");
  return dpi != nullptr ? std::atoi(dpi) : kStandardPixelsPerInch;
}

const TControlDescription& Described(std::string_view name) {
  if (const TControlDescription* control = Description().FindControl(name)) return *control;
  throw std::logic_error("the form's description has no control " + std::string(name));
}

QRect DesignedPlace(const TControlDescription& control) {
  // Relative to the window's client area even for a control whose Parent is the group box, because
  // its widget is a direct child of the window.
  const TClientBounds place = Description().PlaceInClientArea(control);
  return QRect(place.Left, place.Top, place.Width, place.Height);
}

const char* WidgetClass(TControlKind kind) {
  switch (kind) {
    case TControlKind::Label:
    case TControlKind::Image:
      return "QLabel";
    case TControlKind::SpeedButton:
      return "QToolButton";
    case TControlKind::Button:
      return "QPushButton";
    case TControlKind::GroupBox:
      return "QGroupBox";
    case TControlKind::CheckBox:
      return "QCheckBox";
    case TControlKind::SpinEdit:
      return "QLineEdit";
  }
  return "";
}

QString ShownText(const QWidget& widget) {
  if (const auto* label = qobject_cast<const QLabel*>(&widget)) return label->text();
  if (const auto* button = qobject_cast<const QAbstractButton*>(&widget)) return button->text();
  if (const auto* group = qobject_cast<const QGroupBox*>(&widget)) return group->title();
  if (const auto* field = qobject_cast<const QLineEdit*>(&widget)) return field->text();
  // A visible marker, so an unexpected kind of widget does not pass for one with empty text.
  return "<no text>";
}

int TextRoom(const QWidget& widget, TControlKind kind) {
  const QStyle* style = widget.style();
  QStyleOption option;
  option.initFrom(&widget);
  // The style decides how much its own parts take: a check box 100 wide with a 16 indicator and 6
  // spacing leaves 78 for text.
  const auto metric = [&](QStyle::PixelMetric which) { return style->pixelMetric(which, &option, &widget); };
  switch (kind) {
    case TControlKind::CheckBox:
      return widget.width() - metric(QStyle::PM_IndicatorWidth) - metric(QStyle::PM_CheckBoxLabelSpacing);
    case TControlKind::Button:
      return widget.width() - metric(QStyle::PM_ButtonMargin) - 2 * metric(QStyle::PM_DefaultFrameWidth);
    case TControlKind::GroupBox:
      return widget.width() - 2 * metric(QStyle::PM_DefaultFrameWidth);
    default:
      return widget.width();
  }
}

QString CharactersWithoutGlyphs(const QString& text, const QFont& font) {
  QTextLayout layout(text, font);
  // Glyph runs come only from laid-out lines, so one line must be created first.
  layout.beginLayout();
  layout.createLine();
  layout.endLayout();
  const QList<QGlyphRun> runs = layout.glyphRuns();
  QString missing;
  for (const char32_t character : text.toUcs4()) {
    if (QChar::isSpace(character)) continue;
    // Any run's font will do, since the layout may take fallback fonts for some characters.
    const bool shown = std::any_of(runs.begin(), runs.end(),
                                   [&](const QGlyphRun& run) { return run.rawFont().supportsCharacter(character); });
    if (!shown) missing += QString::fromUcs4(&character, 1);
  }
  // Glyph index 0 is a font's missing-glyph box; this catches a character drawn by a run whose
  // font lacks it.
  for (const QGlyphRun& run : runs)
    for (const quint32 glyph : run.glyphIndexes())
      if (glyph == 0) missing += " [missing glyph in " + run.rawFont().familyName() + "]";
  return missing;
}

// GoogleTest finds this by argument-dependent lookup and prints a default item as "text [default]
// [bold]".
void PrintTo(const MenuLine& line, std::ostream* out) {
  *out << (line.Separator ? std::string("----") : line.Text.toStdString()) << (line.Default ? " [default]" : "")
       << (line.Bold ? " [bold]" : "") << (line.Submenu ? " [submenu]" : "");
}

std::vector<MenuLine> DesignedMenu() {
  std::vector<MenuLine> lines;
  const std::vector<TMenuItemDescription>& items = Description().MenuItems;
  for (const TMenuItemDescription& item : items) {
    if (!item.Parent.empty() || !item.Visible) continue;
    const bool separator = item.Caption == L"-";
    const bool submenu =
        std::any_of(items.begin(), items.end(), [&](const TMenuItemDescription& other) { return other.Parent == item.Name; });
    // Default is passed twice because the default item is also expected in bold.
    lines.push_back({separator ? QString() : FromWide(item.Caption), separator, item.Default, item.Default, submenu});
  }
  return lines;
}

TMenuReader::TMenuReader() {
  // A timer still fires inside a menu's own event loop, where the test's code may be blocked.
  QObject::connect(&FTimer, &QTimer::timeout, [this] { Poll(); });
  FTimer.start(10);
}

bool TMenuReader::Done() const { return FRead && QApplication::activePopupWidget() == nullptr; }

void TMenuReader::Poll() {
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  if (FRead || menu == nullptr || !menu->isVisible()) return;
  // Set before Escape is sent, so later polls add no second set of lines.
  FRead = true;
  FOwner = menu->parentWidget();
  for (QAction* action : menu->actions()) {
    if (!action->isVisible()) continue;
    FLines.push_back({action->isSeparator() ? QString() : action->text(), action->isSeparator(),
                      menu->defaultAction() == action, action->font().bold(), action->menu() != nullptr});
  }
  QTest::keyClick(menu, Qt::Key_Escape);
}

}  // namespace desktop_test
