// The number field with arrows as a real control in a form of this process.
#include <gtest/gtest.h>

#include <string>

#include "platform/application.h"
#include "platform/button.h"
#include "platform/form.h"
#include "platform/spin_edit.h"
#include "platform/win32/native_window.h"
#include "platform/win32/spin_edit_native.h"
#include "tests/windows/app/app_test_support.h"

namespace {

using app_test::PumpFor;

// Each test gets a shown form with a number field bounded by 1 and 99 and a button beside it. The
// button gives the focus somewhere to go inside the same window.
class SpinEditTest : public app_test::ApplicationTest {
 protected:
  void SetUp() override {
    ApplicationTest::SetUp();
    FForm = new TForm(Application);
    FField = new TSpinEdit(FForm, *FForm, 100, TBounds{10, 10, 49, 22}, 1, 99);
    FButton = new TButton(FForm, *FForm, 101, TBounds{10, 40, 75, 25}, L"OK", true);
    FForm->Show();
  }

  // Sent straight to the field's window procedure, so the key has been handled when this returns
  // and no messages need pumping.
  void TypeKey(wchar_t key) { SendMessageW(FField->Native().Handle, WM_CHAR, key, 0); }

  TForm* FForm = nullptr;
  TSpinEdit* FField = nullptr;
  TButton* FButton = nullptr;
};

// Setting goes through the bounds (150 becomes 99, -3 becomes 1), but reading back typed text does
// not: "150" reads as 150 and "-3" as -3. Text that is no whole number, full-width digits
// included, reads as 1.
TEST_F(SpinEditTest, SettingClampsAndShowsTheNumberWhileReadingTakesTheTextUnclamped) {
  const struct {
    int set;
    const wchar_t* shown;
  } settings[] = {{5, L"5"}, {0, L"1"}, {-3, L"1"}, {150, L"99"}, {99, L"99"}};
  for (const auto& setting : settings) {
    FField->SetValue(setting.set);
    EXPECT_EQ(FField->Text(), setting.shown) << setting.set;
  }
  const struct {
    const wchar_t* text;
    int value;
  } readings[] = {{L"150", 150}, {L"-3", -3}, {L"", 1}, {L"abc", 1}, {L"2.5", 1}, {L"１２", 1}};
  for (const auto& reading : readings) {
    FField->SetText(reading.text);
    EXPECT_EQ(FField->Value(), reading.value) << reading.value;
  }
}

TEST_F(SpinEditTest, TypingTakesDigitsSignsAndTheSeparatorAndRefusesTheRest) {
  FField->SetText(L"");
  // The letters, the space and Enter are refused; 1, -, +, . and 5 are kept in the order typed,
  // even though together they form no number.
  for (wchar_t key : std::wstring(L"1a- +.x\r5")) TypeKey(key);
  EXPECT_EQ(FField->Text(), L"1-+.5");
  TypeKey(L'\b');  // control keys other than Enter are taken
  EXPECT_EQ(FField->Text(), L"1-+.");
}

TEST_F(SpinEditTest, ArrowsAndUpDownKeysStepByOneWithinTheBounds) {
  // SetText leaves 150 standing, so the step starts outside the bounds and must land on 99, not on
  // 151.
  FField->SetText(L"150");
  SendMessageW(FField->Native().Handle, WM_KEYDOWN, VK_UP, 0);
  EXPECT_EQ(FField->Text(), L"99");
  SendMessageW(FField->Native().Handle, WM_KEYDOWN, VK_DOWN, 0);
  EXPECT_EQ(FField->Text(), L"98");
  // The arrow buttons: the upper half goes up, the lower half down.
  RECT arrows;
  GetClientRect(TSpinEditNative::Of(*FField).ArrowsHandle(), &arrows);
  // Heights at a quarter, a quarter and three quarters of the arrows' window give two clicks up
  // and one down.
  for (const int y : {arrows.bottom / 4, arrows.bottom / 4, arrows.bottom * 3 / 4}) {
    const HWND arrowsWindow = TSpinEditNative::Of(*FField).ArrowsHandle();
    SendMessageW(arrowsWindow, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(arrows.right / 2, y));
    SendMessageW(arrowsWindow, WM_LBUTTONUP, 0, MAKELPARAM(arrows.right / 2, y));
  }
  EXPECT_EQ(FField->Text(), L"98");  // 99 (clamped), 99, 98
  FField->SetText(L"0");
  SendMessageW(FField->Native().Handle, WM_KEYDOWN, VK_DOWN, 0);
  EXPECT_EQ(FField->Text(), L"1");
}

// The focus leaving the field for another control of its window clamps the count; leaving
// for another window does not.
TEST_F(SpinEditTest, LeavingForAnotherControlClampsButLeavingTheWindowDoesNot) {
  auto* otherForm = new TForm(Application);
  otherForm->Show();
  SetFocus(FField->Native().Handle);
  FField->SetText(L"150");
  // Both forms belong to this thread, which SetFocus requires of the window it is given.
  SetFocus(WindowHandle(otherForm->Handle()));
  // Gives a clamp that came by a posted message the time to show itself before the text is
  // checked.
  PumpFor(100);
  EXPECT_EQ(FField->Text(), L"150");

  SetFocus(FField->Native().Handle);
  PumpFor(100);
  // Without the focus really in the field, the next SetFocus would not be leaving it and the check
  // would prove nothing.
  ASSERT_EQ(GetFocus(), FField->Native().Handle);
  SetFocus(FButton->Native().Handle);
  // Nothing is pumped in between, so the clamp has to happen during the SetFocus call itself.
  EXPECT_EQ(FField->Text(), L"99");
}

}  // namespace
