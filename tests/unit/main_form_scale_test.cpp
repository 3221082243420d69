// The settings window at other screen resolutions: MulDiv's rounding; the description scaled as
// a whole (the window's place and client size, every control's place and size and every font
// height grow, everything else stays as described); the artwork set picked for a resolution and
// the size a picture is shown at.

#include <gtest/gtest.h>

#include <string>

#include "app/description/artwork_set.h"
#include "app/description/main_form_scale.h"
#include "form_documents.h"
#include "main_form_compare.h"
#include "base/picture_scale.h"

namespace {

using namespace main_form;
using namespace formtest;

TEST(ScaleToPixelsPerInch, RoundsAsMulDivDoes) {
  const struct {
    int value;
    int pixelsPerInch;
    int expected;
  } cases[] = {
      {0, 144, 0},     {56, 96, 56},    {-11, 96, -11},    // the standard resolution changes nothing
      {56, 144, 84},   {27, 144, 41},   {175, 144, 263},   // halves go up...
      {-11, 144, -17}, {-1, 48, -1},                       // ...and negative halves down
      {1, 48, 1},      {1, 120, 1},     {3, 120, 4},       // 0.5, 1.25 and 3.75
      {-11, 120, -14}, {1, 144, 2},     {428, 192, 856},   // -13.75; 1.5; exact doubling
      {547, 168, 957}, {-13, 192, -26}, {30000, 480, 150000},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ScaleToPixelsPerInch(c.value, c.pixelsPerInch), c.expected) << c.value << " at " << c.pixelsPerInch;
}

class ScaledMainForm : public testing::Test {
 protected:
  const TMainFormDescription FDesigned = ReadMainFormDescription(FormDocument("zh"));
};

TEST_F(ScaledMainForm, IsTheDesignedOneAtTheStandardResolution) {
  const TMainFormDescription scaled = ScaleMainFormDescription(FDesigned, 96);
  ExpectSameWindow(scaled.Window, FDesigned.Window);
  ASSERT_EQ(scaled.Controls.size(), FDesigned.Controls.size());
  for (size_t i = 0; i < scaled.Controls.size(); ++i) ExpectSameControl(scaled.Controls[i], FDesigned.Controls[i]);
}

TEST_F(ScaledMainForm, GrowsEveryPlaceSizeAndFontHeightAndNothingElse) {
  struct TBoundsCase {
    const char* name;
    TClientBounds at144;
    TClientBounds at192;
  };
  // In the client area: Label1 and the check boxes lie within the group box (152, 12).
  const TBoundsCase controls[] = {
      {"lbHomePage", {240, 228, 180, 20}, {320, 304, 240, 26}},
      {"Image1", {12, 3, 192, 263}, {16, 4, 256, 350}},
      {"bLike", {111, 84, 78, 41}, {148, 112, 104, 54}},
      {"Button1", {0, 396, 62, 38}, {0, 528, 82, 50}},
      {"GroupBox1", {228, 18, 398, 188}, {304, 24, 530, 250}},
      {"Label1", {252, 150, 144, 20}, {336, 200, 192, 26}},
      {"chbOnTop", {252, 66, 146, 26}, {336, 88, 194, 34}},
      {"chbStartup", {252, 102, 158, 26}, {336, 136, 210, 34}},
      {"sedFly", {504, 138, 74, 33}, {672, 184, 98, 44}},
      {"bOK", {513, 216, 113, 38}, {684, 288, 150, 50}},
  };
  for (const int pixelsPerInch : {144, 192}) {
    SCOPED_TRACE(pixelsPerInch);
    const TMainFormDescription scaled = ScaleMainFormDescription(FDesigned, pixelsPerInch);
    const bool at144 = pixelsPerInch == 144;
    TWindowDescription window = FDesigned.Window;
    window.Left = at144 ? 821 : 1094;
    window.Top = at144 ? 599 : 798;
    window.ClientWidth = at144 ? 642 : 856;
    window.ClientHeight = at144 ? 267 : 356;
    window.Font.Height = at144 ? -17 : -22;
    ExpectSameWindow(scaled.Window, window);

    ASSERT_EQ(scaled.Controls.size(), FDesigned.Controls.size());
    for (const TBoundsCase& c : controls) {
      SCOPED_TRACE(c.name);
      const TControlDescription* control = scaled.FindControl(c.name);
      ASSERT_NE(control, nullptr);
      const TClientBounds actual = scaled.PlaceInClientArea(*control);
      const TClientBounds expected = at144 ? c.at144 : c.at192;
      EXPECT_EQ(actual.Left, expected.Left);
      EXPECT_EQ(actual.Top, expected.Top);
      EXPECT_EQ(actual.Width, expected.Width);
      EXPECT_EQ(actual.Height, expected.Height);
      // The rest as designed: texts, flags, tab order, resources, the font but for its height.
      TControlDescription designed = *FDesigned.FindControl(c.name);
      designed.Left = control->Left;
      designed.Top = control->Top;
      designed.Width = control->Width;
      designed.Height = control->Height;
      designed.Font.Height = control->Font.Height;
      ExpectSameControl(*control, designed);
    }
    EXPECT_EQ(scaled.FindControl("lbHomePage")->Font.Height, at144 ? -17 : -22);
  }
}

}  // namespace

namespace {

// The picture and glyph drawn for a resolution, or the nearest larger set; above the largest,
// the largest.
TEST(ArtworkFor, PicksTheSetDrawnForTheResolutionOrTheNearestLargerOne) {
  const struct {
    int pixelsPerInch;
    const char* resource;
    int drawn;
  } cases[] = {
      {72, "IMAGE1", 96},       {96, "IMAGE1", 96},       {97, "IMAGE1_150", 144}, {120, "IMAGE1_150", 144},
      {144, "IMAGE1_150", 144}, {145, "IMAGE1_200", 192}, {192, "IMAGE1_200", 192}, {288, "IMAGE1_200", 192},
  };
  for (const auto& c : cases) {
    const main_form::TArtwork artwork = main_form::ArtworkFor("IMAGE1", c.pixelsPerInch);
    EXPECT_EQ(artwork.Resource, c.resource) << c.pixelsPerInch;
    EXPECT_EQ(artwork.DrawnPixelsPerInch, c.drawn) << c.pixelsPerInch;
  }
  EXPECT_EQ(main_form::ArtworkFor("BLIKE", 192).Resource, "BLIKE_200");
}

}  // namespace

namespace {

// A picture's shown size comes from its size at 96 DPI whichever set it was drawn in: the
// 150 % glyph (74 x 35, from 49 x 23) at 120 DPI is 61 x 29, as the 96-DPI one would be.
TEST(PictureScale, RoundsFromTheSizeAt96WhicheverSetWasDrawn) {
  const struct {
    int pixels;
    int shown;
    int drawn;
    int expected;
  } cases[] = {
      {128, 96, 96, 128}, {49, 144, 96, 74},  {263, 144, 144, 263}, {263, 120, 144, 219}, {175, 120, 96, 219},
      {74, 120, 144, 61}, {49, 120, 96, 61},  {35, 120, 144, 29},   {98, 168, 192, 86},   {350, 288, 192, 525},
      {23, 72, 96, 17},   {46, 192, 192, 46},
  };
  for (const auto& c : cases)
    EXPECT_EQ((TPictureScale{c.shown, c.drawn}.Apply(c.pixels)), c.expected)
        << c.pixels << " drawn at " << c.drawn << ", shown at " << c.shown;
}

}  // namespace
