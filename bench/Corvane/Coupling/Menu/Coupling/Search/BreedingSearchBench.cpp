// Both breeding searches at their worst (1000 kept monsters, 2048 met kinds) against the bare
// candidate computation over the same pairs. The allocation counter shows that no pair
// allocates.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <new>
#include <vector>

#include "BenchTempFolder.h"
#include "Corvane/Coupling/Menu/Coupling/Search/Base.h"
#include "Corvane/Coupling/Menu/Coupling/Search/List/CouplingChild.h"
#include "Corvane/Coupling/Menu/Coupling/Search/List/CouplingParent.h"
#include "Corvane/Coupling/MenuCouplingBornChildList.h"
#include "GameData/EnmyKind.h"
#include "GameData/SaveData.h"
#include "GameData/SynGameLibrary.h"
#include "GameData/SynGameMonster.h"
#include "romgen/CombinationKindTblWriter.h"
#include "romgen/CombinationKindTypeTblWriter.h"
#include "romgen/CombinationNotRankTblWriter.h"
#include "romgen/CombinationRankTopMonsTblWriter.h"
#include "romgen/EnmyKindTblWriter.h"
#include "tovix2d/platform/FileUtils.h"

namespace {
// Counts calls only: deletes do not lower it, so a difference between two readings is the number
// of allocations made in between, even if all were freed. Relaxed order is enough because no other
// data depends on it.
std::atomic<long long> g_allocations{0};
}

// Replaces the plain form for the whole program. It forwards to the aligned overload, which is not
// replaced here, so the call does not come back to this function and each request is counted once.
// The default array form also ends here.
void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  return ::operator new(size, std::align_val_t{alignof(std::max_align_t)});
}
// Memory from the aligned overload has to go back through the aligned delete with the same
// alignment, so both plain deletes are replaced together with new.
void operator delete(void* p) noexcept { ::operator delete(p, std::align_val_t{alignof(std::max_align_t)}); }
void operator delete(void* p, std::size_t) noexcept { ::operator delete(p, std::align_val_t{alignof(std::max_align_t)}); }

namespace {

namespace fs = std::filesystem;
using Corvane::Coupling::Menu::Coupling::Search::Base;
using Corvane::Coupling::Menu::Coupling::Search::List::CouplingChild;
using Corvane::Coupling::Menu::Coupling::Search::List::CouplingParent;

constexpr int kKinds = 2047;
constexpr int kKept = 1000;
// Given by one kind pair only, so no pass is cut short by a full result.
constexpr short kRareKind = 2000;

void write(const fs::path& dir, const char* name, const std::vector<unsigned char>& bytes) {
  std::ofstream out(dir / name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Every kind 1-2047 in use and met; 1000 kept monsters, half fathers, half mothers.
void setUp() {
  // The three benchmarks share one set of tables and one save. The flag lets whichever runs first
  // build them, and the others return at once.
  static bool done = false;
  if (done) return;
  done = true;
  static const fs::path root = BenchTemp::makeFolder("search");
  fs::create_directories(root / "Param");
  romgen::EnmyKindTblWriter kindsW;
  romgen::CombinationRankTopMonsTblWriter tops;
  for (int k = 1; k <= kKinds; ++k) {
    romgen::EnmyKindRow r;
    // Family and rank follow the same cycle here, so each family has a single rank: kind 10 is
    // family 2 and rank 2.
    r.family = static_cast<unsigned>((k - 1) % 8 + 1);
    r.rank = static_cast<unsigned>((k - 1) % 8 + 1);
    r.libraryNo = static_cast<unsigned>(k);
    r.sizeClass = 1;
    r.baseMax = {50, 20, 30, 30, 30, 30};
    r.skill = 1;
    kindsW.set(k, r);
    tops.set(static_cast<int>(r.family), k);
  }
  romgen::CombinationKindTblWriter pairs;
  romgen::CombinationKindTypeTblWriter kf;
  // These recipes give children up to 1892 and the family recipes below up to 1897, so neither
  // yields kind 2000.
  for (int k = 1; k + 9 <= 1900; k += 9) pairs.add(k + 1, k, k + 9);
  // Kind 5 is among the kept monsters but 700 is not: it would need i = 1457 in the loop below,
  // which stops at 999. The pair is therefore met only in the walk over met kinds.
  pairs.add(kRareKind, 5, 700);
  for (int k = 3; k <= 1900; k += 11) kf.add(k + 2, k, (k % 8) + 1);
  romgen::CombinationNotRankTblWriter notRank;
  notRank.add(100);
  write(root / "Param", "EnmyKindTbl.bin", kindsW.bytes());
  write(root / "Param", "CombinationKindTbl.bin", pairs.bytes());
  write(root / "Param", "CombinationKindTypeTbl.bin", kf.bytes());
  write(root / "Param", "CombinationNotRankTbl.bin", notRank.bytes());
  write(root / "Param", "CombinationRankTopMonsTbl.bin", tops.bytes());
  tovix2d::FileUtils::getInstance()->setRootFolder(root.string());
  tovix2d::FileUtils::getInstance()->purgeCachedEntries();
  EnmyKind_ReadEnmyKindTbl();

  // The save is zeroed before monsters and met records are added, so it holds only what the loops
  // below put in.
  std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
  for (int i = 0; i < kKept; ++i) {
    // 7 and 1900 have no common factor, so the 1000 monsters are of 1000 different kinds, none
    // above 1900. For example, i = 272 gives 1904 % 1900 = 4, so kind 5.
    const unsigned uid = SynGame_AddMonster(1 + (i * 7) % 1900, 0);
    // Even i becomes sex 0 and odd i sex 1, which splits the monsters into the 500 fathers and 500
    // mothers that barePairs() sorts out.
    SynGame_SetMonsterSex(uid, static_cast<unsigned char>(i % 2));
    SynGame_GetMonsterInfo(uid)->prm.level = 20;
  }
  for (int k = 1; k <= kKinds; ++k) SynGame_SetMonsterEncountRecord(k);
  Base::resetRequire();
}

// The pairs the searches walk: kept fathers with kept mothers, then met kinds i <= j.
void barePairs(MenuCouplingBornChildList& list, int64_t& pairs, int64_t& found) {
  std::vector<const MONSTER_INFO*> fathers;
  std::vector<const MONSTER_INFO*> mothers;
  // Empty places come back as null and are skipped. Sorting the monsters once here keeps the sex
  // check out of the pair loops.
  for (int i = 0; i < kKept; ++i) {
    const MONSTER_INFO* m = SynGame_GetMonsterInfoByArrayIndex(i);
    if (m != nullptr) (m->sex == 0 ? fathers : mothers).push_back(m);
  }
  // 500 fathers with 500 mothers make 250,000 pairs.
  for (const MONSTER_INFO* a : fathers) {
    list.SetFatherInfo(a, 0);
    for (const MONSTER_INFO* b : mothers) {
      list.SetMotherInfo(b, 0);
      list.UpdateShopCplChildCand();
      found += list.GetChildKind(0).kind;
      ++pairs;
    }
  }
  // Two zeroed records stand for all met kinds; only their kind changes, and each change is
  // followed by another Set call before the update.
  MONSTER_INFO a = {};
  MONSTER_INFO b = {};
  for (int i = 1; i <= kKinds; ++i) {
    a.kind = static_cast<int16_t>(i);
    list.SetFatherInfo(&a, 0);
    // Starting at i visits each unordered pair once, a kind with itself included: 2047 x 2048 / 2
    // = 2,096,128 pairs.
    for (int j = i; j <= kKinds; ++j) {
      b.kind = static_cast<int16_t>(j);
      list.SetMotherInfo(&b, 0);
      list.UpdateShopCplChildCand();
      // Adds the kind itself, not a count. Over some 2.3 million pairs with kinds up to 2047 the
      // sum can pass 32 bits, hence the 64-bit total.
      found += list.GetChildKind(0).kind;
      ++pairs;
    }
  }
}

void BM_BareCandidates(benchmark::State& state) {
  setUp();
  MenuCouplingBornChildList list;
  list.SetExcludeParentKinds(true);
  int64_t pairs = 0;
  int64_t found = 0;
  for (auto _ : state) barePairs(list, pairs, found);
  benchmark::DoNotOptimize(found);
  state.counters["pairs/s"] = benchmark::Counter(static_cast<double>(pairs), benchmark::Counter::kIsRate);
}
// One pass is already about 2.35 million pairs, so the iteration count is fixed at one instead of
// being raised by the library to fill its minimum time.
BENCHMARK(BM_BareCandidates)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ChildSearch(benchmark::State& state) {
  setUp();
  CouplingChild search;
  std::size_t listed = 0;
  long long allocations = 0;
  for (auto _ : state) {
    // The counter is read right before and right after the search, so the object's own
    // construction is left out, while the growth of the result list is included.
    const long long before = g_allocations.load();
    listed = search.makeListChild().size();
    allocations = g_allocations.load() - before;
  }
  state.counters["listed"] = static_cast<double>(listed);
  state.counters["allocations"] = static_cast<double>(allocations);
}
BENCHMARK(BM_ChildSearch)->Unit(benchmark::kMillisecond)->Iterations(1);

// Searches for the parents of kind 2000. As one recipe alone gives it, the result cannot fill up
// early and the search has to go through all its pairs.
void BM_ParentSearch(benchmark::State& state) {
  setUp();
  // The search object is allocated before the first reading of the counter, so this allocation is
  // not part of the reported number.
  auto search = std::make_unique<CouplingParent>();
  std::size_t listed = 0;
  long long allocations = 0;
  for (auto _ : state) {
    const long long before = g_allocations.load();
    listed = search->makeListParent(kRareKind).size();
    allocations = g_allocations.load() - before;
  }
  state.counters["listed"] = static_cast<double>(listed);
  state.counters["allocations"] = static_cast<double>(allocations);
}
BENCHMARK(BM_ParentSearch)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
