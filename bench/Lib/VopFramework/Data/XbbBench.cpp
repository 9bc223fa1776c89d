/*
 * Times Xbb::FileID on a table that XbbWriter builds in memory, once for each of the two modes.
 */
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Data/Xbb.h"
#include "romgen/XbbWriter.h"

namespace {

constexpr int kFiles = 10000;

std::vector<std::string> names() {
  std::vector<std::string> n;
  // Entry 100 becomes "field/area3/obj_100.bin"; the running number keeps every name unique.
  for (int i = 0; i < kFiles; ++i) n.push_back("field/area" + std::to_string(i % 97) + "/obj_" + std::to_string(i) + ".bin");
  return n;
}

// Lookups by name over 10,000 entries; mode 0 halves the sorted table, mode 2 scans.
void BM_XbbFileID(benchmark::State& state) {
  const std::vector<std::string> list = names();
  romgen::XbbWriter writer(static_cast<unsigned int>(state.range(0)), 0x1234u);
  for (const auto& n : list) writer.add(n, {1, 2, 3, 4});
  const std::vector<unsigned char> bytes = writer.bytes();
  Vop::Xbb xbb(bytes.data(), bytes.size());
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(xbb.FileID(list[i].c_str()));
    // 7919 shares no factor with 10,000, so the walk 0, 7919, 5838 and so on visits every name
    // once before it repeats, without following table order.
    i = (i + 7919) % list.size();
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(BM_XbbFileID)->Arg(0)->Arg(2);

}  // namespace
