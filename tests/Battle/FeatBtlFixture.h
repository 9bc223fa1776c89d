#pragma once

#include <array>
#include <initializer_list>
#include <map>
#include <utility>
#include <vector>

#include "BattleFixture.h"
#include "Battle/Action.h"
#include "Battle/FeatBtl.h"
#include "Battle/FeatTbl.h"
#include "GameData/Feat.h"
#include "romgen/ActTblWriter.h"
#include "romgen/FeatTblWriter.h"

// The battle world with a trait table, action rows and tolerance definitions of the test's
// own. Traits without a rate of their own have rate 0, so their rolls draw nothing.
class TraitTest : public BattleTest {
protected:
  struct Rate {
    int id;
    unsigned rate;
    bool minus;
  };

  // Action rows the tests use: 0 the plain attack that casts answers back (0x80000) and can be
  // parried (0x40000), 1 an attack of tolerance kind 1, 2 one with attribute 0x8, 3 a guard
  // with val_min 2, 210 a ground move with attribute 0x10000, 330 a giant move.
  static constexpr int kAnswered = 0;
  static constexpr int kKind1 = 1;
  static constexpr int kAttr8 = 2;
  static constexpr int kGuard = 3;
  static constexpr int kZiba = 210;
  static constexpr int kGiantMove = 330;

  void SetUp() override {
    BattleTest::SetUp();
    romgen::ActTblWriter acts;
    romgen::ActRow attack;
    attack.attr = 0x80000 | 0x40000;
    attack.actClass = 1;
    acts.set(kAnswered, attack);
    romgen::ActRow kind1;
    kind1.toler = 1;
    acts.set(kKind1, kind1);
    romgen::ActRow attr8;
    attr8.attr = 0x8;
    attr8.toler2 = 3;
    acts.set(kAttr8, attr8);
    romgen::ActRow guard;
    guard.actClass = 2;
    guard.valMin = 2;
    acts.set(kGuard, guard);
    romgen::ActRow ziba;
    ziba.attr = 0x10000;
    acts.set(kZiba, ziba);
    acts.set(kGiantMove, romgen::ActRow{});
    m_files.write("ActTbl.bin", acts.bytes());
    ASSERT_EQ(Action_ReadActTbl(), 1);
  }

  void TearDown() override {
    Feat_ReleaseFeatTbl();
    BattleTest::TearDown();
  }

  void setRates(std::initializer_list<Rate> rates) {
    romgen::FeatTblWriter w(1000);
    for (const Rate& r : rates) {
      romgen::FeatRow row;
      row.rateEnmy = row.rateAlly = row.rateVs = r.rate;
      row.minus = r.minus;
      w.set(r.id, row);
    }
    m_files.write("FeatTbl.bin", w.bytes());
    ASSERT_EQ(Feat_ReadFeatTbl(), 1);
  }

  // Tolerance definitions by type, grades 0-7.
  void setTolDefs(std::initializer_list<std::pair<int, std::array<unsigned, 8>>> defs) {
    romgen::TaiseiDefWriter toler;
    for (const auto& d : defs) {
      romgen::TaiseiDefWriter::Row row;
      row.grade = d.second;
      toler.set(d.first, row);
    }
    const std::vector<unsigned char> bytes = toler.bytes();
    ASSERT_TRUE(BtlDat_SetTolerDefTbl(bytes.data(), static_cast<uint32_t>(bytes.size())));
  }

  BTLMNS* enter(int side, int slot, int hp, int hpmax, std::initializer_list<int> feats = {}, int kindNo = kSmall) {
    put(side, slot, kindNo, hp, hpmax, feats);
    BtlMns_CopyDlvrToMns();
    return BtlMns_GetBtlMns(side, slot);
  }

  // The grade of tolerance kind k, written into the monster's hand-over slot.
  static void setToler(BTLMNS* m, int kind, int grade) {
    reinterpret_cast<uint8_t*>(&m->info->toler)[kind] = static_cast<uint8_t>(grade);
  }
};
