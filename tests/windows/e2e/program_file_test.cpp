// What the program file itself carries: its icon, its version and its manifest.
#include <gtest/gtest.h>

#include <windows.h>
#include <shellapi.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "skit_version.h"
#include "tests/windows/e2e/skitterling_process.h"
#include "tests/frame_lookup_cases.h"

namespace e2e {
namespace {

TEST(ProgramFile, CarriesTheIconTheVersionAndAManifestForCommonControls6AndDpiAwareness) {
  const std::wstring& program = ProgramPath();
  EXPECT_GE(ExtractIconExW(program.c_str(), -1, nullptr, nullptr, 0), 1u) << "MAINICON";

  DWORD ignored = 0;
  std::vector<BYTE> version(GetFileVersionInfoSizeW(program.c_str(), &ignored));
  ASSERT_FALSE(version.empty());
  ASSERT_TRUE(GetFileVersionInfoW(program.c_str(), 0, static_cast<DWORD>(version.size()), version.data()));
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueW(version.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
  // The build's version (project() in CMakeLists.txt), in the numbers and in the texts.
  EXPECT_EQ(fixed->dwFileVersionMS, MAKELONG(SKIT_VERSION_MINOR, SKIT_VERSION_MAJOR));
  EXPECT_EQ(fixed->dwFileVersionLS, MAKELONG(0, SKIT_VERSION_PATCH));
  EXPECT_EQ(fixed->dwProductVersionMS, fixed->dwFileVersionMS);
  EXPECT_EQ(fixed->dwProductVersionLS, fixed->dwFileVersionLS);
  const auto text = [&](const wchar_t* name) {
    wchar_t* value = nullptr;
    UINT characters = 0;
    const std::wstring path = std::wstring(L"\\StringFileInfo\\040904B0\\") + name;
    if (!VerQueryValueW(version.data(), path.c_str(), reinterpret_cast<void**>(&value), &characters)) return std::wstring();
    return std::wstring(value);
  };
  EXPECT_EQ(text(L"ProductName"), L"Skitterling");
  EXPECT_EQ(text(L"FileVersion"), L"" SKIT_VERSION_QUAD);
  EXPECT_EQ(text(L"ProductVersion"), L"" SKIT_VERSION_QUAD);
  EXPECT_EQ(text(L"CompanyName"), L"" SKIT_PUBLISHER);
  EXPECT_EQ(text(L"LegalCopyright"), L"" SKIT_COPYRIGHT);

  HMODULE module = LoadLibraryExW(program.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  ASSERT_NE(module, nullptr);
  HRSRC resource = FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));  // the process manifest
  ASSERT_NE(resource, nullptr);
  const std::string manifest(static_cast<const char*>(LockResource(LoadResource(module, resource))),
                             SizeofResource(module, resource));
  FreeLibrary(module);
  EXPECT_NE(manifest.find("name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\""), std::string::npos);
  EXPECT_NE(manifest.find("name=\"Skitterling\" version=\"" SKIT_VERSION_QUAD "\""), std::string::npos);
  EXPECT_NE(manifest.find("<dpiAware"), std::string::npos);
  EXPECT_NE(manifest.find("<dpiAwareness"), std::string::npos);
}

// The icon group MAINICON lists every standard size, each a 32-bit image drawn for it, so that
// Windows picks the drawing of the size it needs instead of stretching another.
TEST(ProgramFile, IconGroupListsEveryStandardSizeEachDrawnForIt) {
  HMODULE module = LoadLibraryExW(ProgramPath().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  ASSERT_NE(module, nullptr);
  const auto resourceBytes = [&](HRSRC resource) {
    const auto* bytes = static_cast<const BYTE*>(LockResource(LoadResource(module, resource)));
    return std::vector<BYTE>(bytes, bytes + SizeofResource(module, resource));
  };
  HRSRC groupResource = FindResourceW(module, L"MAINICON", MAKEINTRESOURCEW(14));  // RT_GROUP_ICON
  ASSERT_NE(groupResource, nullptr);
  std::vector<BYTE> group = resourceBytes(groupResource);
  // GRPICONDIR: reserved, type 1, count; then 14-byte entries: width, height (0 for 256),
  // colours, reserved, planes, bits per pixel, bytes, icon resource id.
  ASSERT_GE(group.size(), 6u);
  const auto le16 = [&](size_t at) { return static_cast<unsigned>(group[at] | group[at + 1] << 8); };
  EXPECT_EQ(le16(2), 1u);
  const unsigned count = le16(4);
  ASSERT_EQ(group.size(), 6u + 14u * count);
  std::map<int, WORD> idBySize;
  for (unsigned i = 0; i < count; ++i) {
    const size_t at = 6 + 14 * i;
    const int size = group[at] == 0 ? 256 : group[at];
    EXPECT_EQ(group[at + 1], group[at]) << "square, " << size;
    EXPECT_EQ(le16(at + 4), 1u) << "planes, " << size;
    EXPECT_EQ(le16(at + 6), 32u) << "bits per pixel, " << size;
    const DWORD bytes = group[at + 8] | group[at + 9] << 8 | group[at + 10] << 16 | static_cast<DWORD>(group[at + 11]) << 24;
    idBySize[size] = static_cast<WORD>(le16(at + 12));
    HRSRC image = FindResourceW(module, MAKEINTRESOURCEW(idBySize[size]), MAKEINTRESOURCEW(3));  // RT_ICON
    ASSERT_NE(image, nullptr) << size;
    const std::vector<BYTE> imageBytes = resourceBytes(image);
    EXPECT_EQ(imageBytes.size(), bytes) << size;
    // The 256 is a PNG file, the others bitmaps (BITMAPINFOHEADER, 40 bytes).
    const bool png = imageBytes.size() > 8 && std::memcmp(imageBytes.data(), "\x89PNG\r\n\x1a\n", 8) == 0;
    EXPECT_EQ(png, size == 256) << size;
    if (!png) {
      ASSERT_GE(imageBytes.size(), 40u);
      EXPECT_EQ(imageBytes[0], 40) << size;
    }
    HICON icon = CreateIconFromResourceEx(const_cast<BYTE*>(imageBytes.data()), static_cast<DWORD>(imageBytes.size()), TRUE,
                                          0x00030000, size, size, LR_DEFAULTCOLOR);
    EXPECT_NE(icon, nullptr) << "Windows reads the " << size << " image";
    if (icon != nullptr) DestroyIcon(icon);
  }
  std::set<int> sizes;
  for (const auto& [size, id] : idBySize) sizes.insert(size);
  EXPECT_EQ(sizes, (std::set<int>{16, 20, 24, 32, 40, 48, 64, 256}));
  // Asked for any of these sizes, Windows picks the image drawn for it.
  for (const auto& [size, id] : idBySize) {
    EXPECT_EQ(LookupIconIdFromDirectoryEx(group.data(), TRUE, size, size, LR_DEFAULTCOLOR), id) << size;
  }
  FreeLibrary(module);
}

// Windows finds a resource name by binary search, so one name out of its order in the file
// hides others: every frame of every set and every named resource of the settings window must
// be found in the program file itself, as the program looks them up.
TEST(ProgramFile, FindsEveryFrameOfEverySetAndTheSettingsWindowsArtworkByName) {
  HMODULE module = LoadLibraryExW(ProgramPath().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  ASSERT_NE(module, nullptr);
  for (const FrameSetSizes& set : kFrameSetSizes) {
    for (const std::string& name : AllFrameNames(set.suffix)) {
      EXPECT_NE(FindResourceA(module, name.c_str(), MAKEINTRESOURCEA(10)), nullptr) << name;  // RT_RCDATA
    }
  }
  for (const char* name : {"TFRMMAIN", "IMAGE1", "IMAGE1_150", "IMAGE1_200"}) {
    EXPECT_NE(FindResourceA(module, name, MAKEINTRESOURCEA(10)), nullptr) << name;
  }
  for (const char* name : {"BLIKE", "BLIKE_150", "BLIKE_200"}) {
    EXPECT_NE(FindResourceA(module, name, MAKEINTRESOURCEA(2)), nullptr) << name;  // RT_BITMAP
  }
  FreeLibrary(module);
}

// All three frame sets travel in the one file (the frame resource test loads each); it must
// stay a small download.
TEST(ProgramFile, StaysUnder16MegabytesWithEveryFrameSet) {
  constexpr ULONGLONG kLimit = 16ull * 1024 * 1024;
  WIN32_FILE_ATTRIBUTE_DATA attributes{};
  ASSERT_TRUE(GetFileAttributesExW(ProgramPath().c_str(), GetFileExInfoStandard, &attributes));
  const ULONGLONG size = (static_cast<ULONGLONG>(attributes.nFileSizeHigh) << 32) | attributes.nFileSizeLow;
  EXPECT_LT(size, kLimit) << "the program file has " << size << " bytes";
}

}  // namespace
}  // namespace e2e
