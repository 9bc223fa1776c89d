#include "App/SceneStartup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

#include "Battle/BtlPrm.h"
#include "GameData/EnmyKind.h"
#include "GameData/MnsPrm.h"
#include "GameData/MonsterInfo.h"
#include "GameData/SaveData.h"
#include "GameData/Skill.h"
#include "GameData/SynGameMonster.h"
#include "GameData/TableFiles.h"
#include "Math/Random.h"
#include "Script/MsgHooks.h"
#include "romgen/AbilityTblWriter.h"
#include "romgen/EnmyKindTblWriter.h"
#include "romgen/LevelUpTblWriter.h"
#include "romgen/SkillTblWriter.h"

namespace {

// Kind names in message code, in place of the message engine's (none is loaded here).
std::map<int, std::vector<unsigned char>>& kindNames() {
  static std::map<int, std::vector<unsigned char>> m;
  return m;
}

constexpr int kPlain = 1;   // rank 1, size 1: no level-up bonus
constexpr int kLarge = 2;   // rank 5, size 7: bonus 1.6, HP and MP 3.2
constexpr int kTactic = 4;  // the kind that custom rows give tactics 3

// A kind table, growth table, level-up table and skill table of the test's own.
class SceneStartupTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    // The monster names come through the message engine from kindNames below.
    ConnectMessageHooks();
    static TableFiles files;
    romgen::EnmyKindTblWriter kinds;
    auto kind = [&](int k, unsigned rank, unsigned size) {
      romgen::EnmyKindRow r;
      r.rank = rank;
      r.sizeClass = size;
      r.baseMax = {30, 20, 10, 10, 10, 10};
      for (auto& bands : r.grow) bands = {1, 2, 2, 2};  // growth type 1 to level 10, then 2
      r.skill = 7;
      r.expType = 0;
      kinds.set(k, r);
    };
    kind(kPlain, 1, 1);
    kind(kLarge, 5, 7);
    kind(kTactic, 1, 1);
    files.write("EnmyKindTbl.bin", kinds.bytes());
    ASSERT_EQ(EnmyKind_ReadEnmyKindTbl(), 1);

    std::vector<romgen::AbilityTblWriter::Row> growth(32);
    growth[1].fill(3);
    growth[2].fill(1);
    files.write("AbilityTbl.bin", romgen::AbilityTblWriter::bytes(growth));
    ASSERT_TRUE(BtlPrm_ReadAbilityTbl());
    ASSERT_TRUE(BtlPrm_CheckReadEndAbilityTbl());
    ASSERT_TRUE(BtlPrm_IsLoadedAbilityTbl());

    romgen::LevelUpTblWriter levels;
    romgen::LevelUpTblWriter::Row exp{};
    for (int v = 0; v < 100; ++v) exp[v] = 100 * v;
    levels.add(exp);
    files.write("LevelUpTbl.bin", levels.bytes());
    ASSERT_EQ(MnsPrm_ReadLevelUpTbl(), 1);

    romgen::SkillTblWriter skills(400);
    romgen::SkillRow skill;
    for (int k = 0; k < 10; ++k) {
      skill.level[k].points = static_cast<unsigned>(5 * (k + 1));
      skill.level[k].action = static_cast<unsigned>(10 + k);
    }
    skills.set(7, skill);  // mastered at 50 points
    skill.level[9].points = 200;
    for (int s : {292, 294}) skills.set(s, skill);
    files.write("SkillTbl.bin", skills.bytes());
    ASSERT_TRUE(Skill_ReadSkillTblData());
  }
  void SetUp() override {
    std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
    kindNames().clear();
  }
};

TEST_F(SceneStartupTest, DefaultParametersGrowLevelByLevelAndCutEachStep) {
  struct Case {
    int kind;
    int level;
    int hpmax, attack, skillPoints;
  };
  const Case cases[] = {
      {kPlain, 5, 30 + 5 * 3, 10 + 5 * 3, 10},
      // 3 x 3.2 = 9.6 and 3 x 1.6 = 4.8 a level, each sum cut: 9 and 4 a level.
      {kLarge, 5, 30 + 5 * 9, 10 + 5 * 4, 10},
      // Past level 10 the second growth type (1 a level) takes over; 100 points are cut to
      // the skill's 50.
      {kPlain, 25, 30 + 10 * 3 + 15 * 1, 10 + 10 * 3 + 15 * 1, 50},
      // 100 points (cut to 50) from level 20 on, 10 below.
      {kPlain, 19, 30 + 10 * 3 + 9 * 1, 10 + 10 * 3 + 9 * 1, 10},
      {kPlain, 20, 30 + 10 * 3 + 10 * 1, 10 + 10 * 3 + 10 * 1, 50},
      {kPlain, 0, 30, 10, 10},
  };
  for (const Case& c : cases) {
    MONSTER_INFO m = {};
    m.step = 3;
    SceneStartup::SetDefaultMonsParam(c.kind, &m, c.level, 7);
    EXPECT_EQ(m.kind, c.kind);
    EXPECT_EQ(m.step, 0);
    EXPECT_EQ(m.couple_plus, 7);
    EXPECT_EQ(m.prm.level, c.level);
    EXPECT_EQ(m.prm.hpmax, c.hpmax) << c.kind << " " << c.level;
    EXPECT_EQ(m.prm.attack, c.attack) << c.kind << " " << c.level;
    EXPECT_EQ(m.prm.wise, c.attack) << c.kind << " " << c.level;
    EXPECT_EQ(m.skill[0].id, 7);
    EXPECT_EQ(m.skill[0].value, c.skillPoints) << c.level;
    EXPECT_EQ(m.prm.exp, c.level >= 1 ? 100 * (c.level - 1) : 0);
    EXPECT_EQ(m.prm.next_exp, 100 * c.level);
    EXPECT_EQ(m.prm.hp, m.prm.hpmax) << "restored";
    EXPECT_EQ(m.prm.mp, m.prm.mpmax);
  }
  MONSTER_INFO none = {};
  none.prm.level = 9;
  SceneStartup::SetDefaultMonsParam(0, &none, 50, 0);
  EXPECT_EQ(none.prm.level, 9) << "kind 0 leaves the monster alone";
  SceneStartup::SetDefaultMonsParam(kPlain, nullptr, 5, 0);
}

TEST_F(SceneStartupTest, CustomRowsGiveTheirValuesAndSkills) {
  MONSTER_INFO m = {};
  m.kind = kTactic;
  SceneStartup::SetCustomParam(1, &m, 30, 4);
  EXPECT_EQ(m.prm.level, 30);
  const int16_t values[6] = {m.prm.hpmax, m.prm.mpmax, m.prm.attack, m.prm.defense, m.prm.quick, m.prm.wise};
  EXPECT_EQ(std::vector<int16_t>(values, values + 6), (std::vector<int16_t>{427, 324, 184, 212, 190, 234}));
  EXPECT_EQ(m.skill[0].id, 294);
  EXPECT_EQ(m.skill[0].value, 200);
  EXPECT_EQ(m.skill[1].id, 292);
  EXPECT_EQ(m.skill[1].value, 200);
  EXPECT_EQ(m.prm.tactics, 3);
  EXPECT_EQ(m.prm.exp, 2900);
  EXPECT_EQ(m.prm.hp, 427);

  MONSTER_INFO low = {};
  low.kind = kPlain;
  SceneStartup::SetCustomParam(1, &low, 3, 0);
  EXPECT_EQ(low.prm.hpmax, 80);
  EXPECT_EQ(low.skill[0].id, 98);
  EXPECT_EQ(low.skill[0].value, 16);
  EXPECT_EQ(low.skill[1].id, 0);
  EXPECT_EQ(low.prm.tactics, 0);
  // The last of the low rows still gets 16 points, not its skill's maximum.
  MONSTER_INFO fourth = {};
  SceneStartup::SetCustomParam(1, &fourth, 3, 3);
  EXPECT_EQ(fourth.prm.hpmax, 42);
  EXPECT_EQ(fourth.skill[0].id, 59);
  EXPECT_EQ(fourth.skill[0].value, 16);

  for (const auto& [flag, pattern] : {std::pair{0, 4}, std::pair{1, 7}, std::pair{1, -1}}) {
    MONSTER_INFO same = {};
    SceneStartup::SetCustomParam(flag, &same, 30, pattern);
    EXPECT_EQ(same.prm.level, 0) << flag << " " << pattern;
  }
}

TEST_F(SceneStartupTest, NeoMonsterKeepsItsStepTraitsAndAShortName) {
  // Nine characters, one of them a three-byte code: the name keeps the first eight.
  kindNames()[kLarge] = {0x10, 0x11, 0xE4, 0x30, 0x42, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0xE3, 0x1B};
  const unsigned uid = SceneStartup::AddNeoMonster(kLarge, 238, 199);
  const MONSTER_INFO* m = SynGame_GetMonsterInfo(uid);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->step, 1);
  EXPECT_EQ(m->optional_feat.oldFeat, 238);
  EXPECT_EQ(m->optional_feat.newFeat, 199);
  EXPECT_EQ(m->prm.level, 10);
  EXPECT_EQ(m->couple_plus, 100);
  const std::vector<unsigned char> name(m->name, m->name + 12);
  EXPECT_EQ(name, (std::vector<unsigned char>{0x10, 0x11, 0xE4, 0x30, 0x42, 0x13, 0x14, 0x15, 0x16, 0x17, 0xE3, 0x1B}));

  for (int i = SynGame_GetMonsterNum(); i < SAVEDATA::kMonsterCount; ++i) ASSERT_NE(SynGame_AddMonster(kPlain, 0), 0u);
  EXPECT_EQ(SceneStartup::AddNeoMonster(kLarge, 1, 2), 0u) << "no record is free";
}

TEST_F(SceneStartupTest, MonsterWithParentsRepeatsForASeedAndLeavesTheSequence) {
  Vop::Random::SetSeed(12345);
  const unsigned a = SceneStartup::AddMonsterWithParents(kPlain, 1, kLarge, kTactic, 99);
  EXPECT_EQ(Vop::Random::Seed(), 12345u) << "the game's sequence is where it was";
  const unsigned b = SceneStartup::AddMonsterWithParents(kPlain, 1, kLarge, kTactic, 99);
  const MONSTER_INFO* ma = SynGame_GetMonsterInfo(a);
  const MONSTER_INFO* mb = SynGame_GetMonsterInfo(b);
  ASSERT_NE(ma, nullptr);
  ASSERT_NE(mb, nullptr);
  EXPECT_NE(a, b);
  EXPECT_EQ(ma->sex, 1);
  EXPECT_EQ(ma->family.kind_papa, kLarge);
  EXPECT_EQ(ma->family.kind_mama, kTactic);
  EXPECT_EQ(ma->prm.level, mb->prm.level);
  EXPECT_EQ(ma->couple_plus, mb->couple_plus);
  EXPECT_GE(ma->prm.level, 5);
  EXPECT_LE(ma->prm.level, 100);
  EXPECT_GE(ma->couple_plus, 10);
  EXPECT_LE(ma->couple_plus, 100);
  EXPECT_EQ(ma->step, ma->couple_plus == 100 ? 1 : 0);

  // Level 5 + a draw below 96, plus 10 + a draw below 91; the last plus (100) is step 1. Over
  // enough seeds every level and plus of those ranges comes out, and nothing past them.
  int lowLevel = 255, highLevel = 0, lowPlus = 255, highPlus = 0;
  for (unsigned seed = 1; seed <= 1500; ++seed) {
    const unsigned uid = SceneStartup::AddMonsterWithParents(kPlain, 0, 0, 0, seed);
    const MONSTER_INFO* drawn = SynGame_GetMonsterInfo(uid);
    ASSERT_NE(drawn, nullptr);
    lowLevel = std::min<int>(lowLevel, drawn->prm.level);
    highLevel = std::max<int>(highLevel, drawn->prm.level);
    lowPlus = std::min<int>(lowPlus, drawn->couple_plus);
    highPlus = std::max<int>(highPlus, drawn->couple_plus);
    EXPECT_EQ(drawn->step, drawn->couple_plus == 100 ? 1 : 0) << seed;
    SynGame_DelMonster(uid);
  }
  EXPECT_EQ(lowLevel, 5);
  EXPECT_EQ(highLevel, 100);
  EXPECT_EQ(lowPlus, 10);
  EXPECT_EQ(highPlus, 100);

  // Without a seed the draws come from the game's sequence and move it on.
  SceneStartup::AddMonsterWithParents(kPlain, 0, 0, 0, 0);
  EXPECT_NE(Vop::Random::Seed(), 12345u);
}

}  // namespace

const unsigned char* GetMessageStartPoint(unsigned char group, unsigned char section, unsigned short number) {
  if (group != 2 || section != 0) return nullptr;
  const auto found = kindNames().find(number);
  return found != kindNames().end() ? found->second.data() : nullptr;
}
