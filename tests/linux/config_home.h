#pragma once
// A configuration folder of the test's own: each test gets a fresh temporary folder and
// XDG_CONFIG_HOME pointing into it, and the environment back as it was afterwards.

#include <gtest/gtest.h>
#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

// Sets an environment variable (nullptr: unsets it) until it goes out of scope.
class TEnvironmentVariable {
 public:
  TEnvironmentVariable(const char* name, const char* value);
  TEnvironmentVariable(const TEnvironmentVariable&) = delete;
  TEnvironmentVariable& operator=(const TEnvironmentVariable&) = delete;
  ~TEnvironmentVariable();

 private:
  std::string FName;
  std::optional<std::string> FSaved;
};

// Leaves the process subject to file permissions until it goes out of scope, also when it runs
// as root (drops the capabilities that override them from the effective set).
class TWithoutFileOverrides {
 public:
  TWithoutFileOverrides();
  TWithoutFileOverrides(const TWithoutFileOverrides&) = delete;
  TWithoutFileOverrides& operator=(const TWithoutFileOverrides&) = delete;
  ~TWithoutFileOverrides();

 private:
  uint32_t FSavedEffective[2] = {};
  bool FChanged = false;
};

class ConfigHomeTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  std::string ConfigHome() const { return FRoot + "/config"; }
  std::string SettingsFolder() const { return ConfigHome() + "/skitterling"; }
  std::string SettingsFile() const { return SettingsFolder() + "/settings.conf"; }
  const std::string& Root() const { return FRoot; }

  // Writes `text` to `path`, making the folders above it.
  static void WriteText(const std::string& path, const std::string& text);
  static std::string ReadText(const std::string& path);
  // The names in `folder`, sorted.
  static std::vector<std::string> FolderEntries(const std::string& folder);
  static mode_t Permissions(const std::string& path);

 private:
  std::string FRoot;
  std::optional<TEnvironmentVariable> FConfigHome;
};
