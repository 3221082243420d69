// A test program of its own session: before anything reads them, the home, the XDG folders and
// the session bus point into a temporary folder (the bus address at a socket that does not
// exist), so that no test reads or changes the user's settings or talks to the user's desktop.
// The display is the virtual desktop that the test command started; one application object
// serves the whole run, as the program has one.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "platform/application.h"
#include "tests/linux/virtual_display.h"

namespace {

// Removes the temporary folder when the run ends, however the tests went.
class TPrivateFolder {
 public:
  TPrivateFolder() {
    const char* temporary = std::getenv("TMPDIR");
    std::string pattern =
        std::string(temporary != nullptr && temporary[0] == '/' ? temporary : "/tmp") + "/skitterling-form-XXXXXX";
    if (mkdtemp(pattern.data()) != nullptr) FPath = pattern;
  }
  ~TPrivateFolder() {
    std::error_code ignored;
    if (!FPath.empty()) std::filesystem::remove_all(FPath, ignored);
  }
  TPrivateFolder(const TPrivateFolder&) = delete;
  TPrivateFolder& operator=(const TPrivateFolder&) = delete;

  const std::string& Path() const { return FPath; }

 private:
  std::string FPath;
};

bool MakePrivateEnvironment(const std::string& root) {
  const struct {
    const char* variable;
    const char* folder;
  } folders[] = {{"HOME", "/home"},          {"XDG_CONFIG_HOME", "/config"}, {"XDG_CACHE_HOME", "/cache"},
                 {"XDG_DATA_HOME", "/data"}, {"XDG_STATE_HOME", "/state"},   {"XDG_RUNTIME_DIR", "/runtime"}};
  for (const auto& folder : folders) {
    const std::string path = root + folder.folder;
    if (mkdir(path.c_str(), 0700) != 0) return false;
    setenv(folder.variable, path.c_str(), 1);
  }
  setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + root + "/no-session-bus").c_str(), 1);
  // Qt's plain theme, whatever desktop the tests were started from: its metrics decide whether
  // the texts fit.
  unsetenv("XDG_CURRENT_DESKTOP");
  unsetenv("QT_QPA_PLATFORMTHEME");
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (!UseVirtualDesktop()) return 1;
  const TPrivateFolder folder;
  if (folder.Path().empty() || !MakePrivateEnvironment(folder.Path())) {
    std::cerr << "Cannot make the test's private folders under the temporary folder\n";
    return 1;
  }
  int result = 1;
  {
    TApplication application;
    application.SetTitle("Skitterling");
    result = RUN_ALL_TESTS();
  }
  return result;
}
