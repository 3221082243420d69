// Starts as the program does: the application object, then the claim of the one running copy.
// Prints "first" or "second"; when first, prints "asked" each time a later copy starts and ends
// after ASKS of them (at once when ASKS is 0). Exit code 0, or 1 with the reason on stderr.
//   instance_probe ASKS
#include <charconv>
#include <cstdio>
#include <cstring>
#include <exception>

#include "platform/application.h"
#include "platform/single_instance.h"

int main(int argc, char** argv) {
  int asks = -1;
  const char* text = argc == 2 ? argv[1] : "";
  const auto parsed = std::from_chars(text, text + std::strlen(text), asks);
  if (parsed.ec != std::errc() || *parsed.ptr != '\0' || asks < 0) {
    std::fprintf(stderr, "usage: %s ASKS\n", argv[0]);
    return 2;
  }
  try {
    TApplication application;
    int asked = 0;
    const bool first = ClaimSingleInstance([&] {
      std::puts("asked");
      std::fflush(stdout);
      if (++asked == asks) application.Terminate();
    });
    std::puts(first ? "first" : "second");
    std::fflush(stdout);
    if (first && asks > 0) application.Run();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "instance_probe: %s\n", error.what());
    return 1;
  }
  return 0;
}
