#pragma once
// The settings window as designed: the window, its controls with their places, sizes, texts
// and tab order, its fonts, its popup menu and its other settings. TfrmMain builds itself from
// these tables.

#include <cstdint>

#include "app/pages.h"
#include "skit_version.h"
#include "platform/font.h"

namespace main_form {

struct TWindowDescription {
  const char* ClassName;
  const char* Name;
  const char* Caption;
  int Left;  // the outer window's place on the screen, not centred
  int Top;
  int ClientWidth;
  int ClientHeight;
};

// The caption shows the version as major.minor: "Skitterling 1.2".
inline constexpr TWindowDescription kWindow{"TfrmMain", "frmMain", "Skitterling " SKIT_VERSION_SHORT, 547, 399, 428, 178};

// Every control but lbHomePage uses the form's font; lbHomePage has its own.
inline constexpr TFontDescription kFormFont{"MS Sans Serif", -11, false, false, kGB2312Charset};
inline constexpr TFontDescription kHomePageFont{"MS Sans Serif", -11, true, true, kGB2312Charset};

enum class TControlKind { LinkLabel, Image, SpeedButton, Button, GroupBox, Label, CheckBox, SpinEdit };

inline constexpr int kNoTabStop = -1;

struct TControlDescription {
  const char* Name;
  TControlKind Kind;
  const char* Parent;  // "" for the client area, else the group box that the place is within
  int Left;
  int Top;
  int Width;
  int Height;
  const wchar_t* Text;
  int TabOrder;  // within the parent
};

// In the order the form makes them: of the controls drawn by the form itself, one made later
// lies over one made earlier (bLike over Image1). Button1 lies below the client area, unseen,
// yet it is the first tab stop.
inline constexpr TControlDescription kControls[] = {
    // name         kind                        parent       left  top  width height text                   tab
    {"lbHomePage", TControlKind::LinkLabel,   "",          160,  152, 120,  13,  L"" SKIT_CREDIT_LINE,     kNoTabStop},
    {"Image1",     TControlKind::Image,       "",          8,    2,   128,  175, L"",                      kNoTabStop},
    {"bLike",      TControlKind::SpeedButton, "",          74,   56,  52,   27,  L"",                      kNoTabStop},
    {"Button1",    TControlKind::Button,      "",          0,    264, 41,   25,  L"Button1",               0},
    {"GroupBox1",  TControlKind::GroupBox,    "",          152,  12,  265,  125, L" 设置 ",                1},
    {"Label1",     TControlKind::Label,       "GroupBox1", 16,   88,  96,   13,  L"启动时的蟑螂数量",      kNoTabStop},
    {"chbOnTop",   TControlKind::CheckBox,    "GroupBox1", 16,   32,  97,   17,  L"总在最前面",            0},
    {"chbStartup", TControlKind::CheckBox,    "GroupBox1", 16,   56,  105,  17,  L"系统启动时加载",        1},
    {"sedFly",     TControlKind::SpinEdit,    "GroupBox1", 184,  80,  49,   22,  L"",                      2},
    {"bOK",        TControlKind::Button,      "",          342,  144, 75,   25,  L"确定",                  2},
};

// The other settings of the controls.
inline constexpr const char* kDefaultButton = "bOK";
inline constexpr bool kOnTopChecked = true;
inline constexpr bool kStartupChecked = true;
inline constexpr int kFlyMinValue = 1;
inline constexpr int kFlyMaxValue = 99;
inline constexpr int kFlyValue = 5;
inline constexpr int kLikeTag = 1;
inline constexpr uint32_t kLikeTimerInterval = 500;  // TimerLike, enabled when the form is made

// Resources of the program that the form shows.
inline constexpr const char* kPictureResource = "IMAGE1";    // PNG, 128 x 175, RGBA
inline constexpr const char* kGlyphResource = "BLIKE";     // bitmap, 49 x 23, 8 bits
inline constexpr const char* kIconResource = "MAINICON";   // the form icon is its 16 x 16 image
inline constexpr int kFormIconSize = 16;

struct TMenuItemDescription {
  const char* Name;
  const char* Parent;  // "" for the top level, else the item whose submenu holds it
  const wchar_t* Caption;
  bool Visible;
  bool Default;
};

// The popup menu, top to bottom. The items between Settings1 and N2 are never visible.
inline constexpr TMenuItemDescription kMenuItems[] = {
    // name             parent         caption               visible default
    {"Settings1",       "",            L"设置",              true,  true},
    {"pmiDownload",     "",            L"下载更多桌面玩具",  false, false},
    {"pmiDesktopFish",  "pmiDownload", L"桌面金鱼",          true,  false},
    {"pmiDesktopSnow",  "pmiDownload", L"桌面雪花",          true,  false},
    {"N1",              "",            L"-",                 false, false},
    {"pmiOnTop",        "",            L"总在最前面",        false, false},
    {"pmiStartUp",      "",            L"系统启动时加载",    false, false},
    {"N2",              "",            L"-",                 true,  false},
    {"pmiAdd",          "",            L"添加蟑螂",          true,  false},
    {"Add5flies1",      "",            L"添加 5 只蟑螂",     true,  false},
    {"Closeallflies1",  "",            L"关闭所有蟑螂",      true,  false},
    {"N4",              "",            L"-",                 true,  false},
    {"pmiAbout",        "",            L"关于",              true,  false},
    {"pmiExit",         "",            L"退出",              true,  false},
};

}  // namespace main_form
