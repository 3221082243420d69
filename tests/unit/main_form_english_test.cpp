// The English description lays the settings window out as the Chinese one does: the same
// objects in the same order with the same classes, places, flags and resources. Only the texts
// and the character set differ, and every text is plain ASCII.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/description/main_form_description.h"
#include "form_documents.h"
#include "main_form_compare.h"

namespace {

using namespace main_form;
using namespace formtest;

// Both descriptions are read anew for each test, as gtest makes a fixture object per test. One
// that the reader refuses throws while the fixture is being made, and the test fails.
class EnglishMainForm : public testing::Test {
 protected:
  const TMainFormDescription FChinese = ReadMainFormDescription(FormDocument("zh"));
  const TMainFormDescription FEnglish = ReadMainFormDescription(FormDocument("en"));
};

TEST_F(EnglishMainForm, HasTheChineseLayoutWithItsOwnTextsAndTheAnsiCharset) {
  // The expected window is a copy of the Chinese one with only the permitted difference written
  // over it, so the caption must be the same in both.
  TWindowDescription window = FChinese.Window;
  window.Font.Charset = kAnsiCharset;
  ExpectSameWindow(FEnglish.Window, window);
  EXPECT_EQ(FEnglish.PopupMenuName, FChinese.PopupMenuName);

  ASSERT_EQ(FEnglish.Controls.size(), FChinese.Controls.size());
  for (size_t i = 0; i < FChinese.Controls.size(); ++i) {
    TControlDescription control = FChinese.Controls[i];
    // The English text is compared with itself here; the other test checks it.
    control.Text = FEnglish.Controls[i].Text;
    // Set even for a control without a font of its own, where ExpectSameControl does not look at
    // it.
    control.Font.Charset = kAnsiCharset;
    ExpectSameControl(FEnglish.Controls[i], control);
  }

  ASSERT_EQ(FEnglish.MenuItems.size(), FChinese.MenuItems.size());
  for (size_t i = 0; i < FChinese.MenuItems.size(); ++i) {
    TMenuItemDescription item = FChinese.MenuItems[i];
    item.Caption = FEnglish.MenuItems[i].Caption;
    ExpectSameMenuItem(FEnglish.MenuItems[i], item);
  }

  ASSERT_EQ(FEnglish.Timers.size(), FChinese.Timers.size());
  for (size_t i = 0; i < FChinese.Timers.size(); ++i) ExpectSameTimer(FEnglish.Timers[i], FChinese.Timers[i]);
}

// Printable ASCII only, 0x20 to 0x7E: a tab or a line break fails. An empty text passes, so
// ExpectEnglishText compares emptiness separately.
bool IsAscii(const std::wstring& text) {
  return std::all_of(text.begin(), text.end(), [](wchar_t c) { return c >= 0x20 && c < 0x7F; });
}

void ExpectEnglishText(const std::wstring& english, const std::wstring& chinese, const std::string& owner) {
  // A control without a text, such as Image1, must have none in either language.
  EXPECT_EQ(english.empty(), chinese.empty()) << owner;
  EXPECT_TRUE(IsAscii(english)) << owner;
}

TEST_F(EnglishMainForm, HasAnAsciiTextWhereverTheChineseOneHasAText) {
  ASSERT_EQ(FEnglish.Controls.size(), FChinese.Controls.size());
  for (size_t i = 0; i < FChinese.Controls.size(); ++i)
    ExpectEnglishText(FEnglish.Controls[i].Text, FChinese.Controls[i].Text, FChinese.Controls[i].Name);
  ASSERT_EQ(FEnglish.MenuItems.size(), FChinese.MenuItems.size());
  for (size_t i = 0; i < FChinese.MenuItems.size(); ++i)
    ExpectEnglishText(FEnglish.MenuItems[i].Caption, FChinese.MenuItems[i].Caption, FChinese.MenuItems[i].Name);
}

}  // namespace
