/*
 * Times three checksums over one 64 MiB buffer: Calc32 and Calc16 of Vop::Crc, and zlib's crc32 as
 * the peer of the first. The buffer is filled on first use and then shared, before the timed loops
 * start. Each benchmark reports bytes processed, so the speeds can be compared directly.
 */
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include <zlib.h>

#include "Data/Crc.h"

namespace {

const std::vector<unsigned char>& bytes64M() {
  static const std::vector<unsigned char> b = [] {
    std::vector<unsigned char> v(64u * 1024u * 1024u);
    // A fixed start value gives the same bytes in every run.
    std::uint32_t x = 88172645u;
    for (auto& c : v) {
      x = x * 1664525u + 1013904223u;
      // Takes the top byte because the low bits of a generator modulo 2^32 repeat after very few
      // steps; the lowest one merely alternates.
      c = static_cast<unsigned char>(x >> 24);
    }
    return v;
  }();
  return b;
}

void BM_VopCrcCalc32(benchmark::State& state) {
  const auto& b = bytes64M();
  for (auto _ : state) {
    benchmark::DoNotOptimize(Vop::Crc::Calc32(0, b.data(), static_cast<unsigned int>(b.size())));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(b.size()));
}
BENCHMARK(BM_VopCrcCalc32)->Unit(benchmark::kMillisecond);

void BM_ZlibCrc32(benchmark::State& state) {
  const auto& b = bytes64M();
  for (auto _ : state) {
    benchmark::DoNotOptimize(crc32(0, b.data(), static_cast<uInt>(b.size())));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(b.size()));
}
BENCHMARK(BM_ZlibCrc32)->Unit(benchmark::kMillisecond);

void BM_VopCrcCalc16(benchmark::State& state) {
  const auto& b = bytes64M();
  for (auto _ : state) {
    benchmark::DoNotOptimize(Vop::Crc::Calc16(0, b.data(), static_cast<unsigned int>(b.size())));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(b.size()));
}
BENCHMARK(BM_VopCrcCalc16)->Unit(benchmark::kMillisecond);

}  // namespace
