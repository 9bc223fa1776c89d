/*
 * Checks how battle reports from the engine turn into calls on the status panel. The tests call
 * BattleCallback's static functions, which pass each report to the hub registered in mCallback;
 * the hub reads the monster's current values from its battle slot and drives the panel. A
 * recording panel keeps the calls as text, so a test compares both their content and their order.
 * Creating a hub registers it, and destroying it must leave the engine without a dangling pointer.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Battle/BattleCallback.h"
#include "Battle/BtlMain.h"
#include "Battle/BtlMainState.h"
#include "Battle/BtlMns.h"
#include "Corvane/Battle/Menu/InternalCallback.h"
#include "Corvane/Battle/Menu/Object/Status.h"

namespace {

using Corvane::Battle::Menu::InternalCallback;
using Corvane::Battle::Menu::Object::Status;

// A status panel that records each call as "name args".
class RecordingStatus final : public Status {
public:
  // Kept in call order and compared as a whole, so an extra, missing or swapped call fails the
  // test.
  std::vector<std::string> calls;

  // Calls that no report here should cause are recorded by name alone: if one turns up, the
  // comparison fails whatever its arguments were.
  void setCallback(TouchCallback) override { add("setCallback"); }
  void setEnable(bool, bool) override { add("setEnable"); }
  void setEnable(eSide, bool, bool) override { add("setEnable"); }
  void setEnable(eSide, int, bool, bool) override { add("setEnable"); }
  void setCanSelect(bool, bool) override { add("setCanSelect"); }
  void setCanSelect(eSide, bool, bool) override { add("setCanSelect"); }
  void setCanSelect(eSide, int, bool, bool) override { add("setCanSelect"); }
  void setSelected(bool) override { add("setSelected"); }
  void setSelected(eSide, bool) override { add("setSelected"); }
  void setSelected(eSide, int, bool) override { add("setSelected"); }
  void showArrow(int, eSide, int) override { add("showArrow"); }
  void showArrowsToEnemy(int) override { add("showArrowsToEnemy"); }
  void showArrowsToSide(int, eSide, bool) override { add("showArrowsToSide"); }
  void hideArrows(int slot) override { add("hideArrows " + std::to_string(slot)); }
  void hideAllArrows() override { add("hideAllArrows"); }
  void setArrowsGray(bool) override { add("setArrowsGray"); }
  void refreshDown(eSide side, int index) override { add("refreshDown", side, index); }
  void setTactics(eSide, int, std::optional<int32_t>) override { add("setTactics"); }
  // Both values are written as "now/max", so a bar drawn against the wrong maximum shows up in the
  // text.
  void setHp(int index, int hp, int hpMax) override {
    add("setHp " + std::to_string(index) + " " + std::to_string(hp) + "/" + std::to_string(hpMax));
  }
  void setMp(int index, int mp, int mpMax) override {
    add("setMp " + std::to_string(index) + " " + std::to_string(mp) + "/" + std::to_string(mpMax));
  }
  void setItemWait(eSide, int, bool) override { add("setItemWait"); }
  void setItemWaitAll(bool wait) override { add(std::string("setItemWaitAll ") + (wait ? "on" : "off")); }
  void playDeath(eSide side, int index) override { add("playDeath", side, index); }
  void playDamage(eSide side, int index) override { add("playDamage", side, index); }
  void playRecovery(eSide side, int index) override { add("playRecovery", side, index); }
  void playAction(eSide side, int index) override { add("playAction", side, index); }
  void setWindowGray(bool) override { add("setWindowGray"); }

private:
  void add(const std::string& s) { calls.push_back(s); }
  // The side is written as its number, 0 for the player's and 1 for the enemy's, so "playDamage 1
  // 1" is the enemy in slot 1.
  void add(const char* name, eSide side, int index) {
    calls.push_back(std::string(name) + " " + std::to_string(static_cast<int>(side)) + " " + std::to_string(index));
  }
};

using Calls = std::vector<std::string>;

// Both parties' battle monsters with plain parameters: ally slot s has HP 10 + s of 100 and
// MP 5 + s of 50; slot 3's maxima are lowered by 20 and 10, which the bars must show.
class InternalCallbackTest : public ::testing::Test {
protected:
  // The engine's callback is cleared before the hub is created, because creation registers the new
  // hub there. The monsters differ by slot in HP and MP, so a report that reads the wrong slot
  // gives a different text.
  void SetUp() override {
    BattleCallback::ClearCallbackClass();
    BtlMain_InitStaticVariable();
    for (int side = 0; side < 2; ++side) {
      for (int slot = 0; slot < 4; ++slot) {
        BTLMNS* m = BtlMns_GetBtlMns(side, slot);
        std::memset(static_cast<void*>(m), 0, sizeof(BTLMNS));
        m->side = static_cast<decltype(m->side)>(side);
        m->slot = static_cast<decltype(m->slot)>(slot);
        m->exist = 1;
        m->prm.hpmax = 100;
        m->prm.mpmax = 50;
        m->prm.hp = static_cast<int16_t>(10 + slot);
        m->prm.mp = static_cast<int16_t>(5 + slot);
        if (slot == 3) {
          // The bars must show the reduced maxima: 100 - 20 = 80 for HP and 50 - 10 = 40 for MP,
          // so slot 3 reads 13/80 and 8/40.
          m->down_hpmax = 20;
          m->down_mpmax = 10;
        }
      }
    }
    hub = InternalCallback::create();
    hub->setStatus(status);
  }
  // The hub goes first, while the engine still points to it, and the statics are reset last, since
  // a test may have written into the battle's main state.
  void TearDown() override {
    hub.reset();
    BattleCallback::ClearCallbackClass();
    BtlMain_InitStaticVariable();
  }
  const Calls& calls() const { return status->calls; }

  std::shared_ptr<RecordingStatus> status = std::make_shared<RecordingStatus>();
  std::shared_ptr<InternalCallback> hub;
};

TEST_F(InternalCallbackTest, ReportsReachThePanelThroughTheEngine) {
  struct Case {
    const char* name;
    // A plain function pointer is enough, because the lambdas in the table capture nothing.
    void (*report)();
    Calls expected;
  };
  // Only allies have arrows and HP and MP bars to update, so the same report gives fewer calls for
  // an enemy. The sign of the damage picks the effect: positive plays damage, negative plays
  // recovery, and 0 only refreshes the bars. The amount itself is never shown: 7 points of damage
  // to ally 0 still report 10/100, the HP its slot holds at that moment. Sides other than 0 and 1
  // reach no panel call.
  const Case cases[] = {
      {"enemy attack", [] { BattleCallback::MnsActAtack(1, 2); }, {"playAction 1 2"}},
      {"ally attack", [] { BattleCallback::MnsActAtack(0, 1); }, {"hideArrows 1", "playAction 0 1"}},
      {"ally magic",
       [] { BattleCallback::MnsActMagic(0, 3); },
       {"hideArrows 3", "setHp 3 13/80", "setMp 3 8/40", "playAction 0 3"}},
      {"enemy magic", [] { BattleCallback::MnsActMagic(1, 0); }, {"playAction 1 0"}},
      {"ally damage", [] { BattleCallback::MnsActDamage(0, 0, 7); }, {"setHp 0 10/100", "setMp 0 5/50", "playDamage 0 0"}},
      {"ally recovery",
       [] { BattleCallback::MnsActDamage(0, 2, -20); },
       {"setHp 2 12/100", "setMp 2 7/50", "playRecovery 0 2"}},
      {"lowered maxima", [] { BattleCallback::MnsActDamage(0, 3, 2); }, {"setHp 3 13/80", "setMp 3 8/40", "playDamage 0 3"}},
      {"ally refresh", [] { BattleCallback::MnsActDamage(0, 1, 0); }, {"setHp 1 11/100", "setMp 1 6/50"}},
      {"enemy damage", [] { BattleCallback::MnsActDamage(1, 1, 3); }, {"playDamage 1 1"}},
      {"enemy recovery", [] { BattleCallback::MnsActDamage(1, 1, -3); }, {"playRecovery 1 1"}},
      {"ally death", [] { BattleCallback::MnsActDead(0, 2); }, {"hideArrows 2", "refreshDown 0 2", "playDeath 0 2"}},
      {"enemy death", [] { BattleCallback::MnsActDead(1, 3); }, {"refreshDown 1 3", "playDeath 1 3"}},
      {"rebirth", [] { BattleCallback::MnsActRebirth(0, 1); }, {"refreshDown 0 1"}},
      {"scout", [] { BattleCallback::MnsActScout(1); }, {"hideAllArrows"}},
      {"item cleared", [] { BattleCallback::ClearItemIcon(); }, {"setItemWaitAll off"}},
      {"status change", [] { BattleCallback::MnsChgStatus(0, 0); }, {}},
      {"leader icon", [] { BattleCallback::ClearLeaderIcon(); }, {}},
      {"pre-attack", [] { BattleCallback::PreAttack(); }, {}},
      {"standby side", [] { BattleCallback::MnsActDamage(2, 0, 5); }, {}},
      {"no side", [] { BattleCallback::MnsActAtack(7, 0); }, {}},
  };
  for (const Case& c : cases) {
    status->calls.clear();
    c.report();
    EXPECT_EQ(calls(), c.expected) << c.name;
  }
}

TEST_F(InternalCallbackTest, ALivingDeadWithoutDeathEffectKeepsItsHpBarButUpdatesMp) {
  BTLMNS* m = BtlMns_GetBtlMns(0, 1);
  // Registers ally 1 as a living dead while its death_state is still 0 from SetUp. In that state
  // the HP call is held back, but MP and the damage effect go on.
  BtlMainDetail::state().livingDead[0] = m;
  BattleCallback::MnsActDamage(0, 1, 9);
  EXPECT_EQ(calls(), (Calls{"setMp 1 6/50", "playDamage 0 1"}));
  // Once its death-effect step moves on (running or done) the bar follows again.
  for (uint8_t step : {1, 5, 6}) {
    status->calls.clear();
    m->death_state = step;
    BattleCallback::MnsActDamage(0, 1, 9);
    EXPECT_EQ(calls(), (Calls{"setHp 1 11/100", "setMp 1 6/50", "playDamage 0 1"})) << int(step);
  }
}

TEST_F(InternalCallbackTest, ADestroyedHubLeavesTheEngineAndReportsAreDropped) {
  EXPECT_EQ(BattleCallback::mCallback, hub.get());
  // The fixture keeps its own reference to the panel, so its call list can still be read after the
  // hub is gone.
  hub.reset();
  EXPECT_EQ(BattleCallback::mCallback, nullptr);
  BattleCallback::MnsActAtack(1, 0);
  EXPECT_TRUE(calls().empty());
}

TEST_F(InternalCallbackTest, ALaterHubTakesOverAndTheEarlierOneLeavesItInPlace) {
  // Creating a second hub replaces the first in mCallback. When the first is destroyed afterwards
  // it must leave the pointer alone, since it no longer belongs to it; otherwise the next report
  // would reach nobody.
  auto next = InternalCallback::create();
  auto other = std::make_shared<RecordingStatus>();
  next->setStatus(other);
  hub.reset();
  EXPECT_EQ(BattleCallback::mCallback, next.get());
  BattleCallback::MnsActAtack(1, 0);
  EXPECT_TRUE(calls().empty());
  EXPECT_EQ(other->calls, (Calls{"playAction 1 0"}));
  next.reset();
}

// The engine's side numbers 0 and 1 map to the two panel sides. Any other number tested gives an
// empty optional, and a panel side outside the enum gives -1, so a caller has to check the result
// before using it as an index.
TEST(StatusSideTest, SidesConvertBothWays) {
  EXPECT_EQ(Status::toMenuValue(0), Status::Player);
  EXPECT_EQ(Status::toMenuValue(1), Status::Enemy);
  for (int v : {2, -1, 3, 255}) EXPECT_FALSE(Status::toMenuValue(v).has_value()) << v;
  EXPECT_EQ(Status::toSynGameValue(Status::Player), 0);
  EXPECT_EQ(Status::toSynGameValue(Status::Enemy), 1);
  EXPECT_EQ(Status::toSynGameValue(static_cast<Status::eSide>(5)), -1);
}

}  // namespace
