#include <benchmark/benchmark.h>
#include <rapidjson/document.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "Battle/Action.h"
#include "Battle/BtlDmg.h"
#include "Battle/BtlMns.h"
#include "GameData/SynRnd.h"
#include "romgen/ActTblWriter.h"
#include "tovix2d/platform/FileUtils.h"

namespace {

// The sample bestiary as monsters in battle, and an action table with the plain attack (0)
// and a capped skill (20), read from a data root of the benchmark's own.
struct World {
  std::vector<BTLMNS> mons;
  std::filesystem::path root;

  World() {
    char pattern[] = "/tmp/corvane-bench-XXXXXX";
    root = mkdtemp(pattern);
    std::filesystem::create_directories(root / "Param");
    romgen::ActTblWriter acts;
    romgen::ActRow attack;
    attack.actClass = 1;
    attack.prmKind = 3;
    acts.set(0, attack);
    romgen::ActRow skill;
    skill.actClass = 5;
    skill.prmKind = 3;
    skill.valCap = 500;
    acts.set(20, skill);
    const std::vector<unsigned char> bytes = acts.bytes();
    std::ofstream(root / "Param" / "ActTbl.bin", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    tovix2d::FileUtils::getInstance()->setRootFolder(root.string());
    Action_ReadActTbl();

    std::ifstream in(CORVANE_SAMPLE_ENEMIES);
    std::stringstream text;
    text << in.rdbuf();
    rapidjson::Document doc;
    doc.Parse(text.str().c_str());
    if (doc.IsObject() && doc.HasMember("enemies")) {
      for (const auto& e : doc["enemies"].GetArray()) {
        const auto& p = e["prm"].GetArray();
        BTLMNS m{};
        m.prm.hpmax = static_cast<int16_t>(p[0].GetInt());
        m.prm.hp = m.prm.hpmax;
        m.prm.mpmax = static_cast<int16_t>(p[1].GetInt());
        m.prm.attack = static_cast<int16_t>(p[2].GetInt());
        m.prm.defense = static_cast<int16_t>(p[3].GetInt());
        m.prm.quick = static_cast<int16_t>(p[4].GetInt());
        m.prm.wise = static_cast<int16_t>(p[5].GetInt());
        m.prm.level = static_cast<uint8_t>(e["level"].GetInt());
        m.side = static_cast<uint8_t>(mons.size() & 1);
        mons.push_back(m);
      }
    }
  }
  ~World() {
    tovix2d::FileUtils::getInstance()->setRootFolder(".");
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
  }
};

World& world() {
  static World w;
  return w;
}

// One hit: attack base, attacker size and the final clamp, over random pairs; the roll mode
// is 0 (drawn) or 2 (greatest, no draws) so the cost of the shared sequence shows.
void BM_AttackDamage(benchmark::State& state) {
  World& w = world();
  if (w.mons.size() < 2) {
    state.SkipWithError("no sample bestiary");
    return;
  }
  const int mode = static_cast<int>(state.range(0));
  const size_t n = w.mons.size();
  uint32_t pick = 12345;
  for (auto _ : state) {
    pick = pick * 1103515245u + 12345u;
    BTLMNS& a = w.mons[(pick >> 8) % n];
    BTLMNS& t = w.mons[(pick >> 20) % n];
    int d = BtlDmg_GetAttackBase(&a, &t, 0, false, mode);
    d = BtlDmg_ReviseAttackerSize(&a, 0, d);
    d = BtlDmg_ReviseMaxDamage(&a, d, 0);
    benchmark::DoNotOptimize(d);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_AttackDamage)->Arg(0)->Arg(2);

// The whole hit with every revision, attack (action 0) and capped skill (20), against the
// steps above in the same run.
void BM_WholeHit(benchmark::State& state) {
  World& w = world();
  if (w.mons.size() < 2) {
    state.SkipWithError("no sample bestiary");
    return;
  }
  const int mode = static_cast<int>(state.range(0));
  const bool skill = state.range(1) != 0;
  const size_t n = w.mons.size();
  uint32_t pick = 12345;
  for (auto _ : state) {
    pick = pick * 1103515245u + 12345u;
    BTLMNS& a = w.mons[(pick >> 8) % n];
    BTLMNS& t = w.mons[(pick >> 20) % n];
    const int d = skill ? BtlDmg_GetTkgDamage(&a, &t, 0, 20, 0, 0, mode) : BtlDmg_GetAtckDamage(&a, &t, 0, 0, 0, mode, false);
    benchmark::DoNotOptimize(d);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_WholeHit)->Args({0, 0})->Args({2, 0})->Args({0, 1})->Args({2, 1});

}  // namespace
