// The main form as built under Windows against the description the program carries: the window,
// every control's window class, place, size, text and font, every menu item, and room for every
// text at the fonts the window uses. Whichever language the build carries, the two cannot drift.
// Places, sizes and font heights are those of the description scaled to the screen's resolution
// (the same at 96 DPI); the tests run again on screens of 144 and 192 DPI.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/description/main_form_description.h"
#include "app/description/main_form_scale.h"
#include "app/main_form.h"
#include "platform/application.h"
#include "platform/desktop.h"
#include "platform/resources.h"
#include "platform/win32/control_native.h"
#include "platform/win32/image_native.h"
#include "platform/win32/native_window.h"
#include "platform/win32/speed_button_native.h"
#include "tests/windows/app/app_test_support.h"

namespace {

using namespace main_form;

// What the system draws beside the text of a check box (the box and the gap after it) and
// around the text of a push button (its edges), at 96 DPI; they grow with the resolution.
constexpr int kCheckBoxTextStart = 13 + 4;
constexpr int kButtonEdges = 2 * 3;
// A group box's title starts inside its frame; keep the same room at the far end.
constexpr int kGroupBoxTitleMargins = 2 * 8;

// The resolution of the screen the Wine session was made with (SKIT_WINE_DPI), 96 unless said.
int SessionPixelsPerInch() {
  const char* dpi = std::getenv("SKIT_WINE_DPI");
  return dpi != nullptr ? std::atoi(dpi) : kStandardPixelsPerInch;
}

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

int TextRoom(const TControlDescription& control, int width, int pixelsPerInch) {
  const auto scaled = [pixelsPerInch](int margin) { return ScaleToPixelsPerInch(margin, pixelsPerInch); };
  switch (control.Kind) {
    case TControlKind::CheckBox: return width - scaled(kCheckBoxTextStart);
    case TControlKind::Button: return width - scaled(kButtonEdges);
    case TControlKind::GroupBox: return width - scaled(kGroupBoxTitleMargins);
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

// The resolution of the artwork set the window should show: 100 %, 150 % and 200 % are drawn;
// a resolution in between takes the next larger set.
int DrawnSetFor(int pixelsPerInch) {
  for (const int drawn : {96, 144, 192})
    if (pixelsPerInch <= drawn) return drawn;
  return 192;
}

// The width and height of an icon's image.
SIZE IconSize(HICON icon) {
  ICONINFO info{};
  if (!GetIconInfo(icon, &info)) return SIZE{};
  BITMAP bitmap{};
  GetObjectW(info.hbmColor != nullptr ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap);
  if (info.hbmColor != nullptr) DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
  return SIZE{bitmap.bmWidth, info.hbmColor != nullptr ? bitmap.bmHeight : bitmap.bmHeight / 2};
}

// The size of the bitmap resource `name` as drawn.
SIZE BitmapResourceSize(const char* name) {
  const auto bitmap = static_cast<HBITMAP>(LoadImageA(GetModuleHandleW(nullptr), name, IMAGE_BITMAP, 0, 0, 0));
  BITMAP size{};
  GetObjectW(bitmap, sizeof size, &size);
  DeleteObject(bitmap);
  return SIZE{size.bmWidth, size.bmHeight};
}

class MainFormDescriptionTest : public app_test::ApplicationTest {
 protected:
  void SetUp() override {
    ApplicationTest::SetUp();
    FForm = new TfrmMain(Application);
    Application->SetMainForm(FForm);
  }

  // The client area, every control's place, size, text and font, and the artwork and form
  // icon as the description gives them, scaled to `pixelsPerInch`.
  void ExpectLaidOutFor(int pixelsPerInch) {
    SCOPED_TRACE(testing::Message() << "at " << pixelsPerInch << " DPI");
    const TMainFormDescription scaled = ScaleMainFormDescription(FDescription, pixelsPerInch);
    RECT client{};
    GetClientRect(WindowHandle(FForm->Handle()), &client);
    EXPECT_EQ(client.right, scaled.Window.ClientWidth);
    EXPECT_EQ(client.bottom, scaled.Window.ClientHeight);

    for (const TControlDescription& control : scaled.Controls) {
      SCOPED_TRACE(control.Name);
      TComponent* component = FForm->FindComponent(control.Name);
      ASSERT_NE(component, nullptr);
      const TClientBounds designed = scaled.PlaceInClientArea(control);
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
      HWND handle = windowed->Native().Handle;
      wchar_t className[64] = {};
      GetClassNameW(handle, className, 64);
      EXPECT_EQ(std::wstring(className), windowClass);
      EXPECT_EQ(GetParent(handle), WindowHandle(FForm->Handle()));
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
      const TFontDescription& described = control.HasOwnFont ? control.Font : scaled.Window.Font;
      EXPECT_EQ(font.lfHeight, described.Height);
      EXPECT_EQ(font.lfWeight >= FW_BOLD, described.Bold);
      EXPECT_EQ(font.lfUnderline != 0, described.Underline);
      EXPECT_EQ(font.lfCharSet, described.Charset);
    }

    // The glyph drawn for 96 DPI, grown as the places grow; the form icon's image likewise.
    const SIZE glyph = BitmapResourceSize(FDescription.FindControl("bLike")->Glyph.c_str());
    EXPECT_EQ(FForm->bLike->GlyphWidth(), ScaleToPixelsPerInch(glyph.cx, pixelsPerInch));
    EXPECT_EQ(FForm->bLike->GlyphHeight(), ScaleToPixelsPerInch(glyph.cy, pixelsPerInch));
    // Picture and glyph come from the set drawn for the resolution or the next larger one: at
    // 96, 144 and 192 DPI shown at the size drawn, not stretched from the 96-DPI ones.
    const TControlDescription& image = *FDescription.FindControl("Image1");
    const int drawnFor = DrawnSetFor(pixelsPerInch);
    EXPECT_EQ(TImageNative::Of(*FForm->Image1).PictureWidth, ScaleToPixelsPerInch(image.Width, drawnFor));
    EXPECT_EQ(TImageNative::Of(*FForm->Image1).PictureHeight, ScaleToPixelsPerInch(image.Height, drawnFor));
    EXPECT_EQ(TSpeedButtonNative::Of(*FForm->bLike).DrawnWidth, ScaleToPixelsPerInch(glyph.cx, drawnFor));
    EXPECT_EQ(TSpeedButtonNative::Of(*FForm->bLike).DrawnHeight, ScaleToPixelsPerInch(glyph.cy, drawnFor));
    const auto icon = reinterpret_cast<HICON>(SendMessageW(WindowHandle(FForm->Handle()), WM_GETICON, ICON_SMALL, 0));
    ASSERT_NE(icon, nullptr);
    const SIZE iconSize = IconSize(icon);
    EXPECT_EQ(iconSize.cx, ScaleToPixelsPerInch(16, pixelsPerInch));
    EXPECT_EQ(iconSize.cy, ScaleToPixelsPerInch(16, pixelsPerInch));
  }

  const TMainFormDescription FDescription = ReadMainFormDescription(LoadRawResource(kDescriptionResource));
  TfrmMain* FForm = nullptr;
};

TEST_F(MainFormDescriptionTest, IsLaidOutForTheResolutionOfTheScreen) {
  EXPECT_EQ(ScreenPixelsPerInch(), SessionPixelsPerInch());
  EXPECT_EQ(FForm->CurrentPPI(), SessionPixelsPerInch());
}

TEST_F(MainFormDescriptionTest, TheWindowAndEveryControlAreAsDescribed) {
  const int pixelsPerInch = FForm->CurrentPPI();
  const TWindowDescription& window = FDescription.Window;
  wchar_t className[64] = {};
  GetClassNameW(WindowHandle(FForm->Handle()), className, 64);
  EXPECT_EQ(std::wstring(className), std::wstring(window.ClassName.begin(), window.ClassName.end()));
  EXPECT_EQ(FForm->Left(), ScaleToPixelsPerInch(window.Left, pixelsPerInch));
  EXPECT_EQ(FForm->Top(), ScaleToPixelsPerInch(window.Top, pixelsPerInch));
  ExpectLaidOutFor(pixelsPerInch);
}

// On a monitor of another resolution the window takes the place the system suggests and lays
// itself out afresh; back on the first one it is as it was.
TEST_F(MainFormDescriptionTest, MovedToAMonitorOfAnotherResolutionItIsLaidOutForThatOne) {
  const int start = FForm->CurrentPPI();
  // Each a change: the system sends the message only when the resolution differs.
  std::vector<int> resolutions;
  for (const int other : {144, 192, 120, 96})
    if (other != start) resolutions.push_back(other);
  resolutions.push_back(start);
  FForm->Show();
  for (const int pixelsPerInch : resolutions) {
    SCOPED_TRACE(pixelsPerInch);
    RECT suggested{200 + pixelsPerInch, 100, 200 + pixelsPerInch + 700, 100 + 400};
    SendMessageW(WindowHandle(FForm->Handle()), WM_DPICHANGED, MAKEWPARAM(pixelsPerInch, pixelsPerInch),
                 reinterpret_cast<LPARAM>(&suggested));
    EXPECT_EQ(FForm->CurrentPPI(), pixelsPerInch);
    EXPECT_EQ(FForm->Left(), suggested.left);
    EXPECT_EQ(FForm->Top(), suggested.top);
    ExpectLaidOutFor(pixelsPerInch);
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
  const int pixelsPerInch = FForm->CurrentPPI();
  RECT client{};
  GetClientRect(WindowHandle(FForm->Handle()), &client);
  for (const TControlDescription& control : FDescription.Controls) {
    const auto* windowed = dynamic_cast<TWinControl*>(FForm->FindComponent(control.Name));
    if (windowed == nullptr || control.Text.empty()) continue;
    SCOPED_TRACE(control.Name);
    HWND handle = windowed->Native().Handle;
    const RECT place = PlaceInClient(handle);
    // Button1 lies below the client area: its text is never seen.
    if (place.top >= client.bottom) continue;
    EXPECT_LE(TextWidth(handle, control.Text), TextRoom(control, place.right - place.left, pixelsPerInch));
    if (control.AutoSize) {
      EXPECT_LE(place.right, client.right);
      const RECT ok = PlaceInClient(FForm->bOK->Native().Handle);
      RECT overlap{};
      EXPECT_FALSE(IntersectRect(&overlap, &place, &ok)) << "runs under OK";
    }
  }
}

}  // namespace
