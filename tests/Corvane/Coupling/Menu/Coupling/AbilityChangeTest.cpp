/*
 * Drives the ability-change screen over the sample parents and checks what each interaction leaves
 * in the flow record. A test takes the record from pair(), sets any flag or mark it needs, and
 * only then calls open(), which builds the screen on that same record. It then acts through the
 * row list or the close button and reads the outcome from the record and from update(). There 0
 * means the screen goes on, and -300 means it has ended.
 */
#include "Corvane/Coupling/Menu/Coupling/AbilityChange.h"

#include <string>

#include "BreedingScreenFixture.h"
#include "Corvane/Coupling/Menu/Coupling/ChildDetail.h"
#include "Corvane/Coupling/Menu/Coupling/ChildTopView.h"
#include "Corvane/Menu/List/Basic.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/TwoColumnList/Item/Basic.h"
#include "Corvane/Menu/Win2ListDescriptionBtn.h"
#include "tovix2d/2d/Label.h"

namespace {

using Corvane::Coupling::Menu::Coupling::AbilityChange;
using Corvane::Coupling::Menu::Coupling::CouplingData;

class AbilityChangeTest : public BreedingScreenTest {
protected:
  // The screen must go before the base TearDown, which frees the flow record the screen was
  // created on. The null check covers a test that stopped before open().
  void TearDown() override {
    if (m_screen != nullptr) m_screen->removeFromParent();
    m_screen = nullptr;
    BreedingScreenTest::TearDown();
  }

  // Call this once per test: a second call would overwrite m_screen, and TearDown would then
  // detach only the later screen.
  AbilityChange& open(CouplingData& data) {
    m_screen = AbilityChange::create(data);
    scene->addChild(m_screen.get());
    m_screen->setup();
    m_screen->enable(true);
    frame();
    EXPECT_EQ(m_screen->update(), 0);
    return *m_screen;
  }
  std::string description() const {
    return Tovix2dEx::child<tovix2d::Label>(*m_screen, "lab_description").getString();
  }

  tovix2d::RefPtr<AbilityChange> m_screen;
};

TEST_F(AbilityChangeTest, TheLastRowChosenMarksTheChild) {
  CouplingData& data = pair({1}, {3});
  // A mark set before opening makes the header's expected 0 meaningful, since a plain pass-through
  // would show 9.
  data.GetChildInfo()->optional_feat.newFeat = 9;
  AbilityChange& screen = open(data);
  EXPECT_EQ(screen.childTopView()->childInfo().optional_feat.newFeat, 0) << "the header shows the child unmarked";
  EXPECT_TRUE(screen.childTopView()->isVisible());
  EXPECT_FALSE(screen.childDetail()->isVisible()) << "the plate starts closed";

  Corvane::Menu::List::RadioButton& rows = *screen.list()->getList();
  // The stored value is the row index plus one, so row 2 gives 3, and choosing row 0 afterwards
  // replaces it with 1.
  rows.select(2, true);
  EXPECT_EQ(data.GetChildInfo()->optional_feat.newFeat, 3);
  EXPECT_EQ(description(), Corvane::Ui::Utils::message(4, 13, 79));
  rows.select(0, true);
  EXPECT_EQ(data.GetChildInfo()->optional_feat.newFeat, 1);
  EXPECT_EQ(data.GetChildInfo()->step, 1);
  EXPECT_TRUE(screen.childDetail()->isVisible());
  EXPECT_FALSE(screen.childTopView()->isVisible());
  EXPECT_EQ(data.m_nextStep, 0) << "choosing alone hands nothing on";
}

TEST_F(AbilityChangeTest, DecidingHandsTheFlowToTheExecution) {
  CouplingData& data = pair({1}, {3});
  AbilityChange& screen = open(data);
  Corvane::Menu::List::RadioButton& rows = *screen.list()->getList();
  rows.select(4, true);
  rows.decide();
  // Selecting row 4 only stores 5 in the child; it is decide() that sets the next step and ends
  // the screen.
  EXPECT_EQ(data.m_nextStep, 1);
  EXPECT_EQ(screen.update(), -300);
  EXPECT_EQ(data.GetChildInfo()->optional_feat.newFeat, 5);
}

TEST_F(AbilityChangeTest, RowsShowTheirTexts) {
  CouplingData& data = pair({1}, {3});
  AbilityChange& screen = open(data);
  const auto& items = screen.list()->getList()->getItems();
  ASSERT_EQ(screen.list()->getList()->getActiveNum(), AbilityChange::kRowNum);
  for (unsigned i = 0; i < AbilityChange::kRowNum; ++i) {
    auto* row = dynamic_cast<Corvane::Menu::TwoColumnList::Item::Basic*>(items.at(i).get());
    // Stops here on a null cast, because the row is dereferenced next.
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(*row->getRootNode(), "lab_index").getString(),
              Corvane::Ui::Utils::message(4, 13, static_cast<unsigned short>(72 + i)));
  }
}

TEST_F(AbilityChangeTest, DemonBookCloseAsksTwiceBeforeGivingUp) {
  CouplingData& data = pair({1}, {3});
  data.m_isDemonBook = 1;
  AbilityChange& screen = open(data);
  ASSERT_NE(screen.getCloseButton(), nullptr);
  screen.getCloseButton()->onKeyBack();  // the same callback as a tap
  frame();
  EXPECT_EQ(screen.update(), 0) << "the close button only asks";
  ASSERT_EQ(notices().size(), 1u);
  tapNode(Tovix2dEx::child(*notices().back(), "node_btn_no"));
  frames(20);
  EXPECT_TRUE(notices().empty());
  EXPECT_EQ(screen.update(), 0) << "no leaves the screen as it was";

  screen.getCloseButton()->onKeyBack();
  frame();
  ASSERT_EQ(notices().size(), 1u);
  tapNode(Tovix2dEx::child(*notices().back(), "node_btn_yes"));
  frames(20);
  ASSERT_EQ(notices().size(), 1u) << "the second box";
  tapNode(Tovix2dEx::child(*notices().back(), "node_btn_decision"));
  frames(20);
  // Giving up and deciding both end with -300, so the next step, still 0 here, is what tells them
  // apart.
  EXPECT_EQ(screen.update(), -300);
  EXPECT_EQ(data.m_nextStep, 0);
}

}  // namespace
