// Cockroaches on a display without the SHAPE extension, which a layered window needs to let
// clicks through its transparent pixels: each cockroach says so once, in the default exception
// report, and stands still, as one whose frame cannot be loaded does.
//
// Xvfb refuses to run without SHAPE (it is not among the extensions it can disable), so this
// test hides SHAPE from the program instead: xcb's lookup of an extension, defined again here
// over the library's own, answers "not present" for SHAPE. xcb then treats a SHAPE request as it
// would on a server without the extension: it closes the connection, and the program ends.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <dlfcn.h>
#include <xcb/shape.h>
#include <xcb/xcb.h>

#include <string>
#include <vector>

#include "tests/linux/fly_desktop_fixture.h"

extern "C" const xcb_query_extension_reply_t* xcb_get_extension_data(xcb_connection_t* connection,
                                                                      xcb_extension_t* extension) {
  using TLookup = const xcb_query_extension_reply_t* (*)(xcb_connection_t*, xcb_extension_t*);
  static const auto lookup = reinterpret_cast<TLookup>(dlsym(RTLD_NEXT, "xcb_get_extension_data"));
  const xcb_query_extension_reply_t* reply = lookup(connection, extension);
  if (extension != &xcb_shape_id || reply == nullptr) return reply;
  static xcb_query_extension_reply_t absent;
  absent = *reply;
  absent.present = 0;
  return &absent;
}

namespace desktop_test {
namespace {

// The program's message boxes, each read and closed as soon as it shows, as a user would.
class BoxCloser {
 public:
  BoxCloser() {
    QObject::connect(&FTimer, &QTimer::timeout, [this] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr || !box->isVisible()) return;
      FTexts.push_back(box->text().toStdString());
      box->done(QMessageBox::Ok);
    });
    FTimer.start(20);
  }

  const std::vector<std::string>& Texts() const { return FTexts; }

 private:
  QTimer FTimer;
  std::vector<std::string> FTexts;
};

using NoShapeTest = FlyDesktopFixture;

TEST_F(NoShapeTest, EachCockroachReportsItOnceAndStandsStill) {
  BoxCloser boxes;
  // The report comes from each cockroach's first draw, while it is being made.
  auto* first = new FlyProbe;
  auto* second = new FlyProbe;
  WaitUntil([] { return false; }, 1.5);  // ticks enough to report it again, had they gone on

  const std::string report = "The X server lacks the SHAPE extension.";
  EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{report, report}));
  EXPECT_FALSE(first->Timer()->Enabled()) << "the first cockroach walks on";
  EXPECT_FALSE(second->Timer()->Enabled()) << "the second cockroach walks on";
}

}  // namespace
}  // namespace desktop_test
