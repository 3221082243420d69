// The frame set built into the binary: the committed frame files' bytes, found by frame name
// ignoring case, exactly as the Windows edition finds its frame resources.

#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <ostream>
#include <set>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "frame_set_image.h"
#include "res/frame_table.h"
#include "tests/frame_lookup_cases.h"

namespace {

// Copies the view into a vector, since std::span has no operator== for the comparisons below.
std::vector<uint8_t> Bytes(std::span<const uint8_t> bytes) { return {bytes.begin(), bytes.end()}; }

// Throws for an unknown name, so a failed lookup ends the test with that name in the message
// instead of reading an empty optional.
std::vector<uint8_t> FoundBytes(std::string_view name) {
  const std::optional<std::span<const uint8_t>> bytes = FindFrameBytes(name);
  if (!bytes) throw std::runtime_error("no built-in frame \"" + std::string(name) + "\"");
  return Bytes(*bytes);
}

class FrameTableLookup : public testing::TestWithParam<FrameLookupCase> {};

// Each case takes both routes, the bare lookup and the PNG load, and they must agree: an unknown
// name gives an empty optional from the one and an exception from the other.
TEST_P(FrameTableLookup, FindsExactlyTheNamesOfTheSetIgnoringCase) {
  const FrameLookupCase& c = GetParam();
  TPNGObject png;
  if (c.found) {
    EXPECT_TRUE(FindFrameBytes(c.name).has_value()) << '"' << c.name << '"';
    EXPECT_NO_THROW(LoadPngFromFrameTable(png, c.name)) << '"' << c.name << '"';
  } else {
    EXPECT_FALSE(FindFrameBytes(c.name).has_value()) << '"' << c.name << '"';
    EXPECT_THROW(LoadPngFromFrameTable(png, c.name), EPNGCouldNotLoadResource)
        << '"' << c.name << '"';
  }
}

INSTANTIATE_TEST_SUITE_P(Names, FrameTableLookup, testing::ValuesIn(FrameLookupCases()));

TEST(FrameTable, HoldsEveryFrameNameOfEachSetOnceInUpperCaseAndNothingElse) {
  // Multisets keep duplicates, so an entry stored twice makes the two differ; a plain set would
  // hide it.
  std::multiset<std::string> expected;
  for (const FrameSetSizes& set : kFrameSetSizes) {
    for (std::string name : AllFrameNames(set.suffix)) {
      // toupper() is undefined for negative values other than EOF, and a plain char can be
      // negative.
      for (char& c : name) c = char(std::toupper(static_cast<unsigned char>(c)));
      expected.insert(name);
    }
  }
  std::multiset<std::string> held;
  for (const FrameTableEntry& entry : FrameTableEntries()) held.emplace(entry.name);
  EXPECT_EQ(held, expected);
}

TEST(FrameTable, EachEntryHoldsTheBytesOfItsCommittedFile) {
  for (const FrameTableEntry& entry : FrameTableEntries()) {
    // The entry's upper-case name is also the file's own spelling, "SML" included, so the path
    // works on case-sensitive file systems too.
    const std::string file = std::string(entry.name) + ".png";
    EXPECT_EQ(Bytes(entry.bytes), ReadFileBytes(FrameDirectory() / file)) << file;
  }
}

TEST(FrameTable, EveryNameTheWalkBuildsLoadsAFrameOfItsSize) {
  TPNGObject png;
  for (const std::string& name : AllFrameNames()) {
    LoadPngFromFrameTable(png, name);
    const int expected = name.ends_with("sml") ? 80 : 90;
    EXPECT_EQ(png.Width(), expected) << name;
    EXPECT_EQ(png.Height(), expected) << name;
  }
}

TEST(FrameTable, EveryNameOfTheHighDpiSetsLoadsAFrameOfItsSetsSize) {
  TPNGObject png;
  for (const FrameSetSizes& set : kFrameSetSizes) {
    for (const std::string& name : AllFrameNames(set.suffix)) {
      LoadPngFromFrameTable(png, name);
      // A scale can follow the size, as in "3_7sml_150", so "sml" is looked for anywhere in the
      // name and not just at its end.
      const int expected = name.find("sml") != std::string::npos ? set.small : set.large;
      EXPECT_EQ(png.Width(), expected) << name;
      EXPECT_EQ(png.Height(), expected) << name;
    }
  }
}

TEST(FrameTable, TheSizeSuffixInAnyCaseNamesTheSameFrameAndDiffersFromTheLargeOne) {
  const std::vector<uint8_t> lower = FoundBytes("15_10sml");
  EXPECT_EQ(FoundBytes("15_10SML"), lower);
  // Without this check, a lookup that ignored the suffix altogether would pass as well.
  EXPECT_NE(FoundBytes("15_10"), lower);
}

struct FileSample {
  const char* name;  // as looked up
  const char* file;  // the committed file under res/frames
};

// GoogleTest finds this overload through the namespace of its argument; without it a failing case
// would be printed as raw bytes.
void PrintTo(const FileSample& s, std::ostream* out) { *out << '"' << s.name << "\" " << s.file; }

class FrameTableFileSample : public testing::TestWithParam<FileSample> {};

TEST_P(FrameTableFileSample, FindsTheCommittedFilesBytes) {
  const FileSample& s = GetParam();
  EXPECT_EQ(FoundBytes(s.name), ReadFileBytes(FrameDirectory() / s.file)) << s.name;
}

// The samples mix one- and two-digit numbers, the suffix in several spellings and both scaled
// sets. The file names keep the spelling on disk, so only the lookup has to ignore case.
INSTANTIATE_TEST_SUITE_P(Names, FrameTableFileSample,
                         testing::Values(FileSample{"1_1", "1_1.png"},
                                         FileSample{"1_1sml", "1_1SML.png"},
                                         FileSample{"7_3Sml", "7_3SML.png"},
                                         FileSample{"10_10", "10_10.png"},
                                         FileSample{"12_5sMl", "12_5SML.png"},
                                         FileSample{"15_10SML", "15_10SML.png"},
                                         FileSample{"3_7sml_150", "3_7SML_150.png"},
                                         FileSample{"15_10_200", "15_10_200.png"}));

// A good frame is loaded first so that a failed load has something to damage. Frame 11 lies past
// the ten of a cycle, so the second load must throw, and the size and pixels of 7_3sml must still
// be there afterwards.
TEST(FrameTable, MissingNameReportsItAndLeavesTheImageAsItWas) {
  TPNGObject png;
  LoadPngFromFrameTable(png, "7_3sml");
  // Taken before the failing load, as the pixels to compare with at the end; the size alone would
  // not show a partly overwritten image.
  const std::vector<uint8_t> before = png.ToRGBA8();
  try {
    LoadPngFromFrameTable(png, "7_11sml");
    FAIL() << "a frame name outside the set was found";
  } catch (const EPNGCouldNotLoadResource& error) {
    EXPECT_STREQ(error.what(), "The png image could not be loaded from the resource ID.");
  }
  EXPECT_EQ(png.Width(), 80);
  EXPECT_EQ(png.Height(), 80);
  EXPECT_EQ(png.ToRGBA8(), before);
}

}  // namespace
