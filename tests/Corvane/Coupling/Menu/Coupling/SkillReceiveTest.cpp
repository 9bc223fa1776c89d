/*
 * Checks how ticks on the rows of the skill screen become slots in the breeding record, and when
 * the screen moves on to the final check. A test builds the parents with pair(), may alter the
 * child or its skill list, and only then opens the screen, whose allowance depends on both. The
 * start box must be answered before ticks count, and after that one row change is taken per frame.
 * A free slot reads 48. Once the allowance is used up, the check menu opens on top in a later
 * frame.
 */
#include "Corvane/Coupling/Menu/Coupling/SkillReceive.h"

#include <string>
#include <vector>

#include "BreedingScreenFixture.h"
#include "Corvane/Coupling/CouplingUtil.h"
#include "Corvane/Coupling/Menu/Coupling/MixCheck.h"
#include "Corvane/Menu/Choice/Item/TwoTap.h"
#include "Corvane/Menu/Manager.h"
#include "GameData/SynGameLibrary.h"
#include "tovix2d/2d/Label.h"

namespace {

using Corvane::Coupling::Menu::Coupling::CouplingData;
using Corvane::Coupling::Menu::Coupling::MixCheck;
using Corvane::Coupling::Menu::Coupling::SkillReceive;
using Corvane::Menu::Choice::Item::TwoTap;

class SkillReceiveTest : public BreedingScreenTest {
protected:
  // The manager is let go before the base fixture goes down; it is null here if the test detached
  // it itself.
  void TearDown() override {
    if (m_manager != nullptr) m_manager->removeFromParent();
    m_manager = nullptr;
    BreedingScreenTest::TearDown();
  }

  // Pushed as the sex choice pushes it, run until its start box is open.
  SkillReceive& open(CouplingData& data) {
    m_manager = hudManager();
    m_manager->push(SkillReceive::create(data));
    step(90);
    return screen();
  }
  // Looked up on each call. The skill screen stays menu 0 while the check lies above it as menu 1.
  SkillReceive& screen() { return dynamic_cast<SkillReceive&>(*m_manager->getMenu(0)); }
  void step(int n = 1) {
    for (int i = 0; i < n; ++i) {
      frame();
      m_manager->update();
    }
  }
  // A failed ASSERT leaves only this helper, and the calling test runs on. The frames after the
  // tap let the box close.
  void answerStartBox() {
    ASSERT_EQ(notices().size(), 1u);
    tapNode(Tovix2dEx::child(*notices().back(), "node_btn_decision"));
    step(20);
  }
  TwoTap& row(uint32_t i) { return dynamic_cast<TwoTap&>(*screen().getList()->getItems().at(i)); }
  // Selects the row first, because a button without a current row changes nothing. No frame is run
  // here, so the caller decides whether two taps share one.
  void tap(uint32_t i, TwoTap::eBTN button) {
    screen().getList()->select(i, true);
    row(i).getButtonInfo(button).button->onTap({button});
  }
  // The stored choices in slot order: {4, 7, 48, 48, 48, 48} means row 4 was ticked first, then
  // row 7.
  std::vector<int> slots() {
    std::vector<int> out;
    for (unsigned char s = 0; s < MenuCouplingBornChildList::kSelectNum; ++s) out.push_back(m_data->GetSelectSkillIndex(s));
    return out;
  }
  // Parents with eight distinct skills between them, so the child has rows to spare.
  CouplingData& richPair() { return pair({1, 2, 3, 4, 5, 6}, {2, 7, 8, 9}); }
  // The same child grown one size by the trait it was given before this screen: one more set.
  CouplingData& richPairWithLargeChild() {
    CouplingData& data = richPair();
    data.GetChildInfo()->optional_feat.newFeat = kSizeUpTrait;
    return data;
  }
  static constexpr uint16_t kSizeUpTrait = 28;
  // Empties the record's own list in place, so it belongs after pair() and before open().
  void noRows() {
    MONSTER_SKILL** list = m_data->GetSkillList();
    for (int i = 0; i < MenuCouplingBornChildList::kSkillListNum; ++i) list[i] = nullptr;
  }

  tovix2d::RefPtr<Corvane::Menu::Manager> m_manager;
};

TEST_F(SkillReceiveTest, AllowanceFollowsTheChildsSizeAndTheRowCount) {
  struct Case {
    uint16_t sizeTrait;
    bool noRows;
    int32_t max;
  };
  // The size trait gives 3, 4 or 5. The last case keeps the trait that allows 5 but has no rows,
  // so nothing can be chosen and the allowance is 0.
  for (const Case& c : {Case{0, false, 3}, Case{kSizeUpTrait, false, 4}, Case{29, false, 5}, Case{29, true, 0}}) {
    SCOPED_TRACE(c.sizeTrait);
    CouplingData& data = richPair();
    data.GetChildInfo()->optional_feat.newFeat = c.sizeTrait;
    if (c.noRows) noRows();
    open(data);
    EXPECT_EQ(screen().getMaxCount(), c.max);
    EXPECT_EQ(screen().getRemainCount(), c.max);
    // Each case opens a screen on a manager of its own, so the old one is detached first.
    m_manager->removeFromParent();
    m_manager = nullptr;
  }
}

TEST_F(SkillReceiveTest, TicksFillSlotsInOrderAndAnUntickCloses) {
  // An allowance of 4 leaves one choice open after three ticks. With 3, the third tick would be
  // the last and would bring up the check before the untick.
  open(richPairWithLargeChild());
  ASSERT_GE(screen().getList()->getItems().size(), 8u);
  ASSERT_EQ(screen().getMaxCount(), 4);
  answerStartBox();
  for (uint32_t r : {4u, 1u, 7u}) {
    tap(r, TwoTap::Decision);
    step();
  }
  EXPECT_EQ(slots(), (std::vector<int>{4, 1, 7, 48, 48, 48}));
  EXPECT_EQ(screen().getRemainCount(), screen().getMaxCount() - 3);
  EXPECT_TRUE(row(1).isVisible(TwoTap::CheckMark));
  tap(1, TwoTap::Cancel);
  step();
  // Unticking row 1 frees slot 1, and row 7 moves up from slot 2, so the used slots stay together
  // at the front. The remaining count goes from 1 back to 2.
  EXPECT_EQ(slots(), (std::vector<int>{4, 7, 48, 48, 48, 48}));
  EXPECT_FALSE(row(1).isVisible(TwoTap::CheckMark));
  EXPECT_EQ(screen().getRemainCount(), screen().getMaxCount() - 2);
}

TEST_F(SkillReceiveTest, TwoTapsInOneFrameChangeOneRow) {
  open(richPair());
  answerStartBox();
  tap(2, TwoTap::Decision);
  tap(3, TwoTap::Decision);
  // Read before any frame has run: the first tap is stored at once and the second is ignored.
  EXPECT_EQ(slots(), (std::vector<int>{2, 48, 48, 48, 48, 48}));
  // A new frame lets the screen take a row change again.
  step();
  tap(3, TwoTap::Decision);
  EXPECT_EQ(slots(), (std::vector<int>{2, 3, 48, 48, 48, 48}));
}

// A button can be reached before any row was selected: there is no row to tick then.
TEST_F(SkillReceiveTest, ButtonWithoutCurrentRowChangesNothing) {
  open(richPair());
  answerStartBox();
  const int32_t remain = screen().getRemainCount();
  // Bypasses tap(), which would select the row first.
  row(0).getButtonInfo(TwoTap::Decision).button->onTap({TwoTap::Decision});
  row(0).getButtonInfo(TwoTap::Cancel).button->onTap({TwoTap::Cancel});
  // The parentheses matter: they make six elements of 48, where braces would make the two elements
  // 6 and 48.
  EXPECT_EQ(slots(), (std::vector<int>(6, 48)));
  EXPECT_EQ(screen().getRemainCount(), remain);
  EXPECT_FALSE(row(0).isVisible(TwoTap::CheckMark));
}

TEST_F(SkillReceiveTest, TicksBeforeTheStartBoxIsAnsweredDoNothing) {
  open(richPair());
  // The row does get selected here; it is the open start box that keeps the tick out.
  tap(0, TwoTap::Decision);
  EXPECT_EQ(slots(), (std::vector<int>(6, 48)));
}

TEST_F(SkillReceiveTest, LastTickOpensTheCheckAndComingBackResets) {
  open(richPair());
  answerStartBox();
  const int32_t max = screen().getMaxCount();
  ASSERT_GT(max, 0);
  for (int32_t r = 0; r < max; ++r) {
    tap(static_cast<uint32_t>(r), TwoTap::Decision);
    EXPECT_EQ(m_manager->getMenuCount(), 1) << "not in the frame of the tick";
    step();
  }
  // The last tick only uses up the allowance; the check arrives during these frames.
  step(60);
  ASSERT_EQ(m_manager->getMenuCount(), 2);
  EXPECT_NE(dynamic_cast<MixCheck*>(m_manager->getMenu(1)), nullptr);
  // Going back from the check starts the choice over: full allowance, free slots, no check marks.
  m_manager->getMenu(1)->setBackProc();
  step(60);
  ASSERT_EQ(m_manager->getMenuCount(), 1);
  EXPECT_EQ(screen().getRemainCount(), max);
  EXPECT_EQ(slots(), (std::vector<int>(6, 48)));
  for (int32_t r = 0; r < max; ++r) EXPECT_FALSE(row(static_cast<uint32_t>(r)).isVisible(TwoTap::CheckMark)) << r;
  // Works without answering a start box again.
  tap(0, TwoTap::Decision);
  EXPECT_EQ(slots()[0], 0) << "choosing again";
}

TEST_F(SkillReceiveTest, NoInheritableSetShowsPlaceholdersAndGoesStraightToTheCheck) {
  CouplingData& data = richPair();
  noRows();
  open(data);
  // An empty list still shows five placeholder rows, all with the same text, and the info part
  // shows skill 1. They do not count toward the allowance, which stays 0.
  ASSERT_EQ(screen().getList()->getItems().size(), 5u);
  for (uint32_t i = 0; i < 5; ++i) {
    EXPECT_EQ(dynamic_cast<tovix2d::Label&>(*row(i).getNode(TwoTap::TitleRightOfIcon)).getString(), "すきる");
  }
  EXPECT_EQ(screen().getShownSkill(), 1);
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(screen(), "lab_index").getString(), Corvane::Ui::Utils::getSkillName(1));
  EXPECT_EQ(screen().getMaxCount(), 0);
  // With nothing to choose, answering the box is enough to bring up the check.
  answerStartBox();
  step(60);
  ASSERT_EQ(m_manager->getMenuCount(), 2);
  EXPECT_NE(dynamic_cast<MixCheck*>(m_manager->getMenu(1)), nullptr);
  EXPECT_EQ(slots(), (std::vector<int>(6, 48)));
}

TEST_F(SkillReceiveTest, MarksShowWhichParentHasTheSet) {
  CouplingData& data = pair({1, 2}, {2, 3});
  open(data);
  struct Case {
    int skill;
    bool first, second;
  };
  for (const Case& c : {Case{2, true, true}, Case{1, true, false}, Case{3, false, true}}) {
    SCOPED_TRACE(c.skill);
    const int i = listIndexOf(c.skill);
    ASSERT_GE(i, 0);
    // Rows follow the list order with empty entries left out.
    uint32_t r = 0;
    // Adds 1 for each filled entry before i, turning a list index into a row number: with i at 4
    // and one empty entry before it, the row is 3.
    for (int k = 0; k < i; ++k) r += data.GetSkillList()[k] != nullptr && data.GetSkillList()[k]->id != 0;
    EXPECT_EQ(row(r).isVisible(TwoTap::IconMale), c.first);
    EXPECT_EQ(row(r).isVisible(TwoTap::IconFemale), c.second);
    EXPECT_FALSE(row(r).isVisible(TwoTap::IconNew));
  }
}

// A set neither parent has (the child's own first set here) is marked new until it is found.
TEST_F(SkillReceiveTest, ASetOfNeitherParentIsMarkedNewUntilFound) {
  // The unfound case runs first, before the record is set.
  for (bool found : {false, true}) {
    SCOPED_TRACE(found);
    CouplingData& data = pair({40}, {41});
    // Entry 0 must be filled with a non-zero id, or it would be left out and row 0 would show
    // another skill.
    const MONSTER_SKILL* own = data.GetSkillList()[0];
    ASSERT_NE(own, nullptr);
    ASSERT_NE(own->id, 0);
    // Confirms the premise: 0 means that neither parent has the skill, so only the new mark can
    // apply.
    ASSERT_EQ(::CouplingUtil::Skill::CheckParentHaveSkill(data.GetFatherMonsInfo()->skill,
                                                        data.GetMotherMonsInfo()->skill, own->id), 0);
    if (found) SynGame_SetSkillFoundRecord(own->id);
    open(data);
    EXPECT_EQ(row(0).isVisible(TwoTap::IconNew), !found);
    EXPECT_FALSE(row(0).isVisible(TwoTap::IconMale));
    EXPECT_FALSE(row(0).isVisible(TwoTap::IconFemale));
  }
}

}  // namespace
