/*
 * Pins down how one integer id is split into overlapping ranges for characters, monsters,
 * part-built monsters and motions, and how a range and an offset in it become a model name and a
 * folder. Monster names also depend on the kind table, so the tests that rely on its rows load
 * them before asking for a name. The remaining expectations rest on arithmetic from fixed range
 * starts such as 136, 2184 and 2352, so moving one start shifts the names and ids expected here.
 */
#include <gtest/gtest.h>

#include <string>

#include "AccessFixture.h"
#include "GameData/CharacterID.h"
#include "GameData/PlayerRecords.h"

namespace {

class CharacterIDTest : public AccessTest {};

TEST_F(CharacterIDTest, TheRangesOfTheIds) {
  struct Case {
    int (*test)(int);
    int id;
    int expected;
  };
  // Rows sit on both sides of a range's edge where they can, such as 2183 and 2184 for monsters.
  // Ranges may overlap: 136 is both human and monster, and 2589 counts as a motion although it is
  // not a valid id.
  const Case cases[] = {
      {CharacterID::IsHuman, 136, 1},
      {CharacterID::IsMonster, 136, 1},
      {CharacterID::IsMonster, 135, 0},
      {CharacterID::IsMotion, 2589, 1},
      {CharacterID::IsValid, 2589, 0},
      {CharacterID::IsValid, 2588, 1},
      {CharacterID::IsValid, -1, 0},
      {CharacterID::IsPlayer, 3, 1},
      {CharacterID::IsPlayer, 95, 1},
      {CharacterID::IsPlayer, 96, 0},
      {CharacterID::IsEyo, 76, 1},
      {CharacterID::IsEyo, 75, 0},
      {CharacterID::IsVuse, 2, 1},
      {CharacterID::IsVuse, 75, 1},
      {CharacterID::IsNpc, 55, 1},
      {CharacterID::IsNpc, 56, 0},
      {CharacterID::IsFigure, 50, 1},
      {CharacterID::IsFigure, 135, 1},
      {CharacterID::IsMonster, 2183, 1},
      {CharacterID::IsCustomMonster, 2184, 1},
      {CharacterID::IsCustomMonster, 2363, 1},
      {CharacterID::IsCustomMonster, 2364, 0},
      {CharacterID::IsCustomMonsterAnimation, 2352, 1},
      {CharacterID::IsCustomMonsterEffect, 2358, 1},
      {CharacterID::IsCustomMonsterEffect, 2357, 0},
      {CharacterID::IsMotion, 2584, 0},
      {CharacterID::IsHuman, 0, 1},
      {CharacterID::IsHuman, 137, 0},
      {CharacterID::IsPlayer, 2, 1},
      {CharacterID::IsPlayer, 4, 0},
      {CharacterID::IsPlayer, 56, 1},
      {CharacterID::IsNpc, 4, 1},
      {CharacterID::IsNpc, 3, 0},
      {CharacterID::IsFigure, 49, 1},
      {CharacterID::IsFigure, 48, 0},
      {CharacterID::IsFigure, 96, 1},
      {CharacterID::IsFigure, 95, 0},
      {CharacterID::IsMonster, 2184, 0},
      {CharacterID::IsCustomMonsterAnimation, 2357, 1},
      {CharacterID::IsCustomMonsterAnimation, 2358, 0},
  };
  // The message carries only the id, so two rows that share one, like the pair for 136, are told
  // apart by their expected values.
  for (const Case& c : cases) EXPECT_EQ(c.test(c.id), c.expected) << "id " << c.id;
}

// Each kind spans 28 ids, seven shapes of four slots, counted from 2184. Kind 2, shape 3 and slot
// 1 give 2184 + 2*28 + 3*4 + 1 = 2253, whose name spells the same parts: c for kind 2, 03 for the
// shape, b for slot 1.
TEST_F(CharacterIDTest, APartModelIdCountsBodyShapeAndSlot) {
  CUSTOMMONSTER_PARAM c = {};
  c.kind = 2;
  c.parts_id[1] = 3;
  EXPECT_EQ(CharacterID::GetCustomMonster_ChrId(&c, 1), 2253);
  EXPECT_EQ(CharacterID::ModelName(2253), "cc03b");
  c.no_parts[1] = 1;
  // The second form keeps the offset of 69 and counts it from 2364, which gives 2433.
  EXPECT_EQ(CharacterID::GetCustomMonster_ChrId(&c, 1), 2253 - 2184 + 2364);
  c.no_parts[1] = 2;
  EXPECT_EQ(CharacterID::GetCustomMonster_ChrId(&c, 1), 2253) << "only the value 1 takes the second form";
  // Slots run from 0 to 3, so 4 is the first one refused.
  EXPECT_EQ(CharacterID::GetCustomMonster_ChrId(&c, 4), -1);
  EXPECT_EQ(CharacterID::GetCustomMonster_ChrId(nullptr, 0), -1);
  // Motion and effect ids depend on the kind alone: 2352 + 2 and 2358 + 2.
  EXPECT_EQ(CharacterID::GetCustomMonster_Motion_ChrId(&c), 2354);
  EXPECT_EQ(CharacterID::GetCustomMonster_Effect_ChrId(&c), 2360);
  EXPECT_EQ(CharacterID::GetMotion_ChrId(2585, true), -1);
}

// A monster's id is 136 plus its number. A table name such as x999 is passed over, and the name is
// then built from the number, as it is for number 7, which has no row here.
TEST_F(CharacterIDTest, MonsterModelsComeFromTheKindTableWhenItNamesOne) {
  romgen::EnmyKindRow own = kind();
  own.modelName = "m123b";
  romgen::EnmyKindRow other = kind();
  other.modelName = "x999";
  loadKinds({{5, own}, {6, other}, {127, kind()}});
  EXPECT_EQ(CharacterID::ModelName(136 + 5), "m123b");
  EXPECT_EQ(CharacterID::MonsterModelName(5), "m123b");
  EXPECT_EQ(CharacterID::ModelName(136 + 6), "m006") << "not a monster model";
  EXPECT_EQ(CharacterID::MonsterModelName(7), "m007");
  // Ids 136 to 2183 leave room for numbers 0 to 2047, so 2048 is the first without a name.
  EXPECT_EQ(CharacterID::MonsterModelName(2048), "");
  EXPECT_EQ(CharacterID::FieldMonsterModelName(127), "m240_o");
  EXPECT_EQ(CharacterID::FieldMonsterModelName(896), "m990_o");
  // A number without a field model of its own falls back to its ordinary monster name.
  EXPECT_EQ(CharacterID::FieldMonsterModelName(5), "m123b");
  EXPECT_EQ(CharacterID::ModelName(2532 + 11), "m240_o");
}

TEST_F(CharacterIDTest, AnUnterminatedKindModelNameIsReadToItsEightCharacters) {
  romgen::EnmyKindTblWriter w;
  romgen::EnmyKindRow r = kind();
  r.modelName = "m123456";
  w.set(3, r);
  romgen::EnmyKindRow next = kind();
  next.modelName = "zzzz";
  w.set(4, next);
  std::vector<unsigned char> bytes = w.bytes();
  // Skips the 8 bytes ahead of the rows and three rows of 150 bytes, then goes to the last byte of
  // the name at offset 142. That overwrites the terminator at byte 607, and row 4 starts at 608,
  // so a read without a length limit would run into the next row.
  bytes[8 + 150 * 3 + 142 + 7] = '7';
  m_files.write("EnmyKindTbl.bin", bytes);
  ASSERT_EQ(EnmyKind_ReadEnmyKindTbl(), 1);
  EXPECT_EQ(CharacterID::ModelName(139), "m1234567");
}

// Numbering can continue across a gap in the ids: vuse00 is id 2 but vuse01 is id 56, and fig_m_00
// is 49 while fig_m_01 is 96.
TEST_F(CharacterIDTest, TheBuiltInNamesOfTheRanges) {
  struct Case {
    int id;
    const char* name;
  };
  for (const Case& c : {Case{0, "m000"},
                        Case{1, "balek"},
                        Case{2, "vuse00"},
                        Case{3, "eyo00"},
                        Case{4, "n007"},
                        Case{45, "m863"},
                        Case{48, "n102"},
                        Case{49, "fig_m_00"},
                        Case{55, "elder"},
                        Case{56, "vuse01"},
                        Case{95, "eyo20"},
                        Case{96, "fig_m_01"},
                        Case{135, "fig_f_20"},
                        Case{2184, "ca00a"},
                        Case{2351, "cf06d"},
                        Case{2352, "ca"},
                        Case{2363, "cf"},
                        Case{2364, "ca00a_md"},
                        Case{2585, "battle_vuse"},
                        Case{2588, "field_eyo"},
                        Case{2589, ""},
                        Case{-5, ""}}) {
    EXPECT_EQ(CharacterID::ModelName(c.id), c.name) << "id " << c.id;
  }
}

// The folder follows the kind of model rather than the id range alone: id 45 lies among the npc
// ids, yet its m863 model is found under monster.
TEST_F(CharacterIDTest, ModelFoldersByKindOfFigure) {
  loadKinds({{7, kind()}});
  struct Case {
    int id;
    const char* path;
  };
  for (const Case& c :
       {Case{2, "3D/chara/player/vuse"}, Case{80, "3D/chara/player/eyo"}, Case{1, "3D/chara/npc/balek"},
        Case{10, "3D/chara/npc/n011"}, Case{45, "3D/chara/monster/m863"}, Case{143, "3D/chara/monster/m007"},
        Case{2360, "3D/chara/custom/effect/cc"}, Case{2253, "3D/chara/custom/cc03/cc03b"},
        Case{2354, "3D/chara/custom/c/cc"}, Case{2586, "3D/chara/npc/battle_eyo"}}) {
    char buffer[64];
    EXPECT_STREQ(CharacterID::ModelPath<64>(c.id, buffer), c.path) << "id " << c.id;
  }
  // Eight bytes hold seven characters and the terminator, so a longer path is cut short instead of
  // overrunning the buffer.
  char tiny[8];
  EXPECT_STREQ(CharacterID::ModelPath<8>(143, tiny), "3D/char");
}

}  // namespace
