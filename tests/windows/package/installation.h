#pragma once
// The per-user installation of Skitterling in the test prefix, as the installer makes it and
// as Windows shows it: the folder, the Start-menu shortcut and the Apps & Features entry; and
// the installer and uninstaller run as Windows runs them, waited for with every process they
// start.

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace package {

inline constexpr wchar_t kUninstallKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Skitterling";
// The files of both packages, as the installer puts them into its folder (besides its uninstaller).
inline const std::vector<std::wstring> kShippedFiles = {L"Skitterling.exe", L"README.txt", L"LICENSE.txt",
                                                        L"THIRD-PARTY.txt"};

// The installer and the folder of the shipped files, given on the test program's command line
// as Unix paths (as CMake hands them over); kept as Windows paths on drive Z:.
void SetPackagePaths(const std::string& setup, const std::string& stage);
const std::wstring& SetupPath();
const std::wstring& StagePath();

// Where the installer is to put Skitterling for this user: %LOCALAPPDATA%\Programs\Skitterling.
std::wstring InstallFolder();
std::wstring InstalledProgram();  // InstallFolder()\Skitterling.exe
// The Start-menu shortcut: %APPDATA%\Microsoft\Windows\Start Menu\Programs\Skitterling.lnk.
std::wstring ShortcutPath();

// What a shortcut starts.
struct TShortcut {
  std::wstring Target;
  std::wstring WorkingFolder;
  std::wstring IconFile;
};
std::optional<TShortcut> ReadShortcut(const std::wstring& path);

bool FileExists(const std::wstring& path);
bool FolderExists(const std::wstring& path);
std::optional<std::vector<char>> FileBytes(const std::wstring& path);
// The names of the files in `folder`, sorted ignoring case.
std::vector<std::wstring> FilesIn(const std::wstring& folder);

// A value under HKEY_CURRENT_USER\`key`.
std::optional<std::wstring> RegistryText(const wchar_t* key, const wchar_t* name);
std::optional<DWORD> RegistryNumber(const wchar_t* key, const wchar_t* name);

// How a run of the installer or uninstaller ended.
struct TRun {
  bool Finished = false;  // the process and every process it started ended in time
  DWORD ExitCode = 0;     // of the process started, not of those it started
  std::vector<std::wstring> LeftRunning;  // when not finished: the programs still running
};

// A program started by the test together with every process that it starts (an NSIS
// uninstaller copies itself to %TEMP%, starts the copy and ends at once). What is still
// running when this is destroyed is ended.
class TProcessTree {
 public:
  // Throws when the program cannot be started.
  explicit TProcessTree(const std::wstring& commandLine);
  ~TProcessTree();
  TProcessTree(const TProcessTree&) = delete;
  TProcessTree& operator=(const TProcessTree&) = delete;

  // Waits up to `milliseconds` for the whole tree to end.
  TRun WaitForEnd(uint32_t milliseconds) const;
  // The top-level windows of the tree's processes of class `className`.
  std::vector<HWND> Windows(const wchar_t* className) const;

 private:
  std::vector<DWORD> ProcessIds() const;

  HANDLE FJob = nullptr;
  PROCESS_INFORMATION FProcess{};
};

// Runs `commandLine` and waits up to `milliseconds` for it and every process it starts.
TRun RunToTheEnd(const std::wstring& commandLine, uint32_t milliseconds);

// The setup run silently (/S), with more arguments after it.
TRun InstallSilently(const std::wstring& extraArguments = L"");
// The uninstaller run as Apps & Features runs it silently (QuietUninstallString), with
// `extraArguments` after it.
TRun UninstallSilently(const std::wstring& extraArguments = L"");
// The command line with which Apps & Features starts the interactive uninstaller.
std::wstring UninstallCommand();

// Removes whatever an installation left: its folder with everything in it, the shortcut, the
// Apps & Features entry, the settings and the start-up entry.
void RemoveAnyInstallation();

// `path` with the case of its letters swapped (a..z <-> A..Z): the same path to Windows.
std::wstring SwapCase(std::wstring path);

}  // namespace package
