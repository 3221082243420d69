// CHANGELOG.md, the Debian package's changelog and the AppStream entry name the same releases,
// newest first, and the newest is the version being built: a version bumped in project() without
// its notes, or notes added to one place only, fails here before a package carries it.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "skit_version.h"

namespace {

struct TRelease {
  std::string version;
  std::string date;  // YYYY-MM-DD
  // Lets whole lists of releases be compared with EXPECT_EQ; version and date are compared as
  // text, so every reader must deliver dates in the same form.
  bool operator==(const TRelease&) const = default;
};

void PrintTo(const TRelease& release, std::ostream* out) { *out << release.version << " of " << release.date; }

// A file that cannot be opened gives an empty string, which the readers turn into an empty list;
// the test then fails on that list.
std::string ReadText(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  // A last line without a line end still counts, and a line end at the close of the text adds no
  // empty line.
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

// "## 1.2.1 - 2026-12-18"
std::vector<TRelease> ChangelogReleases(const std::string& markdown) {
  // regex_match needs the whole line to fit, so "### 9.9.9 - x" is no release, while blanks after
  // the date are accepted.
  static const std::regex heading(R"(## (\d+\.\d+\.\d+) - (\d{4}-\d\d-\d\d)\s*)");
  std::vector<TRelease> releases;
  std::smatch match;
  for (const std::string& line : Lines(markdown)) {
    if (std::regex_match(line, match, heading)) releases.push_back({match[1], match[2]});
  }
  return releases;
}

// "skitterling (1.2.1) unstable; ..." opens an entry, " -- NAME <MAIL>  Fri, 18 Dec 2026 ..."
// closes it; an entry that is not closed has no date.
std::vector<TRelease> DebianReleases(const std::string& changelog) {
  static const std::regex opening(R"([a-z0-9][a-z0-9.+-]* \(([^)]+)\) .*)");
  // The two blanks before the weekday separate the date from the maintainer; the groups take day,
  // month name and year.
  static const std::regex closing(R"( -- .*  \w{3}, (\d\d?) (\w{3}) (\d{4}) .*)");
  static const std::array<std::string, 12> months = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  std::vector<TRelease> releases;
  std::smatch match;
  for (const std::string& line : Lines(changelog)) {
    if (std::regex_match(line, match, opening)) {
      // The date stays empty until a closing line fills it in. A closing line before any opening
      // one is skipped, since there is no entry to date.
      releases.push_back({match[1], ""});
    } else if (std::regex_match(line, match, closing) && !releases.empty()) {
      // Ends as the index of the month name, 0 to 11, or as 12 when the name is not in the table.
      int month = 0;
      while (month < 12 && months[month] != match[2].str()) ++month;
      char date[32];
      // Pads day and month to two digits: "2 Jan 2027" has index 0 and becomes 2027-01-02, the
      // form CHANGELOG.md uses.
      std::snprintf(date, sizeof date, "%s-%02d-%02d", match[3].str().c_str(), month + 1, std::stoi(match[1]));
      // An unknown month name is kept in the date, so the comparison fails and shows the name that
      // was not understood.
      releases.back().date = month < 12 ? date : "month " + match[2].str();
    }
  }
  return releases;
}

// <release version="1.2.1" date="2026-12-18">
std::vector<TRelease> AppStreamReleases(const std::string& metainfo) {
  // The delimiter "re" is needed because the pattern itself contains )" and would end a plain raw
  // string. The search runs over the whole text, not by lines, so the attributes may stand on
  // separate lines, version first.
  static const std::regex release(R"re(<release\s+version="([^"]+)"\s+date="([^"]+)")re");
  std::vector<TRelease> releases;
  for (std::sregex_iterator it(metainfo.begin(), metainfo.end(), release), end; it != end; ++it) {
    releases.push_back({(*it)[1], (*it)[2]});
  }
  return releases;
}

// Numbers compare properly where text does not: 1.2.10 is above 1.2.9, though "1.2.10" sorts
// before "1.2.9". A part that cannot be read stays 0.
std::array<int, 3> VersionNumbers(const std::string& version) {
  std::array<int, 3> numbers{};
  std::sscanf(version.c_str(), "%d.%d.%d", &numbers[0], &numbers[1], &numbers[2]);
  return numbers;
}

TEST(ReleaseNotes, TheReadersTakeEachFormatsReleases) {
  EXPECT_EQ(ChangelogReleases("# Changelog\n\n## 1.3.0 - 2027-01-02\n\n- a\n\n## 1.2.10 - 2026-12-15\n### 9.9.9 - x\n"),
            (std::vector<TRelease>{{"1.3.0", "2027-01-02"}, {"1.2.10", "2026-12-15"}}));
  EXPECT_EQ(DebianReleases("skitterling (1.3.0) unstable; urgency=medium\n\n  * a\n\n -- A <a@b>  Sat, 2 Jan 2027 "
                           "12:00:00 +0000\n\nskitterling (1.2.10) unstable; urgency=medium\n\n  * b\n\n -- A <a@b>  "
                           "Tue, 15 Dec 2026 12:00:00 +0000\n"),
            (std::vector<TRelease>{{"1.3.0", "2027-01-02"}, {"1.2.10", "2026-12-15"}}));
  EXPECT_EQ(AppStreamReleases("<releases>\n<release version=\"1.3.0\" date=\"2027-01-02\">\n<description/></release>\n"
                              "<release version=\"1.2.10\" date=\"2026-12-15\"/>\n</releases>"),
            (std::vector<TRelease>{{"1.3.0", "2027-01-02"}, {"1.2.10", "2026-12-15"}}));
}

TEST(ReleaseNotes, ChangelogPackageAndAppStreamNameTheSameReleasesNewestFirst) {
  const std::vector<TRelease> changelog = ChangelogReleases(ReadText(SKIT_SOURCE_DIR "/CHANGELOG.md"));
  // Stops the test here, because front() below needs at least one release.
  ASSERT_FALSE(changelog.empty()) << "CHANGELOG.md names no release (\"## X.Y.Z - YYYY-MM-DD\")";
  EXPECT_EQ(changelog.front().version, SKIT_VERSION_TEXT)
      << "the newest release of CHANGELOG.md is not the version in project()";
  EXPECT_EQ(changelog.front().date, SKIT_RELEASE_DATE) << "the newest release of CHANGELOG.md is not SKIT_RELEASE_DATE";
  // Each release is compared with the one above it. Versions must fall strictly, so a version
  // listed twice fails; two releases may share a date, and YYYY-MM-DD sorts by time even as text.
  for (size_t index = 1; index < changelog.size(); ++index) {
    EXPECT_GT(VersionNumbers(changelog[index - 1].version), VersionNumbers(changelog[index].version))
        << "CHANGELOG.md: " << changelog[index - 1].version << " before " << changelog[index].version;
    EXPECT_GE(changelog[index - 1].date, changelog[index].date)
        << "CHANGELOG.md: " << changelog[index - 1].version << " dated before " << changelog[index].version;
  }
  // Whole lists are compared, order included, so the order checked above for CHANGELOG.md then
  // holds for the other two as well.
  EXPECT_EQ(DebianReleases(ReadText(SKIT_RELEASE_TEXTS_DIR "/changelog")), changelog)
      << "the Debian changelog (packaging/linux/changelog.in) differs from CHANGELOG.md";
  EXPECT_EQ(AppStreamReleases(ReadText(SKIT_RELEASE_TEXTS_DIR "/metainfo.xml")), changelog)
      << "the AppStream entry's releases (packaging/linux/skitterling.metainfo.xml.in) differ from CHANGELOG.md";
}

}  // namespace
