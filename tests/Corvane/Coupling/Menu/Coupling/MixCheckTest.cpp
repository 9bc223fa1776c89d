/*
 * Drives the confirmation screen that ends a breeding choice, and checks both what it shows and
 * what it leaves in the CouplingData record. A test prepares the record with pair(), hands it to
 * the screen, then looks up nodes by name or taps them while frames run. The screen reports
 * through update(): 0 while it is open, -300 once it has closed. The choice itself travels through
 * data.m_nextStep, so closing and deciding are checked separately.
 */
#include "Corvane/Coupling/Menu/Coupling/MixCheck.h"

#include <string>

#include "BreedingScreenFixture.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/Utils.h"
#include "tovix2d/2d/Label.h"

namespace {

using Corvane::Coupling::Menu::Coupling::CouplingData;
using Corvane::Coupling::Menu::Coupling::MixCheck;

class MixCheckTest : public BreedingScreenTest {
protected:
  // The screen hangs on the shared HUD layer, so it is taken off and released before the base
  // fixture's own teardown.
  void TearDown() override {
    if (m_check != nullptr) m_check->removeFromParent();
    m_check = nullptr;
    BreedingScreenTest::TearDown();
  }

  MixCheck& open(CouplingData& data) {
    // Tests that loop over cases call open() again. The earlier screen has to leave the layer
    // first, or two screens with the same node names would lie over each other.
    if (m_check != nullptr) m_check->removeFromParent();
    m_check = MixCheck::create(data);
    // Under the message boxes, as the game keeps its menus, so that a box takes the touches first.
    StaticInstance::mSceneRenderTree->getHudLayer()->addChild(m_check.get());
    m_check->setup();
    m_check->enable(true);
    frame();
    EXPECT_EQ(m_check->update(), 0);
    return *m_check;
  }
  // Places count from 1, so place(1) finds node_skill_01.
  tovix2d::Node& place(int n) { return Tovix2dEx::child(*m_check, "node_skill_0" + std::to_string(n)); }
  void tapMix() { tapNode(Tovix2dEx::child(*m_check, "node_btn_mix")); }

  tovix2d::RefPtr<MixCheck> m_check;
};

TEST_F(MixCheckTest, ChosenSexGivesTheSexShownOnThePlate) {
  struct Case {
    int chosen;
    int shown;
  };
  // The shown value is the chosen one less one: 1 gives 0 and 2 gives 1. A chosen 0 gives 2, for
  // which the gender icon is replaced by node_rank.
  for (const Case& c : {Case{1, 0}, Case{2, 1}, Case{0, 2}}) {
    SCOPED_TRACE(c.chosen);
    CouplingData& data = pair({1}, {3});
    data.m_selectSex = c.chosen;
    open(data);
    EXPECT_EQ(Tovix2dEx::child(*m_check, "node_rank_icon_plus").isVisible(), c.shown < 2);
    EXPECT_EQ(Tovix2dEx::child(*m_check, "node_rank").isVisible(), c.shown == 2);
    if (c.shown < 2) {
      EXPECT_TRUE(shows(Tovix2dEx::child(*m_check, "spr_ic_gender_male"), Corvane::Menu::Utils::getGenderIconPath(c.shown)));
    }
    EXPECT_NE(data.GetChildInfo()->sex, 9) << "the record itself is not changed";
  }
}

TEST_F(MixCheckTest, ChosenSkillsFillThePlacesInSlotOrderWithTheirParentsMarks) {
  CouplingData& data = pair({1, 2}, {2, 3});
  // Skill 2 is in both parents' lists and skill 1 only in the first, which decides the marks
  // expected below.
  const int both = listIndexOf(2), father = listIndexOf(1);
  // A negative index must stop the test here, because the cast below would turn -1 into 255.
  ASSERT_GE(both, 0);
  ASSERT_GE(father, 0);
  // The chosen slots leave gaps, but the places are filled without any: slot 2 goes to place 1,
  // slot 5 to place 2, and places 3 to 6 are hidden.
  data.SetSelectSkillIndex(2, static_cast<unsigned char>(both));
  data.SetSelectSkillIndex(5, static_cast<unsigned char>(father));
  open(data);
  for (int n = 1; n <= 6; ++n) EXPECT_EQ(place(n).isVisible(), n <= 2) << n;
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(place(1), "lab_skill_name").getString(),
            Corvane::Ui::Utils::getSkillName(2));
  EXPECT_TRUE(Tovix2dEx::child(place(1), "spr_ic_male").isVisible());
  EXPECT_TRUE(Tovix2dEx::child(place(1), "spr_ic_female").isVisible());
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(place(2), "lab_skill_name").getString(),
            Corvane::Ui::Utils::getSkillName(1));
  EXPECT_TRUE(Tovix2dEx::child(place(2), "spr_ic_male").isVisible());
  EXPECT_FALSE(Tovix2dEx::child(place(2), "spr_ic_female").isVisible());
}

TEST_F(MixCheckTest, NoSkillChosenHidesEveryPlace) {
  open(pair({1, 2}, {2, 3}));
  for (int n = 1; n <= 6; ++n) EXPECT_FALSE(place(n).isVisible()) << n;
}

TEST_F(MixCheckTest, BreedButtonSetsTheNextStepOnceAndCloses) {
  struct Case {
    bool demonBook;
    int step;
  };
  for (const Case& c : {Case{false, 1}, Case{true, 4}}) {
    SCOPED_TRACE(c.demonBook);
    CouplingData& data = pair({1}, {3});
    data.m_isDemonBook = c.demonBook ? 1 : 0;
    open(data);
    tapMix();
    EXPECT_EQ(data.m_nextStep, c.step);
    // Putting the step back to 0 makes a second write visible: if the next tap still worked, the
    // value would return to 1 or 4.
    data.m_nextStep = 0;
    tapMix();
    EXPECT_EQ(data.m_nextStep, 0) << "a second tap does nothing";
    // Closing takes two updates after the tap, the first still giving 0, so the order of these two
    // checks matters.
    EXPECT_EQ(m_check->update(), 0);
    EXPECT_EQ(m_check->update(), -300);
  }
}

TEST_F(MixCheckTest, MarriageMeetingShowsItsOwnLabel) {
  for (bool meeting : {false, true}) {
    CouplingData& data = pair({1}, {3});
    data.m_isMarriageMeeting = meeting ? 1 : 0;
    open(data);
    EXPECT_EQ(Tovix2dEx::child(*m_check, "spr_txt_omiai").isVisible(), meeting);
    EXPECT_EQ(Tovix2dEx::child(*m_check, "btn_txt_mix").isVisible(), !meeting);
  }
}

// Pushed as the flow root pushes it: the manager's preset and set-up run before the first frame.
TEST_F(MixCheckTest, OnAManagerTheBreedButtonEndsTheFlowStep) {
  CouplingData& data = pair({1}, {3});
  tovix2d::RefPtr<Corvane::Menu::Manager> manager = hudManager();
  manager->push(MixCheck::create(data));
  for (int i = 0; i < 60; ++i) {
    frame();
    manager->update();
  }
  ASSERT_EQ(manager->getMenuCount(), 1);
  tapNode(Tovix2dEx::child(*manager->getMenu(0), "node_btn_mix"));
  EXPECT_EQ(data.m_nextStep, 1);
  int32_t left = 0;
  // Stops at the first result other than 0, so that a later update cannot overwrite it.
  for (int i = 0; i < 60 && left == 0; ++i) {
    frame();
    left = manager->update();
  }
  EXPECT_EQ(left, -300);
  EXPECT_FALSE(manager->hasMenu());
  manager->removeFromParent();
}

// The demon-book child is given up only after two boxes; the next step stays.
TEST_F(MixCheckTest, DemonBookCloseAsksTwiceAndKeepsTheStep) {
  CouplingData& data = pair({1}, {3});
  data.m_isDemonBook = 1;
  open(data);
  ASSERT_NE(m_check->getCloseButton(), nullptr);
  m_check->getCloseButton()->onKeyBack();  // the same callback as a tap
  frame();
  EXPECT_EQ(m_check->update(), 0) << "the close button only asks";
  ASSERT_EQ(notices().size(), 1u);
  tapNode(Tovix2dEx::child(*notices().back(), "node_btn_no"));
  frames(20);
  EXPECT_TRUE(notices().empty());
  EXPECT_EQ(m_check->update(), 0) << "no leaves the screen as it was";

  m_check->getCloseButton()->onKeyBack();  // the same callback as a tap
  frame();
  ASSERT_EQ(notices().size(), 1u);
  tapNode(Tovix2dEx::child(*notices().back(), "node_btn_yes"));
  frames(20);
  ASSERT_EQ(notices().size(), 1u) << "the second box";
  EXPECT_EQ(m_check->update(), 0);
  tapNode(Tovix2dEx::child(*notices().back(), "node_btn_decision"));
  frames(20);
  EXPECT_EQ(m_check->update(), -300);
  EXPECT_EQ(data.m_nextStep, 0);
}

}  // namespace
