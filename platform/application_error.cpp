// The class name that the last-resort report shows, the same on every system.
#include "platform/application_error.h"

#include <cstdlib>
#include <memory>
#include <typeinfo>

#if defined(__GNUC__)
#include <cxxabi.h>
#endif

std::string ExceptionClassName(const std::exception& error) {
  const char* mangled = typeid(error).name();
#if defined(__GNUC__)
  int status = 0;
  const std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                              &std::free);
  if (status == 0 && demangled != nullptr) return demangled.get();
  return mangled;
#else
  // MSVC names classes "class X".
  std::string name = mangled;
  for (const char* prefix : {"class ", "struct "})
    if (name.rfind(prefix, 0) == 0) name.erase(0, std::char_traits<char>::length(prefix));
  return name;
#endif
}
