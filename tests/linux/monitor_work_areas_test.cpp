// Each monitor's work area from what an X window manager and its panels publish, and the
// cockroaches' work area on a Wayland output from Xwayland's: tables of layouts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/linux/monitor_work_areas.h"

namespace {

using x11::TStrut;
using x11::TWorkAreaFacts;

// The screen of a 1366x768 monitor on the left and a 1920x1080 one on its right.
constexpr TRect kScreen{0, 0, 3286, 1080};
constexpr TRect kLeft{0, 0, 1366, 768};
constexpr TRect kRight{1366, 0, 3286, 1080};

// A panel of 44 pixels along the bottom of the left monitor: struts count from the screen's
// edge, 312 pixels below that monitor.
const TStrut kPanelBelowLeft = *x11::StrutOf({0, 0, 0, 356, 0, 0, 0, 0, 0, 0, 0, 1365}, {}, kScreen);
// A panel of 30 pixels along the top of the right monitor.
const TStrut kPanelAboveRight = *x11::StrutOf({0, 0, 30, 0, 0, 0, 0, 0, 1366, 3285, 0, 0}, {}, kScreen);
// An old-style strut of 50 pixels along the whole left edge of the screen.
const TStrut kWholeLeftEdge = *x11::StrutOf({}, {50, 0, 0, 0}, kScreen);

std::string Describe(const std::vector<TRect>& areas) {
  std::string text;
  for (const TRect& r : areas)
    text += "[" + std::to_string(r.Left) + "," + std::to_string(r.Top) + "-" + std::to_string(r.Right) + "," +
            std::to_string(r.Bottom) + "]";
  return text;
}

struct WorkAreasCase {
  const char* name;
  TWorkAreaFacts facts;
  std::vector<TRect> expected;
};

class MonitorWorkAreasTest : public testing::TestWithParam<WorkAreasCase> {};

TEST_P(MonitorWorkAreasTest, EachMonitorLosesWhatReachesIntoIt) {
  const std::vector<TRect> areas = x11::MonitorWorkAreas(GetParam().facts);
  EXPECT_EQ(areas, GetParam().expected) << Describe(areas);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, MonitorWorkAreasTest,
    testing::Values(
        WorkAreasCase{"NothingReserved", {kScreen, {kRight, kLeft}, {}, {}, {}}, {kRight, kLeft}},
        WorkAreasCase{"PanelBelowTheSmallerOne",
                      {kScreen, {kRight, kLeft}, {}, TRect{0, 0, 3286, 724}, {kPanelBelowLeft}},
                      {kRight, TRect{0, 0, 1366, 724}}},
        WorkAreasCase{"PanelAboveTheLargerOne",
                      {kScreen, {kLeft, kRight}, {}, {}, {kPanelAboveRight}},
                      {kLeft, TRect{1366, 30, 3286, 1080}}},
        WorkAreasCase{"OldStyleStrutOnTheScreensEdge",
                      {kScreen, {kLeft, kRight}, {}, {}, {kWholeLeftEdge}},
                      {TRect{50, 0, 1366, 768}, kRight}},
        WorkAreasCase{"OneMonitorAlsoTakesTheWindowManagersWorkArea",
                      {TRect{0, 0, 1366, 768}, {TRect{0, 0, 1366, 768}}, {}, TRect{0, 0, 1366, 724}, {}},
                      {TRect{0, 0, 1366, 724}}},
        WorkAreasCase{"SeveralMonitorsIgnoreTheWholeScreensWorkArea",
                      {kScreen, {kRight, kLeft}, {}, TRect{0, 0, 3286, 724}, {}},
                      {kRight, kLeft}},
        WorkAreasCase{"MuttersOwnPerMonitorAreas",
                      {kScreen, {kRight, kLeft}, {TRect{0, 27, 1366, 768}, TRect{1366, 27, 3286, 1080}},
                       TRect{0, 27, 3286, 1053}, {kPanelBelowLeft}},
                      {TRect{1366, 27, 3286, 1080}, TRect{0, 27, 1366, 768}}},
        WorkAreasCase{"AStrutThatLeavesNothingIsIgnored",
                      {TRect{0, 0, 1366, 768}, {TRect{0, 0, 1366, 768}}, {}, {}, {*x11::StrutOf({}, {0, 0, 800, 0},
                                                                                                TRect{0, 0, 1366, 768})}},
                      {TRect{0, 0, 1366, 768}}}),
    [](const testing::TestParamInfo<WorkAreasCase>& info) { return std::string(info.param.name); });

TEST(Strut, NoneWithoutEitherProperty) { EXPECT_FALSE(x11::StrutOf({}, {1, 2}, kScreen).has_value()); }

struct LayerCase {
  const char* name;
  TRect layer;  // in the output's pixels
  double scale;
  std::vector<TMonitor> x11;
  TRect expected;
};

class LayerWorkAreaTest : public testing::TestWithParam<LayerCase> {};

TEST_P(LayerWorkAreaTest, XwaylandsWorkAreaOfTheOutputCounts) {
  const TRect area = x11::LayerWorkArea(GetParam().layer, GetParam().scale, GetParam().x11);
  EXPECT_EQ(area, GetParam().expected) << Describe({area});
}

INSTANTIATE_TEST_SUITE_P(
    Outputs, LayerWorkAreaTest,
    testing::Values(
        // KWin with Plasma's panel of 44 at the bottom.
        LayerCase{"PanelNoExclusiveZone", {0, 0, 1366, 768}, 1, {{{0, 0, 1366, 768}, {0, 0, 1366, 724}}},
                  {0, 0, 1366, 724}},
        // KWin's output of odd width has an X11 monitor a pixel wider.
        LayerCase{"MonitorAPixelWider", {0, 0, 1365, 768}, 1, {{{0, 0, 1366, 768}, {0, 0, 1365, 724}}},
                  {0, 0, 1365, 724}},
        LayerCase{"PanelAtScale2", {0, 0, 2732, 1536}, 2, {{{0, 0, 1366, 768}, {0, 0, 1366, 724}}},
                  {0, 0, 2732, 1448}},
        // KWin at 150 %: Xwayland counts the output's pixels, or (an older KWin) logical ones.
        LayerCase{"PanelAt150PixelsInX11", {0, 0, 1365, 768}, 1.5, {{{0, 0, 1366, 768}, {0, 0, 1366, 702}}},
                  {0, 0, 1365, 702}},
        LayerCase{"PanelAt150LogicalInX11", {0, 0, 1365, 768}, 1.5, {{{0, 0, 910, 512}, {0, 0, 910, 468}}},
                  {0, 0, 1365, 702}},
        LayerCase{"SecondOutputOnTheRight", {0, 0, 1920, 1080}, 1,
                  {{{0, 0, 1366, 768}, {0, 0, 1366, 724}}, {{1366, 0, 3286, 1080}, {1366, 0, 3286, 1040}}},
                  {0, 0, 1920, 1040}},
        // sway: panels are exclusive zones, the layer surface already leaves them out.
        LayerCase{"NoMonitorOfThatSize", {0, 0, 1366, 728}, 1, {{{0, 0, 1366, 768}, {0, 0, 1366, 768}}},
                  {0, 0, 1366, 728}},
        LayerCase{"NoX11MonitorsAtAll", {0, 0, 1366, 768}, 1, {}, {0, 0, 1366, 768}}),
    [](const testing::TestParamInfo<LayerCase>& info) { return std::string(info.param.name); });

}  // namespace
