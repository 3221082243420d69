/*
 * Finds, reads and clears away a per-user installation, and runs the installer and uninstaller to
 * their end. SetPackagePaths has to come before anything that uses the setup or stage path,
 * because both are empty until then. The silent runs build a command line, from the setup path or
 * from the uninstall entry in the registry, and pass it to RunToTheEnd, which wraps it in a
 * TProcessTree. That class keeps the program and its children in one job object, so waiting,
 * listing windows and ending leftovers cover them all.
 */
#include "tests/windows/package/installation.h"

#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "tests/windows/e2e/foreign_windows.h"
#include "tests/windows/e2e/process_start.h"
#include "tests/windows/e2e/stored_settings.h"

namespace package {
namespace {

std::wstring& SetupStorage() {
  static std::wstring path;
  return path;
}

std::wstring& StageStorage() {
  static std::wstring path;
  return path;
}

// A Unix path names a file on drive Z:.
std::wstring WindowsPath(const std::string& path) {
  // Each byte becomes one wide character, which is right for ASCII paths. "/tmp/setup.exe" turns
  // into "Z:\tmp\setup.exe"; a relative path gets backslashes but no drive.
  std::wstring wide(path.begin(), path.end());
  std::replace(wide.begin(), wide.end(), L'/', L'\\');
  if (!wide.empty() && wide.front() == L'\\') wide.insert(0, L"Z:");
  return wide;
}

std::wstring KnownFolder(REFKNOWNFOLDERID id) {
  PWSTR path = nullptr;
  if (FAILED(SHGetKnownFolderPath(id, 0, nullptr, &path))) throw std::runtime_error("SHGetKnownFolderPath failed");
  // Copied before the shell's buffer is freed.
  std::wstring result(path);
  CoTaskMemFree(path);
  return result;
}

// COM for the shell link object, once per test program.
void InitialiseCom() {
  static const HRESULT initialised = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  (void)initialised;
}

std::wstring Quoted(const std::wstring& text) { return L"\"" + text + L"\""; }

}  // namespace

void SetPackagePaths(const std::string& setup, const std::string& stage) {
  SetupStorage() = WindowsPath(setup);
  StageStorage() = WindowsPath(stage);
}

const std::wstring& SetupPath() { return SetupStorage(); }
const std::wstring& StagePath() { return StageStorage(); }

std::wstring InstallFolder() { return KnownFolder(FOLDERID_LocalAppData) + L"\\Programs\\Skitterling"; }
std::wstring InstalledProgram() { return InstallFolder() + L"\\Skitterling.exe"; }
std::wstring ShortcutPath() { return KnownFolder(FOLDERID_Programs) + L"\\Skitterling.lnk"; }

std::optional<TShortcut> ReadShortcut(const std::wstring& path) {
  InitialiseCom();
  IShellLinkW* link = nullptr;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                              reinterpret_cast<void**>(&link))))
    throw std::runtime_error("no shell link object");
  IPersistFile* file = nullptr;
  std::optional<TShortcut> shortcut;
  // A file that cannot be loaded leaves the result empty, whereas a missing shell link class
  // throws above.
  if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file))) &&
      SUCCEEDED(file->Load(path.c_str(), STGM_READ))) {
    wchar_t text[MAX_PATH * 2] = L"";
    // From here on the shortcut counts as read; a getter that fails just leaves its field empty.
    shortcut.emplace();
    if (SUCCEEDED(link->GetPath(text, MAX_PATH * 2, nullptr, SLGP_RAWPATH))) shortcut->Target = text;
    // Cleared so that a getter which succeeds without writing cannot pass on the previous text.
    text[0] = L'\0';
    if (SUCCEEDED(link->GetWorkingDirectory(text, MAX_PATH * 2))) shortcut->WorkingFolder = text;
    text[0] = L'\0';
    int icon = 0;
    if (SUCCEEDED(link->GetIconLocation(text, MAX_PATH * 2, &icon))) shortcut->IconFile = text;
  }
  if (file != nullptr) file->Release();
  link->Release();
  return shortcut;
}

bool FileExists(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool FolderExists(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  // INVALID_FILE_ATTRIBUTES has every bit set, the directory bit included, so without the first
  // test a missing path would pass for a folder.
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

std::optional<std::vector<char>> FileBytes(const std::wstring& path) {
  std::ifstream file(std::filesystem::path(path), std::ios::binary);
  // A file that cannot be opened gives no value; an empty file gives an empty vector.
  if (!file) return std::nullopt;
  return std::vector<char>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::vector<std::wstring> FilesIn(const std::wstring& folder) {
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW found;
  const HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
  // A missing folder gives the same empty list as one without files.
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    // Leaves out subfolders, and with them the "." and ".." entries.
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) names.push_back(found.cFileName);
  } while (FindNextFileW(search, &found));
  FindClose(search);
  std::sort(names.begin(), names.end(),
            [](const std::wstring& a, const std::wstring& b) { return _wcsicmp(a.c_str(), b.c_str()) < 0; });
  return names;
}

std::optional<std::wstring> RegistryText(const wchar_t* key, const wchar_t* name) {
  const std::optional<e2e::TStoredValue> value = e2e::StoredValue(key, name);
  // A missing value and a value of another type look alike to the caller.
  if (!value || (value->Type != REG_SZ && value->Type != REG_EXPAND_SZ)) return std::nullopt;
  return value->Text();
}

std::optional<DWORD> RegistryNumber(const wchar_t* key, const wchar_t* name) {
  const std::optional<e2e::TStoredValue> value = e2e::StoredValue(key, name);
  if (!value || !value->Number()) return std::nullopt;
  return static_cast<DWORD>(*value->Number());
}

TProcessTree::TProcessTree(const std::wstring& commandLine) {
  // Under Wine the first program with a window starts the desktop process (explorer.exe),
  // which lives on: start it from here, outside the job, so that it is not taken for part of
  // the tree.
  GetDesktopWindow();
  // A job holds the process and, by inheritance, every process it starts.
  FJob = CreateJobObjectW(nullptr, nullptr);
  if (FJob == nullptr) throw std::runtime_error("CreateJobObjectW failed");
  JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
  // Closing the last handle to the job then ends every process still in it, which is what the
  // destructor relies on.
  limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
  SetInformationJobObject(FJob, JobObjectExtendedLimitInformation, &limits, sizeof limits);

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  try {
    // Started suspended, so that it cannot run and start children before it belongs to the job.
    FProcess = e2e::StartProcess(nullptr, commandLine, CREATE_SUSPENDED, startup);
  } catch (...) {
    // The destructor does not run when the constructor throws, so the job handle is closed here.
    CloseHandle(FJob);
    throw;
  }
  AssignProcessToJobObject(FJob, FProcess.hProcess);
  ResumeThread(FProcess.hThread);
}

TProcessTree::~TProcessTree() {
  CloseHandle(FProcess.hThread);
  CloseHandle(FProcess.hProcess);
  CloseHandle(FJob);
}

std::vector<DWORD> TProcessTree::ProcessIds() const {
  // The Windows structure ends in an array of one id; the 63 after it make room for 64.
  struct {
    JOBOBJECT_BASIC_PROCESS_ID_LIST List;
    ULONG_PTR More[63];
  } ids{};
  ids.List.NumberOfAssignedProcesses = 64;
  std::vector<DWORD> found;
  if (!QueryInformationJobObject(FJob, JobObjectBasicProcessIdList, &ids, sizeof ids, nullptr)) return found;
  for (DWORD at = 0; at < ids.List.NumberOfProcessIdsInList; ++at)
    found.push_back(static_cast<DWORD>(ids.List.ProcessIdList[at]));
  return found;
}

TRun TProcessTree::WaitForEnd(uint32_t milliseconds) const {
  TRun run;
  const ULONGLONG end = GetTickCount64() + milliseconds;
  for (;;) {
    JOBOBJECT_BASIC_ACCOUNTING_INFORMATION accounting{};
    QueryInformationJobObject(FJob, JobObjectBasicAccountingInformation, &accounting, sizeof accounting, nullptr);
    // An uninstaller that starts a copy of itself ends early while the job still counts the copy,
    // so the first process alone does not decide. Its own end is checked too, so that its exit
    // code is final.
    if (accounting.ActiveProcesses == 0 && WaitForSingleObject(FProcess.hProcess, 0) == WAIT_OBJECT_0) {
      run.Finished = true;
      break;
    }
    // Checked after the test for the end, so a limit of 0 still looks once.
    if (GetTickCount64() >= end) {
      for (const DWORD id : ProcessIds()) {
        // The number stands in for the name when the process can no longer be opened or asked for
        // its path.
        std::wstring name = L"process " + std::to_wstring(id);
        if (const HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id)) {
          wchar_t path[MAX_PATH * 2];
          DWORD length = MAX_PATH * 2;
          // The call takes the buffer's size in `length` and gives back the characters written,
          // without the terminator.
          if (QueryFullProcessImageNameW(process, 0, path, &length)) name = std::wstring(path, length);
          CloseHandle(process);
        }
        run.LeftRunning.push_back(name);
      }
      break;
    }
    Sleep(20);
  }
  // If the first process is still running, this yields STILL_ACTIVE (259), so callers look at
  // Finished before the exit code.
  GetExitCodeProcess(FProcess.hProcess, &run.ExitCode);
  return run;
}

std::vector<HWND> TProcessTree::Windows(const wchar_t* className) const {
  std::vector<HWND> windows;
  // The ids are asked for afresh on each call, so windows of processes started since the last call
  // are found too.
  for (const DWORD id : ProcessIds())
    for (const HWND window : e2e::ProcessWindows(id, className)) windows.push_back(window);
  return windows;
}

TRun RunToTheEnd(const std::wstring& commandLine, uint32_t milliseconds) {
  // The temporary tree is destroyed once the result is made, so after a timeout the programs named
  // in LeftRunning are ended before the caller sees it.
  return TProcessTree(commandLine).WaitForEnd(milliseconds);
}

TRun InstallSilently(const std::wstring& extraArguments) {
  // The extra arguments come last, where /D= has to stand: /D=C:\X gives "<setup>" /S /D=C:\X. The
  // limit is two minutes.
  return RunToTheEnd(Quoted(SetupPath()) + L" /S" + (extraArguments.empty() ? L"" : L" " + extraArguments), 120000);
}

std::wstring UninstallCommand() {
  const std::optional<std::wstring> command = RegistryText(kUninstallKey, L"UninstallString");
  if (!command) throw std::runtime_error("no UninstallString in the uninstall entry");
  return *command;
}

TRun UninstallSilently(const std::wstring& extraArguments) {
  // Read from the registry at each call, so an installation must be present; without its entry
  // this throws.
  const std::optional<std::wstring> command = RegistryText(kUninstallKey, L"QuietUninstallString");
  if (!command) throw std::runtime_error("no QuietUninstallString in the uninstall entry");
  return RunToTheEnd(*command + (extraArguments.empty() ? L"" : L" " + extraArguments), 120000);
}

void RemoveAnyInstallation() {
  const std::wstring folder = InstallFolder();
  // The files go first because RemoveDirectoryW takes only an empty folder. Results are ignored,
  // so this also works when nothing is installed.
  for (const std::wstring& name : FilesIn(folder)) DeleteFileW((folder + L"\\" + name).c_str());
  RemoveDirectoryW(folder.c_str());
  DeleteFileW(ShortcutPath().c_str());
  RegDeleteTreeW(HKEY_CURRENT_USER, kUninstallKey);
  RegDeleteKeyW(HKEY_CURRENT_USER, kUninstallKey);
  e2e::ClearStoredSettings();
}

std::wstring SwapCase(std::wstring path) {
  // Only ASCII letters change: "Ab1" becomes "aB1", and digits, separators and accented letters
  // stay.
  for (wchar_t& character : path) {
    if (character >= L'a' && character <= L'z')
      character = static_cast<wchar_t>(character - L'a' + L'A');
    else if (character >= L'A' && character <= L'Z')
      character = static_cast<wchar_t>(character - L'A' + L'a');
  }
  return path;
}

}  // namespace package
