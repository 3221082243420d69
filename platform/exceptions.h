#pragma once
// Errors raised by our class library. Each carries a message that names what failed.

#include <stdexcept>
#include <string>

// A component refused a name or an owner.
class EComponentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The system had no more of a resource (a timer, a bitmap).
class EOutOfResources : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A bitmap was asked for something it does not have (a row beyond its height).
class EInvalidGraphicOperation : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The program carries no resource of that name: "Resource TFRMMAIN not found".
class EResNotFound : public std::runtime_error {
 public:
  explicit EResNotFound(const std::string& name) : std::runtime_error("Resource " + name + " not found") {}
};

// A system call failed; the message names the call and gives the system's text for the code.
class EOSError : public std::runtime_error {
 public:
  EOSError(const std::string& call, unsigned long code);
  unsigned long ErrorCode() const { return FErrorCode; }

 private:
  unsigned long FErrorCode;
};

// Raises EOSError for `call` with the calling thread's last error code.
[[noreturn]] void RaiseLastOSError(const std::string& call);
