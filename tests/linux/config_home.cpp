/*
 * Gives a test a private configuration folder and puts the changed environment and capabilities
 * back afterwards. The two scoped classes save the old state in the constructor and restore it in
 * the destructor, so nested objects must end in reverse order. The fixture makes its folder first,
 * then points XDG_CONFIG_HOME into it, and undoes this in the opposite order.
 */
#include "tests/linux/config_home.h"

#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

constexpr int kFileOverrides[] = {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER};

// Reads or writes the capability sets of the calling thread (pid 0). Version 3 of the interface
// splits each set over two 32-bit words, hence the array of two.
bool Capabilities(bool set, __user_cap_data_struct (&data)[2]) {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  return syscall(set ? SYS_capset : SYS_capget, &header, data) == 0;
}

}  // namespace

TEnvironmentVariable::TEnvironmentVariable(const char* name, const char* value) : FName(name) {
  // Copied at once, because setenv may invalidate the pointer that getenv returned. An unset
  // variable leaves FSaved empty, which differs from one set to an empty text.
  if (const char* saved = std::getenv(name)) FSaved = saved;
  if (value != nullptr)
    setenv(name, value, 1);
  else
    unsetenv(name);
}

TEnvironmentVariable::~TEnvironmentVariable() {
  if (FSaved)
    setenv(FName.c_str(), FSaved->c_str(), 1);
  else
    unsetenv(FName.c_str());
}

TWithoutFileOverrides::TWithoutFileOverrides() {
  __user_cap_data_struct data[2] = {};
  if (!Capabilities(false, data)) return;
  FSavedEffective[0] = data[0].effective;
  FSavedEffective[1] = data[1].effective;
  // The word is the number divided by 32 and the bit is the remainder: CAP_FOWNER is 3, so bit 3
  // of word 0 is cleared. The permitted set stays as it was, which lets the destructor raise the
  // bits again.
  for (const int capability : kFileOverrides) data[capability / 32].effective &= ~(1u << (capability % 32));
  FChanged = Capabilities(true, data);
  EXPECT_TRUE(FChanged) << "capset failed";
}

TWithoutFileOverrides::~TWithoutFileOverrides() {
  __user_cap_data_struct data[2] = {};
  if (!FChanged || !Capabilities(false, data)) return;
  data[0].effective = FSavedEffective[0];
  data[1].effective = FSavedEffective[1];
  Capabilities(true, data);
}

void ConfigHomeTest::SetUp() {
  const char* temporary = std::getenv("TMPDIR");
  std::string pattern = std::string(temporary != nullptr && temporary[0] == '/' ? temporary : "/tmp") +
                        "/skitterling-settings-XXXXXX";
  // mkdtemp replaces the X characters in place, so FRoot takes the name only after it succeeded.
  // An empty FRoot therefore tells TearDown that there is no folder.
  ASSERT_NE(mkdtemp(pattern.data()), nullptr) << pattern;
  FRoot = pattern;
  FConfigHome.emplace("XDG_CONFIG_HOME", ConfigHome().c_str());
}

void ConfigHomeTest::TearDown() {
  FConfigHome.reset();
  if (FRoot.empty()) return;
  // Gives back the permissions that a test took away, so that everything can be removed.
  std::error_code ignored;
  // The chmod comes before the increment, which is what opens a folder found here, so a closed
  // subfolder becomes readable in time.
  for (auto it = std::filesystem::recursive_directory_iterator(FRoot, ignored);
       it != std::filesystem::recursive_directory_iterator(); it.increment(ignored))
    if (it->is_directory(ignored)) chmod(it->path().c_str(), 0700);
  chmod(FRoot.c_str(), 0700);
  std::filesystem::remove_all(FRoot, ignored);
}

void ConfigHomeTest::WriteText(const std::string& path, const std::string& text) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << text;
  ASSERT_TRUE(file.good()) << path;
}

std::string ConfigHomeTest::ReadText(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

std::vector<std::string> ConfigHomeTest::FolderEntries(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ignored))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

mode_t ConfigHomeTest::Permissions(const std::string& path) {
  struct stat status {};
  // The failure value has bits outside 07777, so it cannot equal real permissions.
  if (stat(path.c_str(), &status) != 0) return static_cast<mode_t>(-1);
  return status.st_mode & 07777;
}
