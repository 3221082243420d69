/*
 * Serves every draw from one generator, which Randomize restarts.
 */
#include "fly/random.h"

#include <chrono>
#include <random>

namespace fly {
namespace {

std::mt19937& Generator() {
  // Seeded on first use, so draws work before Randomize too.
  static std::mt19937 generator{std::random_device{}()};
  return generator;
}

}  // namespace

void Randomize() {
  const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
  Generator().seed(static_cast<std::mt19937::result_type>(ticks ^ (ticks >> 32)));
}

int Random(int n) {
  if (n < 1) return 0;
  // Both ends are inclusive, hence n - 1.
  return std::uniform_int_distribution<int>(0, n - 1)(Generator());
}

}  // namespace fly
