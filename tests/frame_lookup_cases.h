#pragma once
// Names a frame lookup must find or must not find; shared by the built-in frame table's lookup
// (native unit tests) and the resource lookup of the Windows program (tests under Wine).

#include <ostream>
#include <string>
#include <vector>

struct FrameLookupCase {
  const char* name;
  bool found;
};

// For test output: the name in quotes, then "found" or "not found".
inline void PrintTo(const FrameLookupCase& c, std::ostream* out) {
  *out << '"' << c.name << "\" " << (c.found ? "found" : "not found");
}

inline const std::vector<FrameLookupCase>& FrameLookupCases() {
  static const std::vector<FrameLookupCase> cases = {
      {"1_1", true},      {"15_10", true},    {"15_10sml", true}, {"15_10SML", true},
      {"3_7Sml", true},   {"12_1sml", true},  {"0_1", false},     {"16_1", false},
      {"1_0", false},     {"1_11", false},    {"01_1", false},    {"1_01", false},
      {"1_1sm", false},   {"1_1s", false},    {"1_1smll", false}, {"", false},
      {"1-1", false},     {"1_1 ", false},    {"SML", false},     {"-1_1", false},
      // The sets for high-DPI screens: the scale after the whole name, and only the two drawn.
      {"1_1_150", true},  {"15_10SML_200", true}, {"3_7sml_150", true}, {"1_1_100", false},
      {"1_1_175", false}, {"1_1_20", false},  {"1_1_2000", false}, {"1_1_150SML", false},
      {"1_1@200", false}, {"_200", false},    {"1_1_", false},
  };
  return cases;
}

// Every name the walk can build: heading 1..15, frame 1..10, with and without the suffix;
// followed by `setSuffix`, the names of a set for high-DPI screens ("_150", "_200").
inline std::vector<std::string> AllFrameNames(const std::string& setSuffix = "") {
  std::vector<std::string> names;
  for (int heading = 1; heading <= 15; ++heading)
    for (int frame = 1; frame <= 10; ++frame)
      for (const char* suffix : {"", "sml"})
        names.push_back(std::to_string(heading) + "_" + std::to_string(frame) + suffix + setSuffix);
  return names;
}

// The drawn sets' name suffixes and their frames' sizes, large and small.
struct FrameSetSizes {
  const char* suffix;
  int large, small;
};
inline constexpr FrameSetSizes kFrameSetSizes[] = {{"", 90, 80}, {"_150", 135, 120}, {"_200", 180, 160}};
