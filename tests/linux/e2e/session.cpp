/*
 * Builds a throwaway session in the constructor and takes it down in the destructor: a temporary
 * folder, the configuration and runtime folders in it, then a dbus-daemon. StartBus reads the
 * daemon's address from a pipe and keeps it, and Environment hands it to programs started later.
 * The bus is stopped before the folders are removed, since its socket and log lie in them.
 */
#include "tests/linux/e2e/session.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "tests/linux/e2e/program_process.h"

extern char** environ;

namespace program_e2e {
namespace {

constexpr mode_t kPrivateFolder = 0700;
constexpr double kBusStartSeconds = 15;
constexpr double kBusStopSeconds = 10;

// Variables that would tie a program to the test's own session.
constexpr const char* kReplacedVariables[] = {"XDG_CONFIG_HOME", "XDG_RUNTIME_DIR", "DBUS_SESSION_BUS_ADDRESS",
                                              "SESSION_MANAGER"};

// The equals sign is part of the comparison, so a longer name that merely begins like one of these
// is kept.
bool IsReplaced(const std::string& entry) {
  for (const char* name : kReplacedVariables)
    if (entry.compare(0, std::strlen(name) + 1, std::string(name) + "=") == 0) return true;
  return false;
}

// A relative TMPDIR is passed over, since paths built on it would depend on the working folder.
std::string TemporaryBase() {
  const char* temporary = std::getenv("TMPDIR");
  return temporary != nullptr && temporary[0] == '/' ? temporary : "/tmp";
}

// Reads one line from `descriptor` within `seconds`; empty when none came.
std::string ReadLine(int descriptor, double seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  std::string line;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return {};
    pollfd waiting{descriptor, POLLIN, 0};
    // A timeout or an interrupted wait goes back to the deadline check.
    if (poll(&waiting, 1, static_cast<int>(left.count())) <= 0) continue;
    char character = 0;
    // End of file, as when the daemon exits early, gives up at once instead of waiting out the
    // deadline.
    if (read(descriptor, &character, 1) != 1) return {};
    if (character == '\n') return line;
    line += character;
  }
}

}  // namespace

TSession::TSession() {
  std::string pattern = TemporaryBase() + "/skitterling-e2e.XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp: " + std::string(std::strerror(errno)));
  FRoot = pattern;
  try {
    std::filesystem::create_directory(ConfigHome());
    if (mkdir(RuntimeFolder().c_str(), kPrivateFolder) != 0) throw std::runtime_error("cannot make " + RuntimeFolder());
    StartBus();
  } catch (...) {
    // The destructor does not run for a constructor that throws, so the cleanup is done here.
    StopBus();
    std::filesystem::remove_all(FRoot);
    throw;
  }
}

TSession::~TSession() {
  StopBus();
  // With an error code remove_all reports failure without throwing filesystem errors out of the
  // destructor.
  std::error_code ignored;
  std::filesystem::remove_all(FRoot, ignored);
}

void TSession::StopBus() {
  // Essential before kill, where -1 would signal every process the user may signal, and 0 the
  // test's own group.
  if (FBus <= 0) return;
  kill(FBus, SIGTERM);
  if (AwaitEnd(FBus, kBusStopSeconds) == "still running") {
    kill(FBus, SIGKILL);
    AwaitEnd(FBus, kBusStopSeconds);
  }
  FBus = -1;
}

void TSession::StartBus() {
  int addressPipe[2];
  if (pipe2(addressPipe, O_CLOEXEC) != 0) throw std::runtime_error("pipe2 for the bus address");
  try {
    // The daemon prints its address once it listens: then the bus is ready.
    FBus = Spawn({"dbus-daemon", "--session", "--nofork", "--nopidfile",
                  "--address=unix:path=" + RuntimeFolder() + "/bus", "--print-address=1"},
                 Environment(), addressPipe[1], FRoot + "/bus.log");
  } catch (...) {
    close(addressPipe[0]);
    close(addressPipe[1]);
    throw;
  }
  // While this copy of the write end is open, the daemon's exit would not show as end of file in
  // ReadLine.
  close(addressPipe[1]);
  FBusAddress = ReadLine(addressPipe[0], kBusStartSeconds);
  close(addressPipe[0]);
  if (FBusAddress.empty()) {
    std::ifstream log(FRoot + "/bus.log");
    const std::string said((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    throw std::runtime_error("the session bus did not start: " + said);
  }
}

std::vector<std::string> TSession::Environment() const {
  std::vector<std::string> environment;
  for (char** entry = environ; *entry != nullptr; ++entry)
    if (!IsReplaced(*entry)) environment.emplace_back(*entry);
  environment.push_back("XDG_CONFIG_HOME=" + ConfigHome());
  environment.push_back("XDG_RUNTIME_DIR=" + RuntimeFolder());
  // Still empty when StartBus launches the daemon itself, which thus gets no bus address.
  if (!FBusAddress.empty()) environment.push_back("DBUS_SESSION_BUS_ADDRESS=" + FBusAddress);
  return environment;
}

}  // namespace program_e2e
