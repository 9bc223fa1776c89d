#include "Corvane/Menu/MonsterSelect/Base.h"

#include <set>
#include <string>
#include <vector>

#include "../MonsterPlateFixture.h"
#include "Corvane/Menu/MonsterSelect/ItemInfomation.h"
#include "Tovix2dEx/Utility.h"

namespace {

using Corvane::Menu::MonsterSelect::Base;
using Corvane::Menu::MonsterSelect::SelectCallbackInfo;

// A derived window that records its picks; uids in `refused` cannot be picked.
class PickWindow : public Base {
public:
  PickWindow() : Base(Base::Large, Corvane::Menu::MonsterPlateAndSimpleStatus::Level) {}
  void selectCallback(const SelectCallbackInfo& info) override { picks.push_back(info.uid); }
  bool canSelectIcon(uint32_t uid) const override { return refused.count(uid) == 0; }
  std::string titleName() const override { return "Pick"; }
  std::string headlineName() const override { return "Whom?"; }
  bool isDispRecoveryEffect() const override { return effects; }
  bool isRecoveryEffectAll() const override { return effects; }
  bool isDispRecoveryEffectAliveOnly() const override { return effects; }

  std::vector<uint32_t> picks;
  std::set<uint32_t> refused;
  bool effects = false;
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
  PickWindow& open(std::set<uint32_t> refused = {}, bool effects = false) {
    m_window = Tovix2dEx::createNode<PickWindow>();
    m_window->refused = std::move(refused);
    m_window->effects = effects;
    scene->addChild(m_window.get());
    m_window->setup();
    m_window->enable(true);
    frame();
    return *m_window;
  }
  void touch(int k) { tapNode(m_window->plate(k).touchAreaNode()); }
  static void setStandby(std::initializer_list<uint32_t> uids) {
    int slot = 0;
    for (uint32_t uid : uids) SynGame_GetPlayerInfo()->standby[slot++] = uid;
  }

  tovix2d::RefPtr<PickWindow> m_window;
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
  frames(10);
  touch(1);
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
}

TEST_F(MonsterSelectTest, InfomationIndexOutsideTheTwoIsAnError) {
  PickWindow& w = open();
  EXPECT_THROW(w.setVisible(static_cast<Base::eInfomation>(2), true), std::out_of_range);
  EXPECT_THROW(w.setInfo_mp(Base::Infomation01, nullptr), std::runtime_error);
}

}  // namespace
