// The custom world decision per call, on a key world of 256 areas and 600 monster kinds, and
// the worst script command search: SetupCustomKey_ClearWorld with 10000 tries where one area
// of 256 lies in the only cleared world, in one call as it once ran inside one frame, and the
// share of it the script command now runs each frame (two calls of 100 tries).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "GameData/EnmyKind.h"
#include "GameData/KeyRecords.h"
#include "GameData/KeyTable.h"
#include "GameData/SaveData.h"
#include "GameData/Skill.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameKey.h"
#include "Tarno/Field/FieldCustomKeyCalculator.h"
#include "Tarno/Field/FieldKeyUtil.h"
#include "romgen/EnmyKindTblWriter.h"
#include "romgen/FirstKeywordTblWriter.h"
#include "romgen/KeyAreaTblWriter.h"
#include "romgen/KeyMonsterTblWriter.h"
#include "romgen/SecondKeywordTblWriter.h"
#include "romgen/SkillTblWriter.h"
#include "tovix2d/platform/FileUtils.h"

namespace {

void write(const std::string& root, const char* name, const std::vector<unsigned char>& bytes) {
  std::FILE* f = std::fopen((root + "/Param/" + name).c_str(), "wb");
  if (f == nullptr) return;
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

// The tables, read once; the files go again at once.
struct World {
  World() {
    char pattern[] = "/tmp/corvane-keybench-XXXXXX";
    const std::string root = mkdtemp(pattern);
    std::filesystem::create_directory(root + "/Param");
    tovix2d::FileUtils::getInstance()->setRootFolder(root);
    romgen::FirstKeywordTblWriter first;
    first.set(1, {0xFF, 0x01, 0});
    romgen::SecondKeywordTblWriter second;
    romgen::SecondKeywordRow row;
    row.sizeMask = 0x0F;
    row.missionType = 0;
    row.prizeKind = {0, 1};
    row.prizeValue = {3, 2};
    second.set(1, row);
    romgen::KeyAreaTblWriter areas;
    for (int i = 0; i < 256; ++i) {
      const std::string name = i == 0 ? "AAA" : "B" + std::string(1, static_cast<char>('A' + i % 26)) + std::string(1, static_cast<char>('A' + i / 26));
      areas.set(i, {static_cast<unsigned>(i % 4), name, 1, 0x01, 0x07});
    }
    romgen::KeyMonsterTblWriter keyMonsters;
    romgen::EnmyKindTblWriter kinds;
    for (int k = 1; k <= 600; ++k) {
      romgen::EnmyKindRow r;
      r.rank = 1 + k % 8;
      r.family = 1 + k % 8;
      r.sizeClass = (k % 9 == 0 ? 2 : k % 4 == 0 ? 1 : 0) * 3;
      kinds.set(k, r);
      keyMonsters.set(k, {0, 1, 0, 0});
    }
    romgen::SkillTblWriter skills(512);
    for (int s = 1; s < 512; s += 3) {
      romgen::SkillRow r;
      r.level[0].action = 1;
      skills.set(s, r);
    }
    write(root, "FirstKeywordTbl.bin", first.bytes());
    write(root, "SecondKeywordTbl.bin", second.bytes());
    write(root, "KeyAreaTbl.bin", areas.bytes());
    write(root, "KeyMonsterTbl.bin", keyMonsters.bytes());
    write(root, "EnmyKindTbl.bin", kinds.bytes());
    write(root, "SkillTbl.bin", skills.bytes());
    Key::ReadAllData();
    EnmyKind_ReadEnmyKindTbl();
    Skill_ReadSkillTblData();
    std::filesystem::remove_all(root);
    tovix2d::FileUtils::getInstance()->setRootFolder(".");
  }
};

const World& world() {
  static const World w;
  return w;
}

KEY_INFO customKey(uint32_t seed) {
  KEY_INFO k;
  std::memset(&k, 0, sizeof(k));
  k.uid = 1;
  k.type = 4;
  k.material = 2;
  k.custom.first_keyword_id = 1;
  k.custom.second_keyword_id = 1;
  k.custom.level = 50;
  k.custom.rand_seed = seed;
  return k;
}

void BM_DecideList(benchmark::State& state) {
  world();
  uint32_t seed = 1;
  for (auto _ : state) {
    const KEY_INFO key = customKey(seed++);
    FieldCustomKeyCalculator c(3);
    c.Init(&key, false);
    benchmark::DoNotOptimize(c.GetUseMonsterNum());
  }
}
BENCHMARK(BM_DecideList);

// Only the area: what the key lists and names need.
void BM_NameInitDecideList(benchmark::State& state) {
  world();
  uint32_t seed = 1;
  for (auto _ : state) {
    const KEY_INFO key = customKey(seed++);
    FieldCustomKeyCalculator c(3);
    c.NameInit(&key, false);
    benchmark::DoNotOptimize(c.GetUseAreaDataId());
  }
}
BENCHMARK(BM_NameInitDecideList);

void BM_SetupCustomKey_ClearWorld(benchmark::State& state) {
  world();
  std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
  SynGame_SetEvtBitFlg(471, 1);  // only the first world (area "AAA") is cleared
  const unsigned uid = SynGame_AddKey(4, 2);
  KEY_INFO* key = SynGame_GetKeyInfo(uid);
  key->custom.first_keyword_id = 1;
  key->custom.second_keyword_id = 1;
  const auto tries = static_cast<unsigned>(state.range(0));
  unsigned seed = 1;
  for (auto _ : state) {
    FieldKeyUtil::ClearDecisionCount();
    benchmark::DoNotOptimize(FieldKeyUtil::SetupCustomKey_ClearWorld(static_cast<int>(uid), tries, seed));
    seed += tries;
    state.counters["decisions"] = static_cast<double>(FieldKeyUtil::DecisionCount());
  }
}
BENCHMARK(BM_SetupCustomKey_ClearWorld)->ArgName("tries")->Arg(10000)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace
