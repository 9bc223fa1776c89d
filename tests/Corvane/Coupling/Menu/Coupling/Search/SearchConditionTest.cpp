/*
 * Checks the screens that each set one search condition, Kind, Rank, Child and Parent, and the
 * ParentSingle picker that Parent opens for its row 2. A decision writes into the static
 * Require::mRequire, indexed by the eSearch values, and the screen then closes; picking a parent
 * also writes mParentUid and closes both the picker and Parent. These statics outlive the screens,
 * so the fixture clears them around each test. Tests push a screen, decide a row or tap plates,
 * step frames until the menu stack changes, and read the statics back.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "Corvane/Coupling/Menu/Coupling/Search/Child.h"
#include "Corvane/Coupling/Menu/Coupling/Search/Kind.h"
#include "Corvane/Coupling/Menu/Coupling/Search/Parent.h"
#include "Corvane/Coupling/Menu/Coupling/Search/ParentSingle.h"
#include "Corvane/Coupling/Menu/Coupling/Search/Rank.h"
#include "Corvane/Menu/Choice/Item/TwoTap.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Menu/MonsterList.h"
#include "Corvane/Menu/MonsterPlate.h"
#include "SearchScreenFixture.h"
#include "sound/KitLog.h"
#include "tovix2d/2d/Label.h"

namespace {

using namespace Corvane::Coupling::Menu::Coupling::Search;
using Corvane::Menu::Choice::Item::TwoTap;

class SearchConditionTest : public SearchScreenTest {
protected:
  template <typename S>
  S& open() {
    m_manager->push(S::create());
    step(40);
    return *top<S>();
  }
  static void decide(Corvane::Menu::Window::TitleAndChoice& s, uint32_t i) {
    // The row has to be selected first, because decide takes no index and acts on the current
    // selection.
    s.getChoice()->select(i, true);
    s.getChoice()->decide();
  }
};

TEST_F(SearchConditionTest, EachListWritesItsConditionAndStepsBack) {
  struct Case {
    int search;
    uint32_t row;
    uint16_t expected;
    bool decideSound;
  };
  // Kind row 0 stores 0: no family condition. Only family and rank play the decide sound.
  const Case cases[] = {{eSearch_Kind, 0, 0, true},   {eSearch_Kind, 5, 5, true},    {eSearch_Rank, 8, 8, true},
                        {eSearch_Rank, 0, 0, true},   {eSearch_Child, 1, 1, false},  {eSearch_Parent, 1, 1, false},
                        {eSearch_Parent, 0, 0, false}};
  const uint32_t decideSe = Corvane::Menu::Se::getSeId(Corvane::Menu::Se::Decide);
  for (const Case& c : cases) {
    // Seeds the slot with 7, which no case expects, so a stored 0 can be told from a slot that was
    // never written.
    Require::mRequire[c.search] = 7;
    Corvane::Menu::Window::TitleAndChoice* s = nullptr;
    switch (c.search) {
      case eSearch_Kind: s = &open<Kind>(); break;
      case eSearch_Rank: s = &open<Rank>(); break;
      case eSearch_Child: s = &open<Child>(); break;
      default: s = &open<Parent>(); break;
    }
    EXPECT_EQ(s->getTitle()->getRootNode()->getParent(), Tovix2dEx::findChild(*s, "node_header"));
    crikit::clearCalls();
    decide(*s, c.row);
    EXPECT_EQ(Require::mRequire[c.search], c.expected) << c.search << "/" << c.row;
    // Read before any frame runs, so the sound must have started within the decision itself.
    const std::vector<uint32_t> started = soundkit::startedIds();
    EXPECT_EQ(std::find(started.begin(), started.end(), decideSe) != started.end(), c.decideSound) << c.search;
    // Each screen has to be gone before the next case pushes its own, since the cases share one
    // manager.
    stepUntil([&] { return m_manager->getMenuCount() == 0; });
    EXPECT_EQ(m_manager->getMenuCount(), 0) << c.search;
  }
}

TEST_F(SearchConditionTest, KindRowsShowFamilyIconsButRowZero) {
  Kind& k = open<Kind>();
  // Row 0 stands for no family condition; rows 1 to 8 are the families.
  ASSERT_EQ(k.getChoice()->getItems().size(), 9u);
  auto& none = dynamic_cast<TwoTap&>(*k.getChoice()->getItems()[0]);
  auto& beasts = dynamic_cast<TwoTap&>(*k.getChoice()->getItems()[2]);
  EXPECT_FALSE(none.isVisible(TwoTap::IconMale));
  EXPECT_TRUE(beasts.isVisible(TwoTap::IconMale));
}

TEST_F(SearchConditionTest, DecisionsWhileDisabledAreIgnored) {
  Rank& r = open<Rank>();
  r.enable(false);
  decide(r, 4);
  EXPECT_EQ(Require::mRequire[eSearch_Rank], 0);
  step(20);
  EXPECT_EQ(m_manager->getMenuCount(), 1);
}

TEST_F(SearchConditionTest, PickingOneParentReturnsStraightToTheScreenBelow) {
  // Levels 9 and 10 lie on either side of the level that makes a monster usable as a parent, and
  // the picker lists both.
  const unsigned young = keep(1, 0, 9);
  const unsigned adult = keep(11, 1, 10);
  Parent& p = open<Parent>();
  // The manager lets go of it when it closes; the test still reads it afterwards.
  const tovix2d::RefPtr<Parent> held(&p);
  decide(p, 2);
  stepUntil([&] { return top<ParentSingle>() != nullptr; });
  ParentSingle* single = top<ParentSingle>();
  ASSERT_NE(single, nullptr);
  // It slides in and out without a dark fade, under its own header.
  EXPECT_EQ(single->m_openEffect, 1);
  EXPECT_EQ(single->m_closeEffect, 1);
  step(40);
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(Tovix2dEx::child(*single, "header"), "lab_index01").getString(),
            Require::getTextRequireParent(2));
  // Level 9 is greyed, level 10 is not.
  int seen = 0;
  // Answering false lets the walk go on to the next plate, so both monsters are looked at; plates
  // without a record are passed over.
  single->getMonsterList()->forEachMonsterPlate([&](Corvane::Menu::MonsterPlate& plate, int, int) {
    const MONSTER_INFO* m = plate.monsterPlateInfo().field;
    if (m == nullptr) return false;
    ++seen;
    const bool grey = Tovix2dEx::child(plate.sizeNode(), "node_monster_bg").getColor() != tovix2d::Color3B::WHITE;
    EXPECT_EQ(grey, m->prm.level < 10) << int(m->prm.level);
    return false;
  });
  // Without this count the colour check would also pass on a list with no filled plate.
  EXPECT_EQ(seen, 2);
  // The choose button needs a selected plate.
  single->getMonsterList()->clearSelection();
  EXPECT_THROW(single->onDecideButton(), std::runtime_error);

  // Looks the plate up by uid, so the test does not depend on the order of the list; a uid that is
  // not listed leads to no tap.
  const auto tap = [&](unsigned uid) {
    single->getMonsterList()->forEachMonsterPlate([&](Corvane::Menu::MonsterPlate& plate, int, int) {
      const MONSTER_INFO* m = plate.monsterPlateInfo().field;
      if (m == nullptr || m->uid != uid) return false;
      tapNode(plate);
      return true;
    });
    step(2);
  };
  tap(young);
  // A greyed monster can still be shown, only not used as a parent.
  EXPECT_EQ(single->shownUid(), young);
  // Disabled, its plates take no tap.
  single->enable(false);
  tap(adult);
  EXPECT_EQ(single->shownUid(), young);
  single->enable(true);
  tap(adult);
  EXPECT_EQ(single->shownUid(), adult);
  single->onDecideButton();
  // The 2 marks a condition on one particular monster, and mParentUid says which; the two belong
  // together.
  EXPECT_EQ(Require::mRequire[eSearch_Parent], 2);
  EXPECT_EQ(Require::mParentUid, adult);
  // One decision closes two screens, the picker and the Parent list under it.
  stepUntil([&] { return m_manager->getMenuCount() == 0; });
  EXPECT_EQ(m_manager->getMenuCount(), 0);
  // The flag is static and outlives the screens, so left raised it would still be set when the
  // next Parent opens.
  EXPECT_FALSE(Parent::mDecideMonster);
  EXPECT_EQ(p.m_closeEffect, 0);
}

TEST_F(SearchConditionTest, TheDetailPlateOffersAdultsOnlyAndCloses) {
  const unsigned young = keep(1, 0, 9);
  const unsigned adult = keep(11, 1, 10);
  Parent& p = open<Parent>();
  const tovix2d::RefPtr<Parent> held(&p);
  decide(p, 2);
  stepUntil([&] { return top<ParentSingle>() != nullptr; });
  ParentSingle* single = top<ParentSingle>();
  ASSERT_NE(single, nullptr);
  step(40);
  tovix2d::Node& plate = Tovix2dEx::child(*single, "win_parents_detail");
  // The plate shows whatever the list has selected.
  EXPECT_EQ(plate.isVisible(), single->shownUid() != 0);
  const auto show = [&](unsigned uid) {
    single->getMonsterList()->forEachMonsterPlate([&](Corvane::Menu::MonsterPlate& mp, int, int) {
      const MONSTER_INFO* m = mp.monsterPlateInfo().field;
      if (m == nullptr || m->uid != uid) return false;
      tapNode(mp);
      return true;
    });
    step(2);
  };
  // Below level 10 the make-parent button does not answer.
  show(young);
  EXPECT_TRUE(plate.isVisible());
  EXPECT_EQ(single->shownUid(), young);
  tapNode(Tovix2dEx::child(plate, "node_btn_parent"));
  step(30);
  // Nothing was written, so the condition keeps its cleared value of 0, and the two menus still
  // open are Parent and the picker.
  EXPECT_EQ(Require::mRequire[eSearch_Parent], 0);
  EXPECT_EQ(m_manager->getMenuCount(), 2);
  // Closed, the plate stays hidden and nothing is chosen.
  tapNode(Tovix2dEx::child(plate, "node_btn_close"));
  step(30);
  EXPECT_FALSE(plate.isVisible());
  // A uid of 0 means that no monster is shown; the list's selection has to go as well, since the
  // plate follows it.
  EXPECT_EQ(single->shownUid(), 0u);
  EXPECT_EQ(single->getMonsterList()->selectedMonsterPlate(), nullptr);
  // An adult is fixed through the plate's own button.
  show(adult);
  EXPECT_TRUE(plate.isVisible());
  tapNode(Tovix2dEx::child(plate, "node_btn_parent"));
  stepUntil([&] { return m_manager->getMenuCount() == 0; });
  EXPECT_EQ(Require::mRequire[eSearch_Parent], 2);
  EXPECT_EQ(Require::mParentUid, adult);
}

TEST_F(SearchConditionTest, SexTabsListTheirSideAndForgetTheShownParent) {
  keep(1, 0, 20);
  keep(11, 1, 20);
  // Sex 2 counts for both sides, so this monster shows up on the fathers' and the mothers' tab
  // alike.
  keep(1, 2, 20);
  Parent& p = open<Parent>();
  const tovix2d::RefPtr<Parent> held(&p);
  decide(p, 2);
  stepUntil([&] { return top<ParentSingle>() != nullptr; });
  ParentSingle* single = top<ParentSingle>();
  ASSERT_NE(single, nullptr);
  step(40);
  const auto sexes = [&] {
    std::vector<int> out;
    for (const MONSTER_INFO* m : single->getMonsterList()->getMonsterList()) {
      if (m != nullptr) out.push_back(m->sex);
    }
    std::sort(out.begin(), out.end());
    return out;
  };
  EXPECT_EQ(sexes(), (std::vector<int>{0, 1, 2}));
  single->getMonsterList()->forEachMonsterPlate([&](Corvane::Menu::MonsterPlate& mp, int, int) {
    if (mp.monsterPlateInfo().field == nullptr) return false;
    tapNode(mp);
    return true;
  });
  step(2);
  // A parent has to be shown first, or the uid of 0 checked after the tabs change would prove
  // nothing.
  ASSERT_NE(single->shownUid(), 0u);
  // Each tap of the sex button moves on: fathers' side, mothers' side, both.
  const std::vector<int> expected[] = {{0, 2}, {1, 2}, {0, 1, 2}};
  for (const std::vector<int>& e : expected) {
    tapNode(Tovix2dEx::child(*single, "node_btn_gender_display"));
    step(2);
    EXPECT_EQ(sexes(), e);
    EXPECT_EQ(single->shownUid(), 0u);
  }
}

TEST_F(SearchConditionTest, LeavingTheParentPickerKeepsTheCondition) {
  // The old condition 1 differs from the 2 of a single parent, so a value written too early, on
  // opening the picker, would show.
  Require::mRequire[eSearch_Parent] = 1;
  keep(1, 0);
  Parent& p = open<Parent>();
  decide(p, 2);
  stepUntil([&] { return top<ParentSingle>() != nullptr; });
  step(40);
  top<ParentSingle>()->setBackProc();
  stepUntil([&] { return top<Parent>() != nullptr; });
  step(5);
  EXPECT_EQ(m_manager->getMenuCount(), 1);
  EXPECT_EQ(Require::mRequire[eSearch_Parent], 1);
  EXPECT_FALSE(Parent::mDecideMonster);
}

TEST_F(SearchConditionTest, ConditionTextsComeFromTheirMessages) {
  using Corvane::Ui::Utils::message;
  struct Case {
    std::string got, expected;
  };
  // Each row sets a text getter against the message it has to return. Index 0 means no condition
  // for child, kind and rank alike and gives message 4, 13, 181. Ranks 1 and 8 give 154 and 161,
  // that is, 153 plus the rank.
  const Case cases[] = {
      {Require::getTextTitleName(), message(4, 13, 3)},
      {Require::getTextRequire(eSearch_Parent), message(4, 13, 185)},
      {Require::getTextRequire(eSearch_Rank), message(4, 13, 188)},
      {Require::getTextRequireParent(1), message(4, 13, 182)},
      {Require::getTextRequireParentButton(0), message(4, 13, 181)},
      {Require::getTextRequireParentButton(1), message(4, 13, 220)},
      {Require::getTextRequireParentButton(2), message(4, 13, 221)},
      {Require::getTextRequireChild(0), message(4, 13, 181)},
      {Require::getTextRequireChild(1), message(4, 13, 184)},
      {Require::getTextRequireKind(0), message(4, 13, 181)},
      {Require::getTextRequireKind(1), "Slime"},  // family 1: message 2, 4, 0
      {Require::getTextRequireKind(8), "Dragon"},
      {Require::getTextRequireRank(0), message(4, 13, 181)},
      {Require::getTextRequireRank(1), message(4, 13, 154)},
      {Require::getTextRequireRank(8), message(4, 13, 161)},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    // Guards against a message that is missing on both sides: two empty texts would count as
    // equal.
    EXPECT_FALSE(cases[i].expected.empty()) << i;
    EXPECT_EQ(cases[i].got, cases[i].expected) << i;
  }
}

}  // namespace
