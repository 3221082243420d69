/*
 * Runs the shared lookup cases and the full list of frame names against the committed frame files.
 */
#include <gtest/gtest.h>

#include "tests/frame_lookup_cases.h"
#include "tests/unit/frame_directory.h"

namespace {

const FrameDirectory& Frames() {
  // Built on the first call and shared by the tests here, so the directory is listed only once.
  static const FrameDirectory frames(std::filesystem::path(SKIT_SOURCE_DIR) / "res" / "frames");
  return frames;
}

class FrameLookupTest : public testing::TestWithParam<FrameLookupCase> {};

TEST_P(FrameLookupTest, FindsExactlyTheNamesOfTheSetIgnoringCase) {
  EXPECT_EQ(Frames().Find(GetParam().name).has_value(), GetParam().found) << '"' << GetParam().name << '"';
}

INSTANTIATE_TEST_SUITE_P(Names, FrameLookupTest, testing::ValuesIn(FrameLookupCases()));

TEST(FrameLookup, EveryNameTheWalkBuildsFindsAFrame) {
  for (const std::string& name : AllFrameNames()) EXPECT_TRUE(Frames().Find(name)) << name;
}

TEST(FrameLookup, SuffixCaseFindsTheSameBytes) {
  EXPECT_EQ(Frames().Find("15_10sml"), Frames().Find("15_10SML"));
  // The suffix must matter while its case does not: the two names have to give different bytes.
  EXPECT_NE(Frames().Find("15_10sml"), Frames().Find("15_10"));
}

}  // namespace
