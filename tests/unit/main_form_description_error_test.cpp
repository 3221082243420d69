// The reader of the settings window's description refuses a damaged one: each case changes one
// place of the real Chinese description and expects the error on the line that shows the fault.

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/description/form_text.h"
#include "app/description/main_form_description.h"
#include "form_documents.h"

namespace {

using main_form::ReadMainFormDescription;

// A line of a description: the header of an object, or one of its own properties.
struct TPlace {
  const char* Object;
  const char* Property = nullptr;  // nullptr: the line "object Object: Class"
};

enum class TEdit { Replace, Delete, InsertAfter };

// One case of the table. At is looked up in the undamaged text and ErrorAt in the changed one, for
// the two can differ: SecondDefaultButton adds a line to Button1, yet the error is expected at
// bOK, the later of the two default buttons.
struct TMutation {
  const char* Name;
  TPlace At;
  TEdit Edit;
  // Empty for Delete, which does not read it. Several lines are separated by \n, with none at the
  // end, as Joined adds that one.
  const char* Text;  // the new line or lines
  TPlace ErrorAt;    // found in the changed text
  const char* Problem;
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of TMutation.
// Without it a failure would show the parameter as raw bytes.
void PrintTo(const TMutation& mutation, std::ostream* out) { *out << mutation.Name; }

// getline drops the line ends, and a newline at the end of the text makes no empty last line.
// Empty lines in between are kept, so that index + 1 is the line number in the text.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Ends every line with a newline, the last included, even if the text given to Lines had none
// there.
std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + '\n';
  return text;
}

// Only the indentation goes; blanks at the end stay. A blank line gives "".
std::string Trimmed(const std::string& line) {
  const size_t first = line.find_first_not_of(" \t");
  return first == std::string::npos ? "" : line.substr(first);
}

// With 0 as the last position to try, rfind compares at the start alone and does not search the
// rest of the text.
bool StartsWith(const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; }

// The index of the place's line. An object's properties are the lines before its first object
// or its end; of two objects of one name (a damage), the later one counts.
size_t IndexOf(const std::vector<std::string>& lines, const TPlace& place) {
  // The colon ends the name, so "N1" does not match a header such as "object N10: TMenuItem".
  const std::string header = "object " + std::string(place.Object) + ":";
  // Goes from the last line to the first. The condition compares before it subtracts, so the
  // unsigned index is size - 1 in the first pass and 0 in the last, and an empty text makes no
  // pass. In DuplicateControlName this finds the renamed check box before the real chbOnTop, which
  // stands earlier.
  for (size_t i = lines.size(); i-- > 0;) {
    if (!StartsWith(Trimmed(lines[i]), header)) continue;
    if (place.Property == nullptr) return i;
    for (size_t k = i + 1; k < lines.size(); ++k) {
      const std::string line = Trimmed(lines[k]);
      // Without this stop the search would run on into the objects inside: a Caption asked of
      // PopupMenu would be found in Settings1.
      if (line == "end" || StartsWith(line, "object ")) break;
      // The " =" after the name keeps a property from matching a longer one that begins with it.
      if (StartsWith(line, std::string(place.Property) + " =")) return k;
    }
    // The object was found but lacks the property. An earlier object of the same name is not
    // tried, and the throw below follows.
    break;
  }
  // Reached when the table names a place that the description does not have. The test below
  // catches only EFormDescriptionError, so gtest reports this one as a failure of the case.
  throw std::logic_error("the description has no line for " + std::string(place.Object) + " " +
                         (place.Property ? place.Property : "(header)"));
}

std::string Mutated(const std::string& text, const TMutation& mutation) {
  std::vector<std::string> lines = Lines(text);
  const size_t at = IndexOf(lines, mutation.At);
  switch (mutation.Edit) {
    // The new text has no indentation, which IndexOf ignores when it looks for the line
    // afterwards.
    case TEdit::Replace: lines[at] = mutation.Text; break;
    case TEdit::Delete: lines.erase(lines.begin() + at); break;
    // A text of several lines goes in as one element, "object Inner: TLabel\nend" for example, and
    // becomes separate lines only when the joined text is split again.
    case TEdit::InsertAfter: lines.insert(lines.begin() + at + 1, mutation.Text); break;
  }
  return Joined(lines);
}

// A missing property has no line, so its error is expected on the object's header; a bad value is
// expected on its own line. TypoOfARequiredProperty and AddedTypo fix the order of the checks:
// with Left turned into Lft the missing Left is reported, and the unknown Lft only when Left is
// still there. The inserted Menu2 comes before the real popup menu, which thus becomes the second.
// MinValue = 100 is refused because sedFly's MaxValue is 99.
const TMutation kMutations[] = {
    // Classes.
    {"WrongRootClass", {"frmMain"}, TEdit::Replace, "object frmMain: TForm", {"frmMain"},
     "the description is of TForm, not of TfrmMain"},
    {"UnknownControlClass", {"lbHomePage"}, TEdit::Replace, "object lbHomePage: TLink", {"lbHomePage"},
     "unknown class TLink of lbHomePage"},
    {"MenuItemAmongControls", {"TimerLike"}, TEdit::Replace, "object TimerLike: TMenuItem", {"TimerLike"},
     "unknown class TMenuItem of TimerLike"},
    {"ButtonInTheMenu", {"N1"}, TEdit::Replace, "object N1: TButton", {"N1"}, "a menu holds menu items, not N1 (TButton)"},
    {"LabelInASubmenu", {"pmiDesktopSnow"}, TEdit::Replace, "object pmiDesktopSnow: TLabel", {"pmiDesktopSnow"},
     "a menu holds menu items, not pmiDesktopSnow (TLabel)"},
    {"ControlInsideALabel", {"lbHomePage", "Font.Color"}, TEdit::InsertAfter, "object Inner: TLabel\nend", {"Inner"},
     "lbHomePage (TLabel) holds no objects, yet holds Inner"},
    {"ObjectInsideTheTimer", {"TimerLike", "Interval"}, TEdit::InsertAfter, "object Tick: TTimer\nend", {"Tick"},
     "TimerLike (TTimer) holds no objects, yet holds Tick"},
    {"MenuItemInTheGroupBox", {"GroupBox1", "TabOrder"}, TEdit::InsertAfter, "object Item: TMenuItem\nCaption = 'x'\nend",
     {"Item"}, "a group box holds controls, not Item (TMenuItem)"},
    {"SecondPopupMenu", {"frmMain", "PopupMenu"}, TEdit::InsertAfter, "object Menu2: TPopupMenu\nend", {"PopupMenu"},
     "a second popup menu, PopupMenu"},
    // Properties that no class of the form has.
    {"AddedTypo", {"lbHomePage", "Left"}, TEdit::InsertAfter, "Lft = 160", {"lbHomePage", "Lft"},
     "unknown property Lft of lbHomePage (TLabel)"},
    {"TypoOfAnOptionalProperty", {"chbOnTop", "Checked"}, TEdit::Replace, "Checkd = True", {"chbOnTop", "Checkd"},
     "unknown property Checkd of chbOnTop (TCheckBox)"},
    {"UnknownWindowProperty", {"frmMain", "Top"}, TEdit::InsertAfter, "Position = poScreenCenter", {"frmMain", "Position"},
     "unknown property Position of frmMain (TfrmMain)"},
    {"PropertyOfThePopupMenu", {"PopupMenu"}, TEdit::InsertAfter, "AutoPopup = True", {"PopupMenu", "AutoPopup"},
     "unknown property AutoPopup of PopupMenu (TPopupMenu)"},
    {"TabOrderOfALabel", {"Label1", "Caption"}, TEdit::InsertAfter, "TabOrder = 3", {"Label1", "TabOrder"},
     "unknown property TabOrder of Label1 (TLabel)"},
    {"CaptionOfAnImage", {"Image1", "Picture"}, TEdit::InsertAfter, "Caption = 'x'", {"Image1", "Caption"},
     "unknown property Caption of Image1 (TImage)"},
    {"FontColorOfTheWindow", {"frmMain", "Font.Height"}, TEdit::InsertAfter, "Font.Color = clHotLight",
     {"frmMain", "Font.Color"}, "unknown property Font.Color of frmMain (TfrmMain)"},
    // Required properties.
    {"TypoOfARequiredProperty", {"lbHomePage", "Left"}, TEdit::Replace, "Lft = 160", {"lbHomePage"},
     "lbHomePage (TLabel) has no Left"},
    {"ControlWithoutLeft", {"bOK", "Left"}, TEdit::Delete, "", {"bOK"}, "bOK (TButton) has no Left"},
    {"CheckBoxWithoutCaption", {"chbStartup", "Caption"}, TEdit::Delete, "", {"chbStartup"},
     "chbStartup (TCheckBox) has no Caption"},
    {"SpinEditWithoutTabOrder", {"sedFly", "TabOrder"}, TEdit::Delete, "", {"sedFly"}, "sedFly (TSpinEdit) has no TabOrder"},
    {"SpinEditWithoutMaxValue", {"sedFly", "MaxValue"}, TEdit::Delete, "", {"sedFly"}, "sedFly (TSpinEdit) has no MaxValue"},
    {"MenuItemWithoutCaption", {"pmiAbout", "Caption"}, TEdit::Delete, "", {"pmiAbout"},
     "pmiAbout (TMenuItem) has no Caption"},
    {"TimerWithoutInterval", {"TimerLike", "Interval"}, TEdit::Delete, "", {"TimerLike"},
     "TimerLike (TTimer) has no Interval"},
    {"ImageWithoutPicture", {"Image1", "Picture"}, TEdit::Delete, "", {"Image1"}, "Image1 (TImage) has no Picture"},
    {"SpeedButtonWithoutGlyph", {"bLike", "Glyph"}, TEdit::Delete, "", {"bLike"}, "bLike (TSpeedButton) has no Glyph"},
    {"WindowWithoutCaption", {"frmMain", "Caption"}, TEdit::Delete, "", {"frmMain"}, "frmMain (TfrmMain) has no Caption"},
    {"WindowWithoutFontName", {"frmMain", "Font.Name"}, TEdit::Delete, "", {"frmMain"},
     "frmMain (TfrmMain) has no Font.Name"},
    {"WindowWithoutIcon", {"frmMain", "Icon"}, TEdit::Delete, "", {"frmMain"}, "frmMain (TfrmMain) has no Icon"},
    // Values of the wrong kind.
    {"StringForAnInteger", {"Label1", "Width"}, TEdit::Replace, "Width = '96'", {"Label1", "Width"},
     "Width of Label1 must be an integer, not a string"},
    {"IntegerForAString", {"bOK", "Caption"}, TEdit::Replace, "Caption = 5", {"bOK", "Caption"},
     "Caption of bOK must be a string, not an integer"},
    {"StringForAnIdentifier", {"frmMain", "Icon"}, TEdit::Replace, "Icon = 'MAINICON'", {"frmMain", "Icon"},
     "Icon of frmMain must be an identifier, not a string"},
    {"IdentifierForASet", {"lbHomePage", "Font.Style"}, TEdit::Replace, "Font.Style = fsBold", {"lbHomePage", "Font.Style"},
     "Font.Style of lbHomePage must be a set, not an identifier"},
    {"BooleanYes", {"chbOnTop", "Checked"}, TEdit::Replace, "Checked = Yes", {"chbOnTop", "Checked"},
     "Checked of chbOnTop must be True or False, not Yes"},
    {"BooleanInLowerCase", {"N1", "Visible"}, TEdit::Replace, "Visible = false", {"N1", "Visible"},
     "Visible of N1 must be True or False, not false"},
    {"BooleanAsNumber", {"Settings1", "Default"}, TEdit::Replace, "Default = 1", {"Settings1", "Default"},
     "Default of Settings1 must be an identifier, not an integer"},
    // Values that the form does not know.
    {"UnknownCursor", {"lbHomePage", "Cursor"}, TEdit::Replace, "Cursor = crArrow", {"lbHomePage", "Cursor"},
     "unknown Cursor crArrow of lbHomePage"},
    {"UnknownFontStyle", {"lbHomePage", "Font.Style"}, TEdit::Replace, "Font.Style = [fsBold, fsItalic]",
     {"lbHomePage", "Font.Style"}, "unknown Font.Style fsItalic of lbHomePage"},
    {"UnknownCharset", {"frmMain", "Font.Charset"}, TEdit::Replace, "Font.Charset = SHIFTJIS_CHARSET",
     {"frmMain", "Font.Charset"}, "unknown Font.Charset SHIFTJIS_CHARSET of frmMain"},
    {"UnknownFontColor", {"lbHomePage", "Font.Color"}, TEdit::Replace, "Font.Color = clRed", {"lbHomePage", "Font.Color"},
     "unknown Font.Color clRed of lbHomePage"},
    {"SizeableWindow", {"frmMain", "BorderStyle"}, TEdit::Replace, "BorderStyle = bsSizeable", {"frmMain", "BorderStyle"},
     "BorderStyle bsSizeable of frmMain"},
    {"NegativeWidth", {"GroupBox1", "Width"}, TEdit::Replace, "Width = -265", {"GroupBox1", "Width"},
     "Width of GroupBox1 is negative: -265"},
    {"NegativeClientHeight", {"frmMain", "ClientHeight"}, TEdit::Replace, "ClientHeight = -1", {"frmMain", "ClientHeight"},
     "ClientHeight of frmMain is negative: -1"},
    {"NegativeTabOrder", {"bOK", "TabOrder"}, TEdit::Replace, "TabOrder = -1", {"bOK", "TabOrder"},
     "TabOrder of bOK is negative: -1"},
    {"MinValueAboveMaxValue", {"sedFly", "MinValue"}, TEdit::Replace, "MinValue = 100", {"sedFly", "MinValue"},
     "MinValue of sedFly is above its MaxValue"},
    {"ZeroInterval", {"TimerLike", "Interval"}, TEdit::Replace, "Interval = 0", {"TimerLike", "Interval"},
     "Interval of TimerLike must be positive, not 0"},
    {"SpeedButtonNotFlat", {"bLike", "Flat"}, TEdit::Replace, "Flat = False", {"bLike", "Flat"},
     "the speed button bLike must be Flat = True"},
    {"SecondDefaultButton", {"Button1", "Caption"}, TEdit::InsertAfter, "Default = True", {"bOK", "Default"},
     "a second default button, bOK"},
    // The window's popup menu.
    {"PopupMenuNamingNothing", {"frmMain", "PopupMenu"}, TEdit::Replace, "PopupMenu = Missing", {"frmMain", "PopupMenu"},
     "PopupMenu of frmMain names Missing, the popup menu is PopupMenu"},
    {"PopupMenuNotNamed", {"frmMain", "PopupMenu"}, TEdit::Delete, "", {"frmMain"},
     "PopupMenu of frmMain names nothing, the popup menu is PopupMenu"},
    // The text format itself, read through the form's reader.
    {"UnterminatedCaption", {"bOK", "Caption"}, TEdit::Replace, "Caption = '确定", {"bOK", "Caption"},
     "the string of Caption has no closing quote"},
    {"DuplicateControlName", {"chbStartup"}, TEdit::Replace, "object chbOnTop: TCheckBox", {"chbOnTop"},
     "a second object named chbOnTop"},
};

class DamagedMainFormDescription : public testing::TestWithParam<TMutation> {};

TEST_P(DamagedMainFormDescription, IsRefusedOnTheLineOfTheFault) {
  const TMutation& mutation = GetParam();
  const std::string text = Mutated(formtest::FormDocument("zh"), mutation);
  // The changed text is split anew, since an insertion can add several lines. IndexOf counts from
  // 0 and the reader from 1.
  const int line = int(IndexOf(Lines(text), mutation.ErrorAt)) + 1;
  try {
    // Only the refusal matters, so the result is dropped. An exception of another type leaves this
    // try block and fails the test.
    ReadMainFormDescription(text);
    FAIL() << "the description was read";
  } catch (const EFormDescriptionError& error) {
    EXPECT_EQ(error.Line(), line) << error.what();
    const std::string prefix = "The form description TFRMMAIN is damaged: line " + std::to_string(line) + ": ";
    // The line number in the message must agree with Line(); the rest of the message is left to
    // the next check.
    EXPECT_EQ(std::string(error.what()).substr(0, prefix.size()), prefix) << error.what();
    EXPECT_NE(std::string(error.what()).find(mutation.Problem), std::string::npos) << error.what();
  }
}

// The case names become test names, so each must be unique and made of letters, digits and
// underscores; gtest refuses others. One case can be run alone by its name, as
// All/DamagedMainFormDescription.IsRefusedOnTheLineOfTheFault/ZeroInterval.
INSTANTIATE_TEST_SUITE_P(All, DamagedMainFormDescription, testing::ValuesIn(kMutations),
                         [](const auto& info) { return std::string(info.param.Name); });

// Each case above damages a description that reads whole once split into lines and joined.
TEST(MainFormDescriptionMutations, StartFromADescriptionThatReads) {
  // When this fails too, look first at the description or at Lines and Joined, not at the table.
  EXPECT_NO_THROW(ReadMainFormDescription(Joined(Lines(formtest::FormDocument("zh")))));
}

}  // namespace
