/*
 * Prepares the data that the breeding tests share: kind rows, five combination tables and bare
 * monster records. The kind table is loaded as soon as it is written, while the combination tables
 * are only written here and picked up by a Coupling built later. A test that rewrites one of those
 * files therefore needs a new Coupling to see the change. The save image is global, so it is
 * cleared both before and after a test.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <vector>

#include "../../GameData/TableFiles.h"
#include "GameData/EnmyKind.h"
#include "GameData/Item.h"
#include "GameData/SaveData.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameMonster.h"
#include "romgen/Combination4GTblWriter.h"
#include "romgen/CombinationKindTblWriter.h"
#include "romgen/CombinationKindTypeTblWriter.h"
#include "romgen/CombinationNotRankTblWriter.h"
#include "romgen/CombinationRankTopMonsTblWriter.h"
#include "romgen/EnmyKindTblWriter.h"

// A small bestiary for the breeding rules, written with the data builder's writers into a data
// folder of the test's own, over a zero save image.
namespace kinds {
// family 1
constexpr int A1 = 1, A2 = 2, A3 = 3;
// family 2
constexpr int B1 = 11, B2 = 12, B3 = 13;
// family 5
constexpr int E1 = 41, E2 = 42;
// family 4, rank 7 and rank 6
constexpr int D7 = 31, D6 = 32;
constexpr int Metal = 71;   // family 8
constexpr int Giant = 15;   // family 2, size class 3
constexpr int Giant2 = 16;  // family 2, size class 3
constexpr int Holy = 300;   // holy beast, family 1
constexpr int Custom = 705, Custom2 = 706;
constexpr int Faraway = 90;  // strong number 3000, past the index
// Its strong number is 0, which counts as none, so a rank 8 lookup finds nothing until a test
// gives it a number.
constexpr int Rank8 = 80;
constexpr int Wide = 81;  // size class 2
}  // namespace kinds

class CouplingTest : public ::testing::Test {
protected:
  void SetUp() override {
    clearImage();
    writeKinds();
    writeTables();
  }
  void TearDown() override {
    clearImage();
    EnmyKind_ReleaseEnmyKindTbl();
    // SetUp loads no item table, but a test may install one, as the arousal test does.
    Item_ReleaseItemTbl();
  }

  static void clearImage() { std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA)); }

  // The strong number is stored as libraryNo. The base values act as floors for a child: parents
  // with 400 and 0 HP give 400 / 4 = 100, above 40, while no MP at all is raised to 10.
  static romgen::EnmyKindRow row(unsigned family, unsigned rank, unsigned strong, unsigned size = 1) {
    romgen::EnmyKindRow r;
    r.family = family;
    r.rank = rank;
    r.libraryNo = strong;
    r.sizeClass = size;
    r.baseMax = {40, 10, 20, 20, 20, 20};
    r.skill = 1;
    return r;
  }

  virtual void writeKinds() { writeKindRows(kindRows()); }

  // Replaces the whole table, so a test changing one kind starts from kindRows() and edits that
  // entry. A failed ASSERT leaves only this helper; the caller carries on.
  void writeKindRows(const std::map<int, romgen::EnmyKindRow>& rows) {
    romgen::EnmyKindTblWriter w;
    for (const auto& [k, r] : rows) w.set(k, r);
    m_files.write("EnmyKindTbl.bin", w.bytes());
    ASSERT_EQ(EnmyKind_ReadEnmyKindTbl(), 1);
  }

  static std::map<int, romgen::EnmyKindRow> kindRows() {
    using namespace kinds;
    // Strong numbers interleave across families, so "next above the stronger parent" has one clear
    // answer: A1 (10) with E1 (12) gives A2 (20) in family 1 and E2 (22) in family 5.
    std::map<int, romgen::EnmyKindRow> rows = {
        {A1, row(1, 1, 10)},    {A2, row(1, 3, 20)},   {A3, row(1, 5, 30)},   {B1, row(2, 1, 11)},
        {B2, row(2, 3, 21)},    {B3, row(2, 5, 31)},   {E1, row(5, 1, 12)},   {E2, row(5, 3, 22)},
        {D7, row(4, 7, 45)},    {D6, row(4, 6, 44)},   {Metal, row(8, 1, 13)}, {Giant, row(2, 4, 40, 9)},
        {Giant2, row(2, 4, 41, 10)}, {Holy, row(1, 5, 50)}, {Custom, row(6, 4, 0)}, {Custom2, row(6, 4, 0)},
        {Faraway, row(3, 2, 3000)}, {Rank8, row(3, 8, 0)}, {Wide, row(3, 2, 0, 6)},
    };
    rows[Holy].holyBeast = true;
    return rows;
  }

  virtual void writeTables() {
    using namespace kinds;
    romgen::CombinationKindTblWriter pairs;
    pairs.add(B2, A1, B1);
    pairs.add(A3, A1, B1);  // same key again: the first child stays
    m_files.write("CombinationKindTbl.bin", pairs.bytes());
    romgen::CombinationKindTypeTblWriter kf;
    kf.add(E2, A2, 5);
    m_files.write("CombinationKindTypeTbl.bin", kf.bytes());
    romgen::Combination4GTblWriter four;
    four.add(E2, {A1, A2, B1, B2});
    m_files.write("Combination4GTbl.bin", four.bytes());
    romgen::CombinationNotRankTblWriter notRank;
    // Makes the upward search in family 2 pass over B2 (21), so from B1 (11) it reaches B3 (31).
    notRank.add(B2);
    m_files.write("CombinationNotRankTbl.bin", notRank.bytes());
    romgen::CombinationRankTopMonsTblWriter tops;
    // The first argument is a family, not a rank. Family 6 has no top, which leaves the pair slot
    // of families 1 and 5 empty.
    tops.set(1, A3);
    tops.set(2, B3);
    tops.set(5, E2);
    tops.set(4, D7);
    m_files.write("CombinationRankTopMonsTbl.bin", tops.bytes());
  }

  // Everything not passed stays zero, so the record has no skills, parents or equipment, and it is
  // not entered in the save.
  static MONSTER_INFO monster(int kind, int level = 10, int step = 0, int plus = 0) {
    MONSTER_INFO m = {};
    m.kind = static_cast<int16_t>(kind);
    m.step = static_cast<uint8_t>(step);
    m.couple_plus = static_cast<uint8_t>(plus);
    m.prm.level = static_cast<uint8_t>(level);
    return m;
  }
  // Gates neo children and a plus of 100. Clearing the image locks it again, so set it after
  // clearImage().
  static void unlockNeo(bool on) { SynGame_SetEvtBitFlg(1250, on ? 1 : 0); }

  TableFiles m_files;
};
