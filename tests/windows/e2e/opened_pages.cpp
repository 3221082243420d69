/*
 * Swaps the open command of one scheme under HKEY_CLASSES_ROOT for a recorder program during an
 * object's lifetime, and reads back what the recorder noted. The constructor saves the scheme's
 * earlier state before it overwrites the command, and the destructor picks its way of undoing from
 * that state. The record file, whose path is written into the command, is the link between the
 * recorder and Pages().
 */
#include "tests/windows/e2e/opened_pages.h"

#include <fstream>
#include <stdexcept>

namespace e2e {
namespace {

std::wstring TestProgramDirectory() {
  std::wstring path(MAX_PATH, L'\0');
  path.resize(GetModuleFileNameW(nullptr, path.data(), MAX_PATH));
  // The backslash is kept, so a file name can be appended directly: C:\t\e2e.exe gives C:\t\.
  return path.substr(0, path.find_last_of(L'\\') + 1);
}

std::optional<std::wstring> DefaultValue(const std::wstring& keyPath) {
  wchar_t text[1024];
  DWORD size = sizeof text;
  // RRF_NOEXPAND leaves %variables% as they are stored, so that the destructor writes back the
  // same text.
  if (RegGetValueW(HKEY_CLASSES_ROOT, keyPath.c_str(), nullptr, RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND,
                   nullptr, text, &size) != ERROR_SUCCESS)
    return std::nullopt;
  return std::wstring(text);
}

void SetDefaultValue(const std::wstring& keyPath, const std::wstring& text) {
  HKEY key = nullptr;
  if (RegCreateKeyExW(HKEY_CLASSES_ROOT, keyPath.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) !=
      ERROR_SUCCESS)
    throw std::runtime_error("the classes root refused the opener's command");
  // The size is in bytes and counts the terminating null: three characters give (3 + 1) * 2 = 8.
  RegSetValueExW(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                 static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
  RegCloseKey(key);
}

bool KeyExists(const std::wstring& keyPath) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CLASSES_ROOT, keyPath.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  RegCloseKey(key);
  return true;
}

std::wstring FromUtf8(const std::string& text) {
  const int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), size);
  return wide;
}

}  // namespace

// Without a colon, find returns npos and the whole address comes back.
std::wstring SchemeOf(const std::wstring& address) { return address.substr(0, address.find(L':')); }

TOpenedPages::TOpenedPages(const std::wstring& scheme)
    : FSchemeKey(scheme), FCommandKey(scheme + L"\\shell\\open\\command") {
  wchar_t temporary[MAX_PATH];
  GetTempPathW(MAX_PATH, temporary);
  FRecordFile = std::wstring(temporary) + L"skitterling-opened-pages.txt";
  // Lines left by an earlier run would otherwise count as pages of this one.
  DeleteFileW(FRecordFile.c_str());
  // Both reads must come before SetDefaultValue, which creates the missing keys and replaces the
  // command.
  FSchemeExisted = KeyExists(FSchemeKey);
  FPreviousCommand = DefaultValue(FCommandKey);
  // Wine's classes root is the machine's classes alone (a per-user entry under
  // HKCU\Software\Classes is not seen), so the command is set there.
  SetDefaultValue(FCommandKey,
                  L"\"" + TestProgramDirectory() + L"page_recorder.exe\" \"" + FRecordFile + L"\" \"%1\"");
}

TOpenedPages::~TOpenedPages() {
  if (!FSchemeExisted) {
    RegDeleteTreeW(HKEY_CLASSES_ROOT, FSchemeKey.c_str());
    RegDeleteKeyW(HKEY_CLASSES_ROOT, FSchemeKey.c_str());
  } else if (FPreviousCommand) {
    SetDefaultValue(FCommandKey, *FPreviousCommand);
  } else {
    // The scheme was there without a readable command, so only the added value goes and the keys
    // stay.
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CLASSES_ROOT, FCommandKey.c_str(), 0, KEY_SET_VALUE, &key) == ERROR_SUCCESS) {
      RegDeleteValueW(key, nullptr);
      RegCloseKey(key);
    }
  }
  DeleteFileW(FRecordFile.c_str());
}

std::vector<TOpenedPage> TOpenedPages::Pages() const {
  std::ifstream file(FRecordFile.c_str(), std::ios::binary);
  std::vector<TOpenedPage> pages;
  std::string line;
  // Only whole lines: the recorder writes each in one piece, ending with its line break.
  while (std::getline(file, line) && !file.eof()) {
    // The last tab is the separator, since the number after it holds none; a tab inside the
    // address stays part of it.
    const size_t tab = line.rfind('\t');
    if (tab == std::string::npos) continue;
    pages.push_back({FromUtf8(line.substr(0, tab)), std::stoi(line.substr(tab + 1))});
  }
  return pages;
}

}  // namespace e2e
