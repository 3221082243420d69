// The last-resort report of a failed start-up: the class name, the module, the address and
// the message, as the box shows them.
#include <gtest/gtest.h>

#include <windows.h>

#include <stdexcept>

#include "platform/application_error.h"
#include "platform/exceptions.h"
#include "platform/win32/registry.h"

namespace {

TEST(ApplicationError, NamesTheClassAsWrittenInTheSource) {
  EXPECT_EQ(ExceptionClassName(ERegistryException("x")), "ERegistryException");
  EXPECT_EQ(ExceptionClassName(EComponentError("x")), "EComponentError");
  EXPECT_EQ(ExceptionClassName(std::runtime_error("x")), "std::runtime_error");
}

TEST(ApplicationError, TextGivesClassModuleAddressAndTheMessageOnTheNextLine) {
  const auto address = reinterpret_cast<const void*>(uintptr_t{0x140001A2B});
  EXPECT_EQ(ApplicationErrorText(ERegistryException("Invalid data type for 'Flies'"), L"Skitterling.exe", address),
            L"Exception ERegistryException in module Skitterling.exe at 0000000140001A2B.\r\n"
            L"Invalid data type for 'Flies'");
  // The message stands as it is: no full stop is added, and one of its own stays.
  EXPECT_EQ(ApplicationErrorText(std::runtime_error("Stop."), L"a.exe", nullptr),
            L"Exception std::runtime_error in module a.exe at 0000000000000000.\r\nStop.");
}

// The address that a registry error carries lies in the code of the program that raised it.
TEST(ApplicationError, ARegistryErrorCarriesAnAddressInTheRaisingModule) {
  TRegistry registry;
  try {
    registry.WriteInteger("Flies", 1);  // no key open
    FAIL() << "no error";
  } catch (const ERegistryException& error) {
    HMODULE module = nullptr;
    ASSERT_TRUE(GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                                   static_cast<const wchar_t*>(error.ExceptAddr()), &module));
    EXPECT_EQ(module, GetModuleHandleW(nullptr));
  }
}

}  // namespace
