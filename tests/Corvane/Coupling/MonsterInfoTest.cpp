/*
 * Checks the breeding menu's wrapper around a monster record: the level limit and the rank text,
 * the lists of kinds and monsters, and the creation of a default monster. The monster data lives
 * in the global save data and the wrapper only reads or adds to it, so each test first arranges
 * that state through the SynGame calls and then compares what the wrapper makes of it. The level
 * table is global too, and has to be read before a default monster can get its experience values.
 */
#include "Corvane/Coupling/Menu/Coupling/MonsterInfo.h"

#include <gtest/gtest.h>

#include <vector>

#include "CouplingFixture.h"
#include "Corvane/System/SharedFunctions.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/MnsPrm.h"
#include "romgen/LevelUpTblWriter.h"

using namespace kinds;
using Corvane::Coupling::Menu::Coupling::MonsterInfo;

namespace {

class MonsterInfoTest : public CouplingTest {};

TEST_F(MonsterInfoTest, BreedsFromLevelTenAndShowsThePlus) {
  MONSTER_INFO m = monster(A2, 9);
  EXPECT_FALSE(MonsterInfo(&m).canCoupling());
  m.prm.level = 10;
  EXPECT_TRUE(MonsterInfo(&m).canCoupling());
  EXPECT_EQ(MonsterInfo(&m).getLevelString(), "10");
  // Taken before any plus is set by the test, so the later strings are compared with the rank's
  // own text and not with a fixed one.
  const std::string plain = MonsterInfo(&m).getRankString(true);
  m.couple_plus = 7;
  EXPECT_EQ(MonsterInfo(&m).getRankString(false), plain + "+");
  EXPECT_EQ(MonsterInfo(&m).getRankString(true), plain + "+7");
  m.couple_plus = 99;
  EXPECT_EQ(MonsterInfo(&m).getRankString(true), plain + "+99");
  // 99 is the last plus written as a number; from 100 on a message text stands in its place.
  m.couple_plus = 100;
  EXPECT_EQ(MonsterInfo(&m).getRankString(true), MonsterInfo(&m).getRankString(false) + Corvane::Ui::Utils::message(4, 5, 9));
  EXPECT_FALSE(MonsterInfo(&m).isNeo());
}

TEST_F(MonsterInfoTest, ListsOfKindsAndOfMonstersForTheAutomaticBreeding) {
  EXPECT_EQ(MonsterInfo::listMonstersWithoutCustomMonster(1), (std::vector<short>{A1, B1, E1, Metal}));
  const unsigned alive = SynGame_AddMonster(A1, 0);
  SynGame_GetMonsterInfo(alive)->prm.hp = 5;
  SynGame_AddMonster(B1, 0);  // 0 hp
  // Kind 809 is never offered to the automatic breeding, even alive.
  const unsigned excluded = SynGame_AddMonster(809, 0);
  // Kind 809 must really be in the keep, alive and with a known icon, or its absence from the list
  // would prove nothing.
  ASSERT_NE(excluded, 0u);
  SynGame_GetMonsterInfo(excluded)->prm.hp = 5;
  ASSERT_FALSE(Corvane::isUnknownIcon(SynGame_GetMonsterInfo(excluded)));
  const std::vector<MonsterInfo> auto_ = MonsterInfo::makeMonsterInfosForAutoCoupling();
  ASSERT_EQ(auto_.size(), 1u);
  EXPECT_EQ(auto_[0].info()->uid, alive);
  EXPECT_EQ(MonsterInfo::makeMonsterInfos().size(), 3u);
  EXPECT_EQ(MonsterInfo::makeMonsterInfo(A1)->sex, 2);
  EXPECT_EQ(MonsterInfo::makeMonsterInfo(A1)->skill[0].id, 1);
}

TEST_F(MonsterInfoTest, DefaultMonsterStartsAtLevelOneAndIsRefusedWhenTheKeepIsFull) {
  romgen::LevelUpTblWriter levels;
  romgen::LevelUpTblWriter::Row row{};
  // Entry l holds l * 100 + 7, so a value tells which entry it came from: 7 is entry 0 and 107 is
  // entry 1.
  for (int l = 0; l < 100; ++l) row[static_cast<std::size_t>(l)] = l * 100 + 7;
  // Each type gets the same row, which keeps the result independent of the growth type of A1.
  for (int type = 0; type < kLevelUpTypeNum; ++type) levels.add(row);
  m_files.write("LevelUpTbl.bin", levels.bytes());
  ASSERT_EQ(MnsPrm_ReadLevelUpTbl(), 1);
  const unsigned uid = MonsterInfo::addDefaultMonster(A1);
  ASSERT_NE(uid, 0u);
  const MONSTER_INFO* m = SynGame_GetMonsterInfo(uid);
  EXPECT_EQ(m->prm.level, 1);
  EXPECT_EQ(m->prm.hpmax, 40);
  EXPECT_EQ(m->couple_plus, 0);
  EXPECT_EQ(m->prm.exp, 7) << "the first level's entry";
  EXPECT_EQ(m->prm.next_exp, 107);
  while (SynGame_GetMonsterNum() < SAVEDATA::kMonsterCount) SynGame_AddMonster(A1, 0);
  // A whole copy of the save shows that a refused monster leaves no byte changed.
  std::vector<unsigned char> before(sizeof(SAVEDATA));
  std::memcpy(before.data(), SynGame_GetSaveData(), before.size());
  EXPECT_EQ(MonsterInfo::addDefaultMonster(A1), 0u);
  EXPECT_EQ(std::memcmp(before.data(), SynGame_GetSaveData(), before.size()), 0);
  MnsPrm_ReleaseLevelUpTbl();
}

}  // namespace
