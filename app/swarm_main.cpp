// The Linux edition's entry while it has no settings window and tray icon yet: the application
// object and a swarm of cockroaches on top, as the Windows program starts with its default
// settings, until SIGTERM or SIGINT ends it (exit code 0).
//   skitterling [--flies N]      N cockroaches (1 to 99; default 5)
#include <charconv>
#include <cstdio>
#include <cstring>
#include <exception>

#include "fly/fly_form.h"
#include "platform/application.h"

namespace {

constexpr int kDefaultFlies = 5;
constexpr int kMinFlies = 1;
constexpr int kMaxFlies = 99;
constexpr int kStartupFailed = 1;
constexpr int kBadArguments = 2;

}  // namespace

int main(int argc, char** argv) {
  int flies = kDefaultFlies;
  for (int index = 1; index < argc; ++index) {
    const char* count = index + 1 < argc ? argv[index + 1] : "";
    const char* countEnd = count + std::strlen(count);
    const auto parsed = std::from_chars(count, countEnd, flies);
    if (std::strcmp(argv[index], "--flies") != 0 || parsed.ec != std::errc() || parsed.ptr != countEnd ||
        flies < kMinFlies || flies > kMaxFlies) {
      std::fprintf(stderr, "usage: %s [--flies N]   (N from %d to %d)\n", argv[0], kMinFlies, kMaxFlies);
      return kBadArguments;
    }
    ++index;
  }

  TApplication* application = nullptr;
  try {
    application = new TApplication;
    application->SetTitle("Buzzwhirl");
    // Between two cockroaches every waiting event is handled, so that the earlier ones walk.
    for (int made = 0; made < flies; ++made) {
      (new fly::TFlyForm)->SetOnTop(true);
      application->ProcessMessages();
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "Skitterling: %s\n", error.what());
    delete application;
    return kStartupFailed;
  }
  application->Run();
  delete application;
  return 0;
}
