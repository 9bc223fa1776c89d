/*
 * Checks how the egg in the save is stored, filled with offerings and hatched. The fixture loads
 * its own table of monster kinds, seeds the random generator and gives the tests the save's egg by
 * reference, so they write the raw record and the functions under test read it back. hatch() reads
 * the offerings, adds a monster to the keep and then applies the egg to it; the order matters, as
 * the last step needs the uid and the record that the adding gives.
 */
#include "Corvane/OnlineForeignMaster/CrossEggInfoUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "../../Battle/DlvrFixture.h"
#include "Battle/BtlDlvrUtil.h"
#include "GameData/RecordAccess.h"
#include "GameData/RegionalMonster.h"
#include "GameData/SynGameItem.h"
#include "GameData/SynGameMonster.h"
#include "Math/Random.h"
#include "tovix2d/platform/FileUtils.h"

namespace {

namespace Egg = Cross::Egg::InfoUtil;

class CrossEggInfoUtilTest : public DlvrTest {
protected:
  static constexpr int kStrong = 6;    // six maxima of 5000: a sixteenfold egg passes 16 bits
  static constexpr int kUnused = 7;    // rank 0: not a kind in use

  void SetUp() override {
    DlvrTest::SetUp();
    // The strong kind differs from the small one in its maxima only. Its six values are chosen by
    // test need: 5000 and 3000 pass 32767 when taken sixteenfold, 2047 does not.
    romgen::EnmyKindRow strong = smallKind();
    strong.defParam = {5000, 3000, 2100, 2000, 1000, 2047};
    strong.baseMax = {9999, 9999, 9999, 9999, 9999, 9999};
    loadKinds({{kSmall, smallKind()}, {kStrong, strong}});
    // A fixed seed repeats the same draws in each run. The plus value test depends on it: with
    // even draws, 190 rounds over 75 values would miss the top one about 8 times in 100.
    Vop::Random::SetSeed(4242);
  }

  static CROSS_EGG_INFO& egg() { return SynGame_GetCrossInfo()->crossEggInfo; }
  // Gives all offerings the same kind, flags and skill, and sex 1. A test then changes single
  // entries, so it must call this first.
  static void fillOfferings(int kind, uint8_t flags, uint32_t skill) {
    for (CROSS_EGG_OFFERING& o : egg().offerings) o = {static_cast<int16_t>(kind), 1, flags, skill};
  }
  // A monster hatched from offering 0 of the save's egg, as the ritual does it.
  static MONSTER_INFO hatch() {
    const Egg::OfferingData data = Egg::GetOfferingData(egg());
    MONSTER_INFO record;
    const unsigned uid = Egg::AddHatchMonsterToSynGame(data.offerings[0].monsterKind, &record);
    // An ASSERT cannot stand here, since it needs a function that returns void; a failed add is
    // reported and the helper goes on.
    EXPECT_NE(uid, 0u);
    Egg::ApplyHatchToSynGame(uid, record, data.offerings[0]);
    return *SynGame_GetMonsterInfo(uid);
  }
};

TEST_F(CrossEggInfoUtilTest, StoredKindIsTheEggKindPlusOneAndAnythingElseIsNoEgg) {
  struct Read {
    uint8_t stored;
    Egg::EGG_KIND kind;
  };
  // Valid stored values are 1 to 5, for kinds 0 to 4. 0, 6 and 255 lie outside and read as no egg.
  for (const Read& c : {Read{0, Egg::EGG_KIND_INVALID}, Read{1, Egg::EGG_KIND_0}, Read{5, Egg::EGG_KIND_4},
                        Read{6, Egg::EGG_KIND_INVALID}, Read{255, Egg::EGG_KIND_INVALID}}) {
    egg().eggKind = c.stored;
    EXPECT_EQ(Egg::GetEggKindFromSynGame(), c.kind) << int(c.stored);
    EXPECT_EQ(Egg::EggIsSetToSynGame(), c.kind != Egg::EGG_KIND_INVALID) << int(c.stored);
  }
  struct Write {
    int kind;
    uint8_t stored;
  };
  for (const Write& c : {Write{0, 1}, Write{4, 5}, Write{5, 0}, Write{255, 0}, Write{-1, 0}, Write{3, 4}}) {
    // 9 is a value the setter does not write for these cases, so a call that left the field alone
    // would show.
    egg().eggKind = 9;
    Egg::SetEggKindToSynGame(c.kind);
    EXPECT_EQ(egg().eggKind, c.stored) << c.kind;
  }
  Egg::SetEggKindToSynGame(Egg::EGG_KIND_2);
  EXPECT_EQ(egg().eggKind, 3);
  Egg::SetEggKindToSynGame(Egg::EGG_KIND_INVALID);
  EXPECT_EQ(egg().eggKind, 0);
  Egg::SetEggKindToSynGame(Egg::EGG_KIND_1);
  Egg::ResetEggToSynGame();
  EXPECT_FALSE(Egg::EggIsSetToSynGame());
}

TEST_F(CrossEggInfoUtilTest, EntryWithoutThePresentBitReadsAsZeroButStillMakesTheEggComplete) {
  fillOfferings(kSmall, 1 | 2 | 4 | 0xF8, 86);
  // 0xFE has every bit but the lowest, the present bit. The entry therefore reads as all zero
  // although its kind, sex and skill are filled in.
  egg().offerings[3] = {kStrong, 1, 0xFE, 99};
  const Egg::OfferingData data = Egg::GetOfferingData(egg());
  EXPECT_EQ(data.offerings[0].monsterKind, kSmall);
  EXPECT_EQ(data.offerings[0].sex, 1u);
  EXPECT_EQ(data.offerings[0].skillSelect, 86u);
  EXPECT_EQ(data.offerings[0].flags, 7) << "reserved bits are dropped";
  const Egg::Offering& absent = data.offerings[3];
  EXPECT_EQ(absent.monsterKind, 0);
  EXPECT_EQ(absent.sex, 0u);
  EXPECT_EQ(absent.skillSelect, 0u);
  EXPECT_EQ(absent.flags, 0);
  EXPECT_EQ(data.CountNum(), 9);
  EXPECT_TRUE(Egg::EggIsDream()) << "the flags are not looked at";
  // The stored kind decides: a single 0 among the ten makes the egg incomplete, while the entry
  // without the present bit above did not.
  egg().offerings[9].monsterKind = 0;
  EXPECT_FALSE(Egg::EggIsDream());
}

TEST_F(CrossEggInfoUtilTest, OfferingOfAKindOutsideTheTableReadsEmptyAndNeverCompletesTheEgg) {
  // An unused kind, one far too high and a negative one. Each is stored with the present bit set,
  // so it is the kind alone that empties the entry, and the count drops from 10 to 9.
  for (int bad : {kUnused, 3000, -5}) {
    fillOfferings(kSmall, 1, 86);
    egg().offerings[4].monsterKind = static_cast<int16_t>(bad);
    const Egg::OfferingData data = Egg::GetOfferingData(egg());
    EXPECT_EQ(data.offerings[4].monsterKind, 0) << bad;
    EXPECT_EQ(data.offerings[4].flags, 0) << bad;
    EXPECT_EQ(data.CountNum(), 9) << bad;
    EXPECT_FALSE(Egg::EggIsDream()) << bad;
  }
}

TEST_F(CrossEggInfoUtilTest, SettingOfferingDataLeavesTheSavedEggAsItWas) {
  // Only the hub's fill writes the offerings; a screen's copy handed back changes nothing.
  fillOfferings(kSmall, 1, 86);
  egg().eggKind = 2;
  CROSS_EGG_INFO before;
  // A byte copy carries padding bytes too, which a plain assignment need not do; the memcmp below
  // would otherwise compare bytes that were never set.
  std::memcpy(&before, &egg(), sizeof before);
  Egg::OfferingData other{};
  for (Egg::Offering& o : other.offerings) o = {kStrong, 2, 99, 1 | 2, {}};
  Egg::SetOfferingData(&egg(), other);
  EXPECT_EQ(std::memcmp(&before, &egg(), sizeof before), 0);
}

TEST_F(CrossEggInfoUtilTest, OfferingListAddsFromTheFrontUpToTenAndClearKeepsTheSelection) {
  Egg::OfferingData data{};
  data.selected = 6;
  data.Add(Egg::Offering{kSmall, 0, 0, 0, {}});
  EXPECT_EQ(data.CountNum(), 0) << "an offering without the present bit is not added";
  // Kinds 1 to 12 are offered in order and the first ten stay. The unused kind 7 is among them, so
  // Add looks at the present bit and the free space and not at the table of kinds.
  for (int i = 0; i < 12; ++i) data.Add(Egg::Offering{i + 1, 0, 0, 1, {}});
  EXPECT_TRUE(data.IsFull());
  EXPECT_EQ(data.offerings[0].monsterKind, 1);
  EXPECT_EQ(data.offerings[9].monsterKind, 10) << "the eleventh and twelfth are dropped";
  data.Clear();
  EXPECT_EQ(data.CountNum(), 0);
  EXPECT_EQ(data.selected, 6u);
}

TEST_F(CrossEggInfoUtilTest, SkillStageFollowsTheLuckyCountAndTheCourseIsTheRowOfTheSkillId) {
  struct Stage {
    int lucky, stage;
  };
  // The stage is the lucky count less one, held between 0 and 3: no lucky offering and one both
  // give 0, four give 3, and ten give no more than four.
  for (const Stage& c : {Stage{0, 0}, Stage{1, 0}, Stage{2, 1}, Stage{3, 2}, Stage{4, 3}, Stage{10, 3}}) {
    Egg::OfferingData data{};
    // Flags 3 are the present bit and the lucky bit, value 2; flags 1 are an offering that is
    // present but not lucky.
    for (int i = 0; i < 10; ++i) data.offerings[i].flags = static_cast<uint8_t>(i < c.lucky ? 3 : 1);
    EXPECT_EQ(data.SkillStage(), c.stage) << c.lucky;
  }
  struct Course {
    uint32_t skill;
    bool defense;
  };
  for (const Course& c : {Course{86, false}, Course{370, false}, Course{59, true}, Course{178, true},
                          Course{285, true}, Course{14, false}, Course{0, false}, Course{9999, false}}) {
    Egg::OfferingData data{};
    // Only the first offering carries a skill here, the others stay 0, so the course is taken from
    // offering 0. An id such as 0 or 9999 reads as not defense instead of failing.
    data.offerings[0].skillSelect = c.skill;
    EXPECT_EQ(data.SkillIsDefenseCourse(), c.defense) << c.skill;
  }
}

TEST_F(CrossEggInfoUtilTest, HatchedMaximaAreTheEggFactorTimesALevelOneMonsterWithItsPlusRange) {
  MONSTER_INFO base;
  // The yardstick: a level one monster of the same kind made without an egg. Each hatched maximum
  // must be exactly this times the factor, so the plus value must not leak into the parameters.
  BtlDlvrUtil::SetupDefaultMonsterInfo(kSmall, 0, 1, &base, false);
  struct Case {
    int eggKind, factor, plusRange;
  };
  for (const Case& c : {Case{0, 1, 1}, Case{1, 2, 10}, Case{2, 4, 25}, Case{3, 8, 50}, Case{4, 16, 75}}) {
    int highest = 0;
    for (int round = 0; round < 190; ++round) {  // five eggs of these stay within the keep
      // Each round starts from a zeroed egg, so nothing from the round before can steer the next
      // one. The offerings and the kind must be set again after this.
      std::memset(static_cast<void*>(&egg()), 0, sizeof(CROSS_EGG_INFO));
      fillOfferings(kSmall, 1, 86);
      // Only offering 0, the one hatch() applies, gets sex 2. The others keep 1, so a 2 on the
      // monster shows which offering was read.
      egg().offerings[0].sex = 2;
      Egg::SetEggKindToSynGame(c.eggKind);
      const MONSTER_INFO m = hatch();
      ASSERT_EQ(m.prm.hpmax, base.prm.hpmax * c.factor) << c.eggKind;
      EXPECT_EQ(m.prm.mpmax, base.prm.mpmax * c.factor);
      EXPECT_EQ(m.prm.attack, base.prm.attack * c.factor);
      EXPECT_EQ(m.prm.defense, base.prm.defense * c.factor);
      EXPECT_EQ(m.prm.quick, base.prm.quick * c.factor);
      EXPECT_EQ(m.prm.wise, base.prm.wise * c.factor);
      EXPECT_EQ(m.prm.hp, m.prm.hpmax) << "recovered to the new maximum";
      EXPECT_EQ(m.prm.level, 1);
      EXPECT_EQ(m.sex, 2) << "the offering's sex";
      // The plus value is drawn from 0 up to one below the range: kind 0 with range 1 can give
      // only 0, kind 4 with range 75 gives 0 to 74.
      ASSERT_LT(m.couple_plus, c.plusRange) << c.eggKind;
      highest = std::max<int>(highest, m.couple_plus);
    }
    // Over this many draws of the seeded generator the top of the range comes up.
    EXPECT_EQ(highest, c.plusRange - 1) << c.eggKind << ": the plus value is drawn over its whole range";
  }
}

TEST_F(CrossEggInfoUtilTest, HatchedMaximaSaturateAtTheLargestSixteenBitValue) {
  fillOfferings(kStrong, 1, 86);
  Egg::SetEggKindToSynGame(Egg::EGG_KIND_4);
  const MONSTER_INFO m = hatch();
  EXPECT_EQ(m.prm.hpmax, 32767) << "5000 x 16 must not wrap";
  EXPECT_EQ(m.prm.mpmax, 32767);
  // 2047 x 16 = 32752 still fits below 32767, so it must come out exact; the cap applies to each
  // parameter on its own.
  EXPECT_EQ(m.prm.wise, 2047 * 16);
}

TEST_F(CrossEggInfoUtilTest, SecondSkillIsTheOfferingsUnlessItIsTheFirstSkill) {
  struct Case {
    uint32_t skillSelect;
    uint16_t slot1;
  };
  // The small kind already knows skill 1, so an offering of skill 1 adds nothing and slot 1 stays
  // empty. Skill 3 is new and goes there.
  for (const Case& c : {Case{1, 0}, Case{3, 3}}) {
    fillOfferings(kSmall, 1, c.skillSelect);
    Egg::SetEggKindToSynGame(Egg::EGG_KIND_0);
    const MONSTER_INFO m = hatch();
    EXPECT_EQ(m.skill[0].id, 1) << "the kind's first skill";
    EXPECT_EQ(m.skill[1].id, c.slot1) << c.skillSelect;
  }
}

// The keep's monster takes the set-up record's individual values over the ones drawn when it
// was added, and a regional kind gets its regional skill after the offering's.
TEST_F(CrossEggInfoUtilTest, HatchedMonsterTakesTheRecordsIndividualValuesAndItsRegionalSkillLast) {
  constexpr int kVariant = 8;  // the small kind's regional variation, inherent skill 4
  romgen::EnmyKindRow variant = smallKind();
  variant.skill = 4;
  // The strong kind gets the small kind's row here, so that both cases start with skill 1 and
  // differ only in having a regional variation or not.
  loadKinds({{kSmall, smallKind()}, {kStrong, smallKind()}, {kVariant, variant}});
  const std::filesystem::path table =
      std::filesystem::path(tovix2d::FileUtils::getInstance()->getRootFolder()) / "Menu" / "regional_monster.nut";
  // Declared before the file is written, so that a failed ASSERT further down still removes the
  // table and reads the regional ids again; later tests would otherwise run with this test's ids.
  struct Table {
    std::filesystem::path path;
    ~Table() {
      std::filesystem::remove(path);
      tovix2d::FileUtils::getInstance()->purgeCachedEntries();
      SynGame_ReadRegionalMonsterID();
    }
  } remove{table};
  std::filesystem::create_directories(table.parent_path());
  {
    std::ofstream out(table, std::ios::trunc);
    // Lists the small kind with kVariant as its variation. The strong kind is not named, which the
    // second case relies on.
    out << "KindId <- [" << kSmall << ", -1]\nKindIdOfVariation <- [" << kVariant << ", 0, -1]\n";
  }
  // The file was written behind the back of FileUtils, so its cached entries must go before the
  // table is read, or an earlier lookup could hide the new file.
  tovix2d::FileUtils::getInstance()->purgeCachedEntries();
  ASSERT_TRUE(SynGame_ReadRegionalMonsterID());

  struct Case {
    int kind;
    std::vector<int> skills;  // slots 0 to 2 in the keep
  };
  // The small kind ends with its own skill 1, the variation's skill 4 in slot 1 and the offering's
  // skill 3 in slot 2. The strong kind has no variation: 1, then 3, then an empty slot.
  for (const Case& c : {Case{kSmall, {1, 4, 3}}, Case{kStrong, {1, 3, 0}}}) {
    fillOfferings(c.kind, 1, 3);
    Egg::SetEggKindToSynGame(Egg::EGG_KIND_1);
    const Egg::OfferingData data = Egg::GetOfferingData(egg());
    MONSTER_INFO record;
    const unsigned uid = Egg::AddHatchMonsterToSynGame(c.kind, &record);
    ASSERT_NE(uid, 0u);
    // Changed in the record only, after the monster is in the keep. The values differ for each
    // slot and kind, so finding them in the keep proves that ApplyHatchToSynGame copied them
    // across in order.
    for (int i = 0; i < 6; ++i) record.individual_param.param[i] = static_cast<int8_t>(i + 1 + c.kind);
    Egg::ApplyHatchToSynGame(uid, record, data.offerings[0]);
    const MONSTER_INFO& m = *SynGame_GetMonsterInfo(uid);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(m.individual_param.param[i], i + 1 + c.kind) << c.kind << " value " << i;
    EXPECT_EQ((std::vector<int>{m.skill[0].id, m.skill[1].id, m.skill[2].id}), c.skills) << c.kind;
  }
}

TEST_F(CrossEggInfoUtilTest, NoValidEggHatchesWithFactorOneAndNoPlus) {
  MONSTER_INFO base;
  BtlDlvrUtil::SetupDefaultMonsterInfo(kSmall, 0, 1, &base, false);
  fillOfferings(kSmall, 1, 86);
  // Stored 0 means no egg. The hatch still goes through and gives the same result as egg kind 0,
  // with factor 1 and a plus range that holds only 0.
  egg().eggKind = 0;
  const MONSTER_INFO m = hatch();
  EXPECT_EQ(m.prm.hpmax, base.prm.hpmax);
  EXPECT_EQ(m.couple_plus, 0);
}

TEST_F(CrossEggInfoUtilTest, ClearingTheEggKeepsTheSalutationAndTheRestOfTheRecord) {
  fillOfferings(kSmall, 5, 86);
  Egg::SetEggKindToSynGame(Egg::EGG_KIND_3);
  // A filler that is not zero, like the 77 below: had the clearing wiped the whole record, both
  // would read 0.
  std::memset(egg().salutation, 0x5A, sizeof(egg().salutation));
  SynGame_GetCrossInfo()->total_cnt = 77;
  Egg::ClearEggToSynGame();
  EXPECT_FALSE(Egg::EggIsSetToSynGame());
  for (const CROSS_EGG_OFFERING& o : egg().offerings) {
    EXPECT_EQ(o.monsterKind, 0);
    EXPECT_EQ(o.flags, 0);
    EXPECT_EQ(o.skillSelect, 0u);
  }
  EXPECT_TRUE(std::all_of(std::begin(egg().salutation), std::end(egg().salutation), [](uint8_t b) { return b == 0x5A; }));
  EXPECT_EQ(SynGame_GetCrossInfo()->total_cnt, 77u);
}

TEST_F(CrossEggInfoUtilTest, EggTableNamesTheItemsAndTheRanksEachEggAccepts) {
  struct Case {
    int item;
    Egg::EGG_KIND kind;
    uint32_t framesPerStep;
    unsigned lowestRank, highestRank;
  };
  // The accepted ranks overlap: rank 3 suits kinds 0, 1 and 2, rank 7 suits kinds 2, 3 and 4,
  // while rank 0 suits only the first two.
  for (const Case& c : {Case{264, Egg::EGG_KIND_0, 4, 0, 3}, Case{265, Egg::EGG_KIND_1, 3, 0, 6},
                        Case{266, Egg::EGG_KIND_2, 2, 3, 7}, Case{267, Egg::EGG_KIND_3, 2, 5, 15},
                        Case{600, Egg::EGG_KIND_4, 2, 7, 15}}) {
    EXPECT_EQ(Egg::EggKindOfItem(c.item), c.kind);
    ASSERT_NE(Egg::GetEggParam(c.kind), nullptr);
    EXPECT_EQ(Egg::GetEggParam(c.kind)->itemId, c.item);
    EXPECT_EQ(Egg::GetEggParam(c.kind)->rouletteFramesPerStep, c.framesPerStep);
    // Walks through all 16 ranks, so that both ends of a range are tested: each belongs to it, and
    // the rank next to it does not.
    for (unsigned r = 0; r < 16; ++r) {
      EXPECT_EQ(Egg::EggAcceptsRank(c.kind, r), r >= c.lowestRank && r <= c.highestRank) << c.item << " rank " << r;
    }
  }
  // The item numbers run from 264 to 267 and then jump to 600, so the number after the run is no
  // egg.
  EXPECT_EQ(Egg::EggKindOfItem(268), Egg::EGG_KIND_INVALID);
  EXPECT_EQ(Egg::GetEggParam(Egg::EGG_KIND_INVALID), nullptr);
}

}  // namespace
