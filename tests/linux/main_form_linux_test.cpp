// The main form of the Linux edition, built in this process on the virtual desktop: the settings
// window as its description TFRMMAIN gives it, its place on the screen, the keyboard, the
// count field, the like button's bob, OK, and which menu a right click opens.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFontDatabase>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/description/main_form_scale.h"
#include "app/main_form.h"
#include "fly/swarm.h"
#include "platform/application.h"
#include "platform/desktop.h"
#include "platform/linux/control_native.h"
#include "platform/linux/form_native.h"
#include "platform/linux/tray_icon_native.h"
#include "platform/resources.h"
#include "skit_version.h"
#include "tests/fly_probe.h"
#include "tests/linux/desktop_view.h"
#include "tests/linux/main_form_support.h"

namespace desktop_test {
namespace {

using namespace main_form;

constexpr double kReactionSeconds = 10;

class MainFormLinuxTest : public testing::Test {
 protected:
  void SetUp() override {
    // The pointer waits in a corner, away from the window and from where cockroaches appear.
    FView.MovePointer(0, 0);
    FForm = new TfrmMain(Application);
  }

  void TearDown() override {
    fly::CloseAllFlies(*Application);
    delete FForm;
    EXPECT_TRUE(WaitUntil([&] { return FView.Property(FView.Root(), "_NET_CLIENT_LIST", XCB_ATOM_WINDOW).empty(); },
                          kReactionSeconds))
        << "windows were left on the desktop";
  }

  QWidget* Window() const { return FForm->Native().ClientWidget(); }
  xcb_window_t XWindow() const { return static_cast<xcb_window_t>(Window()->winId()); }

  // The widget of a control, by its entry in the description.
  QWidget* ControlWidget(const TControlDescription& control) const {
    if (auto* windowed = dynamic_cast<TWinControl*>(FForm->FindComponent(control.Name)))
      return windowed->Native().Widget;
    // The picture and the like button are drawn controls: each is the only widget of its
    // kind among the window's own.
    std::vector<QWidget*> found;
    for (QWidget* child : Window()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      const auto* label = qobject_cast<QLabel*>(child);
      if ((control.Kind == TControlKind::Image && label != nullptr && !label->pixmap().isNull()) ||
          (control.Kind == TControlKind::SpeedButton && qobject_cast<QToolButton*>(child) != nullptr))
        found.push_back(child);
    }
    return found.size() == 1 ? found.front() : nullptr;
  }
  QWidget* Control(const char* name) const { return ControlWidget(Described(name)); }
  QLineEdit* CountField() const { return qobject_cast<QLineEdit*>(Control("sedFly")); }

  // Shows the settings window, as the tray icon's command does, and waits until the window
  // manager has mapped it and made it the active window.
  void ShowSettings() {
    FForm->Show();
    ASSERT_TRUE(WaitUntil([&] { return FView.Viewable(XWindow()) && Window()->isActiveWindow(); }, kReactionSeconds))
        << "the settings window did not turn active" << ActivationReport();
  }
  // What the window manager and Qt say of the activation, for a failure's message.
  std::string ActivationReport() {
    const auto active = FView.Property(FView.Root(), "_NET_ACTIVE_WINDOW", XCB_ATOM_WINDOW);
    const bool ours = !active.empty() && active.front() == XWindow();
    return std::string(": the window manager's active window is ") + (ours ? "this one" : "another") +
           ", Qt's active window is " + (QApplication::activeWindow() == Window() ? "this one" : "another or none");
  }

  void HideSettings() {
    FForm->Hide();
    ASSERT_TRUE(WaitUntil([&] { return !FView.Viewable(XWindow()); }, kReactionSeconds));
  }

  static bool FocusComesTo(const QWidget* widget) {
    return WaitUntil([&] { return QApplication::focusWidget() == widget; }, kReactionSeconds);
  }

  // A key pressed and released: Qt hands it to the focus widget of the window, as it does the
  // keyboard's.
  void Press(Qt::Key key) { QTest::keyClick(Window()->windowHandle(), key); }
  void Type(const std::string& text) {
    for (const char character : text) QTest::keyClick(Window()->windowHandle(), character);
  }

  // Presses Tab until `widget` has the focus; false when a whole round of tab stops went by.
  bool TabTo(const QWidget* widget) {
    const auto stops = std::count_if(Description().Controls.begin(), Description().Controls.end(),
                                     [](const TControlDescription& control) { return control.TabOrder != kNoTabStop; });
    for (int step = 0; step <= stops; ++step) {
      if (QApplication::focusWidget() == widget) return true;
      Press(Qt::Key_Tab);
    }
    return false;
  }

  static std::vector<TForm*> FlyWindows() {
    std::vector<TForm*> flies;
    for (int index = 0; index < Application->ComponentCount(); ++index)
      if (fly::IsFlyWindow(Application->Components(index)))
        flies.push_back(static_cast<TForm*>(Application->Components(index)));
    return flies;
  }

  bool StaysAbove(TForm& fly) {
    const auto states =
        FView.AtomNames(FView.Property(static_cast<xcb_window_t>(fly.Handle()), "_NET_WM_STATE", XCB_ATOM_ATOM));
    return std::find(states.begin(), states.end(), "_NET_WM_STATE_ABOVE") != states.end();
  }

  // The top-left corner of the window's frame on the screen: the window manager's window that
  // holds the settings window.
  QPoint FramePlace() {
    xcb_connection_t* connection = FView.Connection();
    xcb_window_t window = XWindow();
    for (;;) {
      auto* tree = xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr);
      if (tree == nullptr) return {-1, -1};
      const xcb_window_t parent = tree->parent;
      free(tree);
      if (parent == FView.Root() || parent == XCB_NONE) break;
      window = parent;
    }
    int left = 0, top = 0, width = 0, height = 0;
    FView.Geometry(window, left, top, width, height);
    return {left, top};
  }

  QSize ClientSizeOnScreen() {
    int left = 0, top = 0, width = 0, height = 0;
    FView.Geometry(XWindow(), left, top, width, height);
    return {width, height};
  }

  // Right-clicks at a point of the screen and reads the menu that opens.
  std::unique_ptr<TMenuReader> RightClickMenu(QPoint screenPoint) {
    auto reader = std::make_unique<TMenuReader>();
    FView.Click(screenPoint.x(), screenPoint.y(), 1, 3);
    EXPECT_TRUE(WaitUntil([&] { return reader->Done(); }, kReactionSeconds)) << "no menu opened, or it stayed open";
    return reader;
  }

  DesktopView FView;
  TfrmMain* FForm = nullptr;
};

// The places and sizes the tests expect are the description's scaled to the screen's resolution:
// the session's, not 96 by mistake.
TEST_F(MainFormLinuxTest, IsLaidOutForTheResolutionOfTheScreen) {
  EXPECT_EQ(ScreenPixelsPerInch(), SessionPixelsPerInch());
  EXPECT_EQ(FForm->CurrentPPI(), SessionPixelsPerInch());
  const TMainFormDescription designed = ReadMainFormDescription(LoadRawResource(kDescriptionResource));
  EXPECT_EQ(Description().Window.ClientWidth,
            ScaleToPixelsPerInch(designed.Window.ClientWidth, SessionPixelsPerInch()));
  // The like button's glyph drawn for 96 DPI grows as the places do.
  const QImage glyph(":/res/BLIKE");
  ASSERT_FALSE(glyph.isNull());
  auto* like = qobject_cast<QToolButton*>(Control("bLike"));
  ASSERT_NE(like, nullptr);
  EXPECT_EQ(like->iconSize(), QSize(ScaleToPixelsPerInch(glyph.width(), SessionPixelsPerInch()),
                                    ScaleToPixelsPerInch(glyph.height(), SessionPixelsPerInch())));
  EXPECT_EQ(like->iconSize(), QSize(FForm->bLike->GlyphWidth(), FForm->bLike->GlyphHeight()));
  // The picture is the one drawn for the resolution (crisp, not the 96-DPI one made larger).
  const int session = SessionPixelsPerInch();
  const QString drawnName = session == 192 ? "IMAGE1_200" : session == 144 ? "IMAGE1_150" : "IMAGE1";
  const QImage drawn(":/res/" + drawnName);
  ASSERT_FALSE(drawn.isNull());
  // Compared as shown: premultiplied, so that the colour of a transparent pixel does not count.
  const QImage shown = qobject_cast<QLabel*>(Control("Image1"))->pixmap().toImage();
  EXPECT_EQ(shown.convertToFormat(QImage::Format_ARGB32_Premultiplied),
            drawn.convertToFormat(QImage::Format_ARGB32_Premultiplied));
  // The caption's icon: the image drawn for 16 pixels at 100 %.
  const QList<QSize> iconSizes = Window()->windowIcon().availableSizes();
  ASSERT_EQ(iconSizes.size(), 1);
  EXPECT_EQ(iconSizes.front().width(), ScaleToPixelsPerInch(16, SessionPixelsPerInch()));
}

TEST_F(MainFormLinuxTest, TheWindowIsBuiltHiddenWithItsCaptionClientSizeAndControlsAsDesigned) {
  EXPECT_TRUE(FForm->HandleAllocated());
  EXPECT_FALSE(FForm->Visible());
  EXPECT_FALSE(Window()->isVisible());
  EXPECT_FALSE(FView.Viewable(XWindow())) << "mapped before it was shown";

  EXPECT_EQ(Window()->windowTitle(), QString("Skitterling %1.%2").arg(SKIT_VERSION_MAJOR).arg(SKIT_VERSION_MINOR));
  EXPECT_EQ(Window()->windowTitle(), QString::fromStdString(Description().Window.Caption));
  const QSize clientSize(Description().Window.ClientWidth, Description().Window.ClientHeight);
  EXPECT_EQ(Window()->size(), clientSize);
  EXPECT_EQ(Window()->minimumSize(), clientSize) << "the user could make it smaller";
  EXPECT_EQ(Window()->maximumSize(), clientSize) << "the user could make it larger";

  for (const TControlDescription& control : Description().Controls) {
    SCOPED_TRACE(control.Name);
    QWidget* widget = ControlWidget(control);
    ASSERT_NE(widget, nullptr);
    EXPECT_TRUE(widget->inherits(WidgetClass(control.Kind))) << widget->metaObject()->className();
    EXPECT_EQ(widget->parentWidget(), Window());
    EXPECT_TRUE(widget->isVisibleTo(Window()));
    const QRect designed = DesignedPlace(control);
    EXPECT_EQ(widget->pos(), designed.topLeft());
    // The credit line takes the size of its text.
    EXPECT_EQ(widget->size(), control.AutoSize ? widget->sizeHint() : designed.size());
    const QString text = control.Kind == TControlKind::SpinEdit ? QString::number(control.Value) : FromWide(control.Text);
    EXPECT_EQ(ShownText(*widget), text);
  }

  EXPECT_EQ(qobject_cast<QLabel*>(Control("Image1"))->pixmap().size(), DesignedPlace(Described("Image1")).size());
  for (const char* box : {"chbOnTop", "chbStartup"})
    EXPECT_EQ(qobject_cast<QCheckBox*>(Control(box))->isChecked(), Described(box).Checked) << box;
  for (const char* button : {"Button1", "bOK"})
    EXPECT_EQ(qobject_cast<QPushButton*>(Control(button))->isDefault(), Described(button).Default) << button;
}

TEST_F(MainFormLinuxTest, TheCreditLineLooksLikeALinkAndTheLikeButtonIsAFlatGlyphWithoutFocus) {
  QWidget* link = Control("lbHomePage");
  ASSERT_NE(link, nullptr);
  const TFontDescription& linkFont = Described("lbHomePage").Font;
  EXPECT_EQ(link->font().bold(), linkFont.Bold);
  EXPECT_EQ(link->font().underline(), linkFont.Underline);
  EXPECT_EQ(link->font().pixelSize(), -linkFont.Height);
  const QColor linkColour = QApplication::palette().color(QPalette::Link);
  EXPECT_EQ(link->palette().color(link->foregroundRole()), linkColour);
  EXPECT_NE(linkColour, Window()->palette().color(QPalette::WindowText)) << "a link in the colour of plain text";
  EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor);
  EXPECT_TRUE(Window()->rect().contains(link->geometry())) << "the credit line leaves the window";
  EXPECT_FALSE(link->geometry().intersects(Control("bOK")->geometry())) << "the credit line runs under OK";

  // The other controls keep the form's font.
  for (const char* name : {"Label1", "chbOnTop", "chbStartup", "bOK", "GroupBox1", "sedFly"}) {
    EXPECT_EQ(Control(name)->font().pixelSize(), -Description().Window.Font.Height) << name;
    EXPECT_EQ(Control(name)->font().bold(), Description().Window.Font.Bold) << name;
  }

  auto* like = qobject_cast<QToolButton*>(Control("bLike"));
  ASSERT_NE(like, nullptr);
  EXPECT_TRUE(like->autoRaise()) << "not flat";
  EXPECT_EQ(like->cursor().shape(), Qt::PointingHandCursor);
  EXPECT_EQ(like->focusPolicy(), Qt::NoFocus);
  const QPixmap glyph = like->icon().pixmap(like->iconSize());
  ASSERT_FALSE(glyph.isNull()) << "no glyph";
  EXPECT_LE(like->iconSize().width(), like->width());
  EXPECT_LE(like->iconSize().height(), like->height());
  // The glyph's bottom-left colour is drawn transparent.
  const QImage image = glyph.toImage();
  EXPECT_EQ(image.pixelColor(0, image.height() - 1).alpha(), 0);
  EXPECT_GT(image.pixelColor(image.width() / 2, image.height() / 2).alpha(), 0) << "the glyph is all transparent";
}

// A control drawn over another takes the pointer there: the group box lies below the controls
// within its frame, and the like button over the picture.
TEST_F(MainFormLinuxTest, TheGroupBoxLiesBelowTheControlsInItsFrameAndTheLikeButtonOverThePicture) {
  QWidget* group = Control("GroupBox1");
  struct Above {
    const char* upper;
    QWidget* lower;
  };
  std::vector<Above> pairs = {{"bLike", Control("Image1")}};
  for (const TControlDescription& control : Description().Controls)
    if (control.Parent == "GroupBox1") pairs.push_back({control.Name.c_str(), group});
  for (const Above& pair : pairs) {
    SCOPED_TRACE(pair.upper);
    QWidget* upper = Control(pair.upper);
    ASSERT_NE(upper, nullptr);
    ASSERT_NE(pair.lower, nullptr);
    EXPECT_TRUE(pair.lower->geometry().contains(upper->geometry()));
    QWidget* hit = Window()->childAt(upper->geometry().center());
    EXPECT_TRUE(hit == upper || upper->isAncestorOf(hit))
        << "covered by " << (hit ? hit->metaObject()->className() : "nothing");
  }
}

TEST_F(MainFormLinuxTest, EveryTextHasItsGlyphsAndFitsItsControl) {
  ASSERT_FALSE(QFontDatabase::families(QFontDatabase::SimplifiedChinese).isEmpty())
      << "no font for Chinese is installed (fonts-wqy-microhei)";
  for (const TControlDescription& control : Description().Controls) {
    const QString text = FromWide(control.Text);
    // Button1 lies below the client area: its text is never seen.
    if (text.isEmpty() || !Window()->rect().contains(DesignedPlace(control))) continue;
    SCOPED_TRACE(control.Name);
    QWidget* widget = ControlWidget(control);
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(CharactersWithoutGlyphs(text, widget->font()), QString());
    EXPECT_LE(widget->fontMetrics().horizontalAdvance(text), TextRoom(*widget, control.Kind));
  }
}

// The window manager puts the frame where the form says, on the first show and on each later
// one; the client area keeps its size.
TEST_F(MainFormLinuxTest, ShownTheWindowsFrameStandsAtTheDesignedPlace) {
  const QPoint designed(Description().Window.Left, Description().Window.Top);
  for (const char* show : {"first show", "second show"}) {
    SCOPED_TRACE(show);
    ASSERT_NO_FATAL_FAILURE(ShowSettings());
    EXPECT_TRUE(WaitUntil([&] { return FramePlace() == designed && Window()->frameGeometry().topLeft() == designed; },
                          kReactionSeconds))
        << "frame at " << FramePlace().x() << "," << FramePlace().y() << ", Qt says " << Window()->frameGeometry().x()
        << "," << Window()->frameGeometry().y();
    EXPECT_EQ(ClientSizeOnScreen(), QSize(Description().Window.ClientWidth, Description().Window.ClientHeight));
    EXPECT_EQ(FForm->Left(), Description().Window.Left);
    EXPECT_EQ(FForm->Top(), Description().Window.Top);
    ASSERT_NO_FATAL_FAILURE(HideSettings());
  }
}

TEST_F(MainFormLinuxTest, TabGoesFromTheHiddenButton1ThroughTheSettingsToOkAndRoundAgain) {
  ASSERT_NO_FATAL_FAILURE(ShowSettings());
  const char* sequence[] = {"Button1", "chbOnTop", "chbStartup", "sedFly", "bOK", "Button1"};
  ASSERT_TRUE(FocusComesTo(Control(sequence[0]))) << "the first tab stop has no focus after Show";
  for (size_t step = 1; step < std::size(sequence); ++step) {
    Press(Qt::Key_Tab);
    EXPECT_TRUE(FocusComesTo(Control(sequence[step]))) << "tab " << step << " to " << sequence[step];
  }
}

// Every show puts the focus on Button1, whatever had it before: there Enter adds a cockroach;
// from any other control Enter presses OK, which hides the window.
TEST_F(MainFormLinuxTest, EachShowFocusesButton1WhereEnterAddsACockroachWhileElsewhereEnterPressesOk) {
  const struct {
    const char* focused;
    bool addsCockroach;
  } cases[] = {{"Button1", true}, {"chbOnTop", false}, {"chbStartup", false},
               {"sedFly", false}, {"bOK", false},      {"Button1", true}};
  for (const auto& place : cases) {
    SCOPED_TRACE(place.focused);
    ASSERT_NO_FATAL_FAILURE(ShowSettings());
    ASSERT_TRUE(FocusComesTo(Control("Button1"))) << "the show did not start at Button1";
    ASSERT_TRUE(TabTo(Control(place.focused)));
    const size_t flies = FlyWindows().size();
    const bool onTop = FForm->chbOnTop->Checked();
    Press(Qt::Key_Return);
    EXPECT_EQ(FlyWindows().size(), flies + (place.addsCockroach ? 1 : 0));
    EXPECT_EQ(FForm->Visible(), place.addsCockroach);
    EXPECT_EQ(Window()->isVisible(), place.addsCockroach);
    EXPECT_EQ(FForm->chbOnTop->Checked(), onTop) << "Enter toggled the check box";
    if (FForm->Visible()) {
      ASSERT_NO_FATAL_FAILURE(HideSettings());
    }
  }
}

TEST_F(MainFormLinuxTest, EscapeLeavesTheWindowAndTheFocusAsTheyAre) {
  ASSERT_NO_FATAL_FAILURE(ShowSettings());
  for (const char* focused : {"Button1", "chbStartup", "sedFly"}) {
    SCOPED_TRACE(focused);
    ASSERT_TRUE(TabTo(Control(focused)));
    Press(Qt::Key_Escape);
    EXPECT_TRUE(FForm->Visible());
    EXPECT_TRUE(Window()->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), Control(focused));
    EXPECT_TRUE(FlyWindows().empty());
  }
}

TEST_F(MainFormLinuxTest, TheCountFieldTakesDigitsRefusesLettersAndStepsWithinItsBounds) {
  ASSERT_NO_FATAL_FAILURE(ShowSettings());
  QLineEdit* field = CountField();
  ASSERT_TRUE(TabTo(field));
  // Tab selects the text, so that typing replaces it.
  Type("x");
  EXPECT_EQ(field->text(), QString::number(Described("sedFly").Value)) << "a letter was taken";
  Type("150");
  EXPECT_EQ(field->text(), "150");
  EXPECT_EQ(FForm->sedFly->Value(), 150) << "read clamped while the field has the focus";

  const struct {
    const char* text;
    Qt::Key key;
    const char* shown;
  } steps[] = {{"150", Qt::Key_Up, "99"}, {"99", Qt::Key_Up, "99"}, {"99", Qt::Key_Down, "98"},
               {"5", Qt::Key_Up, "6"},    {"1", Qt::Key_Down, "1"}, {"0", Qt::Key_Down, "1"}};
  for (const auto& step : steps) {
    field->setText(step.text);
    Press(step.key);
    EXPECT_EQ(field->text(), step.shown) << step.text << (step.key == Qt::Key_Up ? " up" : " down");
  }
  // The arrow buttons: the upper one goes up, the lower one down.
  QList<QToolButton*> arrows = field->findChildren<QToolButton*>();
  ASSERT_EQ(arrows.size(), 2);
  std::sort(arrows.begin(), arrows.end(), [](QToolButton* a, QToolButton* b) { return a->y() < b->y(); });
  field->setText("98");
  for (QToolButton* arrow : {arrows[0], arrows[0], arrows[1]}) QTest::mouseClick(arrow, Qt::LeftButton);
  EXPECT_EQ(field->text(), "98");  // 99, 99 (the bound), 98
  EXPECT_EQ(QApplication::focusWidget(), field) << "an arrow took the focus";
}

// A count typed beyond the bounds stays as typed while the window merely loses its activation
// (to another window), and is clamped once the focus moves to another control of the window.
TEST_F(MainFormLinuxTest, ATypedCountIsClampedWhenTheFocusMovesOnButNotWhenTheWindowLosesActivation) {
  ASSERT_NO_FATAL_FAILURE(ShowSettings());
  QLineEdit* field = CountField();
  ASSERT_TRUE(TabTo(field));
  Type("150");
  ASSERT_EQ(field->text(), "150");

  QWidget other;
  other.setWindowTitle("Another program");
  other.setGeometry(40, 40, 200, 100);
  other.show();
  other.activateWindow();
  ASSERT_TRUE(WaitUntil([&] { return other.isActiveWindow(); }, kReactionSeconds))
      << "the other window did not turn active";
  EXPECT_EQ(field->text(), "150");
  EXPECT_EQ(FForm->sedFly->Value(), 150);

  FForm->Show();  // already visible: brought to the front and activated
  ASSERT_TRUE(WaitUntil([&] { return Window()->isActiveWindow(); }, kReactionSeconds));
  ASSERT_TRUE(FocusComesTo(field)) << "the field did not get the focus back";
  EXPECT_EQ(field->text(), "150");

  Press(Qt::Key_Tab);
  ASSERT_TRUE(FocusComesTo(Control("bOK")));
  EXPECT_EQ(field->text(), QString::number(Described("sedFly").MaxValue));
  EXPECT_EQ(FForm->sedFly->Value(), Described("sedFly").MaxValue);
}

// While shown, the button moves up one pixel and back, one move per tick; hidden, it stands
// still, and shown again it goes on from where it stopped. Only the order of the tops is
// checked, over however many ticks a busy machine delivers.
TEST_F(MainFormLinuxTest, TheLikeButtonBobsWhileTheWindowIsShownAndStandsStillWhileHidden) {
  QWidget* like = Control("bLike");
  ASSERT_NE(like, nullptr);
  // The tops the button takes on the screen, each change once, until `done` says enough or
  // the deadline has passed.
  using Tops = std::vector<int>;
  const auto topsUntil = [&](const std::function<bool(const Tops&)>& done) {
    Tops seen{like->y()};
    WaitUntil(
        [&] {
          if (like->y() != seen.back()) seen.push_back(like->y());
          return done(seen);
        },
        kReactionSeconds);
    return seen;
  };
  const auto count = [](size_t wanted) { return [wanted](const Tops& seen) { return seen.size() >= wanted; }; };
  const int top = Described("bLike").Top;
  const int up = top - main_form::ScaleToPixelsPerInch(1, FForm->CurrentPPI());  // one pixel at 100 %
  EXPECT_EQ(like->y(), top);
  FForm->Show();
  EXPECT_EQ(topsUntil(count(4)), (Tops{top, up, top, up}));
  EXPECT_EQ(FForm->bLike->Top(), like->y());

  ASSERT_NO_FATAL_FAILURE(HideSettings());
  // Still while a witness of the same interval ticks twice.
  int witnessTicks = 0;
  QTimer witness;
  QObject::connect(&witness, &QTimer::timeout, [&] { ++witnessTicks; });
  witness.start(static_cast<int>(FForm->TimerLike->Interval()));
  EXPECT_EQ(topsUntil([&](const Tops&) { return witnessTicks >= 2; }), (Tops{up})) << "moved while hidden";
  EXPECT_GE(witnessTicks, 2) << "the event loop did not run long enough to tell";

  FForm->Show();
  EXPECT_EQ(topsUntil(count(3)), (Tops{up, top, up}));
}

TEST_F(MainFormLinuxTest, OkWithOnTopClearedPutsEveryCockroachAmongTheOtherWindowsAndHides) {
  // Standing still at the centre of the screen, clear of OK, which the pointer clicks.
  for (int made = 0; made < 2; ++made) {
    auto* fly = new fly_test::FlyProbe;
    fly->SetOnTop(true);
    fly->Timer()->SetEnabled(false);
  }
  std::vector<TForm*> flies = FlyWindows();
  ASSERT_EQ(flies.size(), 2u);
  ASSERT_TRUE(
      WaitUntil([&] { return std::all_of(flies.begin(), flies.end(), [&](TForm* fly) { return StaysAbove(*fly); }); },
                kReactionSeconds))
      << "the cockroaches were never on top";

  ASSERT_NO_FATAL_FAILURE(ShowSettings());
  ASSERT_TRUE(TabTo(Control("chbOnTop")));
  Press(Qt::Key_Space);
  ASSERT_FALSE(FForm->chbOnTop->Checked());
  // OK, clicked with the pointer.
  QWidget* ok = Control("bOK");
  const QPoint centre = ok->mapToGlobal(ok->rect().center());
  FView.Click(centre.x(), centre.y(), 1);
  EXPECT_TRUE(WaitUntil([&] { return !FView.Viewable(XWindow()); }, kReactionSeconds)) << "OK did not hide the window";
  EXPECT_FALSE(FForm->Visible());
  EXPECT_EQ(FlyWindows(), flies);
  for (TForm* fly : flies)
    EXPECT_TRUE(WaitUntil([&] { return !StaysAbove(*fly); }, kReactionSeconds)) << fly->Name() << " stays on top";
}

// A right click anywhere in the window opens the form's menu, except on the count field, its
// text or its arrows, which shows the field's own edit menu. The tray icon's menu is the same.
TEST_F(MainFormLinuxTest, ARightClickOpensTheDesignedMenuExceptOnTheCountFieldWhichHasItsEditMenu) {
  ASSERT_NO_FATAL_FAILURE(ShowSettings());
  QLineEdit* field = CountField();
  QList<QToolButton*> arrows = field->findChildren<QToolButton*>();
  ASSERT_FALSE(arrows.empty());
  const QPoint corner(Description().Window.ClientWidth - 4, 4);
  ASSERT_EQ(Window()->childAt(corner), nullptr) << "the corner is no free place of the window";
  const auto centre = [](QWidget* widget) { return widget->mapToGlobal(widget->rect().center()); };
  const struct {
    const char* where;
    QPoint point;
    bool formMenu;
  } places[] = {
      {"the window", Window()->mapToGlobal(corner), true},
      {"a check box", centre(Control("chbOnTop")), true},
      {"the label", centre(Control("Label1")), true},
      {"the picture", Control("Image1")->mapToGlobal(QPoint(20, 140)), true},
      {"OK", centre(Control("bOK")), true},
      {"the count field", field->mapToGlobal(QPoint(4, field->height() / 2)), false},
      {"its arrow", centre(arrows.front()), false},
  };
  for (const auto& place : places) {
    SCOPED_TRACE(place.where);
    const std::unique_ptr<TMenuReader> menu = RightClickMenu(place.point);
    if (place.formMenu) {
      EXPECT_EQ(menu->Lines(), DesignedMenu());
    } else {
      EXPECT_EQ(menu->Owner(), field) << "not the field's own menu";
      EXPECT_NE(menu->Lines(), DesignedMenu());
    }
  }

  TMenuReader trayMenu;
  FForm->TrayIcon->Native().HostMenu().popup(QPoint(100, 100));
  EXPECT_TRUE(WaitUntil([&] { return trayMenu.Done(); }, kReactionSeconds));
  EXPECT_EQ(trayMenu.Lines(), DesignedMenu());
}

}  // namespace
}  // namespace desktop_test
