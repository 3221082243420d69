#include <gtest/gtest.h>
#include <windows.h>

#include <set>
#include <string>

#include "fly/swarm.h"
#include "tests/windows/box_watcher.h"
#include "tests/windows/fly_probe.h"
#include "tests/windows/frame_pixels.h"
#include "tests/windows/message_loop.h"

namespace wine_test {
namespace {

using FramePixelsTest = ApplicationTest;

// Both sizes, each drawn right after a cockroach of the other size through the one shared
// bitmap: each window holds its own frame exactly, with no trace of the other size. Each window
// is read while it is the newest, on top of the others at the centre of the screen (under
// Wine, xwd sometimes reads a window lying under a newer layered window as 24-bit).
TEST_F(FramePixelsTest, FirstFrameReachesTheDisplayPremultipliedInEachSize) {
  std::set<std::string> sizesAfterTheOther;
  std::string previousSuffix = "none";
  for (int made = 0; made < 40 && sizesAfterTheOther.size() < 2; ++made) {
    auto* fly = new FlyProbe;
    fly->Timer()->SetEnabled(false);  // keeps the first frame in the window
    const std::string suffix = fly->SizeSuffix();
    ASSERT_TRUE(ShowsPixels(WindowHandle(fly->Window()), PremultipliedFrame("1_1" + suffix), suffix.empty() ? 90 : 80))
        << "cockroach " << made << ", size suffix '" << suffix << "'";
    if (previousSuffix != "none" && suffix != previousSuffix) sizesAfterTheOther.insert(suffix);
    previousSuffix = suffix;
  }
  EXPECT_EQ(sizesAfterTheOther.size(), 2u) << "forty cockroaches without both changes of size";
}

TEST_F(FramePixelsTest, WalkingFrameReachesTheDisplay) {
  auto* fly = new FlyProbe;
  ASSERT_TRUE(PumpUntil([fly] { return fly->FrameName() != "1_1" + fly->SizeSuffix(); }, 10000));
  fly->Timer()->SetEnabled(false);
  EXPECT_TRUE(ShowsPixels(WindowHandle(fly->Window()), PremultipliedFrame(fly->FrameName()),
                          fly->SizeSuffix().empty() ? 90 : 80));
}

// ---- A frame that cannot be loaded ---------------------------------------------------------

using MissingFrameTest = ApplicationTest;

TEST_F(MissingFrameTest, IsReportedOnceAndThatCockroachStopsWhileTheOthersWalkOn) {
  BoxWatcher boxes;
  // The broken one is the newer, on top of the other, so that its pixels can be read back.
  auto* healthy = new FlyProbe;
  auto* broken = new FlyProbe;
  broken->ReplaceFramesWith("16_1");
  RECT before;
  GetWindowRect(WindowHandle(healthy->Window()), &before);

  ASSERT_TRUE(PumpUntil([&] { return boxes.Count() > 0; }, 10000)) << "no error box";
  PumpFor(1500);  // time for the ticks that would fail again
  EXPECT_TRUE(ShowsPixels(WindowHandle(broken->Window()), PremultipliedFrame("1_1" + broken->SizeSuffix()),
                          broken->SizeSuffix().empty() ? 90 : 80))
      << "the failed draw changed the window's image";
  const std::vector<SeenBox> seen = boxes.Seen();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].text, "The png image could not be loaded from the resource ID.");
  EXPECT_EQ(seen[0].caption, "Buzzwhirl");
  EXPECT_TRUE(seen[0].hasIcon) << "the default report shows the error icon";
  EXPECT_FALSE(broken->Timer()->Enabled()) << "the broken cockroach walks on";
  EXPECT_TRUE(IsWindowVisible(WindowHandle(broken->Window())));

  const bool healthyMoved = PumpUntilMovedFrom(WindowHandle(healthy->Window()), before, 10000);
  EXPECT_TRUE(healthyMoved) << "the program did not go on";
}

// ---- A window freed while its draw waits in a message box ----------------------------------

TApplication* gApplicationToEmpty = nullptr;
std::string gBoxText;

BOOL CALLBACK FindVisibleBox(HWND window, LPARAM found) {
  char className[16] = {};
  GetClassNameA(window, className, sizeof className);
  if (std::string(className) != "#32770" || !IsWindowVisible(window)) return TRUE;
  *reinterpret_cast<HWND*>(found) = window;
  return FALSE;
}

// A message box open on this thread, or null. (Not FindWindow: that stops at the first window
// of the class, which may be a hidden one.)
HWND OpenBox() {
  HWND box = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), FindVisibleBox, reinterpret_cast<LPARAM>(&box));
  return box;
}

// Once a message box is open, frees every cockroach window from inside the box's message loop,
// as Close all from the tray menu would, and closes the box. Runs until the test kills it: a
// cockroach's own tick can run inside the first box and open another before the window goes.
void CALLBACK CloseAllFliesInOpenBox(HWND, UINT, UINT_PTR, DWORD) {
  const HWND box = OpenBox();
  if (box == nullptr) return;
  if (gBoxText.empty()) {
    constexpr int kBoxTextId = 0xFFFF;
    char text[256] = {};
    GetDlgItemTextA(box, kBoxTextId, text, sizeof text);
    gBoxText = text;
  }
  fly::CloseAllFlies(*gApplicationToEmpty);
  PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(box, IDOK)));
}

struct BoxCase {
  const char* name;
  void (*breakDrawing)(FlyProbe& fly);
  const char* boxText;
};

class WindowFreedInABoxTest : public ApplicationTest, public testing::WithParamInterface<BoxCase> {};

TEST_P(WindowFreedInABoxTest, TheWaitingTickEndsQuietlyAndTheCockroachGoes) {
  auto* fly = new FlyProbe;
  GetParam().breakDrawing(*fly);
  gApplicationToEmpty = &application;
  gBoxText.clear();
  const UINT_PTR timer = SetTimer(nullptr, 0, 20, CloseAllFliesInOpenBox);
  const bool freed = PumpUntil([&] { return application.ComponentCount() == 0; }, 15000);
  // The ticks that waited in boxes return into a cockroach without a window, and no box is
  // left open.
  const bool boxesClosed = PumpUntil([] { return OpenBox() == nullptr; }, 5000);
  KillTimer(nullptr, timer);
  ASSERT_TRUE(freed) << "no box, or the window was not freed";
  EXPECT_TRUE(boxesClosed) << "a box opened after the window was freed";
  EXPECT_EQ(gBoxText, GetParam().boxText);
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, WindowFreedInABoxTest,
    testing::Values(
        // A window given constant-alpha layering refuses UpdateLayeredWindow.
        BoxCase{"UpdateRefused",
                [](FlyProbe& fly) { SetLayeredWindowAttributes(WindowHandle(fly.Window()), 0, 255, LWA_ALPHA); },
                "No!!!!!"},
        BoxCase{"FrameMissing", [](FlyProbe& fly) { fly.ReplaceFramesWith("16_1"); },
                "The png image could not be loaded from the resource ID."}),
    [](const testing::TestParamInfo<BoxCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace wine_test
