// What the program file itself carries: its icon, its version and its manifest.
#include <gtest/gtest.h>

#include <windows.h>
#include <shellapi.h>

#include <string>
#include <vector>

#include "skit_version.h"
#include "tests/e2e/skitterling_process.h"

namespace e2e {
namespace {

TEST(ProgramFile, CarriesTheIconTheVersionAndAManifestForCommonControls6AndDpiAwareness) {
  const std::wstring& program = ProgramPath();
  // With index -1 and no arrays to fill, the call extracts nothing and returns the number of icons
  // in the file.
  EXPECT_GE(ExtractIconExW(program.c_str(), -1, nullptr, nullptr, 0), 1u) << "MAINICON";

  DWORD ignored = 0;
  // The size is 0 when the file has no version resource, which leaves the vector empty for the
  // check below.
  std::vector<BYTE> version(GetFileVersionInfoSizeW(program.c_str(), &ignored));
  ASSERT_FALSE(version.empty());
  ASSERT_TRUE(GetFileVersionInfoW(program.c_str(), 0, static_cast<DWORD>(version.size()), version.data()));
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  // `fixed` points into `version`, as do the texts looked up below, so the buffer must stay alive
  // and unchanged until the last comparison.
  ASSERT_TRUE(VerQueryValueW(version.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
  // The build's version (project() in CMakeLists.txt), in the numbers and in the texts.
  EXPECT_EQ(fixed->dwFileVersionMS, MAKELONG(SKIT_VERSION_MINOR, SKIT_VERSION_MAJOR));
  // MAKELONG takes the low word first. Version 1.2.3 gives 0x00010002 in the upper half and
  // 0x00030000 here, with 0 as the fourth number.
  EXPECT_EQ(fixed->dwFileVersionLS, MAKELONG(0, SKIT_VERSION_PATCH));
  EXPECT_EQ(fixed->dwProductVersionMS, fixed->dwFileVersionMS);
  EXPECT_EQ(fixed->dwProductVersionLS, fixed->dwFileVersionLS);
  const auto text = [&](const wchar_t* name) {
    wchar_t* value = nullptr;
    UINT characters = 0;
    // The block is named by language and code page in hex: 0409 is US English, 04B0 is 1200,
    // Unicode. A missing text comes back empty and fails its comparison.
    const std::wstring path = std::wstring(L"\\StringFileInfo\\040904B0\\") + name;
    if (!VerQueryValueW(version.data(), path.c_str(), reinterpret_cast<void**>(&value), &characters)) return std::wstring();
    return std::wstring(value);
  };
  EXPECT_EQ(text(L"ProductName"), L"Skitterling");
  // The empty wide literal joins the narrow one from the macro and makes the whole literal wide.
  EXPECT_EQ(text(L"FileVersion"), L"" SKIT_VERSION_QUAD);
  EXPECT_EQ(text(L"ProductVersion"), L"" SKIT_VERSION_QUAD);
  EXPECT_EQ(text(L"CompanyName"), L"" SKIT_PUBLISHER);
  EXPECT_EQ(text(L"LegalCopyright"), L"" SKIT_COPYRIGHT);

  // Maps the file as data only, so none of its code runs in the test process.
  HMODULE module = LoadLibraryExW(program.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  ASSERT_NE(module, nullptr);
  HRSRC resource = FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));  // the process manifest
  ASSERT_NE(resource, nullptr);
  // Copied before FreeLibrary, which ends the mapping the pointer leads into. The resource has no
  // terminating null, so its length comes from SizeofResource.
  const std::string manifest(static_cast<const char*>(LockResource(LoadResource(module, resource))),
                             SizeofResource(module, resource));
  FreeLibrary(module);
  // A plain text search: the manifest must keep this order of attributes and this spacing.
  EXPECT_NE(manifest.find("name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\""), std::string::npos);
  EXPECT_NE(manifest.find("name=\"Skitterling\" version=\"" SKIT_VERSION_QUAD "\""), std::string::npos);
  EXPECT_NE(manifest.find("<dpiAware"), std::string::npos);
  EXPECT_NE(manifest.find("<dpiAwareness"), std::string::npos);
}

}  // namespace
}  // namespace e2e
