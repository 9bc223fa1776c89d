// All child candidates of every pair of 200 kept monsters, as the breeding search computes them.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "BenchTempFolder.h"
#include "Corvane/Coupling/MenuCouplingBornChildList.h"
#include "GameData/EnmyKind.h"
#include "romgen/CombinationKindTblWriter.h"
#include "romgen/CombinationKindTypeTblWriter.h"
#include "romgen/CombinationNotRankTblWriter.h"
#include "romgen/CombinationRankTopMonsTblWriter.h"
#include "romgen/EnmyKindTblWriter.h"
#include "tovix2d/platform/FileUtils.h"

namespace {

namespace fs = std::filesystem;

// Truncates an existing file, so a table written again holds only the new bytes.
void write(const fs::path& dir, const char* name, const std::vector<unsigned char>& bytes) {
  std::ofstream out(dir / name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// 200 kinds over eight families with rising strong numbers, some pair and family recipes.
std::vector<MONSTER_INFO> setUp() {
  // The folder is static: if the library calls the benchmark function more than once, the tables
  // are rewritten in the same place instead of filling a new folder each time.
  static const fs::path root = BenchTemp::makeFolder("coupling");
  fs::create_directories(root / "Param");
  romgen::EnmyKindTblWriter kindsW;
  romgen::CombinationRankTopMonsTblWriter tops;
  for (int k = 1; k <= 200; ++k) {
    romgen::EnmyKindRow r;
    // Families cycle through 1 to 8 while the rank rises every 25 kinds: kind 60 is family 59 % 8
    // + 1 = 4 and rank 59 / 25 + 1 = 3.
    r.family = static_cast<unsigned>((k - 1) % 8 + 1);
    r.rank = static_cast<unsigned>((k - 1) / 25 + 1);
    r.libraryNo = static_cast<unsigned>(k);
    r.sizeClass = k % 17 == 0 ? 9 : 1;
    r.baseMax = {50, 20, 30, 30, 30, 30};
    kindsW.set(k, r);
    // k rises, so the last call for each family carries its highest kind, from 193 for family 1 to
    // 200 for family 8.
    tops.set(static_cast<int>(r.family), k);
  }
  romgen::CombinationKindTblWriter pairs;
  romgen::CombinationKindTypeTblWriter kf;
  // The child comes first, then its two parents: k = 1 makes kind 2 from kinds 1 and 10. The bound
  // keeps the second parent within the 200 kinds.
  for (int k = 1; k + 9 <= 200; k += 9) pairs.add(k + 1, k, k + 9);
  // The partner family is the one after k's own, wrapping from 8 to 1: kind 3 is of family 3 and
  // pairs with family 4 to give kind 5.
  for (int k = 3; k <= 200; k += 11) kf.add(k + 2 <= 200 ? k + 2 : k, k, (k % 8) + 1);
  romgen::CombinationNotRankTblWriter notRank;
  notRank.add(100);
  write(root / "Param", "EnmyKindTbl.bin", kindsW.bytes());
  write(root / "Param", "CombinationKindTbl.bin", pairs.bytes());
  write(root / "Param", "CombinationKindTypeTbl.bin", kf.bytes());
  write(root / "Param", "CombinationNotRankTbl.bin", notRank.bytes());
  write(root / "Param", "CombinationRankTopMonsTbl.bin", tops.bytes());
  tovix2d::FileUtils::getInstance()->setRootFolder(root.string());
  // The cached entries are dropped after the files are written and before the table is read, so no
  // earlier lookup stands in for the new files.
  tovix2d::FileUtils::getInstance()->purgeCachedEntries();
  EnmyKind_ReadEnmyKindTbl();

  std::vector<MONSTER_INFO> kept(200);
  for (int i = 0; i < 200; ++i) {
    MONSTER_INFO& m = kept[static_cast<std::size_t>(i)];
    m = MONSTER_INFO{};
    m.uid = static_cast<uint32_t>(i + 1);
    // Each kind from 1 to 200 is kept exactly once, with the uid equal to the kind.
    m.kind = static_cast<int16_t>(i + 1);
    m.prm.level = static_cast<uint8_t>(10 + i % 40);
    m.couple_plus = static_cast<uint8_t>(i % 30);
  }
  return kept;
}

// One iteration covers 200 x 200 = 40,000 ordered pairs, so both orders of a couple and each
// monster with itself are included. The kept vector outlives the list's use of its elements.
void BM_AllPairCandidates(benchmark::State& state) {
  const std::vector<MONSTER_INFO> kept = setUp();
  MenuCouplingBornChildList list;
  int64_t pairs = 0;
  int64_t found = 0;
  for (auto _ : state) {
    for (const MONSTER_INFO& a : kept) {
      // The father is set once for each outer step and only the mother changes inside, so the list
      // must keep the father across updates.
      list.SetFatherInfo(&a, a.uid);
      for (const MONSTER_INFO& b : kept) {
        list.SetMotherInfo(&b, b.uid);
        list.UpdateShopCplChildCand();
        // Adds one when the first candidate has a kind. The sum gives the loop a visible result,
        // which DoNotOptimize then keeps alive.
        found += list.GetChildKind(0).kind != 0;
        ++pairs;
      }
    }
  }
  benchmark::DoNotOptimize(found);
  state.counters["pairs/s"] = benchmark::Counter(static_cast<double>(pairs), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AllPairCandidates)->Unit(benchmark::kMillisecond);

}  // namespace
