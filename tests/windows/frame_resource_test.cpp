// The frame set as the program carries it: raw-data resources found by frame name, case ignored.
#include <gtest/gtest.h>
#include <windows.h>

#include "platform/win32/png_resource.h"
#include "tests/frame_lookup_cases.h"

namespace {

HMODULE ThisModule() { return GetModuleHandleW(nullptr); }

class FrameResourceTest : public testing::TestWithParam<FrameLookupCase> {};

TEST_P(FrameResourceTest, FindsExactlyTheNamesOfTheSetIgnoringCase) {
  TPNGObject png;
  const FrameLookupCase& c = GetParam();
  if (c.found) {
    EXPECT_NO_THROW(LoadPngFromResource(png, ThisModule(), c.name)) << c.name;
  } else {
    // The quotes in the message make an empty name or stray spaces visible.
    EXPECT_THROW(LoadPngFromResource(png, ThisModule(), c.name), EPNGCouldNotLoadResource) << '"' << c.name << '"';
  }
}

INSTANTIATE_TEST_SUITE_P(Names, FrameResourceTest, testing::ValuesIn(FrameLookupCases()));

TEST(FrameResource, EveryNameTheWalkBuildsLoadsAFrameOfItsSize) {
  // One object takes every frame in turn, so each load has to replace the image of the one before.
  TPNGObject png;
  for (const std::string& name : AllFrameNames()) {
    LoadPngFromResource(png, ThisModule(), name);
    const int expected = name.ends_with("sml") ? 80 : 90;
    EXPECT_EQ(png.Width(), expected) << name;
    EXPECT_EQ(png.Height(), expected) << name;
  }
}

TEST(FrameResource, EveryNameOfTheHighDpiSetsLoadsAFrameOfItsSetsSize) {
  TPNGObject png;
  for (const FrameSetSizes& set : kFrameSetSizes) {
    for (const std::string& name : AllFrameNames(set.suffix)) {
      LoadPngFromResource(png, ThisModule(), name);
      // Looks for "sml" anywhere in the name, since a name built with a set's suffix need not end
      // in it.
      const int expected = name.find("sml") != std::string::npos ? set.small : set.large;
      EXPECT_EQ(png.Width(), expected) << name;
      EXPECT_EQ(png.Height(), expected) << name;
    }
  }
}

TEST(FrameResource, MissingNameReportsItAndLeavesTheImageAsItWas) {
  TPNGObject png;
  // A frame is loaded first so that there is an image which the failed load could spoil.
  LoadPngFromResource(png, ThisModule(), "7_3sml");
  const std::vector<uint8_t> before = png.ToRGBA8();
  try {
    // The load has to throw here; if it returns, FAIL ends the test.
    LoadPngFromResource(png, ThisModule(), "7_11sml");
    FAIL() << "a frame name outside the set was found";
  } catch (const EPNGCouldNotLoadResource& error) {
    EXPECT_STREQ(error.what(), "The png image could not be loaded from the resource ID.");
  }
  EXPECT_EQ(png.Width(), 80);
  // The size alone would not show a change to another small frame, which is 80 wide as well, so
  // the pixels are compared too.
  EXPECT_EQ(png.ToRGBA8(), before);
}

}  // namespace
