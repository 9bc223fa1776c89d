// The twelve monster orders on 1,000 kept monsters over 2,048 kinds, each against std::sort
// on keys computed once beforehand (the cost of reading the tables in every comparison).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "Corvane/Menu/MonsterListLibrary/Sort.h"
#include "GameData/EnmyKind.h"
#include "GameData/LibraryParameterManager.h"
#include "GameData/MonsterInfo.h"
#include "romgen/EnmyKindTblWriter.h"
#include "romgen/MonsLibTblWriter.h"
#include "tovix2d/tovix2d.h"

namespace {

// One more than the highest kind: rows 1 to 2047 are filled and row 0 keeps its defaults.
constexpr int kKinds = 2048;
constexpr int kMonsters = 1000;

void writeFile(const std::string& path, const std::vector<unsigned char>& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) throw std::runtime_error("cannot write " + path);
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

// The kind and encyclopedia tables of 2,048 kinds, and 1,000 monsters spread over them.
class Tables {
public:
  Tables() {
    // A writable array, because mkdtemp replaces the X characters in place.
    char pattern[] = "/tmp/corvane-bench-sort-XXXXXX";
    const char* made = mkdtemp(pattern);
    if (made == nullptr) throw std::runtime_error("no temporary folder");
    m_root = made;
    tovix2d::FileUtils::getInstance()->setRootFolder(m_root);
    romgen::EnmyKindTblWriter kinds;
    std::vector<romgen::MonsLibRow> library(kKinds);
    for (int kind = 1; kind < kKinds; ++kind) {
      romgen::EnmyKindRow row;
      row.rank = static_cast<unsigned>(1 + kind % 9);
      row.family = static_cast<unsigned>(1 + kind % 8);
      // Kinds 2000 apart get the same number: 1 and 2001 both give 37. An order that reads this
      // field therefore also meets ties.
      row.libraryNo = static_cast<unsigned>((kind * 37) % 2000);
      kinds.set(kind, row);
      // The row index is the kind itself. The keys are all different but don't follow the kinds:
      // 283 gives 31979, and 284 wraps round to 92.
      library[static_cast<size_t>(kind)].sortKey = static_cast<unsigned>((kind * 113) % 32000);
    }
    writeFile(m_root + "/Param/EnmyKindTbl.bin", kinds.bytes());
    writeFile(m_root + "/Param/MonsLibTbl.bin", romgen::MonsLibTblWriter::bytes(library));
    if (EnmyKind_ReadEnmyKindTbl() != 1) throw std::runtime_error("kind table");
    if (!CreateLibParamMgr()->LoadMonsterParameter()) throw std::runtime_error("encyclopedia table");
    monsters.resize(kMonsters);
    for (int i = 0; i < kMonsters; ++i) {
      MONSTER_INFO& m = monsters[static_cast<size_t>(i)];
      m.uid = static_cast<uint32_t>(i + 1);
      // Gives kinds 1 to 2047. 97 shares no factor with 2047, so the 1000 monsters all differ in
      // kind; i = 22 gives 1 + 2134 % 2047 = 88. Levels do repeat, once every 99 monsters.
      m.kind = static_cast<int16_t>(1 + (i * 97) % (kKinds - 1));
      m.prm.level = static_cast<uint8_t>(1 + (i * 31) % 99);
    }
  }
  // The loaded tables are released before the file singleton goes, and the folder is deleted last.
  ~Tables() {
    DestroyLibParamMgr();
    EnmyKind_ReleaseEnmyKindTbl();
    tovix2d::FileUtils::destroyInstance();
    std::filesystem::remove_all(m_root);
  }

  // Returns pointers into the monsters vector, so they hold only as long as that vector is not
  // resized; the constructor sizes it once.
  std::vector<const MONSTER_INFO*> list() const {
    std::vector<const MONSTER_INFO*> out;
    for (const MONSTER_INFO& m : monsters) out.push_back(&m);
    return out;
  }

  std::vector<MONSTER_INFO> monsters;

private:
  std::string m_root;
};

// Built on the first call and shared by all sort runs. Both benchmarks call it before their timed
// loop, so the building is not measured.
Tables& tables() {
  static Tables t;
  return t;
}

void BM_SortByOrder(benchmark::State& state) {
  const int32_t order = static_cast<int32_t>(state.range(0));
  const Corvane::Menu::MonsterListLibrary::Sort sort;
  const std::vector<const MONSTER_INFO*> base = tables().list();
  for (auto _ : state) {
    // Sorting works in place, so each pass starts from a fresh copy; otherwise later passes would
    // sort a list already in order. The copy is part of the time, here and in the peer below.
    std::vector<const MONSTER_INFO*> list = base;
    sort.sortByOrder(order, list);
    benchmark::DoNotOptimize(list.data());
  }
}
// Both ends are included, giving twelve runs, one for each order.
BENCHMARK(BM_SortByOrder)->DenseRange(0, 11)->Unit(benchmark::kMicrosecond);

// The peer: the library sort key of each monster read once, then a sort of (key, record) pairs.
void BM_StdSortOnPrecomputedKeys(benchmark::State& state) {
  std::vector<std::pair<unsigned, const MONSTER_INFO*>> base;
  for (const MONSTER_INFO* m : tables().list()) {
    base.emplace_back(MonsterLibSortKey(GetMonsterLibParam(static_cast<unsigned short>(m->kind))), m);
  }
  for (auto _ : state) {
    auto list = base;
    // Compares the keys alone and reads no table; std::sort promises no particular order for equal
    // keys.
    std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    benchmark::DoNotOptimize(list.data());
  }
}
BENCHMARK(BM_StdSortOnPrecomputedKeys)->Unit(benchmark::kMicrosecond);

}  // namespace
