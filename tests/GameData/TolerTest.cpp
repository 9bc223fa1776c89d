/*
 * Checks the tolerance grades worked out from a kind's table row, step and plus values, traits and
 * equipment. The fixture writes a kind table with one row to a temporary data root and loads it,
 * installs effect and item tables built in memory, and releases the kind and item tables
 * afterwards. Cases about single slots go through grades(), which runs the whole calculation for
 * that kind; the summary checks use a hand-filled record instead.
 */
#include "GameData/Toler.h"

#include <gtest/gtest.h>

#include "GameData/EnmyKind.h"
#include "GameData/EquipEffect.h"
#include "GameData/Item.h"
#include "GameData/MonsterInfo.h"
#include "TableFiles.h"
#include "romgen/EnmyKindTblWriter.h"
#include "romgen/EquipEffectDataTblWriter.h"
#include "romgen/ItemTblWriter.h"

namespace {

constexpr int kKind = 1;  // every slot neutral except those below

class TolerTest : public ::testing::Test {
protected:
  void SetUp() override {
    romgen::EnmyKindTblWriter w;
    romgen::EnmyKindRow r;
    r.rank = 3;
    for (int slot = 1; slot <= 30; ++slot) r.toler[slot] = 1;
    r.toler[4] = 11;  // grows with the plus value
    r.toler[9] = 7;   // above the trait cap
    r.toler[30] = 14;
    w.set(kKind, r);
    m_files.write("EnmyKindTbl.bin", w.bytes());
    ASSERT_EQ(EnmyKind_ReadEnmyKindTbl(), 1);

    romgen::EquipEffectDataTblWriter effects;
    romgen::EquipEffectRow up;
    up.kind = 2;
    up.target = 13;
    up.value = 2;
    // The row is reused: effect 5 adds 2 to slot 13, and effect 6 differs only in its target of 0,
    // for which the tolerance value is 0.
    effects.set(5, up);
    up.target = 0;
    effects.set(6, up);
    EquipEffect_SetData(effects.bytes().data());
    romgen::ItemTblWriter items(16);
    items.set(3, romgen::ItemRow{});
    // The item table pointer leads into these bytes, so they are a member and outlive the test
    // body; TearDown releases the table before they are destroyed.
    m_items = items.bytes();
    Item_SetItemTbl(reinterpret_cast<const ITEMTBL_STRC*>(m_items.data() + 8), 16);
  }
  void TearDown() override {
    Item_ReleaseItemTbl();
    EnmyKind_ReleaseEnmyKindTbl();
  }
  TOLER_STRC grades(int step, int plus, const FEAT& feat, const EQUIP_INFO* equip = nullptr) {
    TOLER_STRC t;
    Toler_SetMasterTolerance(kKind, step, plus, equip, &feat, &t);
    return t;
  }
  TableFiles m_files;
  std::vector<unsigned char> m_items;
};

TEST_F(TolerTest, PackedElevenGrowsWithPlusAndStep) {
  const FEAT none = makeFeat({263});
  EXPECT_EQ(grades(0, 24, none).grade[4], 1);
  // The stored 11 of slot 4 gives grade 1 at plus 24, 3 at plus 25 and 4 at plus 50; step 1 gives
  // 5 even with no plus.
  EXPECT_EQ(grades(0, 25, none).grade[4], 3);
  EXPECT_EQ(grades(0, 50, none).grade[4], 4);
  EXPECT_EQ(grades(1, 0, none).grade[4], 5);
  EXPECT_EQ(grades(0, 0, none).grade[30], 0);
  EXPECT_EQ(grades(0, 0, none).grade[0], 0);
  EXPECT_EQ(grades(0, 0, none).grade[31], 0);
}

TEST_F(TolerTest, TraitsRaiseUpToSixOrTheKindsOwnGrade) {
  EXPECT_EQ(grades(0, 0, makeFeat({263, 201, 201})).grade[1], 5);
  // Each 201 adds 2 to the neutral 1, so two give 5 and a third would give 7 but stops at 6. Slot
  // 9 starts at 7 and keeps it, because the cap does not lower a kind's own grade.
  EXPECT_EQ(grades(0, 0, makeFeat({263, 201, 201, 201})).grade[1], 6);
  EXPECT_EQ(grades(0, 0, makeFeat({263, 701})).grade[1], 4);
  EXPECT_EQ(grades(0, 0, makeFeat({263, 210})).grade[9], 7);
  EXPECT_EQ(grades(0, 0, makeFeat({263, 284})).grade[13], 0);
  EXPECT_EQ(grades(0, 0, makeFeat({263, 8, 9})).grade[14], 3);
  EXPECT_EQ(grades(0, 0, makeFeat({263, 287})).grade[20], 2);
  EXPECT_EQ(grades(0, 0, makeFeat({263, 238})).grade[12], 5);
  EXPECT_EQ(grades(0, 0, makeFeat({263, 2})).grade[13], 2);
  EXPECT_EQ(grades(0, 0, makeFeat({263, 2})).grade[1], 3);
}

// Traits that move whole ranges of slots, each from the neutral grade 1.
TEST_F(TolerTest, RangeTraitsMoveOnlyTheirOwnSlots) {
  // Pairs of cases mark the range edges: trait 28 moves slots 12 and 18 but not 19. Effects are
  // not simply summed: 121 alone and 121 with 2 both leave slot 1 at 2.
  struct Case {
    std::initializer_list<uint16_t> traits;
    int slot;
    int grade;
  } cases[] = {
      {{287}, 30, 1},   {{787}, 20, 3},      {{8}, 13, 3},        {{8}, 12, 1},   {{8}, 19, 1},
      {{787, 9}, 13, 1}, {{787, 9}, 12, 3},  {{787, 284}, 18, 0}, {{28}, 12, 3},  {{28}, 18, 3},
      {{28}, 19, 1},    {{29}, 12, 4},       {{29, 238}, 17, 4},  {{121}, 1, 2},  {{121}, 11, 2},
      {{121}, 13, 1},   {{121, 2}, 1, 2},    {{122}, 1, 3},       {{122}, 15, 1}, {{122}, 16, 2},
      {{283}, 11, 3},   {{283}, 12, 1},      {{2}, 14, 2},        {{2}, 18, 2},
  };
  for (const Case& c : cases) {
    FEAT feat = makeFeat({263});
    int n = 1;
    for (uint16_t t : c.traits) feat.id[n++] = t;
    SCOPED_TRACE(::testing::Message() << "first trait " << *c.traits.begin() << ", slot " << c.slot);
    EXPECT_EQ(grades(0, 0, feat).grade[c.slot], c.grade);
  }
}

TEST_F(TolerTest, EquipmentAddsToTheSlotRaisedToZeroFirst) {
  EQUIP_INFO e = {};
  e.uid = 9;
  e.item_id = 3;
  e.effect[0] = 5;
  // Trait 284 brings slot 13 down to 0 and the equipment then adds 2; adding before the floor at 0
  // could end lower.
  EXPECT_EQ(grades(0, 0, makeFeat({263, 284}), &e).grade[13], 2);
  e.effect[0] = 6;
  EXPECT_EQ(EquipEffect_GetTolerValue(6), 0);
  EXPECT_EQ(grades(0, 0, makeFeat({263}), &e).grade[13], 1);
  // An empty equipment record wears nothing, whatever its effect bytes hold.
  e.uid = 0;
  e.effect[0] = 5;
  EXPECT_EQ(grades(0, 0, makeFeat({263}), &e).grade[13], 1);
}

TEST_F(TolerTest, SummaryChecks) {
  TOLER_STRC t = {};
  for (int k = 1; k <= 30; ++k) t.grade[k] = 5;
  EXPECT_EQ(Toler_GetSpecialTolerance(&t), 2);
  t.grade[6] = 1;
  EXPECT_EQ(Toler_GetSpecialTolerance(&t), 1);
  // Only slot 6 is at the neutral 1, so 29 of the 30 count; slots 0 and 31, still 0, are left out.
  EXPECT_EQ(Toler_GetVariedTolerNum(&t), 29);
  t.grade[3] = 4;
  EXPECT_EQ(Toler_GetSpecialTolerance(&t), 0);
  EXPECT_TRUE(Toler_IsSpecialMember(29, 2));
  EXPECT_FALSE(Toler_IsSpecialMember(6, 1));
  EXPECT_FALSE(Toler_IsSpecialMember(1, 0));
}

}  // namespace
