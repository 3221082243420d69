/*
 * Starts a child with posix_spawnp and follows it by polling waitpid, so that a wait ends at its
 * deadline even if the child hangs. A child can be reaped only once, so TProgramProcess keeps the
 * first end it sees in FEnd, and its methods look there before they use the process id again.
 * While FEnd is empty the id still belongs to the child, running or ended but not reaped, and can
 * be signalled.
 */
#include "tests/linux/e2e/program_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace program_e2e {
namespace {

constexpr auto kPollInterval = std::chrono::milliseconds(20);
constexpr double kKillDeadlineSeconds = 10;

std::string Described(int status) {
  if (WIFEXITED(status)) return "exit code " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return "signal " + std::to_string(WTERMSIG(status));
  return "status " + std::to_string(status);
}

// The pointers lead into the strings of `texts`, which must outlive them and stay unchanged. The
// null at the end closes the list, as argv and envp need it.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

pid_t Spawn(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
            int outputDescriptor, const std::string& errorPath) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  // The duplicate does not inherit close-on-exec, so a descriptor opened with O_CLOEXEC still
  // reaches the child as its standard output.
  posix_spawn_file_actions_adddup2(&actions, outputDescriptor, STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  std::vector<std::string> argumentCopy = arguments;
  std::vector<std::string> environmentCopy = environment;
  pid_t pid = -1;
  // Both pointer lists are temporaries that live until the call returns. The error comes back as
  // the result, not in errno.
  const int error = posix_spawnp(&pid, arguments.at(0).c_str(), &actions, nullptr, Pointers(argumentCopy).data(),
                                Pointers(environmentCopy).data());
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) throw std::runtime_error("cannot start " + arguments[0] + ": " + std::strerror(error));
  return pid;
}

std::string AwaitEnd(pid_t pid, double seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  for (;;) {
    int status = 0;
    // WNOHANG gives 0 while the child runs. The deadline is checked only afterwards, so 0 seconds
    // means one look without sleeping.
    const pid_t ended = waitpid(pid, &status, WNOHANG);
    if (ended == pid) return Described(status);
    if (ended < 0 && errno != EINTR) throw std::runtime_error("waitpid: " + std::string(std::strerror(errno)));
    if (std::chrono::steady_clock::now() >= deadline) return "still running";
    std::this_thread::sleep_for(kPollInterval);
  }
}

TProgramProcess::TProgramProcess(const std::vector<std::string>& command, const std::vector<std::string>& environment,
                                 const std::string& errorPath)
    : FErrorPath(errorPath) {
  const int output = open("/dev/null", O_WRONLY | O_CLOEXEC);
  try {
    FPid = Spawn(command, environment, output, errorPath);
  } catch (...) {
    close(output);
    throw;
  }
  close(output);
}

TProgramProcess::~TProgramProcess() {
  // Reaps a child that has already ended, so the SIGKILL below cannot hit another process that was
  // given its id.
  if (!Running()) return;
  kill(FPid, SIGKILL);
  program_e2e::AwaitEnd(FPid, kKillDeadlineSeconds);
}

bool TProgramProcess::Running() {
  if (FEnd.empty()) {
    const std::string end = program_e2e::AwaitEnd(FPid, 0);
    if (end != "still running") FEnd = end;
  }
  return FEnd.empty();
}

bool TProgramProcess::Signal(int signal) { return Running() && kill(FPid, signal) == 0; }

std::string TProgramProcess::AwaitEnd(double seconds) {
  // Once the child is reaped another waitpid would fail, so later calls repeat the stored end;
  // "still running" is not stored.
  if (FEnd.empty()) {
    const std::string end = program_e2e::AwaitEnd(FPid, seconds);
    if (end != "still running") return FEnd = end;
    return end;
  }
  return FEnd;
}

std::string TProgramProcess::ErrorOutput() const {
  std::ifstream file(FErrorPath, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

}  // namespace program_e2e
