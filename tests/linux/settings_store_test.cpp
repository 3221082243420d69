// The Linux settings store against real files in a configuration folder of the test's own.
#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/linux/user_files.h"
#include "platform/settings_store.h"
#include "tests/linux/config_home.h"

namespace {

// The settings folder carries this name in lower case: the tests below look for their files under
// "/skitterling".
constexpr char kProgram[] = "Skitterling";

// Turns a case's label into a test name, since GoogleTest takes only letters, digits and
// underscores there: "new umask 022" becomes new_umask_022. Names must also be unique within a
// suite, so two labels may not differ in punctuation alone.
template <typename Case>
std::string CaseName(const testing::TestParamInfo<Case>& info) {
  std::string name = info.param.what;
  // The cast matters because isalnum is undefined for negative values, which a plain char can
  // hold.
  for (char& character : name)
    if (!std::isalnum(static_cast<unsigned char>(character))) character = '_';
  return name;
}

// The message of the ERegistryException that `action` raises; empty when it raises none.
template <typename Action>
std::string ErrorOf(Action action) {
  // Only ERegistryException is caught. Any other exception reaches GoogleTest and fails the test,
  // and an action that raises nothing gives "", which matches none of the expected messages.
  try {
    action();
  } catch (const ERegistryException& error) {
    return error.what();
  }
  return "";
}

// One settings file and what a lookup of `name` in it must give. A null `message` means that the
// read succeeds; otherwise `expected` is not looked at and stays 0.
struct ReadCase {
  const char* what;
  const char* file;
  const char* name;
  // Independent of whether the value can be read: "Flies=x" exists, yet reading it raises.
  bool exists;
  int expected;         // when it reads
  const char* message;  // when it raises
};

class SettingsReadTest : public ConfigHomeTest, public testing::WithParamInterface<ReadCase> {};

TEST_P(SettingsReadTest, ReadsWholeNumbersAndNamesWhatItCannotRead) {
  // Written before the store is built, so the store meets the finished file whenever it chooses to
  // load it.
  WriteText(SettingsFile(), GetParam().file);
  const TSettingsStore store(kProgram);
  EXPECT_EQ(store.ValueExists(GetParam().name), GetParam().exists);
  if (GetParam().message == nullptr) {
    EXPECT_EQ(store.ReadInteger(GetParam().name), GetParam().expected);
    // Any number but zero counts as true, so the negative case, -5, must read as true as well.
    EXPECT_EQ(store.ReadBool(GetParam().name), GetParam().expected != 0);
  } else {
    EXPECT_EQ(ErrorOf([&] { store.ReadInteger(GetParam().name); }), GetParam().message);
  }
}

// The two messages tell the failures apart: a value that is absent or does not fit an int "failed
// to get data", while text that is no whole number has an "invalid data type". "99999999999x" is
// both too long and malformed and must give the second, so the range may not be judged before the
// whole text is checked. The byte-order mark is a literal of its own because the F of "Flies" is a
// hexadecimal digit and would otherwise be drawn into the \xBF escape.
INSTANTIATE_TEST_SUITE_P(
    Values, SettingsReadTest,
    testing::Values(
        ReadCase{"absent", "OnTop=1\n", "Flies", false, 0, "Failed to get data for 'Flies'"},
        ReadCase{"one", "Flies=1\n", "Flies", true, 1, nullptr},
        ReadCase{"zero without a final line break", "Flies=0", "Flies", true, 0, nullptr},
        ReadCase{"negative", "Flies=-5\n", "Flies", true, -5, nullptr},
        ReadCase{"plus sign", "Flies=+7\n", "Flies", true, 7, nullptr},
        ReadCase{"blanks around name and value", " \tFlies \t=  12 \r\n", "Flies", true, 12, nullptr},
        ReadCase{"names ignore case", "startup=1\n", "StartUp", true, 1, nullptr},
        ReadCase{"last of two lines counts", "Flies=3\nFLIES=9\n", "Flies", true, 9, nullptr},
        ReadCase{"last counts also when bad", "Flies=3\nFlies=x\n", "Flies", true, 0, "Invalid data type for 'Flies'"},
        ReadCase{"comment is no value", "# Flies=4\nFlies=2\n", "Flies", true, 2, nullptr},
        ReadCase{"byte-order mark before the first line", "\xEF\xBB\xBF" "Flies=3\n", "Flies", true, 3, nullptr},
        ReadCase{"byte-order mark later is part of the name", "OnTop=1\n\xEF\xBB\xBF" "Flies=3\n", "Flies", false, 0,
                 "Failed to get data for 'Flies'"},
        ReadCase{"indented comment only", "  #Flies=4\n", "Flies", false, 0, "Failed to get data for 'Flies'"},
        ReadCase{"line without equals sign", "Flies\n", "Flies", false, 0, "Failed to get data for 'Flies'"},
        ReadCase{"largest", "Flies=2147483647\n", "Flies", true, INT_MAX, nullptr},
        ReadCase{"smallest", "Flies=-2147483648\n", "Flies", true, INT_MIN, nullptr},
        ReadCase{"leading zeros", "Flies=0000000000000000000012\n", "Flies", true, 12, nullptr},
        ReadCase{"one beyond largest", "Flies=2147483648\n", "Flies", true, 0, "Failed to get data for 'Flies'"},
        ReadCase{"one beyond smallest", "Flies=-2147483649\n", "Flies", true, 0, "Failed to get data for 'Flies'"},
        ReadCase{"twenty digits", "Flies=+99999999999999999999\n", "Flies", true, 0, "Failed to get data for 'Flies'"},
        ReadCase{"empty", "Flies=\n", "Flies", true, 0, "Invalid data type for 'Flies'"},
        ReadCase{"word", "Flies=five\n", "Flies", true, 0, "Invalid data type for 'Flies'"},
        ReadCase{"fraction", "Flies=1.5\n", "Flies", true, 0, "Invalid data type for 'Flies'"},
        ReadCase{"hexadecimal", "Flies=0x10\n", "Flies", true, 0, "Invalid data type for 'Flies'"},
        ReadCase{"two numbers", "Flies=1 2\n", "Flies", true, 0, "Invalid data type for 'Flies'"},
        ReadCase{"sign alone", "Flies=-\n", "Flies", true, 0, "Invalid data type for 'Flies'"},
        ReadCase{"two signs", "Flies=+-3\n", "Flies", true, 0, "Invalid data type for 'Flies'"},
        ReadCase{"too long and not a number", "Flies=99999999999x\n", "Flies", true, 0,
                 "Invalid data type for 'Flies'"}),
    CaseName<ReadCase>);

using SettingsStoreTest = ConfigHomeTest;

// A value's last line is rewritten where it stands; everything else stays as it was.
TEST_F(SettingsStoreTest, WritesReplaceTheValuesLastLineAndKeepEveryOtherLine) {
  // Holds the awkward spots at once: blanks around a name and a value, the same name twice in
  // different case, a line that is no setting, and a last line without a line break.
  WriteText(SettingsFile(),
            "# Skitterling's settings\n"
            "OnTop = 1\n"
            "\n"
            "flies=3\n"
            "  Flies = 4  \n"
            "not a setting\n"
            "Colour=blue");
  TSettingsStore store(kProgram);
  store.WriteBool("OnTop", false);
  // Two lines match without regard to case, "flies=3" and "  Flies = 4  ". Only the later one
  // becomes "Flies=120", because it is the one that reads use.
  store.WriteInteger("Flies", 120);
  // No line has this name, so it is appended. "Colour=blue" must first get the line break it
  // lacks, or the two would run together as one line.
  store.WriteBool("Startup", true);
  EXPECT_EQ(ReadText(SettingsFile()),
            "# Skitterling's settings\n"
            "OnTop=0\n"
            "\n"
            "flies=3\n"
            "Flies=120\n"
            "not a setting\n"
            "Colour=blue\n"
            "Startup=1\n");
  // The store reads what it wrote, under either spelling.
  EXPECT_TRUE(store.ReadBool("StartUp"));
  // A second store has nothing in memory from the first, so this value has to come from the file.
  EXPECT_EQ(TSettingsStore(kProgram).ReadInteger("flies"), 120);
}

// An editor's byte-order mark stays before the first line, which is rewritten, not repeated.
TEST_F(SettingsStoreTest, WritesKeepTheByteOrderMarkAndTheFirstLineUnderIt) {
  // If the mark were taken as part of the name, "Flies" would not be found and the write would
  // append a second line instead of changing the first.
  WriteText(SettingsFile(), "\xEF\xBB\xBF" "Flies=3\nOnTop=1\n");
  TSettingsStore store(kProgram);
  store.WriteInteger("Flies", 8);
  EXPECT_EQ(ReadText(SettingsFile()), "\xEF\xBB\xBF" "Flies=8\nOnTop=1\n");
}

TEST_F(SettingsStoreTest, AFirstWriteMakesTheMissingFoldersPrivate) {
  // Neither "a" nor "b" exists yet, so the write has three folders to make, counting the program's
  // own.
  const std::string configHome = Root() + "/a/b";
  // Set before the store is built: the store is given only the program name and has to find its
  // folder through the environment.
  TEnvironmentVariable configHomeVariable("XDG_CONFIG_HOME", configHome.c_str());
  const std::string settingsFolder = configHome + "/skitterling";
  {
    TSettingsStore store(kProgram);
    // A missing file and missing folders count as an empty store; asking for a value raises
    // nothing.
    EXPECT_FALSE(store.ValueExists("OnTop"));
    store.WriteBool("OnTop", true);
    store.WriteInteger("Flies", -12);
  }
  // Each folder on the way is checked, since giving the private mode to the innermost one alone
  // would leave its parents open to other users.
  for (const std::string& folder : {Root() + "/a", configHome, settingsFolder})
    EXPECT_EQ(Permissions(folder), 0700u) << folder;
  // New values stand in the order in which they were written.
  EXPECT_EQ(ReadText(settingsFolder + "/settings.conf"), "OnTop=1\nFlies=-12\n");
}

// The permissions a save must leave behind, given the file that was there and the umask in force.
struct PermissionCase {
  const char* what;
  int existing;  // -1: no file yet
  mode_t umask;
  mode_t expected;
};

class SettingsPermissionTest : public ConfigHomeTest, public testing::WithParamInterface<PermissionCase> {
 protected:
  // The umask belongs to the whole process, so a value left behind would change the files that
  // later tests create.
  void TearDown() override {
    umask(FSavedUmask);
    ConfigHomeTest::TearDown();
  }
  // umask() can only report the old mask by setting a new one, so this one call does both. As a
  // member initializer it runs before SetUp and the test body, which therefore start from 022
  // whatever the caller's shell had.
  mode_t FSavedUmask = umask(022);
};

// A new file may be read as the umask allows; a file that is there keeps its own permissions.
TEST_P(SettingsPermissionTest, NewFilesFollowTheUmaskAndOldOnesKeepTheirPermissions) {
  if (GetParam().existing >= 0) {
    WriteText(SettingsFile(), "OnTop=0\n");
    // chmod is not subject to the umask, so the file gets exactly the mode of the case.
    ASSERT_EQ(chmod(SettingsFile().c_str(), static_cast<mode_t>(GetParam().existing)), 0);
  }
  // Changed only after the old file is in place, so that it bears on the store's write and not on
  // the preparation.
  umask(GetParam().umask);
  TSettingsStore(kProgram).WriteBool("OnTop", true);
  EXPECT_EQ(Permissions(SettingsFile()), GetParam().expected);
}

// A new file gets 0666 less the umask: 0666 without 022 is 0644, without 077 it is 0600. The last
// case would end as 0600 if the old file's mode were not carried over to the saved one, because
// umask 077 strips the group's bits.
INSTANTIATE_TEST_SUITE_P(Files, SettingsPermissionTest,
                         testing::Values(PermissionCase{"new umask 022", -1, 022, 0644},
                                         PermissionCase{"new umask 077", -1, 077, 0600},
                                         PermissionCase{"existing 0600", 0600, 022, 0600},
                                         PermissionCase{"existing 0664", 0664, 077, 0664}),
                         CaseName<PermissionCase>);

// What stands in the way: a folder named like the settings file, a plain file where the settings
// folder belongs, or a settings file with mode 0.
enum class TInPlace { FolderAsFile, FileAsFolder, UnreadableFile };

struct UnusableCase {
  const char* what;
  TInPlace inPlace;
  // Why the store says it could not read the file; empty when the store counts as empty.
  const char* readFailure;
};

class SettingsUnusableTest : public ConfigHomeTest, public testing::WithParamInterface<UnusableCase> {};

// What stands in the file's place is never read as settings nor replaced.
TEST_P(SettingsUnusableTest, FindsNothingAndFailsEachWriteByName) {
  const bool folderAsFile = GetParam().inPlace == TInPlace::FolderAsFile;
  // Only FileAsFolder puts its obstacle one level higher, at the folder's path, so that no
  // settings file can exist below it.
  const std::string inPlace = GetParam().inPlace == TInPlace::FileAsFolder ? SettingsFolder() : SettingsFile();
  if (folderAsFile)
    std::filesystem::create_directories(inPlace);
  else
    WriteText(inPlace, "OnTop=1\n");
  if (GetParam().inPlace == TInPlace::UnreadableFile) {
    ASSERT_EQ(chmod(inPlace.c_str(), 0), 0);
  }
  {
    // Root passes over permission bits, so the mode 0 file is unreadable only while the process
    // goes without that privilege. The block ends it before the final checks.
    TWithoutFileOverrides asAnyUser;
    TSettingsStore store(kProgram);
    const std::string reason = GetParam().readFailure;
    // A file in the folder's place means there is no settings file to read, which counts as an
    // empty store and not as a read failure, so the text stays empty there.
    EXPECT_EQ(store.ReadFailure(),
              reason.empty() ? "" : "The settings file '" + SettingsFile() + "' cannot be read: " + reason);
    EXPECT_FALSE(store.ValueExists("OnTop"));
    // The same message as for a value that is merely absent; only ReadFailure() tells the two
    // situations apart.
    EXPECT_EQ(ErrorOf([&] { store.ReadInteger("OnTop"); }), "Failed to get data for 'OnTop'");
    // Both writes must raise, each naming its own value, so a failure is not reported just once
    // and then swallowed.
    EXPECT_EQ(ErrorOf([&] { store.WriteBool("OnTop", false); }), "Failed to set data for 'OnTop'");
    EXPECT_EQ(ErrorOf([&] { store.WriteInteger("Flies", 5); }), "Failed to set data for 'Flies'");
  }
  // An empty folder also shows that the failed writes left no temporary file inside it.
  if (folderAsFile)
    EXPECT_TRUE(std::filesystem::is_directory(inPlace) && FolderEntries(inPlace).empty());
  else
    EXPECT_EQ(ReadText(inPlace), "OnTop=1\n");
}

// "Permission denied" is the C library's English text for EACCES, whereas the folder case has
// wording of its own.
INSTANTIATE_TEST_SUITE_P(Places, SettingsUnusableTest,
                         testing::Values(UnusableCase{"folder in the file's place", TInPlace::FolderAsFile,
                                                      "it is a folder"},
                                         UnusableCase{"file in the folder's place", TInPlace::FileAsFolder, ""},
                                         UnusableCase{"file that cannot be read", TInPlace::UnreadableFile,
                                                      "Permission denied"}),
                         CaseName<UnusableCase>);

// A symbolic link in the settings file's place and the file that a save must reach through it.
struct LinkCase {
  const char* what;
  // The link in the settings file's place, as `ln -s` would get it, relative to Root() when it
  // starts with "./"; a second link first when `via` is set.
  const char* pointsTo;
  const char* via;
  // The file the save lands in, under Root(), and what it held before (none: it is missing).
  const char* target;
  const char* before;
};

// GoogleTest finds this by the parameter's namespace, so it has to stay beside LinkCase. Without
// it a failing case would be shown as the raw bytes of its pointers.
void PrintTo(const LinkCase& link, std::ostream* out) { *out << link.what; }

class SettingsLinkTest : public ConfigHomeTest, public testing::WithParamInterface<LinkCase> {};

// People keep their settings in a repository and link them: the save goes through the link into
// the file it leads to, from a temporary file beside that file, and the link stays.
TEST_P(SettingsLinkTest, WritesThroughTheLinkAndKeepsIt) {
  // rfind with position 0 tests only the start of the text. Cutting one character keeps the slash,
  // so "./links/current.conf" becomes Root() + "/links/current.conf"; "../../dotfiles/..." does
  // not match and stays relative.
  const auto underRoot = [&](const std::string& path) { return path.rfind("./", 0) == 0 ? Root() + path.substr(1) : path; };
  const std::string target = Root() + "/" + GetParam().target;
  std::filesystem::create_directories(std::filesystem::path(target).parent_path());
  // In the dangling case only the folder of the target exists; the save has to create the file
  // itself.
  if (GetParam().before != nullptr) WriteText(target, GetParam().before);
  std::filesystem::create_directories(SettingsFolder());
  std::string first = underRoot(GetParam().pointsTo);
  // With `via` the chain is settings.conf to the `via` link to the target, and `first` becomes the
  // link that settings.conf itself holds.
  if (GetParam().via != nullptr) {
    std::filesystem::create_directories(std::filesystem::path(underRoot(GetParam().via)).parent_path());
    std::filesystem::create_symlink(first, underRoot(GetParam().via));
    first = underRoot(GetParam().via);
  }
  std::filesystem::create_symlink(first, SettingsFile());

  TSettingsStore(kProgram).WriteInteger("Flies", 9);
  EXPECT_TRUE(std::filesystem::is_symlink(SettingsFile()));
  // Compares the text stored in the link, so replacing it with another link to the same file would
  // be noticed too.
  EXPECT_EQ(std::filesystem::read_symlink(SettingsFile()), first);
  EXPECT_EQ(ReadText(target), std::string(GetParam().before != nullptr ? "# mine\nFlies=9\n" : "Flies=9\n"));
  // The target is alone in its folder, so the temporary file made beside it is gone after the
  // save.
  EXPECT_EQ(FolderEntries(std::filesystem::path(target).parent_path()),
            std::vector<std::string>{std::filesystem::path(target).filename()});
  EXPECT_EQ(FolderEntries(SettingsFolder()), std::vector<std::string>{"settings.conf"});
}

// The relative link counts from the folder that holds it: two steps up from the settings folder is
// Root(). Resolving it from the working directory would miss the target.
INSTANTIATE_TEST_SUITE_P(
    Links, SettingsLinkTest,
    testing::Values(LinkCase{"absolute", "./dotfiles/skitterling.conf", nullptr, "dotfiles/skitterling.conf", "# mine\nFlies=1\n"},
                    LinkCase{"relative", "../../dotfiles/skitterling.conf", nullptr, "dotfiles/skitterling.conf",
                             "# mine\nFlies=1\n"},
                    LinkCase{"chain of two", "./dotfiles/skitterling.conf", "./links/current.conf",
                             "dotfiles/skitterling.conf", "# mine\nFlies=1\n"},
                    // Writing through a link that points nowhere yet makes the file it names.
                    LinkCase{"dangling", "./dotfiles/skitterling.conf", nullptr, "dotfiles/skitterling.conf", nullptr}),
    CaseName<LinkCase>);

TEST_F(SettingsStoreTest, ALinkIntoAMissingFolderOrInALoopFailsTheWriteAndStays) {
  std::filesystem::create_directories(SettingsFolder());
  // The first link leads into a folder that does not exist, the second to itself, which the system
  // cannot resolve.
  for (const std::string& pointsTo : {Root() + "/missing/settings.conf", SettingsFile()}) {
    SCOPED_TRACE(pointsTo);
    // remove() takes away the link and not what it points to. It clears the first round's link for
    // the second, and does nothing when the path is empty.
    std::filesystem::remove(SettingsFile());
    std::filesystem::create_symlink(pointsTo, SettingsFile());
    TSettingsStore store(kProgram);
    EXPECT_EQ(ErrorOf([&] { store.WriteInteger("Flies", 9); }), "Failed to set data for 'Flies'");
    EXPECT_EQ(std::filesystem::read_symlink(SettingsFile()), pointsTo);
    // Missing folders are made for the configuration path, but not for the place a link names.
    EXPECT_FALSE(std::filesystem::exists(Root() + "/missing"));
  }
}

TEST_F(SettingsStoreTest, AFolderThatCannotBeWrittenFailsTheWriteAndKeepsTheFile) {
  const std::string old = "OnTop=0\n# mine\n";
  WriteText(SettingsFile(), old);
  // Mode 0500 allows listing and entering the folder but not adding or renaming entries. A
  // temporary file cannot be made there, and falling back to overwriting the old file in place
  // would show up in the content check below.
  ASSERT_EQ(chmod(SettingsFolder().c_str(), 0500), 0);
  {
    TWithoutFileOverrides asAnyUser;
    TSettingsStore store(kProgram);
    // Reading still works, so it is the write alone that fails.
    EXPECT_FALSE(store.ReadBool("OnTop"));
    EXPECT_EQ(ErrorOf([&] { store.WriteBool("OnTop", true); }), "Failed to set data for 'OnTop'");
  }
  EXPECT_EQ(ReadText(SettingsFile()), old);
  EXPECT_EQ(FolderEntries(SettingsFolder()), std::vector<std::string>{"settings.conf"});
}

// A name that a line could not give back (or that would change other lines) is not written.
TEST_F(SettingsStoreTest, NamesThatALineCannotHoldAreRefused) {
  TSettingsStore store(kProgram);
  // Each name would be lost or misread in a line: blanks around a name are dropped when reading,
  // "#Flies" would turn into a comment, "A=B" brings an equals sign of its own, and the line break
  // would split the entry in two.
  for (const std::string name : {"", " Flies", "Flies ", "A=B", "#Flies", "Two\nLines"})
    EXPECT_EQ(ErrorOf([&] { store.WriteInteger(name, 1); }), "Failed to set data for '" + name + "'");
  // The refusal comes before anything is created, so a bad name does not even leave an empty file.
  EXPECT_FALSE(std::filesystem::exists(SettingsFile()));
}

TEST_F(SettingsStoreTest, ARelativeConfigHomeIsIgnored) {
  TEnvironmentVariable configHome("XDG_CONFIG_HOME", "relative-config");
  // HOME points into the test's own folder, so that the fallback to "/.config" does not touch the
  // real user's settings.
  TEnvironmentVariable home("HOME", Root().c_str());
  TSettingsStore(kProgram).WriteInteger("Flies", 7);
  EXPECT_EQ(ReadText(Root() + "/.config/skitterling/settings.conf"), "Flies=7\n");
  // Looks in the working directory, where a store that took the relative path at its word would
  // have put its folder.
  EXPECT_FALSE(std::filesystem::exists("relative-config"));
}

// One environment and the configuration folder that must come out of it.
struct ConfigFolderCase {
  const char* what;
  const char* configHome;  // nullptr: unset
  const char* home;
  const char* expected;    // nullptr: the password database's home + "/.config"
};

class UserConfigFolderTest : public testing::TestWithParam<ConfigFolderCase> {};

TEST_P(UserConfigFolderTest, FollowsTheXdgRule) {
  TEnvironmentVariable configHome("XDG_CONFIG_HOME", GetParam().configHome);
  TEnvironmentVariable home("HOME", GetParam().home);
  std::string expected;
  if (GetParam().expected != nullptr) {
    expected = GetParam().expected;
  } else {
    // The reference value comes straight from the password database. It is copied into a string at
    // once because getpwuid returns storage that a later call may overwrite.
    const passwd* user = getpwuid(getuid());
    ASSERT_NE(user, nullptr);
    expected = std::string(user->pw_dir) + "/.config";
  }
  EXPECT_EQ(UserConfigFolder(), expected);
}

// XDG_CONFIG_HOME counts only when absolute, then HOME with "/.config" under the same condition,
// then the password database. That is why HOME "u" gives the same result as no HOME at all.
INSTANTIATE_TEST_SUITE_P(
    Environments, UserConfigFolderTest,
    testing::Values(ConfigFolderCase{"absolute config home", "/x/conf", "/home/u", "/x/conf"},
                    ConfigFolderCase{"relative config home", "x/conf", "/home/u", "/home/u/.config"},
                    ConfigFolderCase{"empty config home", "", "/home/u", "/home/u/.config"},
                    ConfigFolderCase{"no config home", nullptr, "/home/u", "/home/u/.config"},
                    ConfigFolderCase{"no home", nullptr, nullptr, nullptr},
                    ConfigFolderCase{"relative home", nullptr, "u", nullptr}),
    CaseName<ConfigFolderCase>);

// Writes in a child process whose files may not grow beyond `limit` bytes: with SIGXFSZ ignored
// the write fails, with its default action the child dies in the middle of writing, as in a
// crash.
struct InterruptedWriteCase {
  const char* what;
  bool dies;
};

class SettingsInterruptedWriteTest : public ConfigHomeTest, public testing::WithParamInterface<InterruptedWriteCase> {};

TEST_P(SettingsInterruptedWriteTest, LeavesTheOldFileWholeAndInPlace) {
  const std::string old = "# Skitterling's settings, kept whole\nOnTop=1\nFlies=5\n";
  const std::string newText = "# Skitterling's settings, kept whole\nOnTop=1\nFlies=5\nStartup=1\n";
  WriteText(SettingsFile(), old);
  // The old text has 53 bytes and the new one 63, so the limit of 57 falls inside the added line.
  const rlim_t limit = old.size() + 4;  // the new text does not fit

  // The limits and the signal setting apply to a whole process, so a child takes them and the test
  // runner keeps its own.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const rlimit noCore{0, 0};
    const rlimit fileSize{limit, limit};
    // SIGXFSZ dumps core by default, and the dying child should leave no core file.
    setrlimit(RLIMIT_CORE, &noCore);
    setrlimit(RLIMIT_FSIZE, &fileSize);
    // A write that crosses the limit is cut short at it; the next one raises SIGXFSZ. When that is
    // ignored, the call fails with EFBIG and the store can report it.
    signal(SIGXFSZ, GetParam().dies ? SIG_DFL : SIG_IGN);
    const std::string error = ErrorOf([] { TSettingsStore(kProgram).WriteBool("Startup", true); });
    // _exit leaves out the exit handlers, the fixture's TearDown and the flushing of output
    // buffers copied from the parent, all of which belong to the parent. The exit code tells it
    // whether the message was right.
    _exit(error == "Failed to set data for 'Startup'" ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);

  EXPECT_EQ(ReadText(SettingsFile()), old);
  const std::vector<std::string> entries = FolderEntries(SettingsFolder());
  // A child killed by the signal has no chance to clean up, so its temporary file remains; a child
  // that merely saw the write fail must have removed it.
  if (GetParam().dies) {
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << "status " << status;
    // What the crash left: the temporary file, cut off where the child died.
    ASSERT_EQ(entries.size(), 2u);
    ASSERT_EQ(entries.back(), "settings.conf");  // the temporary file's name starts with a dot
    const std::string leftover = ReadText(SettingsFolder() + "/" + entries.front());
    // The first 57 bytes are the whole old text and "Star". This shows that the write really was
    // interrupted and did not fail before it began.
    EXPECT_EQ(leftover, newText.substr(0, limit));
  } else {
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    EXPECT_EQ(entries, std::vector<std::string>{"settings.conf"});
  }
}

INSTANTIATE_TEST_SUITE_P(Writes, SettingsInterruptedWriteTest,
                         testing::Values(InterruptedWriteCase{"write refused", false},
                                         InterruptedWriteCase{"writer dies", true}),
                         CaseName<InterruptedWriteCase>);

}  // namespace
