// The like button, the credit line and the About command each open their own web page, in a
// maximised window.
#include <ostream>
#include <string>

#include "tests/windows/e2e/foreign_windows.h"
#include "tests/windows/e2e/opened_pages.h"
#include "tests/windows/e2e/skitterling_test.h"

namespace e2e {
namespace {

enum class TPageControl { LikeButton, CreditLine, AboutCommand };

struct PageCase {
  TPageControl control;
  const char* address;  // a setting of the build, as the program gets it
};

// Points of the settings window's client area: the middle of the like button (74, 56, 52 x 27,
// which bobs one pixel up and down) and the start of the credit line's text (160, 152).
constexpr POINT kLikeButton{100, 69};
constexpr POINT kCreditLine{166, 158};

// A left click at `point` of the form's client area, delivered to the window that lies there
// (the form itself where it draws a control, or a child control's window), as a mouse click.
void ClickAt(HWND form, POINT point) {
  const HWND target = ChildWindowFromPointEx(form, point, CWP_SKIPINVISIBLE);
  MapWindowPoints(form, target, &point, 1);
  const LPARAM place = MAKELPARAM(point.x, point.y);
  PostMessageW(target, WM_LBUTTONDOWN, MK_LBUTTON, place);
  PostMessageW(target, WM_LBUTTONUP, 0, place);
}

class WebPageTest : public SkitterlingTest, public testing::WithParamInterface<PageCase> {};

TEST_P(WebPageTest, OpensItsOwnPageMaximised) {
  const std::string address = GetParam().address;
  const std::wstring wideAddress(address.begin(), address.end());
  TOpenedPages opened(SchemeOf(wideAddress));
  StoreNumber(L"Flies", 1);
  StartWithSwarm(1);
  if (GetParam().control == TPageControl::AboutCommand) {
    ChooseFromTrayMenu(TMenuChoice::About);
  } else {
    TrayNotify(WM_LBUTTONDBLCLK);
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(MainForm()) != FALSE; }, kReactionTimeout));
    ClickAt(MainForm(), GetParam().control == TPageControl::LikeButton ? kLikeButton : kCreditLine);
  }

  ASSERT_TRUE(WaitUntil([&] { return !opened.Pages().empty(); }, kStartTimeout)) << "no page was opened";
  const TOpenedPage page = opened.Pages().front();
  EXPECT_EQ(page.Address, wideAddress);
  EXPECT_EQ(page.ShowCommand, SW_SHOWMAXIMIZED);
  EXPECT_EQ(CloseApp(), 0);
}

const char* ControlName(TPageControl control) {
  constexpr const char* kNames[] = {"LikeButton", "CreditLine", "AboutCommand"};
  return kNames[static_cast<int>(control)];
}

void PrintTo(const PageCase& page, std::ostream* out) { *out << ControlName(page.control) << " " << page.address; }

INSTANTIATE_TEST_SUITE_P(Controls, WebPageTest,
                         testing::Values(PageCase{TPageControl::LikeButton, SKIT_LIKE_PAGE},
                                         PageCase{TPageControl::CreditLine, SKIT_CREDIT_PAGE},
                                         PageCase{TPageControl::AboutCommand, SKIT_ABOUT_PAGE}),
                         [](const testing::TestParamInfo<PageCase>& info) { return ControlName(info.param.control); });

}  // namespace
}  // namespace e2e
