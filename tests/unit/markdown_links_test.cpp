// Every relative link and image of the project's Markdown pages (README.md, CHANGELOG.md,
// docs/*.md) leads somewhere: a file or folder of the tree, and for "#anchor" a heading of the
// page it names, anchored as GitHub anchors headings. A page moved or a heading renamed breaks
// links that nothing else would notice.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct TLink {
  int line;
  std::string target;
  bool operator==(const TLink&) const = default;
};

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

bool IsFence(const std::string& line) {
  static const std::regex fence(R"(^ {0,3}(```|~~~))");
  return std::regex_search(line, fence);
}

// The lines outside fenced code blocks, with inline code spans blanked: what a reader sees as
// text, where links and headings can be.
std::vector<std::string> TextLines(const std::string& markdown) {
  static const std::regex codeSpan("`[^`]*`");
  std::vector<std::string> lines = Lines(markdown);
  bool inFence = false;
  for (std::string& line : lines) {
    if (IsFence(line)) {
      inFence = !inFence;
      line.clear();
    } else if (inFence) {
      line.clear();
    } else {
      line = std::regex_replace(line, codeSpan, "code");
    }
  }
  return lines;
}

// Inline links and images, reference definitions, and the src and href of HTML tags, by line
// (from 1).
std::vector<TLink> FindLinks(const std::string& markdown) {
  static const std::regex inlineLink(R"(\]\(\s*<?([^)\s>]+))");
  static const std::regex definition(R"(^ {0,3}\[[^\]]+\]:\s*<?([^\s>]+))");
  static const std::regex htmlAttribute(R"re(<(?:img|a)\b[^>]*?\b(?:src|href)="([^"]+)")re");
  std::vector<TLink> links;
  const std::vector<std::string> lines = TextLines(markdown);
  for (size_t index = 0; index < lines.size(); ++index) {
    for (const std::regex* pattern : {&inlineLink, &definition, &htmlAttribute}) {
      for (std::sregex_iterator it(lines[index].begin(), lines[index].end(), *pattern), end; it != end; ++it) {
        links.push_back({static_cast<int>(index) + 1, (*it)[1].str()});
      }
    }
  }
  return links;
}

// GitHub's anchor of a heading's text: lower case, a link reduced to its text, punctuation
// dropped but for hyphens and underscores, each space a hyphen.
std::string HeadingSlug(const std::string& heading) {
  static const std::regex link(R"(\[([^\]]*)\]\([^)]*\))");
  static const std::regex punctuation(R"([!"#$%&'()*+,./:;<=>?@\[\\\]^`{|}~])");
  std::string slug = std::regex_replace(heading, link, "$1");
  slug = std::regex_replace(slug, punctuation, "");
  // The non-ASCII punctuation a heading here may hold: dashes, typographic quotes, the times sign.
  for (const char* symbol : {"\u2013", "\u2014", "\u2018", "\u2019", "\u201c", "\u201d", "\u00d7"}) {
    for (size_t at; (at = slug.find(symbol)) != std::string::npos;) slug.erase(at, std::string(symbol).size());
  }
  std::transform(slug.begin(), slug.end(), slug.begin(),
                 [](unsigned char c) { return c < 0x80 ? static_cast<char>(std::tolower(c)) : static_cast<char>(c); });
  std::replace(slug.begin(), slug.end(), ' ', '-');
  return slug;
}

// The anchors of a page's headings; a repeated one gets -1, -2, ... as on GitHub.
std::set<std::string> HeadingAnchors(const std::string& markdown) {
  static const std::regex heading(R"(^ {0,3}#{1,6}\s+(.*?)\s*#*\s*$)");
  std::set<std::string> anchors;
  std::map<std::string, int> seen;
  // Code spans stay text in a heading: read the lines with only the fences taken out.
  const std::vector<std::string> raw = Lines(markdown);
  bool inFence = false;
  for (const std::string& line : raw) {
    if (IsFence(line)) {
      inFence = !inFence;
      continue;
    }
    std::smatch match;
    if (inFence || !std::regex_match(line, match, heading)) continue;
    const std::string slug = HeadingSlug(match[1].str());
    const int count = seen[slug]++;
    anchors.insert(count == 0 ? slug : slug + "-" + std::to_string(count));
  }
  return anchors;
}

std::string ReadText(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// What is wrong with one link of a page, or "" when it resolves.
std::string CheckLink(const fs::path& root, const fs::path& page, const std::string& target) {
  static const std::regex scheme("^[A-Za-z][A-Za-z0-9+.-]*:");
  if (std::regex_search(target, scheme)) return "";  // a web address or mail: not ours to check
  const size_t hash = target.find('#');
  const std::string pathPart = target.substr(0, hash);
  const std::string anchor = hash == std::string::npos ? "" : target.substr(hash + 1);
  fs::path resolved = page;
  if (!pathPart.empty()) {
    resolved = pathPart.front() == '/' ? root / pathPart.substr(1) : page.parent_path() / pathPart;
    if (!fs::exists(resolved)) return "no file " + fs::relative(resolved.lexically_normal(), root).string();
  }
  if (anchor.empty()) return "";
  if (resolved.extension() != ".md") return "an anchor into " + pathPart + ", which is no Markdown page";
  if (!HeadingAnchors(ReadText(resolved)).contains(anchor)) {
    return "no heading of " + fs::relative(resolved, root).string() + " has the anchor #" + anchor;
  }
  return "";
}

TEST(MarkdownLinks, HeadingAnchorsAreGitHubs) {
  const std::string page =
      "# Skitterling\n"
      "## Several monitors\n"
      "## The settings window's description\n"
      "### `SKIT_DISPLAY` and the [layer shell](x.md)\n"
      "## 1.2.1 - 2026-12-18\n"
      "## A drawn frame, the Linux edition against Wine\n"
      "## Tests\n"
      "## Tests ##\n"
      "```ini\n"
      "# Lines starting with # are kept\n"
      "```\n"
      "#NoSpaceIsNoHeading\n";
  const std::set<std::string> expected = {"skitterling",
                                          "several-monitors",
                                          "the-settings-windows-description",
                                          "skit_display-and-the-layer-shell",
                                          "121---2026-12-18",
                                          "a-drawn-frame-the-linux-edition-against-wine",
                                          "tests",
                                          "tests-1"};
  EXPECT_EQ(HeadingAnchors(page), expected);
}

TEST(MarkdownLinks, LinksAreFoundInTextNotInCode) {
  const std::string page =
      "See [the guide](docs/a.md#top) and ![a picture](docs/b.png \"title\").\n"
      "<img src=\"docs/c.png\" width=\"240\" alt=\"c\"> and <a href=\"d.md\">d</a>\n"
      "Not `[code](e.md)`, but [web](https://example.org/) is a link.\n"
      "```sh\n"
      "[fenced](f.md)\n"
      "```\n"
      "[ref]: g.md\n";
  const std::vector<TLink> expected = {{1, "docs/a.md#top"}, {1, "docs/b.png"}, {2, "docs/c.png"},
                                       {2, "d.md"},          {3, "https://example.org/"}, {7, "g.md"}};
  EXPECT_EQ(FindLinks(page), expected);
}

TEST(MarkdownLinks, EveryRelativeLinkOfThePagesResolves) {
  const fs::path root = SKIT_SOURCE_DIR;
  std::vector<fs::path> pages = {root / "README.md", root / "CHANGELOG.md"};
  for (const fs::directory_entry& entry : fs::directory_iterator(root / "docs")) {
    if (entry.path().extension() == ".md") pages.push_back(entry.path());
  }
  size_t checked = 0;
  for (const fs::path& page : pages) {
    ASSERT_TRUE(fs::exists(page)) << page;
    for (const TLink& link : FindLinks(ReadText(page))) {
      ++checked;
      const std::string problem = CheckLink(root, page, link.target);
      EXPECT_EQ(problem, "") << fs::relative(page, root).string() << ":" << link.line << ": " << link.target;
    }
  }
  EXPECT_GT(checked, pages.size()) << "the pages' links were not found";
}

}  // namespace
