/*
 * Checks the two-bit use settings a monster keeps per action, packed sixteen to a 32-bit word.
 * Settings are stored by position, so the tests follow an action number through the
 * display-ordered map to a place, then to an entry. Because a change of skills shifts those
 * places, the tests also cover carrying settings over by action number, and the sort that orders a
 * list for display.
 */
#include "Battle/ActionSet.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

#include "DlvrFixture.h"
#include "OldMenu/MenuUtil.h"

namespace {

class ActionSetTest : public DlvrTest {};

TEST_F(ActionSetTest, EntryWriteTouchesOnlyItsTwoBits) {
  MONSTER_PARAM prm = {};
  prm.actSetUse[1] = 0xFFFFFFF3u;
  // Entry 17 is bits 2 and 3 of word 1 (17 = 16 + 1), so writing 2 sets only bit 3 and turns ...F3
  // into ...FB.
  SynGame_SetActSetUse(&prm, 17, 2);
  EXPECT_EQ(prm.actSetUse[1], 0xFFFFFFFBu);
  EXPECT_EQ(prm.actSetUse[0], 0u);
  EXPECT_EQ(SynGame_GetActSetUse(&prm, 17), 2);
  SynGame_SetActSetUse(&prm, 63, 3);
  EXPECT_EQ(SynGame_GetActSetUse(&prm, 63), 3);
  EXPECT_EQ(prm.actSetUse[3] >> 30, 3u);
  const MONSTER_PARAM before = prm;
  SynGame_SetActSetUse(&prm, 64, 3);
  EXPECT_EQ(std::memcmp(&before, &prm, sizeof(prm)), 0) << "an entry past the 64 writes nothing";
  EXPECT_EQ(SynGame_GetActSetUse(&prm, 200), 0);
}

TEST_F(ActionSetTest, SkillActionMapHoldsActionsFromEightInDisplayOrder) {
  MONSTER_SKILL skills[6] = {{1, 10}, {3, 40}, {0, 0}, {0, 0}, {0, 0}, {0, 0}};
  // The stale 999 must be gone afterwards: the map is rebuilt, not added to.
  std::map<unsigned short, int> list = {{999, 9}};
  SynGame_MakeMonsterActionList(&list, skills);
  EXPECT_EQ(list, (std::map<unsigned short, int>{{44, 0}, {41, 1}, {40, 2}, {43, 3}}));

  MONSTER_PARAM prm = {};
  SynGame_SetActSetUseBySkillUid(&prm, skills, 40, 3);
  EXPECT_EQ(SynGame_GetActSetUse(&prm, 5), 3) << "place 2 + 3";
  EXPECT_EQ(SynGame_GetActSetUseBySkillUid(&prm, skills, 40), 3);
  SynGame_InsertActSetUseBySkillUid(&prm, skills, 44, 1);
  EXPECT_EQ(SynGame_GetActSetUse(&prm, 3), 1);
  // This overload takes the place instead of the action: place 3 is action 43, stored in entry 6.
  SynGame_SetActSetUseBySkillUid(&prm, 3, 2);
  EXPECT_EQ(SynGame_GetActSetUseBySkillUid(&prm, skills, 43), 2);
  // Set throws for an action the skills don't give, while Insert ignores it and Get answers -1.
  EXPECT_THROW(SynGame_SetActSetUseBySkillUid(&prm, skills, 42, 1), std::out_of_range);
}

TEST_F(ActionSetTest, NoSkillActionsMeansNoEntries) {
  MONSTER_SKILL skills[6] = {{5, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}};  // standard actions only
  std::map<unsigned short, int> list;
  SynGame_MakeMonsterActionList(&list, skills);
  EXPECT_TRUE(list.empty());
  MONSTER_PARAM prm = {};
  EXPECT_EQ(SynGame_GetActSetUseBySkillUid(&prm, skills, 40), -1);
  EXPECT_EQ(SynGame_GetActSetUseBySkillUid(&prm, skills, 3), -1);
  SynGame_InsertActSetUseBySkillUid(&prm, skills, 40, 3);
  const MONSTER_PARAM zero = {};
  EXPECT_EQ(std::memcmp(&prm, &zero, sizeof(prm)), 0);
}

TEST_F(ActionSetTest, SkillNumCountsFilledEntries) {
  MONSTER_INFO m = record(kSmall);
  m.skill[0].id = 1;
  m.skill[1].id = 2;
  // Slot 2 stays empty, so the count must go past a gap.
  m.skill[3].id = 9;
  EXPECT_EQ(SynGame_GetMonsterSkillNum(&m), 3);
  EXPECT_EQ(SynGame_GetMonsterSkillNum(nullptr), -1);
}

TEST_F(ActionSetTest, ConvertKeepsSettingsByActionWhenSkillsChange) {
  MONSTER_INFO m = record(kSmall);
  m.skill[0] = {1, 10};  // 0, 1, 2, 5 and then 41, 40 in display order
  for (int i = 0; i < 4; ++i) SynGame_SetActSetUse(&m.prm, static_cast<unsigned short>(i), 1);
  SynGame_SetActSetUse(&m.prm, 4, 2);  // 41
  SynGame_SetActSetUse(&m.prm, 5, 3);  // 40
  {
    // Must be built before the skills change, while entries 4 and 5 still mean 41 and 40.
    MonsterActSetConvert convert(&m);
    m.skill[1] = {2, 0};  // adds 42, shown before 41
    convert.Convert();
  }
  for (int i = 0; i < 4; ++i) EXPECT_EQ(SynGame_GetActSetUse(&m.prm, static_cast<unsigned short>(i)), 1) << i;
  EXPECT_EQ(SynGame_GetActSetUse(&m.prm, 4), 0) << "42 is new";
  EXPECT_EQ(SynGame_GetActSetUse(&m.prm, 5), 2) << "41 moved";
  EXPECT_EQ(SynGame_GetActSetUse(&m.prm, 6), 3) << "40 moved";
}

TEST_F(ActionSetTest, DisplayOrderPutsStandardActionsFirstThenIconGroups) {
  // 195 is drawn with icon 24, 210 with 22, 258 with 21, 181 with 23; 40 and 41 read their row.
  unsigned short ids[] = {181, 41, 258, 3, 195, 210, 40};
  MenuUtil::SortActionList(7, ids);
  // Groups don't follow the icon number: 22 comes first, then 21, 24 and 23.
  EXPECT_EQ(ids[0], 3);
  EXPECT_EQ(ids[1], 210);
  EXPECT_EQ((std::vector<unsigned short>(ids + 2, ids + 5)), (std::vector<unsigned short>{258, 41, 40}));
  EXPECT_EQ(ids[5], 195);
  EXPECT_EQ(ids[6], 181);
  // A null list must be tolerated even with a count above 0.
  MenuUtil::SortActionList(3, nullptr);
}

}  // namespace
