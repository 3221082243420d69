// The registry wrapper against the real registry of the Wine prefix, in a key of its own.
#include <gtest/gtest.h>

#include <windows.h>

#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/win32/registry.h"

namespace {

// The wrapper takes narrow key names and the raw calls wide ones, so the path stands here twice.
// Both must name the same key: Store writes under the wide one, and the wrapper looks for the
// value under the narrow one.
constexpr char kKey[] = "Software\\Skitterling registry test";
constexpr wchar_t kWideKey[] = L"Software\\Skitterling registry test";

class RegistryTest : public testing::Test {
 protected:
  // Clears what an interrupted run may have left, so that each test starts without the key. If
  // there is none the call fails, and its result is ignored.
  void SetUp() override { RegDeleteTreeW(HKEY_CURRENT_USER, kWideKey); }
  void TearDown() override {
    RegDeleteTreeW(HKEY_CURRENT_USER, kWideKey);
    // For the case that the tree call emptied the key but left it standing; if it is already gone,
    // this finds nothing.
    RegDeleteKeyW(HKEY_CURRENT_USER, kWideKey);
  }

  // Stores `data` as it is, with the type given, outside the wrapper.
  static void Store(DWORD type, const std::vector<BYTE>& data) {
    HKEY key = nullptr;
    // A failed ASSERT leaves only Store, not the test that called it.
    // ReadsFourByteNumbersAndRefusesTheRest then stops at its ValueExists check.
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kWideKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    RegSetValueExW(key, L"Value", 0, type, data.data(), static_cast<DWORD>(data.size()));
    RegCloseKey(key);
  }
  static std::vector<BYTE> WideText(const std::wstring& text) {
    const auto* bytes = reinterpret_cast<const BYTE*>(text.c_str());
    return std::vector<BYTE>(bytes, bytes + (text.size() + 1) * sizeof(wchar_t));
  }
};

struct ReadCase {
  const char* what;
  DWORD type;
  std::vector<BYTE> data;
  // A null `message` marks a case that must read; `expected` is compared only then.
  int expected;          // when it reads
  const char* message;   // when it raises
};

class RegistryReadTest : public RegistryTest, public testing::WithParamInterface<ReadCase> {};

// Only a REG_DWORD of at most 4 bytes reads; longer data fails the 4-byte read itself, data
// that fits but has another type is refused after it.
TEST_P(RegistryReadTest, ReadsFourByteNumbersAndRefusesTheRest) {
  Store(GetParam().type, GetParam().data);
  TRegistry registry;
  ASSERT_TRUE(registry.OpenKey(kKey));
  ASSERT_TRUE(registry.ValueExists("value"));  // names ignore case
  if (GetParam().message == nullptr) {
    EXPECT_EQ(registry.ReadInteger("Value"), GetParam().expected);
  } else {
    try {
      registry.ReadInteger("Value");
      ADD_FAILURE() << "no error";
    } catch (const ERegistryException& error) {
      // Only ERegistryException is caught: an exception of another type leaves the test body and
      // fails the test.
      EXPECT_STREQ(error.what(), GetParam().message);
    }
  }
}

// The bytes are little-endian: FD FF FF FF is 0xFFFFFFFD, which is -3 as an int. The two-byte case
// reads 7 only if the bytes that the registry does not fill are zero. L"123" takes 8 bytes as
// stored, yet is expected to pass the 4-byte read and fail on its type: as narrow text it is three
// characters and a null, 4 bytes. L"1234" makes 5 and fails the read itself.
INSTANTIATE_TEST_SUITE_P(
    Values, RegistryReadTest,
    testing::Values(
        ReadCase{"dword 5", REG_DWORD, {5, 0, 0, 0}, 5, nullptr},
        ReadCase{"dword -3", REG_DWORD, {0xFD, 0xFF, 0xFF, 0xFF}, -3, nullptr},
        ReadCase{"dword of two bytes", REG_DWORD, {7, 0}, 7, nullptr},
        ReadCase{"string 5", REG_SZ, {'5', 0, 0, 0}, 0, "Invalid data type for 'Value'"},
        ReadCase{"string 123", REG_SZ, {'1', 0, '2', 0, '3', 0, 0, 0}, 0, "Invalid data type for 'Value'"},
        ReadCase{"string 1234", REG_SZ, {'1', 0, '2', 0, '3', 0, '4', 0, 0, 0}, 0, "Failed to get data for 'Value'"},
        ReadCase{"binary of four bytes", REG_BINARY, {1, 0, 0, 0}, 0, "Invalid data type for 'Value'"},
        ReadCase{"qword", REG_QWORD, {1, 0, 0, 0, 0, 0, 0, 0}, 0, "Failed to get data for 'Value'"}),
    [](const testing::TestParamInfo<ReadCase>& info) {
      // Test names may hold only letters, digits and underscores, so "dword -3" becomes
      // "dword__3". The names must still differ after this replacement.
      std::string name = info.param.what;
      for (char& character : name)
        if (!std::isalnum(static_cast<unsigned char>(character))) character = '_';
      return name;
    });

TEST_F(RegistryTest, BooleansAreWrittenAsZeroOrOneAndAnyOtherNumberReadsTrue) {
  TRegistry registry;
  ASSERT_TRUE(registry.OpenKey(kKey));
  registry.WriteBool("Flag", true);
  // Reads the flag back as a number, because ReadBool would not tell 1 from any other value that
  // means true.
  EXPECT_EQ(registry.ReadInteger("Flag"), 1);
  registry.WriteBool("Flag", false);
  EXPECT_EQ(registry.ReadInteger("Flag"), 0);
  EXPECT_FALSE(registry.ReadBool("Flag"));
  registry.WriteInteger("Flag", 7);
  EXPECT_TRUE(registry.ReadBool("Flag"));
}

TEST_F(RegistryTest, OpenKeyCreatesTheMissingKeyAndCloseKeyEndsTheAccess) {
  TRegistry registry;
  ASSERT_TRUE(registry.OpenKey(kKey));
  registry.WriteInteger("Flies", -3);
  registry.CloseKey();
  // The value is still stored; it is not found because the wrapper no longer has a key open.
  EXPECT_FALSE(registry.ValueExists("Flies"));
  EXPECT_THROW(registry.WriteInteger("Flies", 1), ERegistryException);
  ASSERT_TRUE(registry.OpenKey(kKey));
  // Still -3, so the refused write of 1 changed nothing.
  EXPECT_EQ(registry.ReadInteger("Flies"), -3);
}

// Without an open key (the key could not be opened) reads find nothing and every write fails
// with the name of its value.
TEST_F(RegistryTest, AKeyThatCannotBeOpenedFindsNothingAndFailsEachWriteByName) {
  TRegistry registry;
  // A single key name may have at most 255 characters. With 300, OpenKey can neither find nor
  // create the key.
  const std::string tooLongName = std::string(kKey) + "\\" + std::string(300, 'k');
  EXPECT_FALSE(registry.OpenKey(tooLongName));
  EXPECT_FALSE(registry.ValueExists("OnTop"));
  // Lambdas without captures convert to plain function pointers, so one loop can run all three
  // kinds of write.
  const struct {
    const char* name;
    void (*write)(TRegistry&, const char*);
  } writes[] = {
      {"OnTop", [](TRegistry& r, const char* n) { r.WriteBool(n, true); }},
      {"Flies", [](TRegistry& r, const char* n) { r.WriteInteger(n, 5); }},
      {"Skitterling", [](TRegistry& r, const char* n) { r.WriteString(n, L"\"C:\\x.exe\""); }},
  };
  for (const auto& write : writes) {
    try {
      write.write(registry, write.name);
      ADD_FAILURE() << write.name << ": no error";
    } catch (const ERegistryException& error) {
      EXPECT_EQ(error.what(), "Failed to set data for '" + std::string(write.name) + "'");
    }
  }
  // Unlike the writes, deleting without an open key reports false and does not throw.
  EXPECT_FALSE(registry.DeleteValue("Skitterling"));
}

// Strings go through the wide registry function as REG_SZ, so characters outside the ANSI
// code page arrive intact.
TEST_F(RegistryTest, StringsAreStoredAsWideRegSzIntact) {
  // Chinese and Thai together: no legacy ANSI code page has both, so a detour through narrow text
  // would lose characters under any of them.
  const std::wstring text = L"\"C:\\蟑螂\\แมลงสาบ\\Skitterling.exe\"";
  {
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey(kKey));
    registry.WriteString("Run", text);
  }
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, kWideKey, 0, KEY_READ, &key), ERROR_SUCCESS);
  wchar_t stored[128] = L"";
  // In bytes, not characters: 256 on the way in, and the stored size on the way out.
  DWORD size = sizeof stored;
  DWORD type = REG_NONE;
  EXPECT_EQ(RegQueryValueExW(key, L"Run", nullptr, &type, reinterpret_cast<BYTE*>(stored), &size), ERROR_SUCCESS);
  RegCloseKey(key);
  EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
  // The stored size includes the terminating null: 31 characters and the null make 32 * 2 = 64
  // bytes.
  EXPECT_EQ(size, (text.size() + 1) * sizeof(wchar_t));
  EXPECT_EQ(std::wstring(stored), text);

  TRegistry registry;
  ASSERT_TRUE(registry.OpenKey(kKey));
  EXPECT_TRUE(registry.DeleteValue("Run"));
  EXPECT_FALSE(registry.DeleteValue("Run"));  // not there: no error
}

}  // namespace
