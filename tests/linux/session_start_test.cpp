// The autostart entry of the Linux edition, and the quoting of the program path in it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <climits>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/linux/desktop_entry.h"
#include "platform/session_start.h"
#include "tests/linux/config_home.h"

namespace {

// Two tables feed paths to DesktopExecValue and DesktopStringValue and compare the returned text,
// or its absence where a path is refused. The fixture tests then call SetStartWithSession and look
// at the outcome on disk, under the configuration folder that ConfigHomeTest supplies. They cover
// writing the entry, removing it, and failing when the folder's place is taken.
constexpr char kProgram[] = "Skitterling";

struct ExecCase {
  const char* what;
  std::string path;
  std::optional<std::string> expected;  // as it stands in the file; nothing: refused
};

class DesktopExecTest : public testing::TestWithParam<ExecCase> {};

// Optionals are compared, so a refused path has to give nullopt; an empty string would not match.
TEST_P(DesktopExecTest, QuotesThePathAsTheDesktopEntryRulesSay) {
  EXPECT_EQ(DesktopExecValue(GetParam().path), GetParam().expected);
}

// Reserved characters get a backslash inside the quotes, and every backslash of that is doubled
// again by the string escapes: a path's `\` becomes four.
INSTANTIATE_TEST_SUITE_P(
    Paths, DesktopExecTest,
    testing::Values(ExecCase{"plain", "/usr/bin/skitterling", R"("/usr/bin/skitterling")"},
                    ExecCase{"spaces", "/opt/My Games/skitterling", R"("/opt/My Games/skitterling")"},
                    ExecCase{"double quote", R"(/a"b)", R"("/a\\"b")"},
                    ExecCase{"backslash", R"(/a\b)", R"("/a\\\\b")"},
                    ExecCase{"dollar", "/a$HOME", R"("/a\\$HOME")"},
                    ExecCase{"backtick", "/a`id`", R"("/a\\`id\\`")"},
                    ExecCase{"percent", "/100%/x%f", R"("/100%%/x%%f")"},
                    ExecCase{"newline tab and return", "/a\nb\tc\rd", R"("/a\nb\tc\rd")"},
                    ExecCase{"non ASCII", "/home/蟑螂/skitterling", "\"/home/蟑螂/skitterling\""},
                    ExecCase{"invalid byte", "/a\xff", std::nullopt},
                    ExecCase{"cut off sequence", "/\xe8\x9f", std::nullopt},
                    ExecCase{"overlong slash", "/a\xc0\xaf", std::nullopt},
                    ExecCase{"surrogate", "/\xed\xa0\x80", std::nullopt},
                    ExecCase{"other control character", "/a\x01", std::nullopt}),
    [](const testing::TestParamInfo<ExecCase>& info) {
      // GoogleTest takes only letters, digits and underscores in a case name, so "double quote"
      // becomes "double_quote". Names must still differ after that. The cast matters because
      // isalnum is undefined for a negative char.
      std::string name = info.param.what;
      for (char& character : name)
        if (!std::isalnum(static_cast<unsigned char>(character))) character = '_';
      return name;
    });

// TryExec names the file as it is, in a string value's escapes, without the quoting of Exec.
struct StringCase {
  std::string path;
  std::optional<std::string> expected;
};

class DesktopStringTest : public testing::TestWithParam<StringCase> {};

TEST_P(DesktopStringTest, EscapesOnlyWhatAStringValueEscapes) {
  EXPECT_EQ(DesktopStringValue(GetParam().path), GetParam().expected);
}

// Without a name generator GoogleTest numbers these cases from 0. The backslash in `/a\b` is
// doubled once here, where Exec needs four, and quotes, dollars, backticks and percent signs pass
// unchanged.
INSTANTIATE_TEST_SUITE_P(Paths, DesktopStringTest,
                         testing::Values(StringCase{"/opt/My Games/skitterling", "/opt/My Games/skitterling"},
                                         StringCase{R"(/a"b$c`d%e)", R"(/a"b$c`d%e)"},
                                         StringCase{R"(/a\b)", R"(/a\\b)"},
                                         StringCase{"/a\nb\tc\rd", R"(/a\nb\tc\rd)"},
                                         StringCase{"/home/蟑螂/x", "/home/蟑螂/x"},
                                         StringCase{"/a\xff", std::nullopt},
                                         StringCase{"/a\x01", std::nullopt}));

class SessionStartTest : public ConfigHomeTest {
 protected:
  std::string AutostartFile() const { return ConfigHome() + "/autostart/skitterling.desktop"; }
};

TEST_F(SessionStartTest, StartingWritesAnEntryThatRunsThisProgram) {
  // readlink adds no terminator; the zeroed array and the one byte held back keep the path a valid
  // C string.
  char path[PATH_MAX] = {};
  ASSERT_GT(readlink("/proc/self/exe", path, sizeof path - 1), 0);
  // The expected entry below inserts the path unescaped, so a build folder with one of these
  // characters stops the test here instead of giving a misleading mismatch.
  ASSERT_EQ(std::string(path).find_first_of("\"`$\\%\n\t\r"), std::string::npos) << "a path to quote: " << path;

  SetStartWithSession(kProgram, true);
  // The whole file is compared, so a changed order of keys or an added line fails too.
  EXPECT_EQ(ReadText(AutostartFile()), std::string("[Desktop Entry]\n"
                                                   "Type=Application\n"
                                                   "Name=Skitterling\n"
                                                   "Exec=\"") + path + "\"\n"
                                                   "TryExec=" + path + "\n"
                                                   "Icon=skitterling\n"
                                                   "Terminal=false\n"
                                                   "X-GNOME-Autostart-enabled=true\n");
  EXPECT_EQ(Permissions(ConfigHome() + "/autostart"), 0700u);
}

TEST_F(SessionStartTest, NotStartingRemovesTheEntryAndAMissingEntryIsNoError) {
  SetStartWithSession(kProgram, true);
  // Without an entry on disk first, the check after the removal would prove nothing.
  ASSERT_TRUE(std::filesystem::exists(AutostartFile()));
  SetStartWithSession(kProgram, false);
  EXPECT_FALSE(std::filesystem::exists(AutostartFile()));
  EXPECT_NO_THROW(SetStartWithSession(kProgram, false));
}

TEST_F(SessionStartTest, AnAutostartFolderThatCannotBeMadeFailsByTheProgramsName) {
  // A plain file under the folder's name blocks its creation even for root, which withdrawn
  // permissions would not.
  WriteText(ConfigHome() + "/autostart", "not a folder");
  try {
    SetStartWithSession(kProgram, true);
    // Reached only when nothing was thrown; an exception of another type passes the handler and
    // GoogleTest reports it as a failure.
    ADD_FAILURE() << "no error";
  } catch (const ERegistryException& error) {
    EXPECT_STREQ(error.what(), "Failed to set data for 'Skitterling'");
  }
  // The failed call must leave the file in its way untouched.
  EXPECT_EQ(ReadText(ConfigHome() + "/autostart"), "not a folder");
}

}  // namespace
