// The settings window's description as the program carries it: a copy of the program with a
// damaged description stops its start with the last-resort report, which names the line and
// what is wrong there, and exit code 1.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <string>

#include "tests/windows/e2e/skitterling_process.h"
#include "tests/windows/e2e/skitterling_test.h"

namespace e2e {
namespace {

// The description resource of `program`, as text.
std::string ReadDescription(const std::wstring& program) {
  HMODULE module = LoadLibraryExW(program.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  if (module == nullptr) return {};
  std::string text;
  if (HRSRC resource = FindResourceW(module, L"TFRMMAIN", MAKEINTRESOURCEW(10))) {
    const void* bytes = LockResource(LoadResource(module, resource));
    text.assign(static_cast<const char*>(bytes), SizeofResource(module, resource));
  }
  FreeLibrary(module);
  return text;
}

bool ReplaceDescription(const std::wstring& program, const std::string& text) {
  HANDLE update = BeginUpdateResourceW(program.c_str(), FALSE);
  if (update == nullptr) return false;
  const bool replaced = UpdateResourceW(update, MAKEINTRESOURCEW(10), L"TFRMMAIN", MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL),
                                        const_cast<char*>(text.data()), static_cast<DWORD>(text.size())) != FALSE;
  return EndUpdateResourceW(update, !replaced) != FALSE && replaced;
}

TEST(DamagedDescriptionTest, StopsTheStartWithTheApplicationErrorNamingTheLine) {
  wchar_t temporary[MAX_PATH];
  GetTempPathW(MAX_PATH, temporary);
  const std::wstring program = std::wstring(temporary) + L"skitterling-damaged-description.exe";
  ASSERT_TRUE(CopyFileW(ProgramPath().c_str(), program.c_str(), FALSE));

  // An unknown property in the OK button, right after the line that opens it.
  std::string text = ReadDescription(program);
  const size_t opening = text.find("object bOK: TButton\n");
  ASSERT_NE(opening, std::string::npos) << "no OK button in the description";
  const size_t nextLine = text.find('\n', opening) + 1;
  text.insert(nextLine, "    Colour = 5\n");
  const int line = 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(nextLine), '\n'));
  ASSERT_TRUE(ReplaceDescription(program, text));

  TSkitterlingProcess process(program);
  const std::optional<TMessageBox> box = process.WaitForMessageBox(kStartTimeout);
  ASSERT_TRUE(box.has_value());
  EXPECT_EQ(box->Caption, L"Application Error");
  const std::wstring message = L"The form description TFRMMAIN is damaged: line " + std::to_wstring(line) +
                               L": unknown property Colour of bOK (TButton)";
  EXPECT_NE(box->Text.find(message), std::wstring::npos) << box->Text;
  EXPECT_TRUE(process.Windows(L"TfrmMain").empty()) << "a settings window was made";
  PressOk(*box);
  EXPECT_EQ(process.WaitForExit(kExitTimeout), std::optional<DWORD>(1));
  DeleteFileW(program.c_str());
}

}  // namespace
}  // namespace e2e
