/*
 * Builds the application while a scoped override holds the platform variable at xcb; the override
 * is destroyed after the return value is built, so the earlier state also comes back when
 * construction throws.
 */
#include "platform/linux/x11_application.h"

#include <optional>

namespace {

constexpr char kPlatformVariable[] = "QT_QPA_PLATFORM";

// Sets an environment variable for the life of the object, then puts back what was there.
class TEnvironmentOverride {
 public:
  TEnvironmentOverride(const char* name, const char* value) : FName(name) {
    // An unset variable leaves FPrevious empty and is unset again, while one set to an empty
    // string is put back as empty.
    if (qEnvironmentVariableIsSet(name)) FPrevious = qgetenv(name);
    qputenv(name, value);
  }
  ~TEnvironmentOverride() {
    if (FPrevious) {
      qputenv(FName, *FPrevious);
    } else {
      qunsetenv(FName);
    }
  }
  TEnvironmentOverride(const TEnvironmentOverride&) = delete;
  TEnvironmentOverride& operator=(const TEnvironmentOverride&) = delete;

 private:
  const char* FName;
  std::optional<QByteArray> FPrevious;
};

}  // namespace

std::unique_ptr<QApplication> MakeX11Application(int& argumentCount, char** arguments) {
  const TEnvironmentOverride platform(kPlatformVariable, "xcb");
  return std::make_unique<QApplication>(argumentCount, arguments);
}
