// The main form as built under Windows against the description the program carries: the window,
// every control's window class, place, size, text and font, every menu item, and room for every
// text at the fonts the window uses. Whichever language the build carries, the two cannot drift.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <string>

#include "app/description/main_form_description.h"
#include "app/main_form.h"
#include "platform/application.h"
#include "platform/resources.h"
#include "tests/app/app_test_support.h"

namespace {

using namespace main_form;

// What the system draws beside the text of a check box (the box and the gap after it) and
// around the text of a push button (its edges), at 96 DPI.
constexpr int kCheckBoxTextStart = 13 + 4;
constexpr int kButtonEdges = 2 * 3;
// A group box's title starts inside its frame; keep the same room at the far end.
constexpr int kGroupBoxTitleMargins = 2 * 8;

const wchar_t* WindowClassOf(TControlKind kind) {
  switch (kind) {
    case TControlKind::Label: return L"Static";
    case TControlKind::Button:
    case TControlKind::GroupBox:
    case TControlKind::CheckBox: return L"Button";
    case TControlKind::SpinEdit: return L"Edit";
    case TControlKind::Image:
    case TControlKind::SpeedButton: return nullptr;  // drawn by the form
  }
  return nullptr;
}

int TextRoom(const TControlDescription& control, int width) {
  switch (control.Kind) {
    case TControlKind::CheckBox: return width - kCheckBoxTextStart;
    case TControlKind::Button: return width - kButtonEdges;
    case TControlKind::GroupBox: return width - kGroupBoxTitleMargins;
    default: return width;
  }
}

// The width of `text` drawn in the control's own font.
int TextWidth(HWND window, const std::wstring& text) {
  HDC dc = GetDC(window);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(window, WM_GETFONT, 0, 0)));
  SIZE size{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(window, dc);
  return size.cx;
}

RECT PlaceInClient(HWND control) {
  RECT place{};
  GetWindowRect(control, &place);
  MapWindowPoints(HWND_DESKTOP, GetParent(control), reinterpret_cast<POINT*>(&place), 2);
  return place;
}

// The place of an edit field together with the up-down control whose buddy it is.
RECT WithArrowButtons(HWND edit) {
  RECT place = PlaceInClient(edit);
  for (HWND sibling = GetWindow(GetParent(edit), GW_CHILD); sibling != nullptr; sibling = GetWindow(sibling, GW_HWNDNEXT)) {
    wchar_t className[32] = {};
    GetClassNameW(sibling, className, 32);
    if (std::wstring(className) != UPDOWN_CLASSW || reinterpret_cast<HWND>(SendMessageW(sibling, UDM_GETBUDDY, 0, 0)) != edit)
      continue;
    const RECT arrows = PlaceInClient(sibling);
    UnionRect(&place, &place, &arrows);
  }
  return place;
}

class MainFormDescriptionTest : public app_test::ApplicationTest {
 protected:
  void SetUp() override {
    ApplicationTest::SetUp();
    FForm = new TfrmMain(Application);
    Application->SetMainForm(FForm);
  }

  const TMainFormDescription FDescription = ReadMainFormDescription(LoadRawResource(kDescriptionResource));
  TfrmMain* FForm = nullptr;
};

TEST_F(MainFormDescriptionTest, TheWindowAndEveryControlAreAsDescribed) {
  const TWindowDescription& window = FDescription.Window;
  wchar_t className[64] = {};
  GetClassNameW(FForm->Handle(), className, 64);
  EXPECT_EQ(std::wstring(className), std::wstring(window.ClassName.begin(), window.ClassName.end()));
  EXPECT_EQ(FForm->Left(), window.Left);
  EXPECT_EQ(FForm->Top(), window.Top);
  RECT client{};
  GetClientRect(FForm->Handle(), &client);
  EXPECT_EQ(client.right, window.ClientWidth);
  EXPECT_EQ(client.bottom, window.ClientHeight);

  for (const TControlDescription& control : FDescription.Controls) {
    SCOPED_TRACE(control.Name);
    TComponent* component = FForm->FindComponent(control.Name);
    ASSERT_NE(component, nullptr);
    const TClientBounds designed = FDescription.PlaceInClientArea(control);
    const wchar_t* windowClass = WindowClassOf(control.Kind);
    if (windowClass == nullptr) {
      const auto* graphic = dynamic_cast<TGraphicControl*>(component);
      ASSERT_NE(graphic, nullptr);
      EXPECT_EQ(graphic->Bounds().Left, designed.Left);
      EXPECT_EQ(graphic->Bounds().Top, designed.Top);
      EXPECT_EQ(graphic->Bounds().Width, designed.Width);
      EXPECT_EQ(graphic->Bounds().Height, designed.Height);
      continue;
    }
    const auto* windowed = dynamic_cast<TWinControl*>(component);
    ASSERT_NE(windowed, nullptr);
    HWND handle = windowed->Handle();
    GetClassNameW(handle, className, 64);
    EXPECT_EQ(std::wstring(className), windowClass);
    EXPECT_EQ(GetParent(handle), FForm->Handle());
    // A spin edit is its edit field and the arrow buttons beside it.
    const RECT place = control.Kind == TControlKind::SpinEdit ? WithArrowButtons(handle) : PlaceInClient(handle);
    EXPECT_EQ(place.left, designed.Left);
    EXPECT_EQ(place.top, designed.Top);
    if (!control.AutoSize) {
      EXPECT_EQ(place.right - place.left, designed.Width);
      EXPECT_EQ(place.bottom - place.top, designed.Height);
    }
    if (control.Kind != TControlKind::SpinEdit) {
      EXPECT_EQ(windowed->Text(), control.Text);
    }
    LOGFONTW font{};
    ASSERT_NE(GetObjectW(reinterpret_cast<HGDIOBJ>(SendMessageW(handle, WM_GETFONT, 0, 0)), sizeof font, &font), 0);
    const TFontDescription& described = control.HasOwnFont ? control.Font : FDescription.Window.Font;
    EXPECT_EQ(font.lfHeight, described.Height);
    EXPECT_EQ(font.lfWeight >= FW_BOLD, described.Bold);
    EXPECT_EQ(font.lfUnderline != 0, described.Underline);
    EXPECT_EQ(font.lfCharSet, described.Charset);
  }
}

TEST_F(MainFormDescriptionTest, EveryMenuItemIsAsDescribed) {
  for (const TMenuItemDescription& item : FDescription.MenuItems) {
    SCOPED_TRACE(item.Name);
    const auto* built = dynamic_cast<TMenuItem*>(FForm->FindComponent(item.Name));
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(built->Caption(), item.Caption);
    EXPECT_EQ(built->Visible(), item.Visible);
    EXPECT_EQ(built->Default(), item.Default);
  }
}

// No text is cut off: each fits the room its control leaves it, and the credit line, which
// takes the width of its text, stays in the window and clear of the OK button.
TEST_F(MainFormDescriptionTest, EveryTextFitsItsControl) {
  RECT client{};
  GetClientRect(FForm->Handle(), &client);
  for (const TControlDescription& control : FDescription.Controls) {
    const auto* windowed = dynamic_cast<TWinControl*>(FForm->FindComponent(control.Name));
    if (windowed == nullptr || control.Text.empty()) continue;
    SCOPED_TRACE(control.Name);
    HWND handle = windowed->Handle();
    const RECT place = PlaceInClient(handle);
    // Button1 lies below the client area: its text is never seen.
    if (place.top >= client.bottom) continue;
    EXPECT_LE(TextWidth(handle, control.Text), TextRoom(control, place.right - place.left));
    if (control.AutoSize) {
      EXPECT_LE(place.right, client.right);
      const RECT ok = PlaceInClient(FForm->bOK->Handle());
      RECT overlap{};
      EXPECT_FALSE(IntersectRect(&overlap, &place, &ok)) << "runs under OK";
    }
  }
}

}  // namespace
