/*
 * Checks the keep of monsters: adding, deleting, finding by uid and changing single records,
 * together with the library, guide and counter records that an add also touches.
 * SynGame_AddMonster gives out a uid, and most of the tests pass it on to the call they check and
 * then read the record back. Used records must stand first in ascending uid, so a delete moves the
 * later ones up and a uid is the lasting way to name a monster. Tests about levels write their own
 * LevelUpTbl.bin first.
 */
#include "GameData/SynGameMonster.h"

#include <gtest/gtest.h>

#include <array>
#include <numeric>
#include <vector>

#include "AccessFixture.h"
#include "Battle/BtlDlvr.h"
#include "GameData/Feat.h"
#include "GameData/GameDataHooks.h"
#include "GameData/MnsPrm.h"
#include "GameData/SynGameCounter.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameLibrary.h"
#include "GameData/SynGameParty.h"
#include "GameData/SynRnd.h"
#include "Math/Random.h"
#include "romgen/LevelUpTblWriter.h"

namespace {

constexpr int kSmall = 1;
constexpr int kLarge = 2;   // data size 2
constexpr int kGiant = 3;   // data size 3
constexpr int kScouted = 4;  // joins as its scout kind 1
constexpr int kMedium = 5;   // data size 1

class SynGameMonsterTest : public AccessTest {
protected:
  void SetUp() override {
    AccessTest::SetUp();
    romgen::EnmyKindRow small = kind(1, 0);
    // The first two values come back as hp and mp at the start, 11 as attack and the last, 14, as
    // wise.
    small.defParam = {30, 8, 11, 12, 13, 14};
    small.skill = 17;
    small.expType = 1;
    romgen::EnmyKindRow scouted = kind();
    scouted.scoutKind = kSmall;
    // The second argument of kind is three times the data size: 3, 6 and 9 stand for sizes 1, 2
    // and 3. Kind 705 is the first custom monster.
    loadKinds({{kSmall, small}, {kLarge, kind(1, 6)}, {kGiant, kind(1, 9)}, {kScouted, scouted}, {kMedium, kind(1, 3)}, {705, kind()}});
  }

  static std::vector<unsigned> keptUids() {
    std::vector<unsigned> uids;
    for (int i = 0; i < SAVEDATA::kMonsterCount; ++i) uids.push_back(SynGame_GetAllMonsterInfo()[i].uid);
    return uids;
  }
  // Finds the first free record, then demands that the rest are free and that the uids before it
  // rise strictly, so a doubled uid fails as well. A failed ASSERT leaves just this helper, and
  // the calling test goes on.
  static void expectUsedFirstAscending() {
    const std::vector<unsigned> uids = keptUids();
    size_t used = 0;
    while (used < uids.size() && uids[used] != 0) ++used;
    for (size_t i = used; i < uids.size(); ++i) ASSERT_EQ(uids[i], 0u) << "free record " << i << " amid used ones";
    for (size_t i = 1; i < used; ++i) ASSERT_LT(uids[i - 1], uids[i]);
    EXPECT_EQ(static_cast<int>(used), SynGame_GetMonsterNum());
  }
  // The uid must name a kept monster, because the record is read without a null check.
  static std::vector<int> favorites(unsigned uid) {
    const MONSTER_INFO* m = SynGame_GetMonsterInfo(uid);
    return std::vector<int>(std::begin(m->favorite_act), std::end(m->favorite_act));
  }
  // A stored list has 56 places, and the unused ones at the end hold -1.
  static std::vector<int> listThenBlanks(std::vector<int> list) {
    list.resize(56, -1);
    return list;
  }
};

TEST_F(SynGameMonsterTest, UidsCountOnAfterADeleteAndTheKeepStaysSorted) {
  EXPECT_EQ(SynGame_AddMonster(kSmall, 0), 1u);
  EXPECT_EQ(SynGame_AddMonster(kSmall, 0), 2u);
  EXPECT_EQ(SynGame_AddMonster(kSmall, 0), 3u);
  EXPECT_EQ(SynGame_DelMonster(2), 1);
  EXPECT_EQ(SynGame_DelMonster(2), 0);
  EXPECT_EQ(SynGame_DelMonster(0), 0);
  EXPECT_EQ(SynGame_AddMonster(kSmall, 0), 4u);
  const std::vector<unsigned> uids = keptUids();
  EXPECT_EQ(std::vector<unsigned>(uids.begin(), uids.begin() + 4), (std::vector<unsigned>{1, 3, 4, 0}));
  // Monster 3 moved up to index 1 when 2 was deleted, so a pointer taken before a delete may name
  // another monster afterwards; look the uid up again.
  EXPECT_EQ(SynGame_GetMonsterInfo(3), &SynGame_GetAllMonsterInfo()[1]);
  EXPECT_EQ(SynGame_GetMonsterInfo(0), nullptr);
  // Index 3 lies inside the keep but is free, while -1 and 1000 lie outside; all three answer
  // null.
  EXPECT_EQ(SynGame_GetMonsterInfoByArrayIndex(3), nullptr);
  EXPECT_EQ(SynGame_GetMonsterInfoByArrayIndex(-1), nullptr);
  EXPECT_EQ(SynGame_GetMonsterInfoByArrayIndex(1000), nullptr);
}

TEST_F(SynGameMonsterTest, TheThousandAndFirstAddFindsNoRoom) {
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(SynGame_AddMonster(kSmall, 0), static_cast<unsigned>(i + 1));
  EXPECT_EQ(SynGame_AddMonster(kSmall, 0), 0u);
  // A refused add uses up no uid.
  EXPECT_EQ(game().system.monster_uid_cnt, 1000u);
  EXPECT_EQ(SynGame_GetMonsterNum(), 1000);
}

TEST_F(SynGameMonsterTest, UsedRecordsStayFirstInUidOrderAfterEveryAddAndDelete) {
  // The fixed seed makes the same sequence of adds and deletes come up in each run, so a failure
  // can be repeated.
  Vop::Random::SetSeed(77);
  std::vector<unsigned> kept;
  for (int step = 0; step < 600; ++step) {
    // About two steps in three add, so the keep grows while deletes still hit changing places. An
    // empty keep has to add, as there is nothing to delete. 600 steps cannot fill the thousand
    // records, so no add is refused.
    if (kept.empty() || SynRnd_GetRand(3) != 0) {
      kept.push_back(SynGame_AddMonster(kSmall, 0));
    } else {
      const size_t at = static_cast<size_t>(SynRnd_GetRand(static_cast<int>(kept.size())));
      ASSERT_EQ(SynGame_DelMonster(kept[at]), 1);
      kept.erase(kept.begin() + static_cast<long>(at));
    }
    expectUsedFirstAscending();
  }
  for (unsigned uid : kept) ASSERT_NE(SynGame_GetMonsterInfo(uid), nullptr);
}

TEST_F(SynGameMonsterTest, CustomMonsterIconIsBuiltFromItsParts) {
  CUSTOMMONSTER_PARAM& own = game().custommonster_param[0];
  own.parts_id[0] = 2;
  own.parts_id[1] = 3;
  own.parts_color[0] = 5;
  own.kind = 1;
  const unsigned uid = SynGame_AddMonster(705, 0);
  // The first custom icon is 2048, and kind 1 adds 588, which makes 2636; the remaining 209 come
  // from the part ids and the colour.
  EXPECT_EQ(SynGame_GetMonsterInfo(uid)->icon, 2845);
  EXPECT_EQ(SynGame_GetMonsterIconIndex(705, false), 2845);
  EXPECT_EQ(SynGame_GetMonsterIconIndex(kSmall, true), kSmall);

  // The hooks are global, so the set found here is put back at the end; otherwise later tests
  // would run with the ones installed below.
  const GameDataHooks kept = g_gameDataHooks;
  g_gameDataHooks.battleEnemyCustomMonster = nullptr;
  EXPECT_EQ(SynGame_GetMonsterIconIndex(706, true), 2048) << "no hand-over record: the first icon";
  g_gameDataHooks.battleEnemyCustomMonster = []() -> const CUSTOMMONSTER_PARAM* {
    return BtlDlvr_GetEnmyCustomMonster();
  };
  // This record is shared as well, so it is emptied before use and again afterwards. With nothing
  // but kind 2 set, the icon lies exactly 2 * 588 past the first.
  CUSTOMMONSTER_PARAM* enemy = BtlDlvr_GetEnmyCustomMonster();
  *enemy = {};
  enemy->kind = 2;
  EXPECT_EQ(SynGame_GetMonsterIconIndex(706, true), 2048 + 2 * 588);
  *enemy = {};
  g_gameDataHooks = kept;
  // 705 is number 0 and 706 number 1. There are two custom monsters, so 707 has no number and
  // index 2 no data.
  EXPECT_EQ(SynGame_GetCustomMonsterKindToNo(706), 1);
  EXPECT_EQ(SynGame_GetCustomMonsterKindToNo(707), -1);
  EXPECT_EQ(SynGame_GetCustomMonsterData(2), nullptr);
  EXPECT_EQ(SynGame_GetCustomMonsterData(1), &game().custommonster_param[1]);
}

TEST_F(SynGameMonsterTest, IndividualParametersBalanceToZero) {
  struct Case {
    std::array<int, 6> drawn, balanced;
  } cases[] = {
      {{100, 100, 100, 100, 100, 100}, {-100, -100, -100, 100, 100, 100}},
      {{-10, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}},
      {{-100, -100, -100, -100, -100, -100}, {100, 100, 100, -100, -100, -100}},
      {{5, -3, 0, 0, 0, 0}, {3, -3, 0, 0, 0, 0}},
  };
  // The surplus is taken out from the front, and no value moves beyond -100 or 100. Six times 100
  // sums to 600, so the first three drop by 200 each and the rest stay. For 5 and -3 the sum is 2,
  // so just the first value changes, to 3.
  for (const Case& c : cases) {
    INDIVIDUAL_PARAM p = {};
    for (int i = 0; i < 6; ++i) p.param[i] = static_cast<int8_t>(c.drawn[i]);
    EXPECT_EQ(SynGame_NormalizeIndividualParam(&p), &p);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(p.param[i], c.balanced[i]) << c.drawn[0] << " value " << i;
  }
  EXPECT_EQ(SynGame_NormalizeIndividualParam(nullptr), nullptr);

  // Here the values are drawn by the add itself, which has to balance them before the record is
  // read. Deleting the monster again keeps the room in the keep the same for all 200 seeds.
  for (unsigned seed = 1; seed <= 200; ++seed) {
    Vop::Random::SetSeed(seed);
    const unsigned uid = SynGame_AddMonster(kSmall, 0);
    const INDIVIDUAL_PARAM& p = SynGame_GetMonsterInfo(uid)->individual_param;
    EXPECT_EQ(std::accumulate(std::begin(p.param), std::end(p.param), 0), 0) << seed;
    EXPECT_EQ(p.padding, 0);
    SynGame_DelMonster(uid);
  }
}

TEST_F(SynGameMonsterTest, StepDecidesWhichJoinedRecordAnAddSets) {
  // The steps come in the order 2, 1, 0 because a joined record stays set: starting with 0 would
  // hide that step 2 sets none.
  SynGame_AddMonster(kScouted, 2);
  EXPECT_EQ(SynGame_GetMonsterNakamaRecord(kSmall, 3), 0) << "step 2 gets neither";
  EXPECT_EQ(SynGame_GetMonsterEncountRecord(kScouted), 1);
  SynGame_AddMonster(kScouted, 1);
  EXPECT_EQ(SynGame_GetMonsterNakamaRecord(kSmall, 0), 0);
  EXPECT_EQ(SynGame_GetMonsterNakamaRecord(kSmall, 1), 1);
  SynGame_AddMonster(kScouted, 0);
  EXPECT_EQ(SynGame_GetMonsterNakamaRecord(kSmall, 0), 1) << "recorded at the scout kind";
  // Monsters are counted under their own kind, not their scout kind. The last argument picks the
  // step, and 3 takes them all, so three kScouted are found and no kSmall.
  EXPECT_EQ(SynGame_GetMonsterKindNum(kScouted, 3), 3);
  EXPECT_EQ(SynGame_GetMonsterKindNum(kScouted, 1), 1);
  EXPECT_EQ(SynGame_GetMonsterKindNum(kSmall, 3), 0);
}

TEST_F(SynGameMonsterTest, LargeKindsTurnOnTheirSizeGuide) {
  SynGame_AddMonster(kSmall, 0);
  EXPECT_EQ(game().event_flg.guide_flg[0], 0u);
  SynGame_AddMonster(kMedium, 0);
  // The guide bit follows the data size: 27 for size 1, 28 for size 2 and 29 for size 3. The whole
  // word is compared, so a wrongly set neighbour would fail too.
  EXPECT_EQ(game().event_flg.guide_flg[0], 1u << 27);
  SynGame_AddMonster(kLarge, 0);
  EXPECT_EQ(SynGame_GetGuideBitFlg(28), 1);
  SynGame_AddMonster(kGiant, 0);
  SynGame_AddMonster(kGiant, 0);
  EXPECT_EQ(SynGame_GetGuideBitFlg(29), 1);
  EXPECT_EQ(SynGame_GetSizeTMonsterAddCount(), 2) << "counted whether or not the guide was new";
  // The answer is one more than the data size, so size 3 gives 4.
  EXPECT_EQ(SynGame_GetMonsterSizeNum(kGiant, nullptr), 4);
  EXPECT_EQ(SynGame_GetMonsterSizeNum(kSmall, nullptr), 1);
  EXPECT_EQ(SynGame_GetHaveSkillNum(kLarge, nullptr), 5);
}

// The traits a new monster has are found in the library at once.
TEST_F(SynGameMonsterTest, AnAddMarksTheTraitsOfTheNewMonsterFound) {
  const unsigned uid = SynGame_AddMonster(kLarge, 0);
  FEAT feat = {};
  const MONSTER_INFO* m = SynGame_GetMonsterInfo(uid);
  // Works out the trait list again from the fields of the stored record, so the test does not
  // depend on particular trait numbers.
  Feat_SetMasterFeature(m->kind, m->step, m->couple_plus, &m->optional_feat, &m->prm.equip_info, m, &feat);
  ASSERT_NE(feat.id[0], 0) << "the size trait";
  for (int i = 0; i < FEAT::kCount && feat.id[i] != 0; ++i) {
    // The library holds traits 0 to 499; higher ones have no bit to look up.
    if (feat.id[i] < 500) {
      EXPECT_EQ(SynGame_GetFeatFoundRecord(feat.id[i]), 1) << feat.id[i];
    }
  }
}

TEST_F(SynGameMonsterTest, FavouriteActionsStayAnAscendingListEndedByMinusOne) {
  const unsigned uid = SynGame_AddMonster(kSmall, 0);
  // A new monster has a list of zeros, which counts as not set up yet. The first change turns it
  // into a list of -1, even if there is nothing to remove.
  EXPECT_EQ(SynGame_Check_MonsterFavoriteActAllZero(SynGame_GetMonsterInfo(uid)), 1);
  SynGame_SetMonsterFavoriteAct(uid, 20, false);
  EXPECT_EQ(favorites(uid), listThenBlanks({})) << "a first removal still sets the list up";

  // Added out of order and with 20 twice, to show that the list sorts itself and holds an action
  // once.
  for (int act : {30, 10, 20, 20}) SynGame_SetMonsterFavoriteAct(uid, static_cast<short>(act), true);
  EXPECT_EQ(favorites(uid), listThenBlanks({10, 20, 30}));
  EXPECT_EQ(SynGame_IsMonsterFavoriteAct(uid, 20), 1);
  SynGame_SetMonsterFavoriteAct(uid, 20, false);
  EXPECT_EQ(favorites(uid), listThenBlanks({10, 30}));
  EXPECT_EQ(SynGame_IsMonsterFavoriteAct(uid, 20), 0);
  // -1 fills the blank places, so a plain search would find it in any list that has room; it has
  // to be refused as an action.
  EXPECT_EQ(SynGame_IsMonsterFavoriteAct(uid, -1), 0);
  SynGame_SetMonsterFavoriteAct(uid, 511, true);
  EXPECT_EQ(favorites(uid), listThenBlanks({10, 30, 511})) << "the last action id";
  EXPECT_EQ(SynGame_IsMonsterFavoriteAct(uid, 511), 1);

  SynGame_ResetMonsterFavoriteAct(uid);
  std::vector<int> full;
  // Actions 100 to 155 take up all 56 places, so the next one has to push another out.
  for (int act = 100; act < 156; ++act) {
    SynGame_SetMonsterFavoriteAct(uid, static_cast<short>(act), true);
    full.push_back(act);
  }
  SynGame_SetMonsterFavoriteAct(uid, 50, true);
  full.insert(full.begin(), 50);
  full.pop_back();
  EXPECT_EQ(favorites(uid), full) << "the largest of 57 drops out";
  SynGame_SetMonsterFavoriteAct(0, 1, true);
}

TEST_F(SynGameMonsterTest, StartParametersComeFromTheKindAndTheLevelFile) {
  romgen::LevelUpTblWriter levels;
  romgen::LevelUpTblWriter::Row row{};
  for (int i = 0; i < 100; ++i) row[i] = i * 7;
  // The first row stays empty because kSmall has expType 1 and reads the second.
  levels.add(romgen::LevelUpTblWriter::Row{});
  levels.add(row);
  m_files.write("LevelUpTbl.bin", levels.bytes());

  const unsigned uid = SynGame_AddMonster(kSmall, 0);
  // With null for the parameters, the start values are taken from the kind row.
  ASSERT_EQ(SynGame_SetMonsterParam(uid, nullptr), 1);
  const MONSTER_PARAM& p = SynGame_GetMonsterInfo(uid)->prm;
  EXPECT_EQ(p.hpmax, 30);
  EXPECT_EQ(p.mpmax, 8);
  EXPECT_EQ(p.hp, 30);
  EXPECT_EQ(p.mp, 8);
  EXPECT_EQ(p.attack, 11);
  EXPECT_EQ(p.wise, 14);
  EXPECT_EQ(p.level, 1);
  EXPECT_EQ(p.next_exp, 7);

  struct Case {
    int level, exp;
  } cases[] = {{1, 0}, {2, 7}, {100, 693}, {0, 0}, {101, 0}};
  // A level reads the value at index level - 1, so level 2 gives 1 * 7 and level 100 gives 99 * 7
  // = 693. Levels 0 and 101 lie outside the row and give 0.
  for (const Case& c : cases) EXPECT_EQ(SynGame_GetLevelUpExp(kSmall, 0, c.level), c.exp) << c.level;

  // A row is 100 values of four bytes, so 400 bytes pass over the first row and 40 more leave ten
  // levels of the second. Level 10 still reads 9 * 7 = 63, while level 11 would start at the cut.
  m_files.write("LevelUpTbl.bin", cut(levels.bytes(), 400 + 40));
  EXPECT_EQ(SynGame_GetLevelUpExp(kSmall, 0, 10), 63);
  EXPECT_EQ(SynGame_GetLevelUpExp(kSmall, 0, 11), 0) << "a short file reads nothing past its end";
  m_files.remove("LevelUpTbl.bin");
  EXPECT_EQ(SynGame_GetLevelUpExp(kSmall, 0, 2), 0);

  MONSTER_INFO* m = SynGame_GetMonsterInfo(uid);
  m->kind = 3000;
  EXPECT_EQ(SynGame_SetMonsterParam(uid, nullptr), 0) << "no kind row";
  EXPECT_EQ(SynGame_SetMonsterParam(0, nullptr), 0);
}

TEST_F(SynGameMonsterTest, SkillSlotsTakeTheInherentSkillAndReachTheLibrary) {
  const unsigned uid = SynGame_AddMonster(kSmall, 0);
  // With null for the skill, slot 0 takes the inherent skill of the kind, which SetUp put at 17.
  EXPECT_EQ(SynGame_SetMonsterSkill(uid, 0, nullptr), 1);
  EXPECT_EQ(SynGame_GetMonsterSkill(uid, 0)->id, 17);
  EXPECT_EQ(SynGame_GetSkillFoundRecord(17), 1);
  MONSTER_SKILL other = {23, 40};
  EXPECT_EQ(SynGame_SetMonsterSkill(uid, 5, &other), 1);
  EXPECT_EQ(SynGame_GetSkillFoundRecord(23), 1);
  // Slots 0 and 5 are filled and those between are empty, so the count does not stop at the first
  // empty slot.
  EXPECT_EQ(SynGame_GetHaveNumMonsterSkill(uid), 2);
  EXPECT_EQ(SynGame_CheckHaveMonsterSkill(uid, 23), 1);
  EXPECT_EQ(SynGame_CheckHaveMonsterSkill(uid, 24), 0);
  // Slots run from 0 to 5; 6 and -1 are refused.
  EXPECT_EQ(SynGame_SetMonsterSkill(uid, 6, &other), 0);
  EXPECT_EQ(SynGame_SetMonsterSkill(uid, -1, &other), 0);
  EXPECT_EQ(SynGame_GetMonsterSkill(uid, 6), nullptr);
  EXPECT_EQ(SynGame_GetMonsterSkill(0, 0), nullptr);
  EXPECT_EQ(SynGame_GetHaveNumMonsterSkill(0u), 0);
}

TEST_F(SynGameMonsterTest, SettersChangeOnlyTheMonsterTheyName) {
  const unsigned a = SynGame_AddMonster(kSmall, 0);
  // The second monster shows that a change meant for a, or for a uid that names nobody, does not
  // land in another record.
  const unsigned b = SynGame_AddMonster(kSmall, 0);
  SynGame_SetMonsterSex(a, 1);
  SynGame_SetMonsterCouplePlus(a, 12);
  SynGame_SetMonsterSleepFlg(a, 1);
  SynGame_SetMonsterSex(0, 2);
  SynGame_SetMonsterSex(99, 2);
  EXPECT_EQ(SynGame_GetMonsterInfo(a)->sex, 1);
  EXPECT_EQ(SynGame_GetMonsterInfo(a)->couple_plus, 12);
  EXPECT_EQ(SynGame_GetMonsterInfo(a)->sleep_flg, 1);
  EXPECT_EQ(SynGame_GetMonsterInfo(b)->sex, 0);

  unsigned char name[28] = {0x21, 0x22, 0xE3, 0x1B};
  EXPECT_EQ(SynGame_SetMonsterName(a, name), 1);
  EXPECT_EQ(SynGame_GetMonsterInfo(a)->name[1], 0x22);
  EXPECT_EQ(SynGame_SetMonsterName(0, name), 0);
  EXPECT_EQ(SynGame_SetMonsterName(a, nullptr), 0);

  MONSTER_FAMILY family = {};
  family.kind_papa = 9;
  SynGame_SetMonsterFamily(a, &family);
  EXPECT_EQ(SynGame_GetMonsterInfo(a)->family.kind_papa, 9);
  // A null family clears the record, so 9 becomes 0, whereas a null name is refused above.
  SynGame_SetMonsterFamily(a, nullptr);
  EXPECT_EQ(SynGame_GetMonsterInfo(a)->family.kind_papa, 0);

  SynGame_ClearMonsterFamilyName(SynGame_GetMonsterInfo(a));
  EXPECT_EQ(SynGame_GetMonsterInfo(a)->family.name_papa[0], 0xE3) << "no message loaded: an empty name";
  EXPECT_EQ(SynGame_GetMonsterInfo(a)->family.name_mama[1], 0x1B);
  SynGame_ClearMonsterFamilyName(nullptr);
}

TEST_F(SynGameMonsterTest, DeletingAlsoFromTheListsClosesTheirGaps) {
  const unsigned a = SynGame_AddMonster(kSmall, 0);
  const unsigned b = SynGame_AddMonster(kSmall, 0);
  SynGame_AddParty(a);
  SynGame_AddParty(b);
  SynGame_AddStandby(a);
  // The lists hold uids, so an entry left behind would name a monster that is no longer kept.
  // Monster b moves up to the first party place.
  EXPECT_EQ(SynGame_DelMonsterAlsoFromPartyAndStandby(a), 1);
  EXPECT_EQ(SynGame_GetPartyMonsterUid(0), b);
  EXPECT_EQ(SynGame_GetPartyMonsterUid(1), 0u);
  EXPECT_EQ(SynGame_GetStandbyMonsterUid(0), 0u);
  EXPECT_EQ(SynGame_GetMonsterInfo(a), nullptr);
  EXPECT_EQ(SynGame_DelMonsterAlsoFromPartyAndStandby(a), 0);
}

TEST_F(SynGameMonsterTest, ExperienceFollowsTheLevel) {
  romgen::LevelUpTblWriter levels;
  romgen::LevelUpTblWriter::Row row{};
  for (int i = 0; i < 100; ++i) row[i] = i * 10;
  levels.add(romgen::LevelUpTblWriter::Row{});
  levels.add(row);
  m_files.write("LevelUpTbl.bin", levels.bytes());
  ASSERT_EQ(MnsPrm_ReadLevelUpTbl(), 1);
  MONSTER_INFO m = {};
  // This monster is not in the keep: the call works on the record it is given and needs no uid.
  m.kind = kSmall;
  m.prm.level = 5;
  SynGame_SetupMonsterExp(&m);
  // Level 5 reads index 4, which is 4 * 10, and the next level reads index 5, which gives 50.
  EXPECT_EQ(m.prm.exp, 40);
  EXPECT_EQ(m.prm.next_exp, 50);
  SynGame_SetupMonsterExp(nullptr);
  // Pairs with the read above, so the table does not stay loaded past this test.
  MnsPrm_ReleaseLevelUpTbl();
}

}  // namespace
