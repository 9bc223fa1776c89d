#include "Math/Random.h"

#include <cstdint>
#include <fstream>

namespace Vop {
namespace Random {

unsigned int sSeed = 1;

namespace {

// The minimal-standard engine as the standard library defines it, kept as a plain global so
// that it is set before any code runs and a draw costs one multiplication and one reduction.
struct Sequence {
  using result_type = std::uint32_t;
  static constexpr result_type kModulus = 2147483647u;
  static constexpr result_type min() { return 1; }
  static constexpr result_type max() { return kModulus - 1; }
  result_type operator()() {
    x = static_cast<result_type>(static_cast<std::uint64_t>(x) * 48271u % kModulus);
    return x;
  }
  void seed(unsigned int s) {
    x = s % kModulus;
    if (x == 0) x = 1;
  }
  result_type x = 1;
};

Sequence s_sequence;

Sequence& sequence() { return s_sequence; }

constexpr double kTwo31 = 2147483648.0;

unsigned int draw() {
  const unsigned int x = sequence()();
  sSeed = x;
  return x;
}

}  // namespace

int Rand() { return static_cast<int>(draw()); }

int RandInt(int n) {
  if (n == 0) return 0;
  const int t = static_cast<int>(draw() / kTwo31 * n);
  return t % n;
}

int RandIntDist(int n) {
  if (n == 0) return 0;
  // A negative bound mirrors RandInt's range; the distribution must not get an empty range.
  std::uniform_int_distribution<int> dist(n > 0 ? 0 : n + 1, n > 0 ? n - 1 : 0);
  return dist(sequence());
}

float RandFloat() {
  int t = static_cast<int>(draw() / kTwo31 * 2147483647.0);
  t %= 2147483647;
  return static_cast<float>(t / kTwo31);
}

float RandFloatDist() {
  const unsigned int x = sequence()();
  return static_cast<float>((x - 1u) / kTwo31);
}

unsigned int Seed() { return sSeed; }

void SetSeed(unsigned int seed) {
  sSeed = seed;
  sequence().seed(seed);
}

namespace Corvane {

namespace {
unsigned int deviceSeed() {
  std::uint32_t value = 0;
  std::ifstream in("/dev/urandom", std::ios::binary);
  if (!in.read(reinterpret_cast<char*>(&value), sizeof value)) {
    std::random_device device;
    value = device();
  }
  return value;
}
}  // namespace

std::mt19937& engine() {
  static std::mt19937 s_engine(deviceSeed());
  return s_engine;
}

std::mt19937 engine(unsigned int seed) { return std::mt19937(seed); }

}  // namespace Corvane

}  // namespace Random
}  // namespace Vop
