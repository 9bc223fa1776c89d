/*
 * Checks the lookups between a custom monster record and the places where the maker shows its
 * choices, together with the model ids a record names. A place holds a variant number, -2 for the
 * empty choice or -1 for no entry, and the reverse lookup leads from a record back to its place.
 * Values outside the tables must give -1 or leave the record alone. The record helper fills
 * colours, character and sex with non-zero marks, so a stray write to them shows up.
 */
#include "Corvane/Common/Menu/CharacterMake/CustomUtil.h"

#include <gtest/gtest.h>

#include <array>

#include "GameData/CharacterID.h"
#include "GameData/PlayerRecords.h"

namespace {

// Colours become 3, 4, 5 and 6, one value for each slot, so a swap between slots would be noticed
// as well as a reset. Without the last argument no slot is flagged empty.
CUSTOMMONSTER_PARAM record(int kind, std::array<uint8_t, 4> parts, std::array<uint8_t, 4> empty = {}) {
  CUSTOMMONSTER_PARAM c{};
  c.kind = static_cast<uint8_t>(kind);
  for (int i = 0; i < 4; ++i) {
    c.parts_id[i] = parts[static_cast<std::size_t>(i)];
    c.no_parts[i] = empty[static_cast<std::size_t>(i)];
    c.parts_color[i] = static_cast<uint8_t>(i + 3);
  }
  c.character = 4;
  c.sex = 1;
  return c;
}

TEST(CustomUtil, AllZeroRecordNamesTheFirstPartModels) {
  const CUSTOMMONSTER_PARAM zero{};
  for (int slot = 0; slot < 4; ++slot) EXPECT_EQ(CharacterID::GetCustomMonster_ChrId(&zero, slot), 2184 + slot);
  EXPECT_EQ(CharacterID::GetCustomMonster_Motion_ChrId(&zero), 2352);
  EXPECT_EQ(CharacterID::GetCustomMonster_Effect_ChrId(&zero), 2358);
}

TEST(CustomUtil, FixedPartRulesEmptyOnlyTheVariantsTheListLacks) {
  struct Case {
    int kind;
    std::array<uint8_t, 4> parts;
    std::array<uint8_t, 4> partsAfter;
    std::array<uint8_t, 4> emptyAfter;
  };
  // A slot that the rules empty gets variant 0 and its flag set. Body type 5 with variant 2
  // everywhere loses slot 1 only: parts 2, 0, 2, 2 and flags 0, 1, 0, 0.
  const Case cases[] = {
      {2, {5, 6, 3, 1}, {5, 6, 0, 0}, {0, 0, 1, 1}},  // slots 2 and 3 always
      {0, {3, 3, 3, 3}, {3, 3, 3, 0}, {0, 0, 0, 1}},  // variant 3 in slot 3 only
      {0, {1, 2, 4, 2}, {1, 2, 4, 2}, {0, 0, 0, 0}},
      {1, {4, 4, 4, 4}, {4, 4, 4, 0}, {0, 0, 0, 1}},
      {3, {5, 5, 5, 5}, {5, 5, 5, 0}, {0, 0, 0, 1}},
      {5, {2, 2, 2, 2}, {2, 0, 2, 2}, {0, 1, 0, 0}},
      {4, {3, 4, 5, 6}, {3, 4, 5, 6}, {0, 0, 0, 0}},
      {9, {3, 3, 3, 3}, {3, 3, 3, 3}, {0, 0, 0, 0}},  // a body type from outside the tables: untouched
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    CUSTOMMONSTER_PARAM p = record(c.kind, c.parts);
    CustomUtil::SetFixParameter(&p);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(p.parts_id[i], c.partsAfter[static_cast<std::size_t>(i)]) << "slot " << i;
      EXPECT_EQ(p.no_parts[i], c.emptyAfter[static_cast<std::size_t>(i)]) << "slot " << i;
      EXPECT_EQ(p.parts_color[i], i + 3) << "colours stay";
    }
    EXPECT_EQ(p.character, 4);
    EXPECT_EQ(p.sex, 1);
  }
}

TEST(CustomUtil, BodyTypesInDisplayOrder) {
  // Index is the display place and value the body type, so place 0 shows body type 4 and place 5
  // body type 2. The two lookups must undo each other.
  const int order[6] = {4, 0, 3, 5, 1, 2};
  for (int d = 0; d < 6; ++d) {
    EXPECT_EQ(CustomUtil::GetDispType(d), order[d]);
    EXPECT_EQ(CustomUtil::GetSelectType(CustomUtil::GetDispType(d)), d);
  }
  for (int bad : {6, -1, 255}) EXPECT_EQ(CustomUtil::GetSelectType(bad), -1) << bad;
  for (int bad : {6, -1}) EXPECT_EQ(CustomUtil::GetDispType(bad), -1) << bad;
}

TEST(CustomUtil, PartListAndPatternEntries) {
  struct Case {
    int kind, slot, displaySlot, entry;
  };
  // Body type 2 has eight places in its last two slots: place 7 of slot 3 holds variant 0, while
  // place 7 of slot 1 has no entry.
  const Case cases[] = {
      {4, 0, 0, 4},   {4, 3, 7, -1},  {0, 3, 3, -2}, {0, 2, 3, 3},  {3, 3, 5, -2}, {5, 1, 2, -2},
      {1, 3, 4, -2},  {2, 2, 0, -2},  {2, 3, 7, 0},  {2, 0, 6, 0},  {2, 1, 7, -1},
      // Outside the tables (saves, peers and masters hold any byte): no entry.
      {6, 0, 0, -1},  {-1, 0, 0, -1}, {0, 4, 0, -1}, {0, -1, 0, -1}, {0, 0, 8, -1}, {0, 0, -1, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CustomUtil::GetPartsIdxToDispIdx(c.kind, c.slot, c.displaySlot), c.entry)
        << c.kind << "/" << c.slot << "/" << c.displaySlot;
    // Only -2 counts as the empty choice; a place without an entry, -1, must answer false.
    EXPECT_EQ(CustomUtil::CheckNoPartsToDisp(c.kind, c.slot, c.displaySlot), c.entry == -2);
  }
  EXPECT_EQ(CustomUtil::GetIconId(200, 0, 0), -1);
  // Rows go by display place and not by body type. Row 5 is body type 2, whose pattern 0 is
  // variant 6 and pattern 6 variant 0.
  const int patterns[6][7] = {{4, 1, 2, 3, 0, 5, 6}, {0, 1, 2, 3, 4, 5, 6}, {1, 0, 2, 3, 4, 5, 6},
                              {1, 0, 2, 3, 4, 5, 6}, {0, 1, 2, 3, 4, 5, 6}, {6, 1, 2, 3, 4, 5, 0}};
  for (int d = 0; d < 6; ++d) {
    for (int p = 0; p < 7; ++p) EXPECT_EQ(CustomUtil::GetPatternKind(d, p), patterns[d][p]) << d << "/" << p;
  }
  EXPECT_EQ(CustomUtil::GetPatternKind(0, 7), -1);
  EXPECT_EQ(CustomUtil::GetPatternKind(6, 0), -1);
}

TEST(CustomUtil, DisplaySlotOfARecordsChoice) {
  struct Case {
    int kind;
    uint8_t part, empty;
    int displaySlot;
    bool noParts;
  };
  const Case cases[] = {
      {2, 4, 1, 0, true},   // an empty slot of body type 2 is its first entry
      {0, 0, 1, 3, true},   // of body type 0 the fourth
      {0, 3, 0, 0, false},  // variant 3 is not listed in slot 3: display slot 0, not empty
      {0, 5, 0, 5, false},
      {4, 0, 0, 4, false},
      {4, 0, 1, 0, true},   // flagged empty where no empty choice exists
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    CUSTOMMONSTER_PARAM p = record(c.kind, {0, 0, 0, c.part}, {0, 0, 0, c.empty});
    // Here the record's slot leads to a place. Body type 4 lists variant 0 in the fifth place,
    // hence 4.
    EXPECT_EQ(CustomUtil::GetDispIdxToPartsIdx(&p, 3), c.displaySlot);
    EXPECT_EQ(CustomUtil::CheckNoPartsToId(&p, 3), c.noParts);
  }
  CUSTOMMONSTER_PARAM outside = record(7, {0, 0, 0, 0});
  EXPECT_EQ(CustomUtil::GetDispIdxToPartsIdx(&outside, 0), -1);
  EXPECT_FALSE(CustomUtil::CheckNoPartsToId(&outside, 0));
  CUSTOMMONSTER_PARAM p = record(0, {0, 0, 0, 0});
  EXPECT_EQ(CustomUtil::GetDispIdxToPartsIdx(&p, 4), -1);

  // The second argument is an entry as the lookup returns it: -2 sets the slot's flag and a
  // variant such as 3 clears it.
  CustomUtil::SetNoPartsFlg(&p, -2, 1);
  EXPECT_EQ(p.no_parts[1], 1);
  CustomUtil::SetNoPartsFlg(&p, 3, 1);
  EXPECT_EQ(p.no_parts[1], 0);
  CustomUtil::SetNoPartsFlg(&p, -2, 4);  // no such slot: nothing written
  EXPECT_EQ(p.character, 4);
}

}  // namespace
