/*
 * Checks forms, timers and the application object against real windows: how exceptions and
 * messages appear in boxes, what closing does, and when windows show. The tests drive the window
 * procedure directly with SendMessageA, or queue work and let ProcessMessages or a pump helper
 * dispatch it. State is then read from both sides, the platform objects and the Win32 window, so
 * that a disagreement between them fails. Where a box is expected, a BoxWatcher is set up first
 * and its record is read afterwards.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <stdexcept>
#include <vector>

#include "platform/application.h"
#include "platform/dialogs.h"
#include "platform/form.h"
#include "platform/timer.h"
#include "platform/win32/application_native.h"
#include "platform/win32/native_window.h"
#include "tests/windows/box_watcher.h"
#include "tests/windows/message_loop.h"

namespace {

using wine_test::BoxWatcher;
using wine_test::PumpFor;
using wine_test::PumpUntil;
using wine_test::SeenBox;

// Gives a test its own titled application. Forms and timers are locals of the test body, so they
// are destroyed before the application that owns them.
class FormTest : public testing::Test {
 protected:
  FormTest() { application.SetTitle("Buzzwhirl"); }
  TApplication application;
};

// ---- The default exception report ------------------------------------------------------

struct ReportCase {
  const char* raised;
  const char* shown;
};

class ExceptionReportTest : public FormTest, public testing::WithParamInterface<ReportCase> {};

// An exception out of a timer's handler ends that handler only: it is shown in an error box
// titled with the application title, and the timer goes on ticking.
TEST_P(ExceptionReportTest, HandlerExceptionIsShownAndTheProgramGoesOn) {
  // Must exist before anything throws, since the box opens inside the handler's call and has to be
  // caught there.
  BoxWatcher boxes;
  TTimer timer(&application);
  int ticks = 0;
  timer.OnTimer = [&](TObject*) {
    // The count goes up before the throw, so reaching 4 takes three more ticks after the failed
    // one.
    if (++ticks == 1) throw std::runtime_error(GetParam().raised);
  };
  timer.SetInterval(30);
  ASSERT_TRUE(PumpUntil([&] { return ticks >= 4; }, 5000)) << "the timer stopped after the exception";
  const std::vector<SeenBox> seen = boxes.Seen();
  // One box for four or more ticks: the later ticks report nothing again.
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].text, GetParam().shown);
  EXPECT_EQ(seen[0].caption, "Buzzwhirl");
  EXPECT_TRUE(seen[0].hasIcon);
}

// A full stop is added unless the text already ends in one. Other closing punctuation does not
// count, so "Stop!" becomes "Stop!.".
INSTANTIATE_TEST_SUITE_P(Messages, ExceptionReportTest,
                         testing::Values(ReportCase{"Not enough timers available", "Not enough timers available."},
                                         ReportCase{"Already stopped.", "Already stopped."},
                                         ReportCase{"Stop!", "Stop!."}));

TEST_F(FormTest, ExceptionInOnShowIsReportedAndTheFormIsShownAllTheSame) {
  BoxWatcher boxes;
  TForm form(&application);
  // Starts as true so that the check below also fails if OnShow does not run at all.
  bool visibleInOnShow = true;
  form.OnShow = [&](TObject*) {
    visibleInOnShow = IsWindowVisible(WindowHandle(form.Handle())) != FALSE;
    throw std::runtime_error("No frame");
  };
  form.Show();
  EXPECT_FALSE(visibleInOnShow) << "OnShow ran after the window became visible";
  EXPECT_TRUE(IsWindowVisible(WindowHandle(form.Handle())));
  EXPECT_TRUE(form.Visible());
  // Leaves time for a second report to turn up before the boxes are counted.
  PumpFor(200);
  ASSERT_EQ(boxes.Count(), 1u);
  EXPECT_EQ(boxes.Seen()[0].text, "No frame.");
}

TEST_F(FormTest, ShowMessageHasTheTitleAndNoIcon) {
  BoxWatcher boxes;
  ShowMessage("No!!!!!");
  const std::vector<SeenBox> seen = boxes.Seen();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].text, "No!!!!!");
  EXPECT_EQ(seen[0].caption, "Buzzwhirl");
  EXPECT_FALSE(seen[0].hasIcon);
}

// ---- Closing -------------------------------------------------------------------------------

TEST_F(FormTest, ClosingAFormThatIsNotTheMainFormHidesIt) {
  TForm form(&application);
  form.Show();
  SendMessageA(WindowHandle(form.Handle()), WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindowVisible(WindowHandle(form.Handle())));
  // Closing here hides the window but keeps its handle valid.
  EXPECT_TRUE(IsWindow(WindowHandle(form.Handle())));
  EXPECT_FALSE(application.Terminated());
}

TEST_F(FormTest, ClosingTheMainFormEndsTheMessageLoop) {
  TForm form(&application);
  application.SetMainForm(&form);
  form.Show();
  form.Close();
  // Handles whatever Close left in the queue before the flag is read.
  application.ProcessMessages();
  EXPECT_TRUE(application.Terminated());
}

// Handling the waiting messages returns even while ticks fall due faster than they are handled,
// as a large start-up swarm's do on a slow machine; what was posted before the call is handled.
TEST_F(FormTest, ProcessMessagesReturnsWhileTicksOutpaceTheirHandler) {
  TForm form(&application);
  int posted = 0;
  form.OnDblClick = [&](TObject*) { ++posted; };
  // Windows hands out posted messages ahead of WM_TIMER, so due ticks cannot keep these three from
  // being handled.
  for (int i = 0; i < 3; ++i) PostMessageA(WindowHandle(form.Handle()), WM_LBUTTONDBLCLK, 0, 0);
  TTimer timer(nullptr);
  int ticks = 0;
  timer.OnTimer = [&](TObject*) {
    Sleep(15);  // longer than the shortest timer period, so a tick is always due
    // At 15 ms or more a tick, 200 ticks stop a runaway call after about 3 seconds, and it then
    // fails the tick limit below instead of hanging.
    if (++ticks == 200) timer.SetEnabled(false);  // ends a loop that would not stop by itself
  };
  // Windows raises so short a period to 10 ms, still less than the handler's 15 ms.
  timer.SetInterval(1);
  // Makes the first tick due before ProcessMessages is entered.
  Sleep(20);

  application.ProcessMessages();

  EXPECT_EQ(posted, 3);
  EXPECT_LE(ticks, 5);
}

// Message 0x0469 is how another program (the uninstaller) asks the program to close. It reaches
// OnCloseRequest; a form without that handler, the main form too, is not closed by it.
constexpr UINT kCloseRequest = 0x0469;

TEST_F(FormTest, ACloseRequestReachesOnlyAFormThatTakesIt) {
  TForm form(&application);
  application.SetMainForm(&form);
  // Stands for an attempt to close: Close asks OnCloseQuery first, as the refusal test below
  // relies on.
  bool queried = false;
  form.OnCloseQuery = [&](TObject*, bool&) { queried = true; };
  form.Show();
  const HWND window = WindowHandle(form.Handle());

  SendMessageA(window, kCloseRequest, 0, 0);
  // Gives a close that was merely queued the chance to show itself.
  application.ProcessMessages();
  EXPECT_FALSE(queried) << "a form without OnCloseRequest was closed";
  EXPECT_FALSE(application.Terminated());
  EXPECT_TRUE(IsWindowVisible(window));

  std::vector<TObject*> senders;
  form.OnCloseRequest = [&](TObject* sender) { senders.push_back(sender); };
  EXPECT_EQ(SendMessageA(window, kCloseRequest, 0, 0), 0);
  // Compares the whole list, so a second call or another sender fails too.
  EXPECT_EQ(senders, std::vector<TObject*>{&form});
  EXPECT_FALSE(queried) << "the handler alone decides what the request does";
}

TEST_F(FormTest, CloseQueryCanRefuseAndOnCloseCanChangeTheAction) {
  TForm form(&application);
  form.Show();
  bool allow = false;
  // Captures allow by reference, so setting it to true later changes the answer without a new
  // handler.
  form.OnCloseQuery = [&](TObject*, bool& canClose) { canClose = allow; };
  form.Close();
  EXPECT_TRUE(IsWindowVisible(WindowHandle(form.Handle()))) << "closed although refused";
  allow = true;
  // The query now agrees, so caNone alone keeps the form visible; by default this form would be
  // hidden.
  form.OnClose = [](TObject*, TCloseAction& action) { action = caNone; };
  form.Close();
  EXPECT_TRUE(IsWindowVisible(WindowHandle(form.Handle()))) << "closed with caNone";
}

// ---- The application window ----------------------------------------------------------------

TEST_F(FormTest, ApplicationWindowIsShownWhileAFormIsVisible) {
  EXPECT_FALSE(IsWindowVisible(application.Native().Handle));
  {
    TForm form(&application);
    form.Show();
    EXPECT_TRUE(IsWindowVisible(application.Native().Handle));
    form.Hide();
    EXPECT_FALSE(IsWindowVisible(application.Native().Handle));
    // Shown again so that the form is destroyed while visible, with no Hide before it.
    form.Show();
  }
  EXPECT_FALSE(IsWindowVisible(application.Native().Handle)) << "still shown after the form was freed";
}

TEST_F(FormTest, BoundsAreTheWindowsAndMovingItUpdatesThem) {
  TForm form(&application);
  // Without a caption, the system's minimum width for captioned windows cannot widen the 90 pixels
  // asked for.
  form.SetBorderStyle(bsNone);
  form.SetBounds(100, 120, 90, 80);
  RECT bounds;
  GetWindowRect(WindowHandle(form.Handle()), &bounds);
  EXPECT_EQ(bounds.left, 100);
  EXPECT_EQ(bounds.top, 120);
  EXPECT_EQ(bounds.right - bounds.left, 90);
  EXPECT_EQ(bounds.bottom - bounds.top, 80);
  // Moves the window without going through the form, whose Left and Top must follow. SWP_NOSIZE
  // makes the two zero sizes ignored.
  SetWindowPos(WindowHandle(form.Handle()), nullptr, 30, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_EQ(form.Left(), 30);
  EXPECT_EQ(form.Top(), 40);
}

}  // namespace
