// What a replace killed before its rename left beside the settings file or the autostart entry
// goes at the next save, and only that: the program's own naming pattern, regular files of this
// user, older than a minute.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/session_start.h"
#include "platform/settings_store.h"
#include "tests/linux/config_home.h"

namespace {

constexpr char kProgram[] = "Skitterling";
constexpr uid_t kOtherUser = 65534;  // nobody
// Twice the one-minute limit, while kFreshAge leaves 55 seconds for the save to run before a fresh
// file would count as stale.
constexpr time_t kStaleAge = 120;
constexpr time_t kFreshAge = 5;

enum class TKind { File, Folder, Link };

// Each row that stays breaks one condition alone, so a failure points at the check that is
// missing: `.folder`, `.linked` and `.others` have six letters and a stale age, and differ only in
// kind or owner.
struct TLeftOver {
  const char* suffix;  // after `.<file name>`
  TKind kind;
  time_t age;
  bool otherOwner;
  bool removed;
};

// Stale temporaries of this user go; a fresh one, other names, other kinds and other owners stay.
const TLeftOver kLeftOvers[] = {
    {".Ab3xY9", TKind::File, kStaleAge, false, true},
    {".QQQQQQ", TKind::File, kStaleAge, false, true},
    {".fresh1", TKind::File, kFreshAge, false, false},
    {".short", TKind::File, kStaleAge, false, false},
    {".toolong", TKind::File, kStaleAge, false, false},
    {".ab-cd_", TKind::File, kStaleAge, false, false},
    {".Ab3xY9.bak", TKind::File, kStaleAge, false, false},
    {".folder", TKind::Folder, kStaleAge, false, false},
    {".linked", TKind::Link, kStaleAge, false, false},
    {".others", TKind::File, kStaleAge, true, false},
};

// `folder` and `file` must name what `save` writes; otherwise the leftovers lie where that save
// has no reason to look.
struct TSaveCase {
  const char* what;
  const char* folder;  // under the configuration folder
  const char* file;
  std::function<void()> save;
};

// GoogleTest finds this by argument-dependent lookup and shows the case's name instead of the
// struct's bytes.
void PrintTo(const TSaveCase& save, std::ostream* out) { *out << save.what; }

class StaleTemporariesTest : public ConfigHomeTest, public testing::WithParamInterface<TSaveCase> {
 protected:
  void LeaveBehind(const std::string& path, const TLeftOver& leftOver) {
    switch (leftOver.kind) {
      case TKind::File:
        WriteText(path, "Flies=1\n");
        break;
      case TKind::Folder:
        std::filesystem::create_directories(path);
        break;
      case TKind::Link:
        // The target lies outside the folder under test, so a removal that followed the link would
        // show in its text.
        WriteText(Root() + "/target", "kept\n");
        std::filesystem::create_symlink(Root() + "/target", path);
        break;
    }
    if (leftOver.otherOwner) {
      ASSERT_EQ(lchown(path.c_str(), kOtherUser, kOtherUser), 0) << path;
    }
    // Set last, because writing the file would renew its modification time. AT_SYMLINK_NOFOLLOW
    // ages the link itself, not its target, so the link is stale too and stays only for its kind.
    const timespec written{time(nullptr) - leftOver.age, 0};
    const timespec times[2] = {written, written};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
  }
};

TEST_P(StaleTemporariesTest, TheNextSaveRemovesOnlyTheProgramsOwnStaleTemporaries) {
  if (geteuid() != 0) GTEST_SKIP() << "giving a file to another user needs root";
  const std::string folder = ConfigHome() + "/" + GetParam().folder;
  // For the settings case and the first row the full name is `skitterling/.settings.conf.Ab3xY9`
  // in the configuration folder.
  const std::string prefix = folder + "/." + GetParam().file;
  for (const TLeftOver& leftOver : kLeftOvers) LeaveBehind(prefix + leftOver.suffix, leftOver);

  GetParam().save();
  // symlink_status looks at the link itself; a plain exists() would report a link with a lost
  // target as removed.
  for (const TLeftOver& leftOver : kLeftOvers)
    EXPECT_EQ(!std::filesystem::exists(std::filesystem::symlink_status(prefix + leftOver.suffix)), leftOver.removed)
        << leftOver.suffix;
  EXPECT_EQ(ReadText(Root() + "/target"), "kept\n");
}

// Switching autostart off is a case of its own, since it must clear leftovers as well as writing
// the entry does.
INSTANTIATE_TEST_SUITE_P(
    Saves, StaleTemporariesTest,
    testing::Values(TSaveCase{"Settings", "skitterling", "settings.conf",
                              [] { TSettingsStore(kProgram).WriteInteger("Flies", 3); }},
                    TSaveCase{"AutostartWritten", "autostart", "skitterling.desktop",
                              [] { SetStartWithSession(kProgram, true); }},
                    TSaveCase{"AutostartRemoved", "autostart", "skitterling.desktop",
                              [] { SetStartWithSession(kProgram, false); }}),
    [](const testing::TestParamInfo<TSaveCase>& info) { return std::string(info.param.what); });

}  // namespace
