#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "Battle/Action.h"
#include "Battle/BtlAI.h"
#include "Battle/BtlAIDat.h"
#include "Battle/BtlDlvr.h"
#include "Battle/BtlMns.h"
#include "GameData/SynRnd.h"
#include "romgen/ActTblWriter.h"
#include "romgen/AITblWriter.h"
#include "tovix2d/platform/FileUtils.h"

namespace {

constexpr int kActs = 8;  // actions 10-17: scored, each with three condition rows

// A four-against-four battle: allies with the tactics AI over eight scored actions, enemies
// with the encounter AI over six slots, on AI tables and an action table of the benchmark's
// own (written by the data builder's writers).
struct World {
  std::filesystem::path root;

  World() {
    char pattern[] = "/tmp/corvane-aibench-XXXXXX";
    root = mkdtemp(pattern);
    std::filesystem::create_directories(root / "Param");
    romgen::ActTblWriter acts;
    romgen::ActRow foe;
    foe.range = 1;
    acts.set(0, foe);
    for (int i = 0; i < kActs; ++i) {
      romgen::ActRow r = foe;
      r.toler = static_cast<unsigned>(1 + i % 3);
      acts.set(10 + i, r);
    }
    write("ActTbl.bin", acts.bytes());
    tovix2d::FileUtils::getInstance()->setRootFolder(root.string());
    Action_ReadActTbl();

    romgen::AIBaseTblWriter base;
    romgen::AIActionTblWriter rows;
    romgen::AITargetTblWriter target;
    romgen::AITgtConditionTblWriter tgtCond;
    static const unsigned kFuncs[kActs] = {19, 14, 57, 83, 117, 132, 166, 188};
    for (int i = 0; i < kActs; ++i) {
      const unsigned s = static_cast<unsigned>(30 + 5 * i);
      base.set(10 + i, {{s, s, s, s}, {s, s, s, s}, i % 2 == 0 ? 0x01u : 0x08u});
      for (int k = 0; k < 3; ++k) rows.add(10 + i, {static_cast<unsigned>(50 * k + i), 10, -5});
      const unsigned f = kFuncs[i];
      target.set(10 + i, {f, f, f, f, f, f, f, f});
      for (int c : {0, 1, 2, 7, 15, 22}) tgtCond.set(static_cast<int>(f), c);
    }
    romgen::AIActConditionTblWriter levels;
    for (int c = 0; c < 512; ++c) levels.set(c, 0xFF);
    set(0, base.bytes());
    set(1, rows.bytes());
    set(2, levels.bytes());
    set(3, target.bytes());
    set(4, tgtCond.bytes());
    set(5, romgen::AIChangeTblWriter{}.bytes());
  }
  ~World() {
    BtlAIDat_ResetTables();
    tovix2d::FileUtils::getInstance()->setRootFolder(".");
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
  }

  void write(const char* name, const std::vector<unsigned char>& bytes) const {
    std::ofstream(root / "Param" / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  static void set(int table, const std::vector<unsigned char>& bytes) {
    BtlAIDat_SetTable(table, bytes.data(), static_cast<uint32_t>(bytes.size()));
  }

  // The battle again from the hand-over record, so every run starts alike.
  static void battle() {
    BtlDlvr_Init();
    for (int i = 0; i < 8; ++i) {
      BTLMNSINFO& info = (i < 4 ? BtlDlvr_GetPartyAllyInfo(i) : BtlDlvr_GetPartyEnmyInfo(i - 4))->info;
      info.kind = 1;
      info.prm.hp = info.prm.hpmax = static_cast<int16_t>(80 + 30 * (i % 4));
      info.prm.mp = info.prm.mpmax = 40;
      info.prm.attack = static_cast<int16_t>(60 + 20 * i);
      info.prm.defense = static_cast<int16_t>(50 + 10 * i);
      info.prm.quick = static_cast<int16_t>(40 + 15 * i);
      info.prm.wise = static_cast<int16_t>(100 * i);
      info.prm.tactics = static_cast<uint8_t>(i % 4);
      info.intel_level = static_cast<uint8_t>(i % 3);
      info.ai_type = static_cast<uint8_t>(i % 8);
      for (int k = 0; k < 6; ++k) {
        const uint16_t a = static_cast<uint16_t>(10 + (i + k) % kActs);
        std::memcpy(reinterpret_cast<unsigned char*>(info.act_flg) + 2 * k, &a, sizeof(a));
      }
    }
    BtlMns_Init();
    BtlMns_CopyDlvrToMns();
    for (int slot = 0; slot < 4; ++slot) {
      BTLMNS* ally = BtlMns_GetBtlMns(0, slot);
      ally->act_num = 0;
      for (int i = 0; i < kActs; ++i) ally->act_list[ally->act_num++] = static_cast<uint16_t>(10 + i);
      BtlMns_GetBtlMns(1, slot)->ai_kind = 1;
    }
    BtlAi_InitStaticVariable();
  }
};

World& world() {
  static World w;
  return w;
}

// One monster's decision: side 0 the tactics AI (scores every action), side 1 the
// encounter AI (draws a slot and scores it only when its class asks).
void BM_Decision(benchmark::State& state) {
  world();
  World::battle();
  SynRnd_SetRandSeed(1);
  const int side = static_cast<int>(state.range(0));
  int slot = 0;
  for (auto _ : state) {
    BtlAI_ThinkMns(slot, BtlMns_GetBtlMns(side, 0), BtlMns_GetBtlMns(1 - side, 0));
    benchmark::DoNotOptimize(BtlAI_GetActorAction(side, slot)->act_no);
    slot = (slot + 1) & 3;
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
  state.SetLabel(side == 0 ? "tactics" : "encounter");
}
BENCHMARK(BM_Decision)->Arg(0)->Arg(1);

// A whole turn set-up: eight decisions and the action order.
void BM_TurnSetUp(benchmark::State& state) {
  world();
  World::battle();
  SynRnd_SetRandSeed(1);
  for (auto _ : state) benchmark::DoNotOptimize(BtlAI_SetDefaultAI());
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * 8);
}
BENCHMARK(BM_TurnSetUp);

}  // namespace
