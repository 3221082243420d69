// Which places the work areas of several monitors hold, and where a cockroach that left them
// belongs back to.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fly/walk_area.h"

namespace {

using fly::TBox;
using fly::TWalkArea;

// A 1366x768 monitor on the left, a 1920x1080 one on its right, tops aligned: below the left
// one lies a strip that no monitor shows.
const std::vector<TRect> kUnequalSideBySide{{0, 0, 1366, 768}, {1366, 0, 3286, 1080}};
// The same two, the small one below the large one and centred under it.
const std::vector<TRect> kStacked{{0, 0, 1920, 1080}, {277, 1080, 1643, 1848}};
// Two monitors with a gap of 100 pixels between them.
const std::vector<TRect> kApart{{0, 0, 1000, 700}, {1100, 0, 2100, 700}};
// Mirrored: the second shows part of what the first does.
const std::vector<TRect> kOverlapping{{0, 0, 1366, 768}, {0, 0, 1024, 768}};

struct CoverCase {
  const char* name;
  const std::vector<TRect>* areas;
  TBox box;
  bool covered;
};

class CoverTest : public testing::TestWithParam<CoverCase> {};

TEST_P(CoverTest, BoxIsOnTheAreasOrNot) {
  const CoverCase& c = GetParam();
  EXPECT_EQ(TWalkArea(*c.areas).Covers(c.box), c.covered);
}

const std::vector<TRect> kNone{};
const std::vector<TRect> kOne{{100, 50, 1100, 750}};

INSTANTIATE_TEST_SUITE_P(
    Layouts, CoverTest,
    testing::Values(
        CoverCase{"InsideOne", &kOne, {200, 100, 250, 150}, true},
        CoverCase{"OnTheEdgesOfOne", &kOne, {100, 50, 1100, 750}, true},
        CoverCase{"OneBeyondTheLeftOfAnAreaNotAtTheOrigin", &kOne, {99.9, 100, 149.9, 150}, false},
        CoverCase{"OneBeyondTheBottom", &kOne, {200, 700.1, 250, 750.1}, false},
        CoverCase{"NoMonitorAtAll", &kNone, {0, 0, 50, 50}, false},
        CoverCase{"OnTheSeam", &kUnequalSideBySide, {1340, 300, 1390, 350}, true},
        CoverCase{"OnTheSeamReachingBelowTheSmallOne", &kUnequalSideBySide, {1340, 740, 1390, 790}, false},
        CoverCase{"InTheLargeOneBesideTheDeadStrip", &kUnequalSideBySide, {1366, 1000, 1416, 1050}, true},
        CoverCase{"InTheDeadStrip", &kUnequalSideBySide, {100, 900, 150, 950}, false},
        CoverCase{"EdgeOfTheDeadStrip", &kUnequalSideBySide, {100, 718, 150, 768}, true},
        CoverCase{"AcrossTheVerticalSeam", &kStacked, {900, 1050, 950, 1100}, true},
        CoverCase{"BesideTheLowerOne", &kStacked, {250, 1050, 300, 1100}, false},
        CoverCase{"AcrossAGap", &kApart, {980, 300, 1030, 350}, false},
        CoverCase{"InTheGap", &kApart, {1020, 300, 1070, 350}, false},
        CoverCase{"WhereMirroredMonitorsOverlap", &kOverlapping, {1000, 300, 1050, 350}, true}),
    [](const testing::TestParamInfo<CoverCase>& info) { return std::string(info.param.name); });

struct HomeCase {
  const char* name;
  TBox box;
  int expectedLeft;  // of the area the box belongs back to
};

class HomeTest : public testing::TestWithParam<HomeCase> {};

TEST_P(HomeTest, BoxBelongsToTheAreaHoldingMostOfItElseTheNearest) {
  const HomeCase& c = GetParam();
  EXPECT_EQ(TWalkArea(kUnequalSideBySide).Home(c.box).Left, c.expectedLeft);
}

INSTANTIATE_TEST_SUITE_P(
    UnequalSideBySide, HomeTest,
    testing::Values(HomeCase{"MostlyOnTheSmallOne", {1330, 300, 1380, 350}, 0},
                    HomeCase{"MostlyOnTheLargeOne", {1350, 300, 1400, 350}, 1366},
                    HomeCase{"InTheDeadStripNearTheSmallOne", {100, 800, 150, 850}, 0},
                    HomeCase{"InTheDeadStripNearTheLargeOne", {1300, 1000, 1350, 1050}, 1366},
                    HomeCase{"FarBeyondTheRight", {5000, 500, 5050, 550}, 1366}),
    [](const testing::TestParamInfo<HomeCase>& info) { return std::string(info.param.name); });

}  // namespace
