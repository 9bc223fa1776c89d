// Opening reverse breeding (kind map, candidate recipes, the busiest recipe's trees) with 1000
// kept monsters, against one plain pass over the kept monsters.
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "BenchTempFolder.h"
#include "Corvane/Coupling/Menu/Coupling/MonsterInfo.h"
#include "Corvane/Coupling/Menu/ReverseCoupling/Factory.h"
#include "GameData/EnmyKind.h"
#include "GameData/SaveData.h"
#include "GameData/SynGameLibrary.h"
#include "GameData/SynGameMonster.h"
#include "romgen/Combination4GTblWriter.h"
#include "romgen/EnmyKindTblWriter.h"
#include "tovix2d/platform/FileUtils.h"

namespace {

namespace fs = std::filesystem;
using Corvane::Coupling::Menu::ReverseCoupling::CHILD_TREE;
using Corvane::Coupling::Menu::ReverseCoupling::COUPLING_INFO;
using Corvane::Coupling::Menu::ReverseCoupling::Factory;

// Kinds are numbered from 1, so the table runs from 1 to 2047; the recipe numbers made in setUp
// stay inside that range.
constexpr int kKinds = 2047;
constexpr int kKept = 1000;
constexpr int kRecipes = 1500;
// The busiest recipe: grandparents 1, 2, 3, 4; every kept monster is born of two of them.
constexpr short kBusyChild = 2000;

void write(const fs::path& dir, const char* name, const std::vector<unsigned char>& bytes) {
  std::ofstream out(dir / name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Both benchmarks call this ahead of their timed loop. The static flag lets only the first call do
// the work, so both measure the same files and save data, whichever of them runs first.
void setUp() {
  static bool done = false;
  if (done) return;
  done = true;
  static const fs::path root = BenchTemp::makeFolder("reverse");
  fs::create_directories(root / "Param");
  romgen::EnmyKindTblWriter kinds;
  for (int k = 1; k <= kKinds; ++k) {
    romgen::EnmyKindRow r;
    r.family = static_cast<unsigned>((k - 1) % 8 + 1);
    r.rank = static_cast<unsigned>((k - 1) % 8 + 1);
    r.libraryNo = static_cast<unsigned>(k);
    r.sizeClass = 1;
    r.baseMax = {50, 20, 30, 30, 30, 30};
    r.skill = 1;
    kinds.set(k, r);
  }
  romgen::Combination4GTblWriter four;
  four.add(kBusyChild, {1, 2, 3, 4});
  for (int n = 0; n < kRecipes; ++n) {
    // The largest g is 1990, so g + 5 reaches 1995 at most and each grandparent has a row in the
    // kind table. For n = 200, g is 1 + 2600 % 1990 = 611 and the child is 1 + 1400 = 1401. As 7
    // and 2040 share no factor, no child repeats within these 1500 steps.
    const int g = 1 + (n * 13) % 1990;
    four.add(1 + (n * 7) % 2040, {g, g + 1, g + 3, g + 5});
  }
  write(root / "Param", "EnmyKindTbl.bin", kinds.bytes());
  write(root / "Param", "Combination4GTbl.bin", four.bytes());
  tovix2d::FileUtils::getInstance()->setRootFolder(root.string());
  // The root change and the purge come before the read, so the kind table is looked up in the
  // folder just written.
  tovix2d::FileUtils::getInstance()->purgeCachedEntries();
  EnmyKind_ReadEnmyKindTbl();

  std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
  // All six pairs out of the four grandparents, laid out so that entries 0 and 1, 2 and 3, 4 and 5
  // each make up the full set.
  static const int pairs[6][2] = {{1, 2}, {3, 4}, {1, 3}, {2, 4}, {1, 4}, {2, 3}};
  for (int i = 0; i < kKept; ++i) {
    const unsigned uid = SynGame_AddMonster(10 + i % 40, 0);
    MONSTER_INFO* m = SynGame_GetMonsterInfo(uid);
    // Because 3 divides 6, the sex is fixed by the pair: {1, 2} gets 0 and {3, 4} gets 1. Two
    // pairs that complete each other never have the same value.
    m->sex = static_cast<uint8_t>(i % 3);
    m->prm.level = static_cast<uint8_t>(10 + i % 50);
    m->family.kind_papa = static_cast<int16_t>(pairs[i % 6][0]);
    m->family.kind_mama = static_cast<int16_t>(pairs[i % 6][1]);
  }
  // Marks the odd kinds only, so half of the table counts as met; the busy child, 2000, is not
  // among them.
  for (int k = 1; k <= kKinds; k += 2) SynGame_SetMonsterEncountRecord(k);
}

void BM_PlainPass(benchmark::State& state) {
  setUp();
  std::size_t fitting = 0;
  for (auto _ : state) {
    // Reset in each pass, so the counter reports one pass and not the sum of them.
    fitting = 0;
    for (const auto& m : Corvane::Coupling::Menu::Coupling::MonsterInfo::makeMonsterInfos()) {
      fitting += m.info()->family.kind_papa >= 1 && m.info()->family.kind_papa <= 4;
    }
    benchmark::DoNotOptimize(fitting);
  }
  state.counters["kept"] = static_cast<double>(fitting);
}
BENCHMARK(BM_PlainPass)->Unit(benchmark::kMicrosecond);

void BM_OpenReverse(benchmark::State& state) {
  setUp();
  std::size_t recipes = 0;
  std::size_t trees = 0;
  for (auto _ : state) {
    // The factory is made inside the loop, so each pass pays for building its data again, as
    // opening the menu does.
    const std::shared_ptr<Factory> factory = Factory::create();
    const std::vector<COUPLING_INFO> list = factory->makeCouplingInfos();
    // Same four kinds, in the same order, as the recipe that setUp adds for kBusyChild.
    const MONSTER_INFO* const g[4] = {factory->sample(1), factory->sample(2), factory->sample(3), factory->sample(4)};
    const std::vector<CHILD_TREE> busy = factory->makeChildTrees(factory->sample(kBusyChild), g);
    recipes = list.size();
    trees = busy.size();
    benchmark::DoNotOptimize(busy.data());
  }
  state.counters["recipes"] = static_cast<double>(recipes);
  state.counters["trees"] = static_cast<double>(trees);
}
BENCHMARK(BM_OpenReverse)->Unit(benchmark::kMicrosecond);

}  // namespace
