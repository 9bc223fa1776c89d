/*
 * Drives the sex choice of the breeding flow frame by frame and checks what it writes to the
 * shared CouplingData and which menu the manager holds next. A test builds the record with pair(),
 * opens the screen on a manager, then acts through the choice list or through buttons in notice
 * boxes. Menus and boxes come and go only as frames pass, so step() runs a frame and then the
 * manager's update. Where a flow ends, the tests call update themselves, because its return value
 * reports the end.
 */
#include "Corvane/Coupling/Menu/Coupling/SexSelect.h"

#include <cstring>
#include <memory>
#include <string>

#include "BreedingScreenFixture.h"
#include "Corvane/Coupling/Menu/Coupling/MixCheck.h"
#include "Corvane/Coupling/Menu/Coupling/SkillReceive.h"
#include "Corvane/Menu/Choice/Item/Basic.h"
#include "Corvane/Menu/Choice/Item/TwoTap.h"
#include "Corvane/Menu/Manager.h"
#include "GameData/SaveData.h"
#include "tovix2d/2d/Label.h"

namespace {

using Corvane::Coupling::Menu::Coupling::CouplingData;
using Corvane::Coupling::Menu::Coupling::MixCheck;
using Corvane::Coupling::Menu::Coupling::SexSelect;
using Corvane::Coupling::Menu::Coupling::SkillReceive;
using Corvane::Menu::Choice::Item::TwoTap;

class SexSelectTest : public BreedingScreenTest {
protected:
  // The manager is detached and released before the base fixture goes down, and the slots filled
  // by keep() are blanked so no monster is left for a later count. The null check covers a test
  // that has already let go of its manager.
  void TearDown() override {
    if (m_manager != nullptr) m_manager->removeFromParent();
    m_manager = nullptr;
    for (int i = 0; i < m_kept; ++i) SynGame_GetSaveData()->monster[i] = MONSTER_INFO{};
    BreedingScreenTest::TearDown();
  }

  // Sixty frames let the pushed screen settle. The cast to a reference throws if menu 0 is of
  // another type, so a wrong screen fails here.
  SexSelect& open(CouplingData& data) {
    m_manager = hudManager();
    m_manager->push(SexSelect::create(data));
    step(60);
    return dynamic_cast<SexSelect&>(*m_manager->getMenu(0));
  }
  // The result of update is dropped, so a test that waits for the flow to end needs its own loop.
  void step(int n = 1) {
    for (int i = 0; i < n; ++i) {
      frame();
      m_manager->update();
    }
  }
  // Fills the save from slot 0, males first: keep(2, 1) gives uids 100, 101, 102 with sex 0, 0, 1.
  // m_kept must cover the highest slot in use, since TearDown clears just that many.
  void keep(int males, int females) {
    for (int i = 0; i < males + females; ++i) {
      MONSTER_INFO& m = SynGame_GetSaveData()->monster[i];
      m = MONSTER_INFO{};
      m.uid = static_cast<uint32_t>(100 + i);
      m.kind = 1;
      m.sex = static_cast<uint8_t>(i < males ? 0 : 1);
    }
    m_kept = males + females;
  }
  std::string itemText(SexSelect& s, uint32_t i) {
    auto& item = dynamic_cast<Corvane::Menu::Choice::Item::Basic&>(*s.getChoice()->getItems().at(i));
    return item.getTitleLabel()->getString();
  }
  void decide(SexSelect& s, uint32_t i) {
    s.getChoice()->select(i, true);
    s.getChoice()->decide();
  }

  tovix2d::RefPtr<Corvane::Menu::Manager> m_manager;
  int m_kept = 0;
};

TEST_F(SexSelectTest, ItemsCountTheKeptMonstersOfEachSex) {
  keep(12, 0);
  // A monster of both sexes counts as neither.
  MONSTER_INFO& both = SynGame_GetSaveData()->monster[12];
  // A copy of a counted male, so uid and sex are the only differences.
  both = SynGame_GetSaveData()->monster[0];
  both.uid = 112;
  both.sex = 2;
  // keep() left 12 here; 13 makes TearDown clear the added slot too.
  m_kept = 13;
  SexSelect& s = open(pair({1}, {3}));
  ASSERT_EQ(s.getChoice()->getItems().size(), 3u);
  EXPECT_EQ(s.getTitle()->getRootNode()->getParent(), Tovix2dEx::findChild(s, "node_header"));
  EXPECT_EQ(s.getChoice()->getRootNode()->getParent(), Tovix2dEx::findChild(s, "node_win_list"));
  EXPECT_EQ(itemText(s, 0), Corvane::Ui::Utils::message(4, 13, 9));
  // Thirteen monsters are kept but 12 are male: counting the extra one as male would show 13 and
  // fail.
  EXPECT_NE(itemText(s, 1).find("12"), std::string::npos) << itemText(s, 1);
  EXPECT_NE(itemText(s, 2).find("0 "), std::string::npos) << itemText(s, 2);
  EXPECT_EQ(itemText(s, 2).find("12"), std::string::npos) << itemText(s, 2);
}

TEST_F(SexSelectTest, DecidingStoresTheSexAndOpensTheSkillChoice) {
  for (uint32_t chosen : {0u, 2u}) {
    SCOPED_TRACE(chosen);
    CouplingData& data = pair({1}, {3});
    // Neither case chooses 1, so the check below cannot pass on a value left from before.
    data.m_selectSex = 1;
    SexSelect& s = open(data);
    decide(s, chosen);
    EXPECT_EQ(data.m_selectSex, static_cast<int32_t>(chosen));
    EXPECT_FALSE(s.isEnable());
    step(30);
    ASSERT_EQ(m_manager->getMenuCount(), 2);
    EXPECT_NE(dynamic_cast<SkillReceive*>(m_manager->getMenu(1)), nullptr);
    // The next round's open() takes a manager anew, so this one is detached first.
    m_manager->removeFromParent();
    m_manager = nullptr;
  }
}

TEST_F(SexSelectTest, DemonBookCloseAsksTwiceBeforeClosing) {
  CouplingData& data = pair({1}, {3});
  data.m_isDemonBook = 1;
  SexSelect& s = open(data);
  ASSERT_NE(s.getCloseButton(), nullptr);
  s.getCloseButton()->onKeyBack();
  step();
  ASSERT_EQ(notices().size(), 1u);
  tapNode(Tovix2dEx::child(*notices().back(), "node_btn_no"));
  step(20);
  EXPECT_TRUE(notices().empty());
  EXPECT_EQ(m_manager->getMenuCount(), 1) << "no leaves the screen as it was";
  s.getCloseButton()->onKeyBack();
  step();
  // Yes alone does not end the flow: a second box follows, and its decision button does.
  tapNode(Tovix2dEx::child(*notices().back(), "node_btn_yes"));
  step(20);
  ASSERT_EQ(notices().size(), 1u) << "the second box";
  EXPECT_EQ(m_manager->getMenuCount(), 1);
  tapNode(Tovix2dEx::child(*notices().back(), "node_btn_decision"));
  int32_t left = 0;
  // Stops at the first non-zero result, which left then keeps. If the flow has not ended after 60
  // frames, left is still 0 and the check fails.
  for (int i = 0; i < 60 && left == 0; ++i) {
    frame();
    left = m_manager->update();
  }
  EXPECT_EQ(left, -300);
  // A completed flow returns -300 as well, so m_nextStep tells them apart: 0 here, 1 after the
  // final check.
  EXPECT_EQ(data.m_nextStep, 0);
}

// The sample pair from the sex choice through the skills and the final check: the flow's
// record holds the choices and the next step, and the save is not touched by any screen.
TEST_F(SexSelectTest, SamplePairWalksFromSexChoiceToTheNextStep) {
  CouplingData& data = pair({1, 2, 3, 4, 5, 6}, {2, 7, 8, 9});
  // Copied after pair(), so its own setup does not count as a change.
  const auto before = std::make_unique<SAVEDATA>(*SynGame_GetSaveData());
  SexSelect& s = open(data);
  decide(s, 1);
  step(60);
  ASSERT_EQ(m_manager->getMenuCount(), 2);
  auto& skills = dynamic_cast<SkillReceive&>(*m_manager->getMenu(1));
  ASSERT_EQ(notices().size(), 1u) << "the start box";
  tapNode(Tovix2dEx::child(*notices().back(), "node_btn_decision"));
  step(20);
  const int32_t max = skills.getMaxCount();
  ASSERT_GT(max, 0);
  for (int32_t r = 0; r < max; ++r) {
    skills.getList()->select(static_cast<uint32_t>(r), true);
    auto& row = dynamic_cast<TwoTap&>(*skills.getList()->getItems().at(static_cast<size_t>(r)));
    row.getButtonInfo(TwoTap::Decision).button->onTap({TwoTap::Decision});
    // The skill screen takes one row change per frame, so a frame must pass before the next tick.
    step();
  }
  step(60);
  ASSERT_EQ(m_manager->getMenuCount(), 3);
  MixCheck* check = dynamic_cast<MixCheck*>(m_manager->getMenu(2));
  ASSERT_NE(check, nullptr);
  // Rows were ticked from 0 up and slots fill in tick order, so with a max of 3 they read 0, 1, 2.
  for (int32_t r = 0; r < max; ++r) EXPECT_EQ(data.GetSelectSkillIndex(static_cast<unsigned char>(r)), r);
  tapNode(Tovix2dEx::child(*check, "node_btn_mix"));
  int32_t left = 0;
  for (int i = 0; i < 60 && left == 0; ++i) {
    frame();
    left = m_manager->update();
  }
  EXPECT_EQ(left, -300);
  EXPECT_EQ(data.m_nextStep, 1);
  EXPECT_EQ(data.m_selectSex, 1);
  EXPECT_EQ(std::memcmp(before.get(), SynGame_GetSaveData(), sizeof(SAVEDATA)), 0) << "the save is untouched";
}

}  // namespace
