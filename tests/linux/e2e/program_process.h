#pragma once
// A program started by the test with an environment of the test's choosing, its error stream
// kept in a file, and its end waited for with a deadline.

#include <sys/types.h>

#include <string>
#include <vector>

namespace program_e2e {

// Starts `arguments[0]` (a path, or a name looked up in PATH) with `environment`, reading nothing, its standard output on
// `outputDescriptor` and its error stream in the file `errorPath`; its process id.
pid_t Spawn(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
            int outputDescriptor, const std::string& errorPath);

// Waits up to `seconds` for the child `pid` to end and reaps it: how it ended ("exit code 0",
// "signal 11"), or "still running".
std::string AwaitEnd(pid_t pid, double seconds);

class TProgramProcess {
 public:
  // Runs `command`: the program's path and its arguments, or a command that runs it in its place.
  TProgramProcess(const std::vector<std::string>& command, const std::vector<std::string>& environment,
                  const std::string& errorPath);
  // Kills the program if it still runs: a failed test leaves nothing behind.
  ~TProgramProcess();
  TProgramProcess(const TProgramProcess&) = delete;
  TProgramProcess& operator=(const TProgramProcess&) = delete;

  pid_t Pid() const { return FPid; }
  bool Running();
  // Sends `signal`; false once the program has ended and been reaped.
  bool Signal(int signal);
  // How the program ended, as AwaitEnd says it.
  std::string AwaitEnd(double seconds);
  // What the program has written to its error stream so far.
  std::string ErrorOutput() const;

 private:
  pid_t FPid = -1;
  std::string FEnd;
  std::string FErrorPath;
};

}  // namespace program_e2e
