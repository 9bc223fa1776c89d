#pragma once

#include <gtest/gtest.h>

#include <initializer_list>

#include "BattleFixture.h"
#include "Battle/Action.h"
#include "Battle/BtlAIDat.h"
#include "Battle/BtlAIFunc.h"
#include "Battle/FeatTbl.h"
#include "romgen/AITblWriter.h"
#include "romgen/ActTblWriter.h"
#include "romgen/FeatTblWriter.h"

// Condition functions against a small battle: up to four allies (side 0, the deciding side) and
// four enemies, written through the copy-in, then shaped by hand. Actions of the fixture:
//   200 costs 30 MP (more than anyone's 20) with AI flag 0x02;  201 costs 5 MP, flag 0x01
//   210 attribute 0x2, 211 attribute 0x4 (25 MP), 212 attribute 0x8 (AI flag 0x04, 25 MP),
//   213 attribute 0x40, 218 attribute 0x8 of kind 1 (AI flag 0x08, 25 MP)
//   214 repeats (lower bound 2); 215 inflicts status 16; 216 first tolerance kind 6;
//   217 attributes 0x2, 0x4 and 0x8 together; 219 tolerance kinds 3 and 4
//   230-233 attributes 0x20000, 0x10000, 0x400000 and 0x800000
//   95, 310, 57, 54, 47 plain actions the entries look for by number
// Trait 300 is a minus trait, 301 fires always, 302 now and then.
class AIFuncTest : public BattleTest {
protected:
  static constexpr int kCostly = 200;
  static constexpr int kCheap = 201;

  void writeStatusTables() override {
    BattleTest::writeStatusTables();
    romgen::BtlStsTblWriter rows;
    for (int id = 0; id <= 90; ++id) {
      romgen::StatusRow r;
      r.turnBase = 2;
      if (id >= 1 && id <= 5) {
        r.lvMin = -2;
        r.lvMax = 2;
      }
      if (id == 8) {
        r.lvMin = -4;
        r.lvMax = 5;
      }
      if (id == 2) r.flags = 0x1;   // marked, may go below 0
      if (id == 6) r.flags = 0x1;   // marked, never above a good level
      if (id == 31) r.flags = 0x4;  // curable
      if (id == 40) {
        r.flags = 0x4;
        r.condGroup = 2;  // curable only while above 0
      }
      if (id == 41) {
        r.flags = 0x4;
        r.condGroup = 1;  // out of the cure's reach
      }
      rows.set(id, r);
    }
    m_files.write("BtlStsTbl.bin", rows.bytes());
    BtlAIDat_ResetTables();
    romgen::AIBaseTblWriter base;
    base.set(kCostly, {{}, {}, 0x02});
    base.set(kCheap, {{}, {}, 0x01});
    base.set(212, {{}, {}, 0x04});
    base.set(218, {{}, {}, 0x08});
    m_files.write("AIBaseTbl.bin", base.bytes());
  }

  void SetUp() override {
    BattleTest::SetUp();
    romgen::ActTblWriter acts;
    romgen::ActRow costly;
    costly.mp = 30;
    acts.set(kCostly, costly);
    romgen::ActRow cheap;
    cheap.mp = 5;
    acts.set(kCheap, cheap);
    const std::pair<int, uint32_t> attrs[] = {{210, 0x2}, {211, 0x4}, {212, 0x8}, {213, 0x40}};
    for (const auto& [act, bits] : attrs) {
      romgen::ActRow r;
      r.attr = bits;
      r.mp = act == 211 || act == 212 ? 25 : 0;
      acts.set(act, r);
    }
    romgen::ActRow kindOne;
    kindOne.attr = 0x8;
    kindOne.effectKind = 1;
    kindOne.mp = 25;
    acts.set(218, kindOne);
    romgen::ActRow repeat;
    repeat.prmLo = 2;
    acts.set(214, repeat);
    romgen::ActRow inflict;
    inflict.status = 16;
    acts.set(215, inflict);
    const std::pair<int, uint32_t> more[] = {{230, 0x20000}, {231, 0x10000}, {232, 0x400000}, {233, 0x800000}};
    for (const auto& [act, bits] : more) {
      romgen::ActRow r;
      r.attr = bits;
      acts.set(act, r);
    }
    romgen::ActRow pair;
    pair.toler = 3;
    pair.toler2 = 4;
    acts.set(219, pair);
    romgen::ActRow blocked;
    blocked.attr = 0x2 | 0x4 | 0x8;
    acts.set(217, blocked);
    romgen::ActRow sixth;
    sixth.toler = 6;
    acts.set(216, sixth);
    Action_ReleaseActTbl();
    m_files.write("ActTbl.bin", acts.bytes());
    ASSERT_EQ(Action_ReadActTbl(), 1);

    romgen::FeatTblWriter feats(1000);
    romgen::FeatRow minus;
    minus.minus = true;
    feats.set(300, minus);
    romgen::FeatRow sure;
    sure.rateEnmy = sure.rateAlly = sure.rateVs = 100;
    feats.set(301, sure);
    romgen::FeatRow seldom;
    seldom.rateEnmy = seldom.rateAlly = seldom.rateVs = 30;
    feats.set(302, seldom);
    m_files.write("FeatTbl.bin", feats.bytes());
    ASSERT_EQ(Feat_ReadFeatTbl(), 1);
  }

  void TearDown() override {
    Feat_ReleaseFeatTbl();
    BtlAIDat_ResetTables();
    BattleTest::TearDown();
  }

  // Fills both parties through the copy-in (100 HP of 100, 20 MP of 20, every parameter 100)
  // and aims the record at ally 0 with the candidate `act`.
  void parties(int allies, int enemies, int act = 0) {
    for (int side = 0; side < 4; ++side) {
      for (int slot = 0; slot < 4; ++slot) put(side, slot, 0, 0, 0);  // kind 0: an empty slot
    }
    for (int side = 0; side < 2; ++side) {
      for (int slot = 0; slot < (side == 0 ? allies : enemies); ++slot) put(side, slot, kSmall, 100, 100);
    }
    BtlMns_CopyDlvrToMns();
    m_info = BTLAI_FUNC_INFO{};
    m_info.mns = BtlMns_GetBtlMns(0, 0);
    m_info.prty = BtlMns_GetBtlMns(0, 0);
    m_info.opp_prty = BtlMns_GetBtlMns(1, 0);
    m_info.act_no = act;
    m_info.score = -1;
  }

  static BTLMNS* ally(int slot) { return BtlMns_GetBtlMns(0, slot); }
  static BTLMNS* enemy(int slot) { return BtlMns_GetBtlMns(1, slot); }

  // The monster's action list; the tactics AI reads it (AI kind 0).
  static void knows(BTLMNS* m, std::initializer_list<int> acts) {
    m->ai_kind = 0;
    m->act_num = 0;
    for (int a : acts) m->act_list[m->act_num++] = static_cast<uint16_t>(a);
  }

  // A monster whose intelligence level is fixed (no draw to find it).
  static void intel(BTLMNS* m, int level) {
    m->ai_kind = 2;
    m->info->intel_level = static_cast<uint8_t>(level);
  }

  static void toler(BTLMNS* m, int kind, int grade) { m->info->toler.grade[kind] = static_cast<uint8_t>(grade); }

  bool holds(int no) {
    const bool r = BtlAIFunc_CheckCondition(no, &m_info);
    EXPECT_EQ(m_info.score, -1) << "entry " << no << " wrote the score";
    return r;
  }

  BTLAI_FUNC_INFO m_info{};
};
