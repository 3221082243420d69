// Saves that fail part-way, and a save with no start-up entry to write or remove: what reaches
// the registry, what the user is told, and whether the program goes on.
#include <ostream>
#include <string>

#include "tests/windows/e2e/skitterling_test.h"

namespace e2e {
namespace {

constexpr wchar_t kOldRunEntry[] = L"\"C:\\old place\\Skitterling.exe\"";

// Wine's registry checks the rights to a key when it is opened, and a value has no rights of its
// own: a key that the save opens can be made to refuse it, but of the values of one key either
// all can be set or none. So a save fails here at its first value (the settings key refused) or
// at the start-up entry (the start-up list's key refused), not between OnTop and Startup.
struct SaveFailureCase {
  const char* deniedKey;
  void (*denyAccess)();
  const wchar_t* message;
  // Whether OnTop, Startup and Flies come before the failing write: written when they do, the
  // start-up entry left as it was when they do not.
  bool valuesWrittenFirst;
};

void PrintTo(const SaveFailureCase& failure, std::ostream* out) { *out << failure.deniedKey << " key denied"; }

class SaveFailureTest : public SkitterlingTest, public testing::WithParamInterface<SaveFailureCase> {};

// The save stops at the write that fails and the default report names its value; Exit then
// does not end the program, which goes on with its cockroaches.
TEST_P(SaveFailureTest, NamesTheFailingValueStopsThereAndTheProgramGoesOn) {
  // Nothing is stored but the start-up entry, so that each value found afterwards is the save's.
  StoreText(kRunKey, kRunValue, kOldRunEntry);
  StartWithSwarm(5);
  GetParam().denyAccess();

  ChooseFromTrayMenu(TMenuChoice::Exit);
  const std::optional<TMessageBox> box = Program().WaitForMessageBox(kReactionTimeout);
  ASSERT_TRUE(box.has_value());
  EXPECT_EQ(box->Caption, L"Buzzwhirl");
  EXPECT_EQ(box->Text, GetParam().message);
  EXPECT_TRUE(box->HasIcon);
  PressOk(*box);
  EXPECT_TRUE(WaitUntil([&] { return Program().Windows(L"#32770").empty(); }, kReactionTimeout));
  EXPECT_TRUE(Program().Running());
  EXPECT_EQ(Program().FlyWindows().size(), 5u);

  if (GetParam().valuesWrittenFirst) {
    EXPECT_EQ(StoredNumber(L"OnTop"), 1);
    EXPECT_EQ(StoredNumber(L"Startup"), 1);
    EXPECT_EQ(StoredNumber(L"Flies"), 5);
  } else {
    const std::optional<TStoredValue> run = StoredValue(kRunKey, kRunValue);
    ASSERT_TRUE(run.has_value());
    EXPECT_EQ(run->Text(), kOldRunEntry);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Failures, SaveFailureTest,
    testing::Values(SaveFailureCase{"Run", DenyAccessToRunKey, L"Failed to set data for 'Skitterling'.", true},
                    SaveFailureCase{"Settings", DenyAccessToSettingsKey, L"Failed to set data for 'OnTop'.", false}),
    [](const testing::TestParamInfo<SaveFailureCase>& info) { return std::string(info.param.deniedKey) + "KeyDenied"; });

struct WayOutCase {
  const char* name;
  bool byExit;
  int64_t exitCode;
};

void PrintTo(const WayOutCase& wayOut, std::ostream* out) { *out << wayOut.name; }

class UncheckedStartupTest : public SkitterlingTest, public testing::WithParamInterface<WayOutCase> {};

// With the start-up box unchecked and no entry in the start-up list, the save has nothing to
// remove: it succeeds, the program ends as that way out does, and no entry is made.
TEST_P(UncheckedStartupTest, SavesWithoutMakingAStartupEntry) {
  StoreNumber(L"Startup", 0);
  StoreNumber(L"Flies", 1);
  ASSERT_FALSE(StoredValue(kRunKey, kRunValue).has_value());
  StartWithSwarm(1);
  if (GetParam().byExit)
    ChooseFromTrayMenu(TMenuChoice::Exit);
  else
    PostMessageW(MainForm(), kCloseAppMessage, 0, 0);

  EXPECT_EQ(ExitCode(), GetParam().exitCode);
  EXPECT_EQ(StoredNumber(L"OnTop"), 1);  // the save ran
  EXPECT_EQ(StoredNumber(L"Startup"), 0);
  EXPECT_FALSE(StoredValue(kRunKey, kRunValue).has_value());
}

INSTANTIATE_TEST_SUITE_P(WaysOut, UncheckedStartupTest,
                         testing::Values(WayOutCase{"CloseRequest", false, 0}, WayOutCase{"Exit", true, 255}),
                         [](const testing::TestParamInfo<WayOutCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace e2e
