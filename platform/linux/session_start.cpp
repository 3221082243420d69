// The start-up entry on Linux: an XDG autostart file,
// $XDG_CONFIG_HOME/autostart/<program in lower case>.desktop, that runs this program.
#include "platform/session_start.h"

#include <unistd.h>

#include <optional>
#include <vector>

#include "platform/linux/desktop_entry.h"
#include "platform/linux/user_files.h"

namespace {

// The absolute path of the running program, however long.
std::optional<std::string> RunningProgramPath() {
  std::vector<char> buffer(256);
  for (;;) {
    const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (length < 0) return std::nullopt;
    if (static_cast<size_t>(length) < buffer.size()) return std::string(buffer.data(), static_cast<size_t>(length));
    buffer.resize(buffer.size() * 2);
  }
}

// TryExec names the same file, so that a desktop skips the entry quietly once the program has
// been removed (the entry is the user's file, which removing the package leaves).
std::string AutostartEntry(const std::string& program, const std::string& exec, const std::string& tryExec) {
  return "[Desktop Entry]\n"
         "Type=Application\n"
         "Name=" + program + "\n"
         "Exec=" + exec + "\n"
         "TryExec=" + tryExec + "\n"
         "Icon=" + LowerCaseAscii(program) + "\n"
         "Terminal=false\n"
         "X-GNOME-Autostart-enabled=true\n";
}

}  // namespace

void SetStartWithSession(const std::string& program, bool start) {
  const auto configFolder = UserConfigFolder();
  const std::string folder = configFolder ? *configFolder + "/autostart" : std::string();
  const std::string fileName = LowerCaseAscii(program) + ".desktop";
  if (!start) {
    // Not checked, as the registry's delete is not: a missing file is the wanted state anyway.
    if (!configFolder) return;
    unlink((folder + "/" + fileName).c_str());
    RemoveStaleTemporaries(folder, fileName);
    return;
  }
  const auto path = RunningProgramPath();
  const auto exec = path ? DesktopExecValue(*path) : std::nullopt;
  const auto tryExec = path ? DesktopStringValue(*path) : std::nullopt;
  if (!configFolder || !exec || !tryExec || !ReplaceFile(folder, fileName, AutostartEntry(program, *exec, *tryExec)))
    throw ERegistryException("Failed to set data for '" + program + "'");
}
