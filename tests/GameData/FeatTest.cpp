/*
 * Checks how a monster's list of traits is put together and queried. Feat_SetMasterFeature puts
 * the size trait first, then the kind's open slots, the changes from neo breeding, and the traits
 * from skills, crest and equipment, and ends the list with 0; tests compare whole lists, so order
 * counts as well as content. Repeats and grades decide whether an offered trait is taken. The
 * result rests on five shared tables, for kinds, traits, skills, effects and items, which have to
 * be in place before a list is built.
 */
#include "GameData/Feat.h"

#include <gtest/gtest.h>

#include <vector>

#include "GameData/EnmyKind.h"
#include "GameData/EquipEffect.h"
#include "GameData/Item.h"
#include "GameData/MonsterInfo.h"
#include "GameData/PlayerRecords.h"
#include "GameData/Skill.h"
#include "TableFiles.h"
#include "romgen/EnmyKindTblWriter.h"
#include "romgen/EquipEffectDataTblWriter.h"
#include "romgen/FeatTblWriter.h"
#include "romgen/ItemTblWriter.h"
#include "romgen/SkillTblWriter.h"

namespace {

constexpr int kSmall = 1;    // size class 1: data size 0, slots 101-108
constexpr int kLarge = 2;    // size class 6: data size 2
constexpr int kGiant = 3;    // size class 9, action-count traits 200 and 199
constexpr int kGrades = 4;   // slots 148 and 151
constexpr int kSpecial = 5;  // slot 120
constexpr int kFull = 6;     // size class 11, plus slots full of stackable traits
constexpr int kSizeClasses = 10;  // kinds 10-22 of size classes 0-12

// n has to be the count returned by the call that filled f; a larger one would read entries beyond
// the list.
std::vector<int> list(const FEAT& f, int n) { return std::vector<int>(f.id, f.id + n); }

class FeatTest : public ::testing::Test {
protected:
  void SetUp() override {
    romgen::EnmyKindTblWriter kinds;
    auto kind = [&](int k, unsigned sizeClass, std::array<unsigned, 8> feat) {
      romgen::EnmyKindRow r;
      r.rank = 2;
      r.sizeClass = sizeClass;
      r.feat = feat;
      kinds.set(k, r);
    };
    kind(kSmall, 1, {101, 102, 103, 104, 105, 106, 107, 108});
    kind(kLarge, 6, {101, 102, 103, 104, 105, 106, 107, 108});
    kind(kGiant, 9, {200, 199, 0, 0, 0, 0, 0, 0});
    kind(kGrades, 1, {148, 151, 0, 0, 0, 0, 0, 0});
    kind(kSpecial, 1, {120, 0, 0, 0, 0, 0, 0, 0});
    kind(kFull, 11, {130, 130, 130, 130, 130, 130, 130, 130});
    // Class 12 lies past the known size bands and shows the fallback to trait 263.
    for (unsigned c = 0; c <= 12; ++c) kind(kSizeClasses + static_cast<int>(c), c, {});
    kind(705, 1, {101, 102, 0, 0, 0, 0, 0, 0});
    kind(1111, 6, {111, 112, 113, 114, 0, 0, 0, 0});  // personality 1 of kind 705
    m_files.write("EnmyKindTbl.bin", kinds.bytes());
    ASSERT_EQ(EnmyKind_ReadEnmyKindTbl(), 1);

    romgen::FeatTblWriter feats(1000);
    romgen::FeatRow stack;
    stack.stackable = true;
    stack.innate = true;
    feats.set(130, stack);
    feats.set(137, stack);
    romgen::FeatRow graded;
    graded.acquired = true;
    // 148 names 149 as its upper grade. 149 gets no row here, so its lower grade has to be found
    // through this entry.
    graded.upper = 149;
    feats.set(148, graded);
    graded.upper = 151;
    feats.set(150, graded);
    graded.upper = 0;
    feats.set(201, graded);
    m_featImage = feats.bytes();
    Feat_SetFeatTbl(m_featImage.data());

    romgen::SkillTblWriter skills(4);
    romgen::SkillRow s;
    // Traits 149 and 150 come with the skill at 0 points, while 201 needs 50.
    s.level[0].points = 0;
    s.level[0].feat = 149;
    s.level[1].points = 0;
    s.level[1].feat = 150;
    s.level[2].points = 50;
    s.level[2].feat = 201;
    skills.set(1, s);
    romgen::SkillRow many;
    // Every level gives the stackable 130, so skills of this sort can overfill the list.
    for (auto& l : many.level) l.feat = 130;
    skills.set(2, many);
    m_skillImage = skills.bytes();
    Skill_SetSkillTbl(m_skillImage.data());

    romgen::EquipEffectDataTblWriter effects;
    romgen::EquipEffectRow trait;
    trait.kind = 3;
    trait.value = 201;
    effects.set(30, trait);
    effects.set(31, trait);
    trait.value = 130;
    effects.set(32, trait);
    EquipEffect_SetData(effects.bytes().data());

    romgen::ItemTblWriter items(128);
    romgen::ItemRow weapon;
    weapon.category = 7;
    // Effects 30 and 31 both lead to trait 201, so this one weapon offers it twice.
    weapon.valueMin = 30;
    weapon.valueMax = 31;
    items.set(100, weapon);
    weapon.valueMin = 32;
    weapon.valueMax = 32;
    items.set(101, weapon);
    m_itemImage = items.bytes();
    Item_SetItemTbl(reinterpret_cast<const ITEMTBL_STRC*>(m_itemImage.data() + 8), 128);
  }
  void TearDown() override {
    EnmyKind_ResetCustomMonsterData();
    // Members are destroyed after TearDown, so the tables let go of the images here while these
    // still exist.
    Feat_SetFeatTbl(nullptr);
    Skill_SetSkillTbl(nullptr);
    Item_ReleaseItemTbl();
    EnmyKind_ReleaseEnmyKindTbl();
  }

  TableFiles m_files;
  std::vector<unsigned char> m_featImage;
  std::vector<unsigned char> m_skillImage;
  std::vector<unsigned char> m_itemImage;
};

TEST_F(FeatTest, SlotsOpenBySizeAndPlusValue) {
  // A small monster starts with two open slots and a large one with four; the sixth, seventh and
  // eighth slots open at plus 25, 50 and 100.
  struct Case {
    int kind, plus;
    std::vector<int> expected;
  } cases[] = {
      {kSmall, 24, {263, 101, 102}},
      {kSmall, 25, {263, 101, 102, 106}},
      {kSmall, 50, {263, 101, 102, 106, 107}},
      {kSmall, 99, {263, 101, 102, 106, 107}},
      {kSmall, 100, {263, 101, 102, 106, 107, 108}},
      {kLarge, 0, {29, 101, 102, 103, 104}},
  };
  for (const Case& c : cases) {
    FEAT f;
    const int n = Feat_SetMasterFeature(c.kind, 0, c.plus, nullptr, nullptr, nullptr, &f);
    EXPECT_EQ(list(f, n), c.expected) << c.kind << " plus " << c.plus;
    EXPECT_EQ(f.id[n], 0);
  }
  EXPECT_EQ(Feat_GetCharaNum(kSmall, nullptr), 2);
  EXPECT_EQ(Feat_GetCharaNum(kLarge, nullptr), 4);
  EXPECT_EQ(Feat_GetSizeFeat(kGiant), 238);
  EXPECT_TRUE(Feat_DoesFeatHas(106, kSmall, 0, 25, nullptr));
  EXPECT_FALSE(Feat_DoesFeatHas(106, kSmall, 0, 24, nullptr));
  // 606 is 106 + 500, the special variant, and opens with the same slot at plus 25.
  EXPECT_TRUE(Feat_DoesFeatHas(606, kSmall, 0, 25, nullptr));
}

TEST_F(FeatTest, SizeTraitOfEachSizeClass) {
  const int expected[13] = {264, 263, 263, 28, 28, 28, 29, 29, 29, 238, 238, 238, 263};
  for (int c = 0; c <= 12; ++c) EXPECT_EQ(Feat_GetSizeFeat(kSizeClasses + c), expected[c]) << "size class " << c;
}

// A custom kind takes its slots and size from the row of its personality kind.
TEST_F(FeatTest, CustomKindsReadTheRowOfTheirPersonality) {
  CUSTOMMONSTER_PARAM custom = {};
  // Character 1 leads kind 705 to row 1111: its size class 6 gives trait 29 and four open slots,
  // and 101 from row 705 is not held.
  custom.character = 1;
  EnmyKind_SetCustomMonsterData(&custom);
  FEAT f;
  const int n = Feat_SetMasterFeature(705, 0, 0, nullptr, nullptr, nullptr, &f);
  EXPECT_EQ(list(f, n), (std::vector<int>{29, 111, 112, 113, 114}));
  EXPECT_TRUE(Feat_DoesFeatHas(113, 705, 0, 0, nullptr));
  EXPECT_FALSE(Feat_DoesFeatHas(101, 705, 0, 0, nullptr));
}

TEST_F(FeatTest, NeoBreedingGainsTheNewTraitEvenWithoutTheOldOne) {
  OPTIONAL_FEAT o = {};
  // The monster does not hold 999, so nothing is given up, yet 150 and both demerits are appended.
  o.oldFeat = 999;
  o.newFeat = 150;
  o.demeritFeat[0] = 44;
  o.demeritFeat[1] = 45;
  FEAT f;
  const int n = Feat_SetMasterFeature_Coupling(kSmall, 1, 0, &o, &f);
  EXPECT_EQ(list(f, n), (std::vector<int>{263, 101, 102, 150, 44, 45}));
  // The kind trait given up by neo breeding is no longer held.
  OPTIONAL_FEAT given = {};
  given.oldFeat = 101;
  given.newFeat = 150;
  EXPECT_FALSE(Feat_DoesFeatHas(101, kSmall, 1, 0, &given));
  EXPECT_TRUE(Feat_DoesFeatHas(150, kSmall, 1, 0, &given));
  EXPECT_TRUE(Feat_DoesFeatHas(101, kSmall, 0, 0, &given));
  // Only a step-1 monster carries the changes.
  EXPECT_EQ(Feat_SetMasterFeature_Coupling(kSmall, 0, 0, &o, &f), 3);
}

TEST_F(FeatTest, GiantShrunkByNeoBreedingTurnsItsActionCountTraits) {
  OPTIONAL_FEAT o = {};
  o.oldFeat = 238;
  // The monster goes from 238 to 29, and its action-count traits change with the size: 200 becomes
  // 119 and 199 becomes 4. 29 stands in the size trait's place at the front and is not added a
  // second time as the new trait.
  o.newFeat = 29;
  FEAT f;
  const int n = Feat_SetMasterFeature(kGiant, 1, 0, &o, nullptr, nullptr, &f);
  EXPECT_EQ(list(f, n), (std::vector<int>{29, 119, 4}));
  EXPECT_TRUE(Feat_DoesFeatHas(119, kGiant, 1, 0, &o));
  EXPECT_TRUE(Feat_DoesFeatHas(4, kGiant, 1, 0, &o));
  EXPECT_FALSE(Feat_DoesFeatHas(200, kGiant, 1, 0, &o));
  EXPECT_TRUE(Feat_DoesFeatHas(29, kGiant, 1, 0, &o));
  EXPECT_TRUE(Feat_DoesFeatHas(200, kGiant, 0, 0, nullptr));
  uint16_t trait = 0;
  uint16_t replacement = 0;
  const FEAT giant = makeFeat({238, 200, 199});
  EXPECT_EQ(Feat_GetTeraSizeFeatureNum(&giant, &trait, &replacement), 2);
  // Two such traits are counted, and the outputs hold the later one in the list with its
  // replacement.
  EXPECT_EQ(trait, 199);
  EXPECT_EQ(replacement, 4);
}

TEST_F(FeatTest, SkillTraitsReplaceLowerGradesAndYieldToUpperOnes) {
  MONSTER_INFO m = {};
  m.skill[0].id = 1;
  m.skill[0].value = 10;
  FEAT f;
  const int n = Feat_SetMasterFeature(kGrades, 0, 0, nullptr, nullptr, &m, &f);
  // 149 replaces the kind's 148; 150 is blocked by its upper grade 151; 201 needs 50 points.
  EXPECT_EQ(list(f, n), (std::vector<int>{263, 151, 149}));
  m.skill[0].value = 50;
  // list takes f by reference, so it reads the entries after the inner call has filled them.
  EXPECT_EQ(list(f, Feat_SetMasterFeature(kGrades, 0, 0, nullptr, nullptr, &m, &f)),
            (std::vector<int>{263, 151, 149, 201}));
  EXPECT_EQ(Feat_GetLowerGradeFeat(149), 148);
  EXPECT_EQ(Feat_GetLowerGradeFeat(999), 0);
}

TEST_F(FeatTest, SpecialTraitsAndCrests) {
  OPTIONAL_FEAT o = {};
  // A special trait turns a trait already held into its variant, 120 + 500 = 620; kSmall does not
  // hold 120, so its list stays as it was.
  o.sp_feat[0] = 120;
  FEAT f;
  int n = Feat_SetMasterFeature(kSpecial, 0, 0, &o, nullptr, nullptr, &f);
  EXPECT_EQ(list(f, n), (std::vector<int>{263, 620}));
  n = Feat_SetMasterFeature(kSmall, 0, 0, &o, nullptr, nullptr, &f);
  EXPECT_EQ(list(f, n), (std::vector<int>{263, 101, 102}));
  struct Case {
    // 604 brings two traits and 601 one; 600 and 621 bring none, so the list ends after the kind's
    // own slot.
    int crest;
    std::vector<int> added;
  } crests[] = {{604, {151, 141}}, {601, {149}}, {600, {}}, {621, {}}};
  for (const Case& c : crests) {
    OPTIONAL_FEAT with = {};
    with.crest_id = static_cast<uint16_t>(c.crest);
    n = Feat_SetMasterFeature(kSpecial, 0, 0, &with, nullptr, nullptr, &f);
    std::vector<int> expected = {263, 120};
    expected.insert(expected.end(), c.added.begin(), c.added.end());
    EXPECT_EQ(list(f, n), expected) << c.crest;
  }
}

TEST_F(FeatTest, EquipmentAddsANonStackableTraitOnce) {
  EQUIP_INFO e = {};
  e.uid = 7;
  e.item_id = 100;
  e.effect[0] = 30;
  FEAT f;
  int n = Feat_SetMasterFeature(kSpecial, 0, 0, nullptr, &e, nullptr, &f);
  // The weapon's effects 30 and 31 and the record's own 30 each offer 201, and it is taken once.
  EXPECT_EQ(list(f, n), (std::vector<int>{263, 120, 201}));
  e.item_id = 101;
  e.effect[0] = 32;
  n = Feat_SetMasterFeature(kSpecial, 0, 0, nullptr, &e, nullptr, &f);
  // 130 is stackable, so the same three sources add it three times.
  EXPECT_EQ(list(f, n), (std::vector<int>{263, 120, 130, 130, 130}));
  e.uid = 0;
  // uid 0 marks an empty record, which leaves the size trait and slot 120.
  EXPECT_EQ(Feat_SetMasterFeature(kSpecial, 0, 0, nullptr, &e, nullptr, &f), 2);
}

TEST_F(FeatTest, StatRevisionCountsEveryOccurrence) {
  const FEAT f = makeFeat({263, 130, 137, 130, 628});
  EXPECT_EQ(Feat_GetReviseMaxHp(&f), 64);
  EXPECT_EQ(Feat_GetReviseMaxHp(nullptr), 0);
  const FEAT g = makeFeat({263, 148, 187, 158});
  EXPECT_EQ(Feat_GetReviseAttack(&g), 2);
  EXPECT_EQ(Feat_GetReviseWise(&g), 96);
  EXPECT_EQ(Feat_GetReviseDefense(&g), 4);
}

TEST_F(FeatTest, SpecialVariantCountsAsTheSameTrait) {
  struct Case {
    int a, b;
    bool same;
  } cases[] = {{16, 516, true}, {516, 16, true}, {516, 1016, false}, {16, 16, true}, {16, 17, false}, {500, 0, true}};
  // A variant is the trait plus 500, for a base below 500: 16 matches 516 in either order, but 516
  // does not match 1016.
  for (const Case& c : cases) EXPECT_EQ(featIsEqualOrSp(c.a, c.b), c.same) << c.a << " " << c.b;
  const FEAT f = makeFeat({263, 201, 148});
  // The answer is 0 when the trait has to be left out and 1 when it may be added. 701 is the
  // variant of 201, so it counts as held.
  EXPECT_EQ(Feat_CheckMasterFeatRepeat(701, &f, 3), 0);
  EXPECT_EQ(Feat_CheckMasterFeatRepeat(148, &f, 3), 0);
  EXPECT_EQ(Feat_CheckMasterFeatRepeat(130, &f, 3), 1);
  // The last argument is the number of entries looked at; with 0 the 201 in the list goes unseen.
  EXPECT_EQ(Feat_CheckMasterFeatRepeat(201, &f, 0), 1);
  const FEAT upper = makeFeat({263, 149});
  // 148 is not in this list, but its upper grade 149 is, and that keeps it out.
  EXPECT_EQ(Feat_CheckMasterFeatRepeat(148, &upper, 2), 0);
  const FEAT stacked = makeFeat({263, 130});
  EXPECT_EQ(Feat_CheckMasterFeatRepeat(130, &stacked, 2), 1) << "a stackable trait may stand twice";
}

TEST_F(FeatTest, AssemblyNeverWritesPastTheScannedEntries) {
  MONSTER_INFO m = {};
  // Skill 2 in each place gives the 60 skill traits counted below; 255 points put its levels
  // within reach.
  for (auto& s : m.skill) {
    s.id = 2;
    s.value = 255;
  }
  OPTIONAL_FEAT o = {};
  o.oldFeat = 5;
  o.newFeat = 130;
  o.demeritFeat[0] = 130;
  o.demeritFeat[1] = 130;
  o.crest_id = 604;
  EQUIP_INFO e = {};
  e.uid = 1;
  e.item_id = 101;
  e.effect[0] = e.effect[1] = e.effect[2] = 32;
  FEAT f;
  // 1 size trait, 8 slots, 3 neo traits, 60 skill traits, 2 crest traits and 5 from equipment.
  const int n = Feat_SetMasterFeature(kFull, 1, 100, &o, &e, &m, &f);
  EXPECT_EQ(n, kFeatScanNum);
  EXPECT_EQ(f.id[78], 0);
  EXPECT_EQ(f.id[79], 0);
  // Of the 79 traits offered, 76 are 130. The size trait, the two crest traits and 75 copies of
  // 130 fill 78 entries, so one copy from the equipment, which comes last, is dropped.
  EXPECT_EQ(Feat_GetMasterFeatureNum(130, &f), 75);
}

TEST_F(FeatTest, TraitOutsideTheTableHasNoRow) {
  // The fixture's table has 1000 rows, so 999 is the last trait with one.
  EXPECT_EQ(Feat_GetFeatTblRow(1000), nullptr);
  EXPECT_EQ(Feat_GetFeatTblRow(-1), nullptr);
  EXPECT_EQ(Feat_GetUpperGradeFeat(65535), 0);
  // A trait without a row is neither innate nor acquired, so it counts as one of equipment only.
  EXPECT_TRUE(Feat_IsEquipEffectFeat(5000));
  EXPECT_TRUE(Feat_IsCongenitalFeat(130));
  EXPECT_TRUE(Feat_IsAcquiredFeat(148));
  EXPECT_FALSE(Feat_IsEquipEffectFeat(148)) << "an acquired trait is not one of equipment only";
  EXPECT_FALSE(Feat_IsEquipEffectFeat(130));
  // A size trait comes back as itself and another trait as 0, so the result also serves as a yes
  // or no.
  EXPECT_EQ(CheckSizeFeat(29), 29);
  EXPECT_EQ(CheckSizeFeat(30), 0);
  EXPECT_EQ(getCrestData(600), nullptr);
  ASSERT_NE(getCrestData(620), nullptr);
  EXPECT_EQ(getCrestData(620)->grade, 3);
}

}  // namespace
