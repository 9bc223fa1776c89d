/*
 * Seats a two against two battle and checks that the "battle" area of the state hash follows the
 * monsters' HP, MP and death. The fixture updates the battle until all four seats are filled and
 * then registers the areas. The test compares hashes before a change, after it and after undoing
 * it.
 */
#include "App/StateAreas.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "App/StaticInstance.h"
#include "Base/StateHash.h"
#include "Battle/BattleFixture.h"
#include "Battle/BtlMns.h"
#include "BattleView/BattleMain.h"
#include "BattleView/RecordingFade.h"

namespace {

// A running battle, two against two: what a replay frame hashes of the seated monsters.
class StateAreasBattleTest : public BattleTest {
protected:
  void SetUp() override {
    BattleTest::SetUp();
    put(0, 0, kSmall, 120, 150);
    put(0, 1, kSmall, 80, 90);
    put(1, 0, kSmall, 300, 300);
    put(1, 1, kSmall, 45, 60);
    Btl_SetBtlType(1);
    StaticInstance::mBattleMain = std::make_unique<BattleMain>();
    BattleMain::Services s;
    s.fadeMain = &m_main;
    s.fadeSub = &m_sub;
    s.fadeMain3D = &m_main3D;
    s.subArea = {0.0f, 0.0f, 750.0f, 500.0f};
    StaticInstance::mBattleMain->SetServices(s);
    ASSERT_EQ(StaticInstance::mBattleMain->InitScene(), 1);
    // The engine seats the parties over its first frames.
    for (int i = 0; i < 100 && !seated(); ++i) StaticInstance::mBattleMain->Update();
    // The loop above gives up after 100 updates, so this stops the test when a seat is still
    // empty.
    ASSERT_TRUE(seated());
    Corvane::App::StateAreas::add();
  }
  void TearDown() override {
    // The areas are taken out before the battle they describe is torn down.
    Corvane::App::StateAreas::remove();
    StaticInstance::mBattleMain->ExitScene();
    StaticInstance::mBattleMain.reset();
    BattleTest::TearDown();
  }
  static bool seated() {
    for (int side = 0; side < 2; ++side) {
      for (int slot = 0; slot < 2; ++slot) {
        if (BtlMns_GetBtlMns(side, slot)->exist == 0) return false;
      }
    }
    return true;
  }
  // Looks the area up by name. If it is missing, the failure is recorded and 0 returned, so the
  // caller goes on.
  static std::uint64_t battleHash() {
    for (const Vop::StateHash::Area& a : Vop::StateHash::hashAreas()) {
      if (a.name == "battle") return a.hash;
    }
    ADD_FAILURE() << "no battle area";
    return 0;
  }

  RecordingFade m_main, m_sub, m_main3D;
};

TEST_F(StateAreasBattleTest, OneMonstersHpMpOrDeathChangesTheBattleHash) {
  const std::uint64_t base = battleHash();
  EXPECT_EQ(battleHash(), base) << "hashing changes nothing";
  struct Case {
    const char* what;
    int side, slot;
    // A pointer to member lets one loop change either HP or MP.
    int16_t MONSTER_PARAM::*field;
    int by;
  };
  const Case cases[] = {
      {"an ally's HP", 0, 0, &MONSTER_PARAM::hp, -1},
      {"the second ally's HP", 0, 1, &MONSTER_PARAM::hp, -7},
      {"an enemy's HP", 1, 1, &MONSTER_PARAM::hp, -1},
      {"an ally's MP", 0, 1, &MONSTER_PARAM::mp, -2},
      {"an enemy's MP", 1, 0, &MONSTER_PARAM::mp, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BTLMNS& m = *BtlMns_GetBtlMns(c.side, c.slot);
    ASSERT_NE(m.exist, 0);
    m.prm.*c.field = static_cast<int16_t>(m.prm.*c.field + c.by);
    EXPECT_NE(battleHash(), base);
    m.prm.*c.field = static_cast<int16_t>(m.prm.*c.field - c.by);
    // Returning to the base hash shows that it depends on the current values, not on how often
    // they were changed. It also gives the next case a clean start.
    EXPECT_EQ(battleHash(), base);
  }
  BTLMNS& fallen = *BtlMns_GetBtlMns(1, 1);
  // Not undone, because it is the last check and the next test seats a new battle.
  fallen.prm.death = 1;
  EXPECT_NE(battleHash(), base) << "a monster's death";
}

}  // namespace
