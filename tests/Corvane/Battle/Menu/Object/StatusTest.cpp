/*
 * Tests the battle status area against the global battle tables: which places get a monster plate,
 * what a plate shows, when the window base greys, which arrows are drawn, and how damage and taps
 * pass through. A test seats its fighters first and then calls make(), whose factory keeps a
 * reference to each plate it hands to Status. The helpers use that list to find a plate by the
 * name of the place it hangs on. The battle and hand-over tables outlive a test, so the fixture
 * clears them on both ends.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Battle/BattleCallback.h"
#include "Battle/BtlDlvr.h"
#include "Battle/BtlMns.h"
#include "Corvane/Battle/Menu/FighterFixture.h"
#include "Corvane/Battle/Menu/InternalCallback.h"
#include "Corvane/Battle/Menu/Object/HpMpBar.h"
#include "Corvane/Battle/Menu/Object/Monster.h"
#include "Corvane/Battle/Menu/Object/Status.h"
#include "Corvane/Menu/MonsterPlateFixture.h"
#include "Tovix2dEx/Utility.h"

namespace {

using Corvane::Battle::Menu::InternalCallback;
using Corvane::Battle::Menu::Object::Monster;
using Corvane::Battle::Menu::Object::Status;

// The command menu's status area as the sample scene lays it out.
class CommandScene final : public Tovix2dEx::CreatorHelper {
public:
  InitializationParameter initializationParameter() override { return "2D/scene/battle_menu/kz_menu_command.ccreator"; }
};

// Holds the scene layout, the status and the plates made for it. The layout must exist before
// make(), which looks up node_monster in it.
class BattleStatusTest : public MonsterPlateTest {
protected:
  void SetUp() override {
    MonsterPlateTest::SetUp();
    // Side and slot both run 0 to 3 here, though the tests seat fighters on sides 0 and 1 only.
    for (int side = 0; side < 4; ++side) {
      for (int slot = 0; slot < 4; ++slot) *BtlMns_GetBtlMns(side, slot) = BTLMNS{};
    }
    for (int slot = 0; slot < 4; ++slot) {
      *BtlDlvr_GetPartyAllyInfo(slot) = BTLDLVR_PARTY{};
      *BtlDlvr_GetPartyEnmyInfo(slot) = BTLDLVR_PARTY{};
    }
    layout = Tovix2dEx::createNode<CommandScene>();
    scene->addChild(layout.get());
  }
  void TearDown() override {
    // The hub was given the status, so it is dropped first; the plates' last references held here
    // go before the layout leaves the scene.
    hub.reset();
    status.reset();
    plates.clear();
    layout->removeFromParent();
    BattleCallback::ClearCallbackClass();
    for (int side = 0; side < 4; ++side) {
      for (int slot = 0; slot < 4; ++slot) *BtlMns_GetBtlMns(side, slot) = BTLMNS{};
    }
    MonsterPlateTest::TearDown();
  }
  // A monster of `kind` in the side's battle slot, with its hand-over slot.
  static BTLMNS& fighter(int side, int slot, int kind, int hp = 40) {
    BTLMNS& m = seatFighter(side, slot, kind);
    // The default of 40 out of 80 leaves the HP bar half empty, which the gauge test relies on.
    m.prm.hpmax = 80;
    m.prm.hp = static_cast<int16_t>(hp);
    m.prm.mpmax = 20;
    m.prm.mp = 10;
    m.prm.tactics = 2;
    return m;
  }
  // The factory returns a raw pointer, and its local reference ends with the call. The copy pushed
  // into plates is what keeps the new monster alive until Status takes it.
  void make() {
    status = Status::create(&Tovix2dEx::child(layout->nodeTree(), "node_monster"), [this] {
      tovix2d::RefPtr<Monster> m = Monster::create();
      plates.push_back(m);
      return m.get();
    });
  }
  // The places whose plate shows a monster.
  std::vector<std::string> shownPlaces() const {
    // The names come out in the order the plates were made, so expected lists must follow that
    // order. A plate that passes the test is assumed to have a parent.
    std::vector<std::string> out;
    for (const auto& p : plates) {
      if (p->isVisible() && p->getMonsterPlate() != nullptr) out.push_back(p->getParent()->getName());
    }
    return out;
  }
  Monster& plateAt(const std::string& place) {
    // Plates that hang nowhere are skipped. A place without a plate throws with its name, so a
    // wrong expectation ends the test instead of following a null pointer.
    for (const auto& p : plates) {
      if (p->getParent() != nullptr && p->getParent()->getName() == place) return *p;
    }
    throw std::runtime_error("no plate at " + place);
  }
  static bool shown(Monster& m, const char* name) { return Tovix2dEx::child(m.nodeTree(), name).isVisible(); }
  tovix2d::Node& windowBase() { return Tovix2dEx::child(layout->nodeTree(), "spr_win_base"); }
  // White is the untouched colour; any other tint counts as grey, so the exact shade is free to
  // change.
  bool windowGrey() { return windowBase().getColor() != tovix2d::Color3B(255, 255, 255); }

  tovix2d::RefPtr<CommandScene> layout;
  std::vector<tovix2d::RefPtr<Monster>> plates;
  std::shared_ptr<Status> status;
  std::shared_ptr<InternalCallback> hub;
};

// The 14 plates are 7 for each of two sides, one for each place of a four-place and a three-place
// row. Two valid allies take the middle of the four, and the one valid enemy takes the middle of
// the three, since kind 40 is not counted.
TEST_F(BattleStatusTest, OnlySlotsWithAValidMonsterGetAPlate) {
  fighter(0, 0, 1);
  fighter(0, 1, 2);
  fighter(1, 0, 3);
  fighter(1, 1, 40);  // a kind the table does not hold
  make();
  EXPECT_EQ(plates.size(), 14u);
  EXPECT_EQ(shownPlaces(), (std::vector<std::string>{"node_ms_a02", "node_ms_a03", "node_ms_e_b02"}));
}

// Two fighters are seated on side 0, but the one with exist 0 does not count, so the other is
// centred as a party of one. Side 1 has no valid kind and adds no place.
TEST_F(BattleStatusTest, ASideWithoutValidMonstersGetsNoPlates) {
  fighter(0, 0, 1);
  fighter(0, 1, 1).exist = 0;  // an empty battle slot
  fighter(1, 0, 40);
  make();
  EXPECT_EQ(shownPlaces(), (std::vector<std::string>{"node_ms_b02"}));
}

TEST_F(BattleStatusTest, EnemyPlatesShowNoGaugesNorTactics) {
  fighter(0, 0, 1);
  fighter(1, 0, 3);
  make();
  Monster& ally = plateAt("node_ms_b02");
  Monster& enemy = plateAt("node_ms_e_b02");
  for (const char* n : {"lab_hp03", "node_hp_bar", "spr_icon_strategy"}) {
    EXPECT_TRUE(shown(ally, n)) << n;
    EXPECT_FALSE(shown(enemy, n)) << n;
  }
  // The bar is the first child of node_hp_bar. Casting to a reference throws if that child is of
  // another type.
  auto& bar = dynamic_cast<Corvane::Battle::Menu::Object::HpMpBar&>(
      *Tovix2dEx::child(ally.nodeTree(), "node_hp_bar").getChildren().at(0));
  EXPECT_FLOAT_EQ(Tovix2dEx::child(bar.nodeTree(), "node_empty").getScaleX(), 0.5f);
}

TEST_F(BattleStatusTest, MakingAMemberSelectableOrNotGreysTheWindowBase) {
  fighter(0, 0, 1);
  fighter(0, 1, 1);
  make();
  EXPECT_FALSE(windowGrey());
  // The third argument is false here and true in the later call, and both grey the base.
  status->setCanSelect(Status::Player, 1, false, false);
  EXPECT_TRUE(windowGrey());
  status->setEnable(true, true);  // the colour is kept
  EXPECT_TRUE(windowGrey());
  // With the second argument false the colour is no longer kept, so enabling turns the base white
  // again.
  status->setEnable(true, false);
  EXPECT_FALSE(windowGrey());
  status->setCanSelect(Status::Player, 0, true, true);
  EXPECT_TRUE(windowGrey());
  status->setWindowGray(false);
  EXPECT_FALSE(windowGrey());
  // An empty slot changes nothing.
  status->setCanSelect(Status::Player, 3, true, false);
  EXPECT_FALSE(windowGrey());
  // Only two sides exist for the status, so a side value of 2 is refused with an exception and not
  // ignored like an empty slot.
  EXPECT_THROW(status->setCanSelect(static_cast<Status::eSide>(2), 0, true, false), std::out_of_range);
}

TEST_F(BattleStatusTest, ArrowsToASideWithNoPresentMemberHaveNoTarget) {
  fighter(0, 0, 1);
  BTLMNS& enemy = fighter(1, 0, 3);
  // The enemy keeps its plate but is down, so it is not present as an arrow target.
  enemy.prm.death = 1;
  make();
  tovix2d::Node& arrows = Tovix2dEx::child(layout->nodeTree(), "node_arrow");
  // Counts arrows by their child named "head", because an arrow may be made of further nodes.
  auto heads = [&arrows] {
    int n = 0;
    for (tovix2d::Node* c : arrows.getChildren()) n += c->getName() == "head" ? 1 : 0;
    return n;
  };
  // The last argument limits the targets to present members: with true the fallen enemy gets no
  // arrow, with false it gets one.
  status->showArrowsToSide(0, Status::Enemy, true);
  EXPECT_EQ(heads(), 0);
  status->showArrowsToSide(0, Status::Enemy, false);
  EXPECT_EQ(heads(), 1);
  // This arrow is added to the one already drawn, which gives two heads.
  status->showArrow(0, Status::Player, 0);
  EXPECT_EQ(heads(), 2);
  status->hideArrows(0);
  EXPECT_EQ(arrows.getChildrenCount(), 0u);
}

TEST_F(BattleStatusTest, MembersDownOrGoneAreGreyAndOnlyThoseThatCanActPointAtTheEnemy) {
  // Three valid kinds fill the three-place row, so slots 0, 1 and 2 sit at b01, b02 and b03. Being
  // down or absent does not cost a monster its place.
  fighter(0, 0, 1);
  fighter(0, 1, 1).prm.death = 1;
  fighter(0, 2, 1).info->absent = 1;
  fighter(1, 0, 3);
  make();
  auto grey = [this](const char* place) {
    return Tovix2dEx::child(*plateAt(place).getMonsterPlate(), "spr_bg_death").isVisible();
  };
  EXPECT_FALSE(grey("node_ms_b01"));
  EXPECT_TRUE(grey("node_ms_b02")) << "down";
  EXPECT_TRUE(grey("node_ms_b03")) << "gone";
  tovix2d::Node& arrows = Tovix2dEx::child(layout->nodeTree(), "node_arrow");
  int heads = 0;
  status->showArrowsToEnemy(0);
  for (tovix2d::Node* c : arrows.getChildren()) heads += c->getName() == "head" ? 1 : 0;
  EXPECT_EQ(heads, 1) << "the fallen and the gone do not act";
}

TEST_F(BattleStatusTest, TheHubRefreshesARealPlateAndTapsReachTheTouchFunction) {
  BTLMNS& ally = fighter(0, 0, 1);
  make();
  hub = InternalCallback::create();
  hub->setStatus(status);
  // Changing the table alone does not call the status; the damage callback on the next line does,
  // through the hub. With 20 of 80 HP left, the empty part is 1 - 20/80 = 0.75.
  ally.prm.hp = 20;
  BattleCallback::MnsActDamage(0, 0, 20);
  Monster& plate = plateAt("node_ms_b02");
  auto& bar = dynamic_cast<Corvane::Battle::Menu::Object::HpMpBar&>(
      *Tovix2dEx::child(plate.nodeTree(), "node_hp_bar").getChildren().at(0));
  EXPECT_FLOAT_EQ(Tovix2dEx::child(bar.nodeTree(), "node_empty").getScaleX(), 0.75f);

  std::vector<std::pair<int, int>> touched;
  // The side is stored as an int, so the expected pair {0, 0} means side 0, member 0.
  status->setCallback([&touched](Status::eSide side, int index) { touched.emplace_back(side, index); });
  plate.setTapEnable(true);
  frame();
  tapNode(plate.getMonsterPlate()->touchNode());
  EXPECT_EQ(touched, (std::vector<std::pair<int, int>>{{0, 0}}));
}

}  // namespace
