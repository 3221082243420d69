// The Chinese description, read, gives the settings window the program has always had: every
// place, size, text, font and flag below is the designed one.

#include <gtest/gtest.h>

#include <iterator>

#include "app/description/main_form_description.h"
#include "form_documents.h"
#include "main_form_compare.h"
#include "skit_version.h"

namespace {

using namespace main_form;
using namespace formtest;

class ChineseMainForm : public testing::Test {
 protected:
  const TMainFormDescription FDescription = ReadMainFormDescription(FormDocument("zh"));
};

const TFontDescription kFormFont{"MS Sans Serif", -11, false, false, kGB2312Charset};

TEST_F(ChineseMainForm, TheWindowHasItsCaptionPlaceClientSizeFontIconAndMenu) {
  ExpectSameWindow(FDescription.Window, {"TfrmMain", "frmMain", "Skitterling " SKIT_VERSION_SHORT, 547, 399, 428, 178,
                                         kFormFont, "MAINICON", "PopupMenu"});
  EXPECT_EQ(FDescription.PopupMenuName, "PopupMenu");
}

// In the order the form makes them: of the controls drawn by the form itself, one made later
// lies over one made earlier (bLike over Image1). Button1 lies below the client area, unseen,
// yet it is the first tab stop.
const TControlDescription kControls[] = {
    {.Name = "lbHomePage", .ClassName = "TLabel", .Kind = TControlKind::Label, .Left = 160, .Top = 152, .Width = 120,
     .Height = 13, .Text = L"蟑螂工作室出品", .HasOwnFont = true,
     .Font = {"MS Sans Serif", -11, true, true, kGB2312Charset}, .LinkColour = true, .HandCursor = true,
     .AutoSize = true},
    {.Name = "Image1", .ClassName = "TImage", .Kind = TControlKind::Image, .Left = 8, .Top = 2, .Width = 128,
     .Height = 175, .Picture = "IMAGE1"},
    {.Name = "bLike", .ClassName = "TSpeedButton", .Kind = TControlKind::SpeedButton, .Left = 74, .Top = 56,
     .Width = 52, .Height = 27, .HandCursor = true, .Glyph = "BLIKE", .Tag = 1},
    {.Name = "Button1", .ClassName = "TButton", .Kind = TControlKind::Button, .Left = 0, .Top = 264, .Width = 41,
     .Height = 25, .Text = L"Button1", .TabOrder = 0},
    {.Name = "GroupBox1", .ClassName = "TGroupBox", .Kind = TControlKind::GroupBox, .Left = 152, .Top = 12,
     .Width = 265, .Height = 125, .Text = L" 设置 ", .TabOrder = 1},
    {.Name = "Label1", .ClassName = "TLabel", .Kind = TControlKind::Label, .Parent = "GroupBox1", .Left = 16,
     .Top = 88, .Width = 96, .Height = 13, .Text = L"启动时的蟑螂数量"},
    {.Name = "chbOnTop", .ClassName = "TCheckBox", .Kind = TControlKind::CheckBox, .Parent = "GroupBox1", .Left = 16,
     .Top = 32, .Width = 97, .Height = 17, .Text = L"总在最前面", .TabOrder = 0, .Checked = true},
    {.Name = "chbStartup", .ClassName = "TCheckBox", .Kind = TControlKind::CheckBox, .Parent = "GroupBox1",
     .Left = 16, .Top = 56, .Width = 105, .Height = 17, .Text = L"系统启动时加载", .TabOrder = 1, .Checked = true},
    {.Name = "sedFly", .ClassName = "TSpinEdit", .Kind = TControlKind::SpinEdit, .Parent = "GroupBox1", .Left = 184,
     .Top = 80, .Width = 49, .Height = 22, .TabOrder = 2, .MinValue = 1, .MaxValue = 99, .Value = 5},
    {.Name = "bOK", .ClassName = "TButton", .Kind = TControlKind::Button, .Left = 342, .Top = 144, .Width = 75,
     .Height = 25, .Text = L"确定", .TabOrder = 2, .Default = true},
};

TEST_F(ChineseMainForm, TheControlsAreTheDesignedOnesInTheirOrder) {
  ASSERT_EQ(FDescription.Controls.size(), std::size(kControls));
  for (size_t i = 0; i < std::size(kControls); ++i) ExpectSameControl(FDescription.Controls[i], kControls[i]);
}

// The form finds a control's parent by name; "" is the client area, no control.
TEST_F(ChineseMainForm, ControlsAreFoundByNameAndTheClientAreaIsNone) {
  ASSERT_NE(FDescription.FindControl("sedFly"), nullptr);
  EXPECT_EQ(FDescription.FindControl("sedFly")->Name, "sedFly");
  EXPECT_EQ(FDescription.FindControl(""), nullptr);
  EXPECT_EQ(FDescription.FindControl("TimerLike"), nullptr);
  EXPECT_EQ(FDescription.FindControl("Settings1"), nullptr);
}

// The popup menu, top to bottom. The items between Settings1 and N2 are never visible.
const TMenuItemDescription kMenuItems[] = {
    // name            parent         caption               visible default
    {"Settings1",      "",            L"设置",              true,  true},
    {"pmiDownload",    "",            L"下载更多桌面玩具",  false, false},
    {"pmiDesktopFish", "pmiDownload", L"桌面金鱼",          true,  false},
    {"pmiDesktopSnow", "pmiDownload", L"桌面雪花",          true,  false},
    {"N1",             "",            L"-",                 false, false},
    {"pmiOnTop",       "",            L"总在最前面",        false, false},
    {"pmiStartUp",     "",            L"系统启动时加载",    false, false},
    {"N2",             "",            L"-",                 true,  false},
    {"pmiAdd",         "",            L"添加蟑螂",          true,  false},
    {"Add5flies1",     "",            L"添加 5 只蟑螂",     true,  false},
    {"Closeallflies1", "",            L"关闭所有蟑螂",      true,  false},
    {"N4",             "",            L"-",                 true,  false},
    {"pmiAbout",       "",            L"关于",              true,  false},
    {"pmiExit",        "",            L"退出",              true,  false},
};

TEST_F(ChineseMainForm, TheMenuItemsAreTheDesignedOnesInTheirOrder) {
  ASSERT_EQ(FDescription.MenuItems.size(), std::size(kMenuItems));
  for (size_t i = 0; i < std::size(kMenuItems); ++i) ExpectSameMenuItem(FDescription.MenuItems[i], kMenuItems[i]);
}

TEST_F(ChineseMainForm, TheLikeTimerTicksEvery500MillisecondsFromTheStart) {
  ASSERT_EQ(FDescription.Timers.size(), 1u);
  ExpectSameTimer(FDescription.Timers[0], {"TimerLike", 500, true});
}

}  // namespace
