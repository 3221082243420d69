#pragma once
// Where an error of our library was raised: the code address in the function that raised it,
// for reports that name it.

class TRaiseSite {
 public:
  const void* ExceptAddr() const { return FAddress; }

 protected:
  explicit TRaiseSite(const void* address) : FAddress(address) {}

 private:
  const void* FAddress;
};

// The return address of the function that uses it: inside an error's constructor that is not
// inlined, the code that raises the error.
#if defined(_MSC_VER)
#include <intrin.h>
#define SKIT_RETURN_ADDRESS() _ReturnAddress()
#else
#define SKIT_RETURN_ADDRESS() __builtin_return_address(0)
#endif
