/*
 * Gives the test cases their steps: write the settings, start programs in the session's
 * environment, then poll their windows until a condition holds. The waits run through WaitUntil,
 * and those for a program's windows also stop when the program has ended, so a crash does not cost
 * the full time. Launch keeps each program in FPrograms, which owns it and numbers its error file.
 * Settings a program is to read at its start must be written before it is launched.
 */
#include "tests/linux/e2e/program_test.h"

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace program_e2e {
namespace {

constexpr auto kPollInterval = std::chrono::milliseconds(100);
constexpr auto kSettleTime = std::chrono::milliseconds(700);
// How long one Return is given to close a box before it is pressed again.
constexpr double kKeySeconds = 3;
constexpr uid_t kOrdinaryUser = 65534;  // nobody

}  // namespace

// The condition is checked before the deadline, so it runs at least once, even with 0 seconds.
// With 0.25 s and a quick condition the checks come at about 0, 100, 200 and 300 ms, the last one
// after the deadline.
bool WaitUntil(const std::function<bool()>& condition, double seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  for (;;) {
    if (condition()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(kPollInterval);
  }
}

// A fixed sleep, for cases that expect nothing to change: there is no condition to wait for.
void Settle() { std::this_thread::sleep_for(kSettleTime); }

void ProgramTest::WriteText(const std::string& path, const std::string& text) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << text;
  // Flushing here brings out a failed open or write; left to the destructor, the error would be
  // lost.
  if (!file.flush()) throw std::runtime_error("cannot write " + path);
}

std::optional<std::string> ProgramTest::ReadText(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

std::map<std::string, std::string> ProgramTest::SavedSettings() const {
  std::map<std::string, std::string> values;
  std::istringstream lines(ReadText(SettingsFile()).value_or(""));
  for (std::string line; std::getline(lines, line);) {
    // The first equals sign divides the line: "a=b=c" gives the value "b=c" for "a". A repeated
    // name keeps its last value, and a missing file gives an empty map.
    const size_t equals = line.find('=');
    if (!line.empty() && line[0] != '#' && equals != std::string::npos)
      values[line.substr(0, equals)] = line.substr(equals + 1);
  }
  return values;
}

TProgramProcess& ProgramTest::Start(const std::string& program) { return Launch({program}); }

// Files get their new owner before the launch, so settings must be written before this call.
// setpriv replaces itself with the program, which keeps the process id that the window lookups
// use.
TProgramProcess& ProgramTest::StartAsOrdinaryUser() {
  const std::string user = std::to_string(kOrdinaryUser);
  // The user reaches the configuration folder through the session's root and owns what is in it.
  std::filesystem::permissions(FSession.Root(), std::filesystem::perms::others_exec, std::filesystem::perm_options::add);
  std::filesystem::create_directories(FSession.ConfigHome());
  for (const auto& entry : std::filesystem::recursive_directory_iterator(FSession.ConfigHome()))
    if (lchown(entry.path().c_str(), kOrdinaryUser, kOrdinaryUser) != 0)
      throw std::runtime_error("cannot give " + entry.path().string() + " to user " + user);
  // The iterator above yields what is in the folder but not the folder itself, in which the user
  // must be able to create files.
  if (lchown(FSession.ConfigHome().c_str(), kOrdinaryUser, kOrdinaryUser) != 0)
    throw std::runtime_error("cannot give " + FSession.ConfigHome() + " to user " + user);
  return Launch({"setpriv", "--reuid=" + user, "--regid=" + user, "--clear-groups", "--", kProgram});
}

TProgramProcess& ProgramTest::Launch(const std::vector<std::string>& command) {
  // The count is taken before the program is added: the first writes to program-0.err, the second
  // to program-1.err.
  const std::string errorPath = FSession.Root() + "/program-" + std::to_string(FPrograms.size()) + ".err";
  // Held by pointer, so references returned earlier stay valid when the vector grows.
  FPrograms.push_back(std::make_unique<TProgramProcess>(command, FSession.Environment(), errorPath));
  return *FPrograms.back();
}

testing::AssertionResult ProgramTest::SwarmShown(TProgramProcess& program, size_t count, double seconds) {
  size_t seen = 0;
  // The wait also succeeds when the program ends, hence the second look at the count. More
  // cockroaches than `count` pass too.
  if (WaitUntil([&] { return (seen = Cockroaches(program).size()) >= count || !program.Running(); }, seconds) &&
      seen >= count)
    return testing::AssertionSuccess();
  return testing::AssertionFailure() << "saw " << seen << " of " << count << " cockroaches; the program: "
                                     << program.AwaitEnd(0) << "; its error stream: " << program.ErrorOutput();
}

std::vector<TProgramWindow> ProgramTest::Cockroaches(TProgramProcess& program) {
  std::vector<TProgramWindow> cockroaches;
  for (const TProgramWindow& window : FWindows.Of(program.Pid()))
    if (window.Viewable && window.SkipTaskbar) cockroaches.push_back(window);
  return cockroaches;
}

std::optional<TProgramWindow> ProgramTest::VisibleWindow(TProgramProcess& program, const std::string& caption) {
  for (const TProgramWindow& window : FWindows.Of(program.Pid()))
    if (window.Viewable && window.Caption == caption) return window;
  return std::nullopt;
}

std::optional<TProgramWindow> ProgramTest::WaitForVisibleWindow(TProgramProcess& program, const std::string& caption,
                                                                double seconds) {
  std::optional<TProgramWindow> found;
  // An empty result means either that the time ran out or that the program ended; the caller can
  // ask the program which.
  WaitUntil([&] { return (found = VisibleWindow(program, caption)).has_value() || !program.Running(); }, seconds);
  return found;
}

bool ProgramTest::CloseMessageBox(xcb_window_t box) {
  // A key that comes before the box is ready for it is lost: press again until the box goes.
  return WaitUntil(
      [&] {
        // Checked before each press, so no further Return is sent once the box has gone. A press
        // that fails is tried again at the next poll.
        if (!FWindows.Viewable(box)) return true;
        return FWindows.PressReturn(box) && WaitUntil([&] { return !FWindows.Viewable(box); }, kKeySeconds);
      },
      kReactionSeconds);
}

}  // namespace program_e2e
