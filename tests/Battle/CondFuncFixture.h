#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <set>
#include <utility>
#include <vector>

#include "Battle/Action.h"
#include "Battle/BtlAIDat.h"
#include "Battle/BtlAIFunc.h"
#include "Battle/BtlAIFuncFill.h"
#include "BattleFixture.h"
#include "romgen/ActTblWriter.h"
#include "romgen/AITblWriter.h"

// A battle for the condition functions: both parties of the small kind (every parameter
// 100, HP 100 of 100, MP 20), the deciding monster in ally slot 0, and the record it gets.
class CondFuncTest : public BattleTest {
protected:
  void TearDown() override {
    BtlAIDat_ResetTables();
    BattleTest::TearDown();
  }

  // The action table holds exactly these rows.
  void actions(std::initializer_list<std::pair<int, romgen::ActRow>> rows) {
    romgen::ActTblWriter acts;
    for (const auto& [id, row] : rows) acts.set(id, row);
    Action_ReleaseActTbl();
    m_files.write("ActTbl.bin", acts.bytes());
    ASSERT_EQ(Action_ReadActTbl(), 1);
  }

  // AIBaseTbl flag bytes of some actions.
  static void baseFlags(std::initializer_list<std::pair<int, unsigned>> flags) {
    romgen::AIBaseTblWriter base;
    for (const auto& [act, f] : flags) base.set(act, {{}, {}, f});
    const std::vector<unsigned char> bytes = base.bytes();
    ASSERT_TRUE(BtlAIDat_SetTable(0, bytes.data(), static_cast<uint32_t>(bytes.size())));
  }

  void parties(int allies, int enemies) {
    for (int slot = 0; slot < allies; ++slot) put(0, slot, kSmall, 100, 100);
    for (int slot = 0; slot < enemies; ++slot) put(1, slot, kSmall, 100, 100);
    BtlMns_CopyDlvrToMns();
    m_info = BTLAI_FUNC_INFO{ally(0), ally(0), enemy(0), 0, 0, 0, -1};
  }

  static BTLMNS* ally(int slot) { return BtlMns_GetBtlMns(0, slot); }
  static BTLMNS* enemy(int slot) { return BtlMns_GetBtlMns(1, slot); }

  // A monster's action set, as the tactics AI reads it.
  static void knows(BTLMNS* m, std::initializer_list<int> acts) {
    m->ai_kind = 0;
    m->act_num = 0;
    for (int a : acts) m->act_list[m->act_num++] = static_cast<uint16_t>(a);
  }
  static void traits(BTLMNS* m, std::initializer_list<int> ids) {
    int i = 0;
    for (int t : ids) m->info->feat.id[i++] = static_cast<uint16_t>(t);
  }
  static void absent(BTLMNS* m) { m->exist = 0; }

  bool cond(int no) { return BtlAIFunc_CheckCondition(no, &m_info); }

  // The entries one family file fills in.
  static BtlAIActFuncTable filled(void (*fill)(BtlAIActFuncTable&)) {
    BtlAIActFuncTable t{};
    fill(t);
    return t;
  }
  static std::vector<int> entriesOf(const BtlAIActFuncTable& t) {
    std::vector<int> v;
    for (int i = 0; i < kBtlAIActFuncNum; ++i) {
      if (t[static_cast<std::size_t>(i)] != nullptr) v.push_back(i);
    }
    return v;
  }
  static std::size_t distinctFunctions(const BtlAIActFuncTable& t) {
    std::set<BtlAIActFunc> s;
    for (BtlAIActFunc f : t) {
      if (f != nullptr) s.insert(f);
    }
    return s.size();
  }

  BTLAI_FUNC_INFO m_info{};
};
