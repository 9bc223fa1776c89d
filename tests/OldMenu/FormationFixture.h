#pragma once

#include <map>

#include "App/StaticInstance.h"
#include "Corvane/System/FadeManager.h"
#include "GameData/MonsterInfo.h"
#include "GameData/SynGameMonster.h"
#include "GameData/SynGameParty.h"
#include "MenuDataFixture.h"

// Kept monsters of a few kinds: kind k of family k % 8 + 1 and library number 100 - k; kinds 1,
// 2 and 3 fill 1, 2 and 3 party places; 705 and 706 are the custom kinds.
class FormationTest : public MenuDataTest {
protected:
  void SetUp() override {
    MenuDataTest::SetUp();
    StaticInstance::m_fade_manager = Corvane::System::FadeManager::create();
    std::map<int, romgen::EnmyKindRow> rows;
    for (int k : {1, 2, 3, 4, 5, 6, 705, 706}) {
      romgen::EnmyKindRow r = kindOfFamily(static_cast<unsigned>(k % 8 + 1));
      r.libraryNo = static_cast<unsigned>(k < 100 ? 100 - k : 10);
      r.sizeClass = k <= 3 ? static_cast<unsigned>(3 * (k - 1)) : 0;
      r.baseMax = {50, 20, 10, 10, 10, 10};
      rows[k] = r;
    }
    kinds(rows);
  }
  void TearDown() override {
    StaticInstance::m_fade_manager.reset();
    MenuDataTest::TearDown();
  }

  // A kept monster of a kind at a level, rested.
  MONSTER_INFO* keep(int kind, int level = 1) {
    const unsigned uid = SynGame_AddMonster(kind, 0);
    EXPECT_NE(uid, 0u);
    MONSTER_INFO* m = SynGame_GetMonsterInfo(uid);
    m->prm.level = static_cast<uint8_t>(level);
    m->prm.hpmax = 50;
    m->prm.hp = 50;
    m->prm.death = 0;
    return m;
  }
  // Records move when monsters are added: look them up by uid afterwards.
  static MONSTER_INFO* byUid(unsigned uid) { return SynGame_GetMonsterInfo(uid); }
};
