#include "platform/linux/user_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string_view>
#include <vector>

namespace {

constexpr mode_t kFolderMode = 0700;
constexpr mode_t kNewFileMode = 0666;
// mkostemp's six characters, and the age beyond which a temporary is stale.
constexpr char kTemporarySuffix[] = "XXXXXX";
constexpr size_t kTemporaryRandomLength = sizeof kTemporarySuffix - 1;
constexpr time_t kStaleSeconds = 60;
// As many links as Linux follows in one path (its ELOOP limit).
constexpr int kMostLinksFollowed = 40;

bool IsAbsolute(const char* path) { return path != nullptr && path[0] == '/'; }

std::optional<std::string> HomeFolder() {
  if (const char* home = std::getenv("HOME"); IsAbsolute(home)) return home;
  long bufferSize = sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(bufferSize > 0 ? static_cast<size_t>(bufferSize) : 16384);
  for (;;) {
    passwd entry{};
    passwd* found = nullptr;
    const int error = getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found);
    if (error == ERANGE) {
      buffer.resize(buffer.size() * 2);
      continue;
    }
    if (error != 0 || found == nullptr || !IsAbsolute(found->pw_dir)) return std::nullopt;
    return found->pw_dir;
  }
}

bool IsFolder(const std::string& path) {
  struct stat status {};
  return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// Makes `folder` and the folders above it that are missing.
bool MakeFolders(const std::string& folder) {
  for (size_t end = folder.find('/', 1);; end = folder.find('/', end + 1)) {
    const std::string prefix = folder.substr(0, end);
    if (!prefix.empty() && !IsFolder(prefix) && mkdir(prefix.c_str(), kFolderMode) != 0 &&
        !(errno == EEXIST && IsFolder(prefix)))
      return false;
    if (end == std::string::npos) return true;
  }
}

// The process's umask, read without changing it when the system tells it (Linux 4.7 on), since
// setting it to read it back would race with other threads making files.
mode_t CurrentUmask() {
  if (FILE* status = std::fopen("/proc/self/status", "re")) {
    char line[256];
    unsigned mask = 0;
    bool found = false;
    while (!found && std::fgets(line, sizeof line, status) != nullptr)
      found = std::sscanf(line, "Umask: %o", &mask) == 1;
    std::fclose(status);
    if (found) return static_cast<mode_t>(mask);
  }
  const mode_t mask = umask(0);
  umask(mask);
  return mask;
}

bool WriteAll(int descriptor, const std::string& text) {
  size_t written = 0;
  while (written < text.size()) {
    const ssize_t count = write(descriptor, text.data() + written, text.size() - written);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return false;
    written += static_cast<size_t>(count);
  }
  return true;
}

bool IsAsciiLetterOrDigit(char character) {
  return (character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z') ||
         (character >= '0' && character <= '9');
}

// `.<name>.` followed by mkostemp's six characters.
bool IsTemporaryName(std::string_view entry, const std::string& name) {
  const std::string prefix = "." + name + ".";
  if (entry.size() != prefix.size() + kTemporaryRandomLength || entry.substr(0, prefix.size()) != prefix) return false;
  for (const char character : entry.substr(prefix.size()))
    if (!IsAsciiLetterOrDigit(character)) return false;
  return true;
}

// Where the chain of symbolic links from `path` ends (a relative link read from its own folder):
// `path` itself when it is no link, the missing file of a dangling link. Nothing for a chain
// longer than the system follows, a loop.
std::optional<std::string> LinkEnd(std::string path) {
  for (int hop = 0; hop < kMostLinksFollowed; ++hop) {
    std::vector<char> buffer(PATH_MAX);
    const ssize_t length = readlink(path.c_str(), buffer.data(), buffer.size());
    if (length < 0) return path;
    std::string target(buffer.data(), static_cast<size_t>(length));
    if (target.empty() || target.front() != '/') target = path.substr(0, path.rfind('/') + 1) + target;
    path = std::move(target);
  }
  return std::nullopt;
}

// What stands where a regular file was expected.
std::string NotAFile(mode_t mode) {
  if (S_ISDIR(mode)) return "it is a folder";
  if (S_ISFIFO(mode)) return "it is a pipe";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device";
  if (S_ISSOCK(mode)) return "it is a socket";
  return "it is not a regular file";
}

}  // namespace

std::optional<std::string> UserConfigFolder() {
  if (const char* configHome = std::getenv("XDG_CONFIG_HOME"); IsAbsolute(configHome)) return configHome;
  const auto home = HomeFolder();
  if (!home) return std::nullopt;
  return *home + "/.config";
}

std::string LowerCaseAscii(std::string text) {
  for (char& character : text)
    if (character >= 'A' && character <= 'Z') character = static_cast<char>(character - 'A' + 'a');
  return text;
}

TFileRead ReadWholeFile(const std::string& path, std::string& text, std::string& failure) {
  text.clear();
  failure.clear();
  struct stat status {};
  if (stat(path.c_str(), &status) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) return TFileRead::Missing;
    failure = std::strerror(errno);
    return TFileRead::Failed;
  }
  if (!S_ISREG(status.st_mode)) {
    failure = NotAFile(status.st_mode);
    return TFileRead::Failed;
  }
  // Not blocking: should a pipe take the file's place after the check, it is refused below rather
  // than waited on.
  const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (descriptor < 0) {
    failure = std::strerror(errno);
    return TFileRead::Failed;
  }
  if (fstat(descriptor, &status) != 0)
    failure = std::strerror(errno);
  else if (!S_ISREG(status.st_mode))
    failure = NotAFile(status.st_mode);
  char buffer[4096];
  while (failure.empty()) {
    const ssize_t count = read(descriptor, buffer, sizeof buffer);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) failure = std::strerror(errno);
    if (count <= 0) break;
    text.append(buffer, static_cast<size_t>(count));
  }
  close(descriptor);
  if (failure.empty()) return TFileRead::Read;
  text.clear();
  return TFileRead::Failed;
}

void RemoveStaleTemporaries(const std::string& folder, const std::string& name) {
  DIR* entries = opendir(folder.c_str());
  if (entries == nullptr) return;
  const time_t now = std::time(nullptr);
  while (const dirent* entry = readdir(entries)) {
    if (!IsTemporaryName(entry->d_name, name)) continue;
    struct stat status {};
    // Not following links: only a file of our own is removed, never what a link points at.
    if (fstatat(dirfd(entries), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (S_ISREG(status.st_mode) && status.st_uid == geteuid() && now - status.st_mtime > kStaleSeconds)
      unlinkat(dirfd(entries), entry->d_name, 0);
  }
  closedir(entries);
}

namespace {

// Replaces <folder>/<name>, a file or nothing (no link), as ReplaceFile says.
bool ReplaceInPlace(const std::string& folder, const std::string& name, const std::string& text) {
  RemoveStaleTemporaries(folder, name);
  const std::string path = folder + "/" + name;
  struct stat existing {};
  const mode_t mode =
      stat(path.c_str(), &existing) == 0 ? existing.st_mode & 07777 : kNewFileMode & ~CurrentUmask();

  std::string temporary = folder + "/." + name + "." + kTemporarySuffix;
  const int descriptor = mkostemp(temporary.data(), O_CLOEXEC);
  if (descriptor < 0) return false;
  // mkostemp makes the file 0600.
  bool ok = WriteAll(descriptor, text) && fchmod(descriptor, mode) == 0 && fsync(descriptor) == 0;
  ok = close(descriptor) == 0 && ok;
  ok = ok && rename(temporary.c_str(), path.c_str()) == 0;
  if (!ok) {
    unlink(temporary.c_str());
    return false;
  }
  // Makes the rename itself last. The new file is in place either way: a folder that cannot be
  // synced (some file systems refuse it) only weakens that after a power cut, so it does not
  // fail the write.
  if (const int folderDescriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); folderDescriptor >= 0) {
    fsync(folderDescriptor);
    close(folderDescriptor);
  }
  return true;
}

}  // namespace

bool ReplaceFile(const std::string& folder, const std::string& name, const std::string& text) {
  if (!MakeFolders(folder)) return false;
  // A link in the file's place stays a link: the file it leads to is replaced instead.
  const std::optional<std::string> target = LinkEnd(folder + "/" + name);
  if (!target) return false;
  const size_t slash = target->rfind('/');
  return ReplaceInPlace(slash == 0 ? "/" : target->substr(0, slash), target->substr(slash + 1), text);
}
