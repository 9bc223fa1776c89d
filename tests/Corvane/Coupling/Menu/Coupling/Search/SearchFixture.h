#pragma once

#include <vector>

#include "../../../CouplingFixture.h"
#include "Corvane/Coupling/Menu/Coupling/Search/Base.h"
#include "GameData/SynGameLibrary.h"
#include "GameData/SynGameMonster.h"

// The small bestiary of the rule tests with kept monsters and met kinds, and the search
// requirement cleared around each test.
class SearchTest : public CouplingTest {
protected:
  using Base = Corvane::Coupling::Menu::Coupling::Search::Base;

  void SetUp() override {
    CouplingTest::SetUp();
    clearRequire();
  }
  void TearDown() override {
    clearRequire();
    CouplingTest::TearDown();
  }
  static void clearRequire() {
    Base::resetRequire();
    Base::mParentUid = 0;
    Base::m_rank_option = -1;
  }
  // A kept monster of that kind and sex at level 10; answers its uid.
  static unsigned keep(int kind, int sex, int level = 10) {
    const unsigned uid = SynGame_AddMonster(kind, 0);
    MONSTER_INFO* m = SynGame_GetMonsterInfo(uid);
    m->sex = static_cast<uint8_t>(sex);
    m->prm.level = static_cast<uint8_t>(level);
    return uid;
  }
  static void meet(std::initializer_list<int> kinds) {
    for (int k : kinds) SynGame_SetMonsterEncountRecord(k);
  }
  template <typename P>
  static std::vector<int> kindsOf(const std::vector<P>& list) {
    std::vector<int> out;
    for (const auto* m : list) out.push_back(m->kind);
    return out;
  }
};
