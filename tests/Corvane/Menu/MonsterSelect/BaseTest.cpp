#include "Corvane/Menu/MonsterSelect/Base.h"

#include <array>
#include <set>
#include <string>
#include <vector>

#include "../MonsterPlateFixture.h"
#include "Corvane/Menu/MonsterSelect/ItemInfomation.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/MonsterPlate.h"
#include "Corvane/Menu/Window/TitleAndMonsterStatus.h"
#include "GameData/Item.h"
#include "Tovix2dEx/Utility.h"
#include "romgen/ItemTblWriter.h"
#include "tovix2d/2d/Label.h"

namespace {

using Corvane::Menu::MonsterSelect::Base;
using Corvane::Menu::MonsterSelect::SelectCallbackInfo;

// A derived window that records its picks; uids in `refused` cannot be picked, those in `greyed`
// are greyed out but can.
class PickWindow : public Base {
public:
  explicit PickWindow(eWindowType type = Base::Large) : Base(type, Corvane::Menu::MonsterPlateAndSimpleStatus::Level) {}
  void selectCallback(const SelectCallbackInfo& info) override { picks.push_back(info.uid); }
  bool canSelectIcon(uint32_t uid) const override { return refused.count(uid) == 0; }
  bool grayOutIcon(uint32_t uid) const override { return greyed.count(uid) != 0; }
  std::string titleName() const override { return "Pick"; }
  std::string headlineName() const override { return "Whom?"; }
  int32_t selectMonsterIconSeId() const override { return touchSe; }
  bool isDispRecoveryEffect() const override { return effects; }
  bool isRecoveryEffectAll() const override { return effectsAll; }
  bool isDispRecoveryEffectAliveOnly() const override { return effectsAliveOnly; }

  std::vector<uint32_t> picks;
  std::set<uint32_t> refused;
  std::set<uint32_t> greyed;
  int32_t touchSe = 0;
  bool effects = false;
  bool effectsAll = false;
  bool effectsAliveOnly = false;
};

// The skill layout with its leave button, which `leaveAllowed` gates.
class SkillPickWindow : public Base {
public:
  SkillPickWindow() : Base(Base::SkillWindow, Corvane::Menu::MonsterPlateAndSimpleStatus::SkillPoint) {}
  void selectCallback(const SelectCallbackInfo&) override {}
  std::string titleName() const override { return "Skills"; }
  std::string headlineName() const override { return "Whose?"; }
  bool isEnableLeaveButton() const override { return leaveAllowed; }
  bool leaveAllowed = false;
};

class MonsterSelectTest : public MonsterPlateTest {
protected:
  void TearDown() override {
    Item_ReleaseItemTbl();
    MonsterPlateTest::TearDown();
  }
  // The window before is taken away, so that its plates catch no touch.
  PickWindow& open(std::set<uint32_t> refused = {}, bool effects = false, Base::eWindowType type = Base::Large,
                   int32_t touchSe = 0) {
    if (m_window) m_window->removeFromParent();
    m_window = Tovix2dEx::createNode<PickWindow>(type);
    m_window->refused = std::move(refused);
    m_window->touchSe = touchSe;
    m_window->effects = m_window->effectsAll = m_window->effectsAliveOnly = effects;
    scene->addChild(m_window.get());
    m_window->setup();
    m_window->enable(true);
    frame();
    return *m_window;
  }
  // The item pane of the open window: the node base that took the place of "node_info".
  Corvane::Menu::MonsterSelect::ItemInfomation* itemPane() const {
    std::vector<tovix2d::Node*> walk{m_window.get()};
    while (!walk.empty()) {
      tovix2d::Node* n = walk.back();
      walk.pop_back();
      if (auto* pane = dynamic_cast<Corvane::Menu::MonsterSelect::ItemInfomation*>(n)) return pane;
      for (tovix2d::Node* c : n->getChildren()) walk.push_back(c);
    }
    return nullptr;
  }
  // The sounds that one touch of plate k started.
  std::vector<uint32_t> soundsOfTouch(int k) {
    frames(10);
    soundkit::freshSoundPlayer();
    touch(k);
    return soundkit::startedIds();
  }
  void touch(int k) { tapNode(m_window->plate(k).touchAreaNode()); }
  static void setStandby(std::initializer_list<uint32_t> uids) {
    int slot = 0;
    for (uint32_t uid : uids) SynGame_GetPlayerInfo()->standby[slot++] = uid;
  }

  tovix2d::RefPtr<PickWindow> m_window;
  std::vector<unsigned char> m_items;  // the item rows handed to the game state until TearDown
};

TEST_F(MonsterSelectTest, EmptyStandbyRowShowsItsNotice) {
  keep(0, 11, 1);
  keep(1, 12, 1);
  setParty({11, 12});
  PickWindow& w = open();
  EXPECT_TRUE(Tovix2dEx::child(*w.layout(), "lab_no_monster").isVisible());
  for (int k = 0; k < 8; ++k) EXPECT_EQ(w.plate(k).isVisible(), k < 2) << k;
  EXPECT_FALSE(Tovix2dEx::child(w, "node_window_small").isVisible());
  // Two plates sit centred on the row with the slot spacing.
  const float a = w.plate(0).getParent()->getPositionX();
  const float b = w.plate(1).getParent()->getPositionX();
  const float centre = w.plate(3).getParent()->getPositionX() - 1.5f * 180.0f;  // slot 4 stays put
  EXPECT_FLOAT_EQ((a + b) / 2, centre);
  EXPECT_FLOAT_EQ(b - a, 180.0f);
}

// A damaged or downloaded save may name a uid without a kept record.
TEST_F(MonsterSelectTest, UidWithoutAKeptRecordLeavesItsPlaceEmpty) {
  keep(0, 11, 1);
  setParty({11});
  setStandby({99});
  PickWindow& w = open();
  EXPECT_TRUE(w.plate(0).isVisible());
  EXPECT_FALSE(w.plate(4).isVisible());
  EXPECT_FALSE(Tovix2dEx::child(*w.layout(), "lab_no_monster").isVisible());
  w.refreshStatus();
}

TEST_F(MonsterSelectTest, RefusedMonsterIsGreyAndItsTouchPicksNothing) {
  keep(0, 11, 1);
  keep(1, 12, 1);
  setParty({11, 12});
  PickWindow& w = open({12});
  touch(1);
  EXPECT_TRUE(w.picks.empty());
  EXPECT_TRUE(w.isEnable());
  touch(0);
  EXPECT_EQ(w.picks, std::vector<uint32_t>{11});
}

TEST_F(MonsterSelectTest, AfterAPickTouchesWaitForTheWindowToBeEnabled) {
  keep(0, 11, 1);
  keep(1, 12, 1);
  keep(2, 13, 1).prm.death = 1;
  setParty({11, 12});
  setStandby({13});
  PickWindow& w = open({}, true);
  touch(0);
  EXPECT_EQ(w.picks, std::vector<uint32_t>{11});
  EXPECT_FALSE(w.isEnable());
  // All-alive-only: the effect plays on the living plates, not on the dead one.
  EXPECT_EQ(w.recoveryEffect(0).playCount(), 1);
  EXPECT_EQ(w.recoveryEffect(1).playCount(), 1);
  EXPECT_EQ(w.recoveryEffect(4).playCount(), 0);
  EXPECT_EQ(w.recoveryEffect(2).playCount(), 0) << "a hidden plate";
  EXPECT_TRUE(soundsOfTouch(1).empty()) << "the plates of a disabled window take no touch";
  EXPECT_EQ(w.picks.size(), 1u);
  w.enable(true);
  frames(10);
  touch(1);
  EXPECT_EQ(w.picks, (std::vector<uint32_t>{11, 12}));
}

TEST_F(MonsterSelectTest, LeaveButtonFollowsItsGate) {
  keep(0, 11, 1);
  setParty({11});
  tovix2d::RefPtr<SkillPickWindow> w = Tovix2dEx::createNode<SkillPickWindow>();
  int left = 0;
  w->setLeaveButtonCallback([&left] { ++left; });
  scene->addChild(w.get());
  w->setup();
  w->enable(true);
  frame();
  EXPECT_TRUE(Tovix2dEx::child(w->nodeTree(), "node_window_skill").isVisible());
  tovix2d::Node& leave = Tovix2dEx::child(*w->layout(), "node_btn_auto");
  EXPECT_NE(leave.getColor(), tovix2d::Color3B::WHITE) << "greyed while refused";
  soundkit::freshSoundPlayer();
  tapNode(leave);
  EXPECT_EQ(left, 0);
  EXPECT_EQ(soundkit::startedIds(), std::vector<uint32_t>{se(Corvane::Menu::Se::Ng)});
  w->leaveAllowed = true;
  w->updateLeaveButtonState();
  EXPECT_EQ(leave.getColor(), tovix2d::Color3B::WHITE);
  frames(5);
  tapNode(leave);
  EXPECT_EQ(left, 1);
  w->enable(false);
  frames(5);
  tapNode(leave);
  EXPECT_EQ(left, 1) << "a disabled window's leave button is locked";
  w->enable(true);
  frames(5);
  tapNode(leave);
  EXPECT_EQ(left, 2);
}

TEST_F(MonsterSelectTest, InfomationIndexOutsideTheTwoIsAnError) {
  PickWindow& w = open();
  EXPECT_THROW(w.setVisible(static_cast<Base::eInfomation>(2), true), std::out_of_range);
  EXPECT_THROW(w.setInfo_mp(Base::Infomation01, nullptr), std::runtime_error);
}

// A refused monster is greyed and not picked; a greyed one that may be picked still is. A greyed
// plate answers with the NG sound, the others with the window's touch sound. Coming back to the
// top renews the grey-out from the hooks.
TEST_F(MonsterSelectTest, GreyOutFollowsBothHooksAndIsRenewedOnReturn) {
  keep(0, 11, 1);
  keep(1, 12, 1);
  keep(2, 13, 1);
  setParty({11, 12, 13});
  PickWindow& w = open({12}, false, Base::Large, Corvane::Menu::Se::Equip);
  w.greyed = {13};
  w.refreshStatus();
  struct Case {
    int plate;
    uint32_t sound;
    bool picked;
  };
  const Case cases[] = {{0, se(Corvane::Menu::Se::Equip), true},
                        {1, se(Corvane::Menu::Se::Ng), false},
                        {2, se(Corvane::Menu::Se::Ng), true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.plate);
    w.picks.clear();
    w.enable(true);
    EXPECT_EQ(soundsOfTouch(c.plate), std::vector<uint32_t>{c.sound});
    EXPECT_EQ(w.picks.size(), c.picked ? 1u : 0u);
  }
  w.refused = {11};
  w.greyed.clear();
  w.enable(true);
  w.returnSetup();
  w.picks.clear();
  EXPECT_EQ(soundsOfTouch(0), std::vector<uint32_t>{se(Corvane::Menu::Se::Ng)}) << "refused since";
  EXPECT_TRUE(w.picks.empty());
  EXPECT_EQ(soundsOfTouch(2), std::vector<uint32_t>{se(Corvane::Menu::Se::Equip)}) << "no longer greyed";
  EXPECT_EQ(w.picks, std::vector<uint32_t>{13});
}

// A monster brought back to life (and raised) behind the window shows it when the window is the
// top again.
TEST_F(MonsterSelectTest, RevivedMonsterLosesItsDeathMarkOnReturn) {
  keep(0, 11, 1).prm.death = 1;
  keep(1, 12, 1).prm.death = 1;
  setParty({11, 12});
  PickWindow& w = open();
  for (int k : {0, 1}) {
    ASSERT_NE(w.plate(k).plate(), nullptr);
    ASSERT_TRUE(at(w.plate(k).plate()->sizeNode(), "spr_bg_death").isVisible()) << k;
  }
  const std::string levelBefore = dynamic_cast<tovix2d::Label&>(at(w.plate(0), "lab_level_number")).getString();
  SynGame_GetMonsterInfo(11)->prm.death = 0;
  SynGame_GetMonsterInfo(11)->prm.level = 37;
  w.returnSetup();
  EXPECT_NE(dynamic_cast<tovix2d::Label&>(at(w.plate(0), "lab_level_number")).getString(), levelBefore)
      << "the plate re-reads its monster";
  EXPECT_FALSE(at(w.plate(0).plate()->sizeNode(), "spr_bg_death").isVisible()) << "revived";
  EXPECT_TRUE(at(w.plate(1).plate()->sizeNode(), "spr_bg_death").isVisible()) << "still down";
}

// Where a pick plays the recovery effect: nowhere, on the picked plate, or on every shown plate
// (the living ones only when asked).
TEST_F(MonsterSelectTest, RecoveryEffectFollowsItsThreeHooks) {
  keep(0, 11, 1);
  keep(1, 12, 1);
  keep(2, 13, 1).prm.death = 1;
  setParty({11, 12});
  setStandby({13});
  struct Case {
    bool shown;
    bool all;
    bool aliveOnly;
    std::array<int, 3> played;  // plates 0, 1 and 4
  };
  const Case cases[] = {{false, true, false, {0, 0, 0}}, {true, false, false, {0, 1, 0}},
                        {true, false, true, {0, 1, 0}},  {true, true, false, {1, 1, 1}},
                        {true, true, true, {1, 1, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.shown) + std::to_string(c.all) + std::to_string(c.aliveOnly));
    PickWindow& w = open();
    w.effects = c.shown;
    w.effectsAll = c.all;
    w.effectsAliveOnly = c.aliveOnly;
    touch(1);
    ASSERT_EQ(w.picks, std::vector<uint32_t>{12});
    const int plates[] = {0, 1, 4};
    for (size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(w.recoveryEffect(plates[i]).playCount(), c.played[i]) << plates[i];
      EXPECT_EQ(w.recoveryEffect(plates[i]).isVisible(), c.played[i] != 0) << plates[i];
    }
  }
}

// A held plate opens the monster's field status over the window, which stays visible; a
// disabled window opens nothing.
TEST_F(MonsterSelectTest, HeldPlateOpensTheFieldStatusOverTheWindow) {
  keep(0, 11, 1);
  setParty({11});
  tovix2d::RefPtr<Corvane::Menu::Manager> manager = Corvane::Menu::Manager::create();
  scene->addChild(manager.get());
  tovix2d::RefPtr<PickWindow> w = Tovix2dEx::createNode<PickWindow>();
  manager->push(w);
  const auto run = [&](int n) {
    for (int i = 0; i < n; ++i) {
      frame();
      manager->update();
    }
  };
  const auto hold = [&] {
    const tovix2d::Vec2 p = middle(w->plate(0).touchAreaNode());
    down(1, p);
    run(20);
    up(1, p);
    run(30);
  };
  run(30);
  ASSERT_EQ(manager->getMenuCount(), 1);
  w->enable(false);
  hold();
  EXPECT_EQ(manager->getMenuCount(), 1) << "disabled";
  w->enable(true);
  hold();
  ASSERT_EQ(manager->getMenuCount(), 2);
  auto* status = dynamic_cast<Corvane::Menu::Window::TitleAndMonsterStatus*>(manager->getMenu(1));
  ASSERT_NE(status, nullptr);
  EXPECT_TRUE(w->picks.empty()) << "a hold is no pick";
  EXPECT_EQ(status->m_menuId, 0);
  EXPECT_EQ(status->m_closeTargetId, 1);
  EXPECT_EQ(status->m_openEffect, 3);
  EXPECT_EQ(status->m_closeEffect, 3);
  EXPECT_TRUE(status->m_keepLowerVisible);
  EXPECT_FALSE(status->m_isPreset);
  EXPECT_TRUE(status->m_forceBackButton);
  EXPECT_TRUE(status->m_ownTouchBlock);
  EXPECT_TRUE(w->isVisible());
  manager->popAll();
  manager->removeFromParent();
}

// The item pane's icon is that of the item's kind, a stone's that of its colour; the count is
// the player's.
TEST_F(MonsterSelectTest, ItemPaneShowsTheIconOfTheItemsKind) {
  romgen::ItemTblWriter items(8);
  const auto row = [](unsigned category, unsigned category1) {
    romgen::ItemRow r;
    r.category = category;
    r.category1 = category1;
    return r;
  };
  items.set(1, row(16, 2));  // a green stone
  items.set(2, row(7, 2));   // equipment of weapon type 2
  items.set(3, row(1, 0));   // an ordinary recovery item
  items.set(4, row(5, 0));   // a field item
  m_items = items.bytes();
  Item_SetItemTbl(reinterpret_cast<const ITEMTBL_STRC*>(m_items.data() + 8), 8);
  SynGame_GetPlayerInfo()->item[3] = 12;
  PickWindow& w = open();
  Corvane::Menu::MonsterSelect::ItemInfomation* pane = itemPane();
  ASSERT_NE(pane, nullptr);
  EXPECT_FALSE(pane->isVisible()) << "hidden until asked";
  struct Case {
    int item;
    const char* icon;
  };
  const Case cases[] = {{1, "icon_item_stone_green.png"},
                        {2, "icon_item_other.png"},
                        {3, "icon_item_recovery.png"},
                        {4, "icon_item_field.png"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    w.setInfo(c.item);
    EXPECT_TRUE(shows(at(pane->nodeTree(), "spr_icon"), c.icon));
  }
  w.setInfo(3);
  EXPECT_EQ(dynamic_cast<tovix2d::Label&>(at(pane->nodeTree(), "lab_number01")).getString(), "12");
  w.setVisibleItemInfo(true);
  EXPECT_TRUE(pane->isVisible());
}

// The small layout moves the item pane to its own place.
TEST_F(MonsterSelectTest, SmallWindowMovesTheItemPane) {
  PickWindow& w = open({}, false, Base::Small);
  EXPECT_TRUE(w.layout()->isVisible());
  EXPECT_EQ(w.layout()->getName(), "node_window_small");
  EXPECT_EQ(dynamic_cast<tovix2d::Label&>(at(*w.layout(), "lab_headline")).getString(), "Whom?");
  const tovix2d::Node& place = at(w.nodeTree(), "node_info_small_position");
  ASSERT_NE(itemPane(), nullptr);
  const tovix2d::Vec2 moved = itemPane()->nodeTree().getPosition();
  EXPECT_EQ(moved, place.getPosition());
  // The next window takes this one (and its pane) away.
  open();
  ASSERT_NE(itemPane(), nullptr);
  EXPECT_NE(itemPane()->nodeTree().getPosition(), moved) << "the large layout keeps its place";
}

}  // namespace
