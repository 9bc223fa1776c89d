/*
 * Plays the crest menu through taps and frames and checks which screen comes next, from the crest
 * list over the monster grid to the demo and back out. Two stacks are in play: m_manager holds the
 * opening menus and the crest menu, while the crest menu's own manager holds its screens. So
 * crestTop() gives the current screen, and m_manager shows what remains after leaving. Frames
 * advance by step(), so a tap or push is followed by steps before its result is checked. Bag and
 * monsters are shared game data, which tests with several rounds clear between rounds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CrestFixture.h"
#include "../Coupling/BreedingScreenFixture.h"
#include "Battle/FeatTbl.h"
#include "Battle/ItemTbl.h"
#include "Corvane/Common/GameFade.h"
#include "Corvane/Coupling/Menu/Crest/Confirm.h"
#include "Corvane/Coupling/Menu/Crest/Rules.h"
#include "Corvane/Coupling/Menu/Crest/SelectCrest.h"
#include "Corvane/Coupling/Menu/Crest/SelectFeat.h"
#include "Corvane/Coupling/Menu/Crest/SelectMonster.h"
#include "Corvane/Coupling/Menu/Crest/SelectMonsterFeatWindow.h"
#include "Corvane/Coupling/Menu/Crest/Top.h"
#include "Corvane/Coupling/Menu/Crest/UseDemo.h"
#include "Corvane/Coupling/Menu/Main.h"
#include "Corvane/Menu/List/Basic.h"
#include "Corvane/Menu/MonsterList.h"
#include "Corvane/Menu/MonsterPlate.h"
#include "Corvane/Menu/MonsterSearchCondition/Root.h"
#include "Corvane/Menu/TwoColumnList/TabbedList.h"
#include "Corvane/System/FadeManager.h"
#include "GameData/Feat.h"
#include "GameData/Item.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameItem.h"
#include "GameData/SynGameMonster.h"
#include "OldMenu/ItemMenuAdapter.h"
#include "tovix2d/2d/Label.h"
#include "Corvane/Menu/DrawnMessage.h"

namespace {

namespace Crest = Corvane::Coupling::Menu::Crest;
using Corvane::Menu::MonsterPlate;

// The crest menu over the sample data, opened as the breeding top menu opens it: its own
// crest stack on a manager below the message boxes.
class CrestSelectTest : public BreedingScreenTest {
protected:
  void SetUp() override {
    BreedingScreenTest::SetUp();
    ASSERT_TRUE(Item_ReadItemTbl(0));
    ASSERT_EQ(Feat_ReadFeatTbl(), 1);
    // The fade manager has to exist before the first step(), which calls it on every frame.
    StaticInstance::m_fade_manager = Corvane::System::FadeManager::create();
    m_manager = hudManager();
  }
  void TearDown() override {
    // The menus go first, while the fade manager and the tables they may read are still there; the
    // base fixture goes last, as it was set up first.
    m_manager->popAll();
    m_manager->removeFromParent();
    m_manager = nullptr;
    StaticInstance::m_fade_manager.reset();
    Feat_ReleaseFeatTbl();
    Item_ReleaseTbl();
    BreedingScreenTest::TearDown();
  }

  void step(int n = 1) {
    for (int i = 0; i < n; ++i) {
      // The fade advances before the menus are updated, so a menu waiting for a fade sees the
      // state of the same frame.
      StaticInstance::m_fade_manager->update(1);
      frame();
      m_manager->update();
    }
  }
  // The screen on top of the crest stack once it takes input, after at most limit frames.
  template <class T>
  T* waitFor(int limit = 200) {
    // T has to be both on top and enabled; a screen still opening, or one of another type, costs a
    // step and is looked at again. By default that is up to 200 steps, then 30 more once it is
    // found. Null means that it did not come in time, so callers assert on the result.
    for (int i = 0; i < limit; ++i) {
      if (auto* t = dynamic_cast<T*>(crestTop()); t != nullptr && t->isEnable()) {
        // Past the opening slide, whose touch block covers the screen.
        step(30);
        return t;
      }
      step();
    }
    return nullptr;
  }
  Corvane::Menu::Base* crestTop() const {
    // Null before openTop() and again once the crest menu has left its parent, so a menu that was
    // left is not taken for an open one.
    if (m_top == nullptr || m_top->getParent() == nullptr) return nullptr;
    Corvane::Menu::Manager& m = m_top->getCrestManager();
    const int32_t n = m.getMenuCount();
    return n > 0 ? m.getMenu(n - 1) : nullptr;
  }
  // Below the crest menu: the shop's menu (mark 1) and the breeding top menu over it.
  Crest::SelectCrest* openTop() {
    m_opener = Corvane::Menu::Blank::create();
    // The two blank menus tell the ways out apart: stopping after the demo comes back to
    // m_breeding, while a close goes further down to this one.
    m_opener->m_menuId = 1;
    m_breeding = Corvane::Menu::Blank::create();
    m_manager->push(m_opener);
    step(3);
    m_manager->push(m_breeding);
    step(3);
    m_top = Crest::Top::create();
    m_manager->push(m_top);
    return waitFor<Crest::SelectCrest>();
  }
  // The crest rows shown, in list order.
  static std::vector<int> rows(Crest::SelectCrest& s) {
    std::vector<int> ids;
    ItemMenuAdapterEx& a = s.getList().getAdapter();
    for (int i = 0; i < a.GetItemNum(); ++i) ids.push_back(a.GetItemId(i));
    return ids;
  }
  // The row counts from 0 in the order shown, so with 601 and 606 in the bag row 0 is 601. The
  // decision goes straight to the list instead of through a tap, and the step before it gives the
  // selection a frame to take effect. Null if the monster choice does not open in time.
  Crest::SelectMonster* decideCrest(Crest::SelectCrest& s, unsigned row) {
    s.getList().getList().select(row, true);
    step();
    s.getList().getList().decide();
    return waitFor<Crest::SelectMonster>();
  }
  static MONSTER_INFO* keptWith(size_t n) { return cresttest::keptWith(n); }
  static MonsterPlate* plateOf(Crest::SelectMonster& s, const MONSTER_INFO& m) {
    MonsterPlate* found = nullptr;
    s.getMonsterList().forEachMonsterPlate([&](MonsterPlate& p, int, int) {
      // A plate is matched by the address of its record, so m has to be the kept record itself; a
      // copy with the same uid would not be found. Hidden plates are passed over, as they stand
      // for nothing on the screen.
      if (p.isVisible() && p.monsterPlateInfo().field == &m) found = &p;
      return found != nullptr;
    });
    return found;
  }
  // ASSERT_NE needs a function without a return value; when the plate is missing it returns from
  // here before the tap.
  void tapPlate(Crest::SelectMonster& s, const MONSTER_INFO& m) {
    MonsterPlate* p = plateOf(s, m);
    ASSERT_NE(p, nullptr);
    tapNode(p->touchNode());
    step();
  }
  void tapDetailDecide(Crest::SelectMonster& s) {
    tapNode(Tovix2dEx::child(s.getDetailWindow(), "node_btn_decision"));
    step(3);
  }
  // Needs an open box, since it reads the last of notices(); check the count before calling it.
  std::string noticeLabel(const char* name) {
    return Tovix2dEx::child<tovix2d::Label>(*notices().back(), name).getString();
  }
  // The box's text as the game message draws it, piece by piece, without the spaces.
  std::string drawnText() {
    return corvane_test::drawnLetters(Tovix2dEx::child<tovix2d::Label>(*notices().back(), "lab_text"));
  }
  // Brings an expected message to the form that drawnText() returns, so that spacing and line
  // breaks do not matter in the comparison: "Use it", broken over two lines or not, becomes
  // "Useit".
  static std::string letters(std::string s) {
    s.erase(std::remove_if(s.begin(), s.end(), [](char c) { return c == ' ' || c == '\n'; }), s.end());
    return s;
  }
  static bool helpShown(Crest::SelectMonster& s) { return Tovix2dEx::child(s, "node_win_help").isVisible(); }

  // These references keep the menus alive after they are popped, so a test can still ask m_top for
  // its parent once the crest menu is left, or compare what remains with m_breeding.
  tovix2d::RefPtr<Corvane::Menu::Manager> m_manager;
  tovix2d::RefPtr<Corvane::Menu::Blank> m_opener;
  tovix2d::RefPtr<Corvane::Menu::Blank> m_breeding;
  tovix2d::RefPtr<Crest::Top> m_top;
};

TEST_F(CrestSelectTest, TheBreedingTopMenuOpensTheCrestMenu) {
  SynGame_SetEvtBitFlg(1270, 1);
  tovix2d::RefPtr<Corvane::Coupling::Menu::Main> breeding = Corvane::Coupling::Menu::Main::create();
  m_manager->push(breeding);
  step(40);
  const auto& choices = breeding->choices();
  // The crest choice has to be the last one, which makes size - 1 its index: with four choices, 3.
  ASSERT_EQ(choices.back(), Corvane::Coupling::Menu::Main::Crest);
  breeding->decide(static_cast<unsigned>(choices.size() - 1));
  step(40);
  // The outer stack holds the breeding menu at 0 and the crest menu at 1, while the crest list
  // sits alone on the inner one. m_top is not set in this test, so crestTop() would give null and
  // the stack is read from the menu itself.
  ASSERT_EQ(m_manager->getMenuCount(), 2);
  auto* top = dynamic_cast<Crest::Top*>(m_manager->getMenu(1));
  ASSERT_NE(top, nullptr);
  Corvane::Menu::Manager& crest = top->getCrestManager();
  ASSERT_EQ(crest.getMenuCount(), 1);
  EXPECT_NE(dynamic_cast<Crest::SelectCrest*>(crest.getMenu(0)), nullptr);
}

TEST_F(CrestSelectTest, TheListHoldsTheCrestsInTheBagOnly) {
  // 605 goes in before 601 and twice, yet the rows expected are 601, 605: ascending, one row per
  // item whatever its count. Item 1 is no crest and gets no row.
  SynGame_AddItem(605, 2);
  SynGame_AddItem(601, 1);
  SynGame_AddItem(1, 3);
  Crest::SelectCrest* s = openTop();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(rows(*s), std::vector<int>({601, 605}));
  EXPECT_EQ(s->getList().getCurrentTab(), Corvane::Menu::TwoColumnList::Tab::ItemStone);
  EXPECT_EQ(s->m_menuId, Crest::SelectCrest::kMenuId);
  EXPECT_FALSE(Tovix2dEx::child(*s, "lab_no_item").isVisible());
  // A crest row can be used: the description's button is live for it.
  s->getList().getList().select(0, true);
  step();
  EXPECT_TRUE(s->getList().getDescription().isEnable());
  // The sort button offers the first two sort modes only, in turn.
  const auto sortCaption = [s] { return Tovix2dEx::child<tovix2d::Label>(*s, "lab_sort_category").getString(); };
  // The caption is read before each tap: 24 at the start, 25 after the first tap and 24 again
  // after the second, so a third mode would show up as a mismatch in the last round.
  for (const int mode : {24, 25, 24}) {
    EXPECT_EQ(sortCaption(), Corvane::Ui::Utils::message(4, 38, static_cast<unsigned short>(mode)));
    tapNode(Tovix2dEx::child(*s, "node_btn_sort"));
    step(3);
  }
}

TEST_F(CrestSelectTest, AnEmptyBagShowsTheNoCrestText) {
  // The bag does hold something, but item 1 gets no row, so the list still counts as empty.
  SynGame_AddItem(1, 3);
  Crest::SelectCrest* s = openTop();
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(rows(*s).empty());
  auto& none = Tovix2dEx::child<tovix2d::Label>(*s, "lab_no_item");
  EXPECT_TRUE(none.isVisible());
  EXPECT_EQ(none.getString(), Corvane::Ui::Utils::message(4, 13, 219));
}

TEST_F(CrestSelectTest, DecidingACrestOpensOneMonsterChoiceAndTheReturnReloads) {
  SynGame_AddItem(602, 1);
  MONSTER_INFO* m = keptWith(0);
  ASSERT_NE(m, nullptr);
  Crest::SelectCrest* s = openTop();
  ASSERT_NE(s, nullptr);
  Crest::SelectMonster* pick = decideCrest(*s, 0);
  ASSERT_NE(pick, nullptr);
  // A second decision while the crest list is off pushes nothing more.
  s->getList().getList().decide();
  step(3);
  // The crest list and the monster choice make two; a second push would make three.
  EXPECT_EQ(m_top->getCrestManager().getMenuCount(), 2);

  // The crest is gone meanwhile: back on the list, it is no longer offered.
  SynGame_AddItem(602, -1);
  pick->setBackProc();
  // Waits for this very list and not just for one of its type: the return has to uncover the same
  // object, enabled again. If 60 frames are not enough, the assertion below fails.
  for (int i = 0; i < 60 && !(crestTop() == s && s->isEnable()); ++i) step();
  ASSERT_EQ(crestTop(), s);
  EXPECT_TRUE(rows(*s).empty());
  EXPECT_TRUE(Tovix2dEx::child(*s, "lab_no_item").isVisible());
}

TEST_F(CrestSelectTest, TheGridShowsEveryKeptMonsterAndOneChoice) {
  SynGame_AddItem(603, 1);
  MONSTER_INFO* a = keptWith(0);
  MONSTER_INFO* b = keptWith(2);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  Crest::SelectCrest* s = openTop();
  ASSERT_NE(s, nullptr);
  Crest::SelectMonster* pick = decideCrest(*s, 0);
  ASSERT_NE(pick, nullptr);
  // Both monsters are expected, including a, which has no trait to strengthen: that matters for
  // the questions asked later, not for who is shown.
  EXPECT_EQ(pick->getMonsterList().fullMonsterList().size(), 2u);
  // A uid of 0 stands for no choice. Choice, detail window and help change together: without a
  // choice the help shows, with one the detail does.
  EXPECT_EQ(pick->getChosenUid(), 0u);
  EXPECT_FALSE(pick->getDetailWindow().isVisible());
  EXPECT_TRUE(helpShown(*pick));

  tapPlate(*pick, *b);
  EXPECT_EQ(pick->getChosenUid(), b->uid);
  EXPECT_TRUE(pick->getDetailWindow().isVisible());
  EXPECT_FALSE(helpShown(*pick));
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(pick->getDetailWindow(), "node_monster", "lab_name").getString(),
            Corvane::Ui::Utils::mesToUtf8(b->name));
  // The shown monster's plate again changes nothing.
  tapPlate(*pick, *b);
  EXPECT_EQ(pick->getChosenUid(), b->uid);
  EXPECT_TRUE(pick->getDetailWindow().isVisible());
  // Another plate replaces the choice directly, without dropping the first one before.
  tapPlate(*pick, *a);
  EXPECT_EQ(pick->getChosenUid(), a->uid);

  // Sorting the grid drops the choice.
  tapNode(Tovix2dEx::child(pick->getMonsterList(), "node_btn_sort02"));
  step(3);
  EXPECT_EQ(pick->getChosenUid(), 0u);
  EXPECT_FALSE(pick->getDetailWindow().isVisible());
  EXPECT_TRUE(helpShown(*pick));
  // The list's own selection has to go as well, or it would disagree with the uid of 0.
  EXPECT_FALSE(pick->getMonsterList().selectedIndex().has_value());

  // The detail's close button drops it as well.
  tapPlate(*pick, *a);
  ASSERT_EQ(pick->getChosenUid(), a->uid);
  tapNode(Tovix2dEx::child(pick->getDetailWindow(), "node_btn_close"));
  step();
  EXPECT_EQ(pick->getChosenUid(), 0u);
  EXPECT_FALSE(pick->getDetailWindow().isVisible());
}

// What each screen says it is for: the crest menu's title on both, the grid's caption and help.
TEST_F(CrestSelectTest, TheCrestAndMonsterChoicesSayWhatTheyAreFor) {
  SynGame_AddItem(603, 1);
  ASSERT_NE(keptWith(2), nullptr);
  Crest::SelectCrest* s = openTop();
  ASSERT_NE(s, nullptr);
  const auto label = [](tovix2d::Node& screen, const char* holder, const char* name) {
    return Tovix2dEx::child<tovix2d::Label>(screen, holder, name).getString();
  };
  const std::string title = Corvane::Ui::Utils::message(4, 84, 0);
  EXPECT_EQ(label(*s, "node_header", "lab_index01"), title);
  Crest::SelectMonster* pick = decideCrest(*s, 0);
  ASSERT_NE(pick, nullptr);
  struct Case {
    const char* holder;
    const char* name;
    std::string expected;
  };
  // The expected texts are read from the message table, so rewording a message does not break the
  // test; using the wrong message does.
  for (const Case& c : {Case{"node_header", "lab_index01", title},
                        Case{"node_win_help", "lab_player", Corvane::Ui::Utils::message(4, 13, 210)},
                        Case{"prefab_win_farm_list", "lab_farm", Corvane::Ui::Utils::message(4, 21, 25)}}) {
    EXPECT_EQ(label(*pick, c.holder, c.name), c.expected) << c.holder << " " << c.name;
  }
  EXPECT_FALSE(Tovix2dEx::child(pick->getMonsterList(), "node_btn_gender_display").isVisible())
      << "the grid shows no sex filter";
}

// The grid's search button opens the monster filter on the crest stack; coming back from it
// starts without a choice.
TEST_F(CrestSelectTest, TheFilterOpensOverTheGridAndItsReturnDropsTheChoice) {
  SynGame_AddItem(603, 1);
  MONSTER_INFO* m = keptWith(2);
  ASSERT_NE(m, nullptr);
  Crest::SelectCrest* s = openTop();
  ASSERT_NE(s, nullptr);
  Crest::SelectMonster* pick = decideCrest(*s, 0);
  ASSERT_NE(pick, nullptr);
  tapPlate(*pick, *m);
  ASSERT_EQ(pick->getChosenUid(), m->uid);
  tapNode(Tovix2dEx::child(pick->getMonsterList(), "node_btn_sort01"));
  // waitFor looks at the crest stack, so finding the filter there shows that it was not pushed on
  // m_manager. With the crest list and the grid below it, the stack holds three.
  auto* filter = waitFor<Corvane::Menu::MonsterSearchCondition::Root>();
  ASSERT_NE(filter, nullptr);
  EXPECT_FALSE(pick->isEnable());
  EXPECT_EQ(m_top->getCrestManager().getMenuCount(), 3);
  filter->setBackProc();
  for (int i = 0; i < 60 && !(crestTop() == pick && pick->isEnable()); ++i) step();
  ASSERT_EQ(crestTop(), pick);
  EXPECT_EQ(pick->getChosenUid(), 0u);
  EXPECT_FALSE(pick->getDetailWindow().isVisible());
}

// The detail's decision: a crested monster asks 208/209 first, one without a trait to
// strengthen asks 217/218 and goes straight to the confirmation; button 2 drops the choice.
TEST_F(CrestSelectTest, DecidingOnAMonsterAsksWhereTheCrestRulesSay) {
  enum Next { Feats, Confirmation, Grid };
  struct Case {
    const char* name;
    // How many traits the crest could strengthen, handed to keptWith(); 0 leads to the 217
    // question.
    size_t candidates;
    bool crested;
    std::vector<uint16_t> titles;  // the boxes, in order
    // Null in the first row is never used, because its empty titles give the loop over the boxes
    // no round.
    const char* lastButton;        // the button of every box
    Next next;
  };
  const Case cases[] = {
      {"plain", 2, false, {}, nullptr, Feats},
      {"crested, yes", 2, true, {208}, "node_btn_yes", Feats},
      {"crested, no", 2, true, {208}, "node_btn_no", Grid},
      {"nothing to strengthen, yes", 0, false, {217}, "node_btn_yes", Confirmation},
      {"nothing to strengthen, no", 0, false, {217}, "node_btn_no", Grid},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    SynGame_AddItem(604, 1);
    MONSTER_INFO* m = keptWith(k.candidates);
    ASSERT_NE(m, nullptr);
    // 610 is a different crest from the 604 in the bag, so the monster already carries one before
    // this use.
    if (k.crested) m->optional_feat.crest_id = 610;
    // Checks the set-up itself: if the rules saw traits where the row says 0, or none where it
    // says 2, the boxes expected below would belong to another case.
    ASSERT_EQ(Crest::calcCanSelectFeatNum(*m, 604) > 0, k.candidates > 0);
    Crest::SelectCrest* s = openTop();
    ASSERT_NE(s, nullptr);
    Crest::SelectMonster* pick = decideCrest(*s, 0);
    ASSERT_NE(pick, nullptr);
    tapPlate(*pick, *m);
    tapDetailDecide(*pick);
    // The number names the title, and the text is the message after it: 208 goes with 209, 217
    // with 218.
    for (uint16_t title : k.titles) {
      ASSERT_EQ(notices().size(), 1u) << title;
      EXPECT_EQ(noticeLabel("lab_index"), Corvane::Ui::Utils::message(4, 13, title));
      EXPECT_EQ(drawnText(), letters(Corvane::Ui::Utils::message(4, 13, static_cast<uint16_t>(title + 1))));
      tapNode(Tovix2dEx::child(*notices().back(), k.lastButton));
      step(20);
    }
    EXPECT_TRUE(notices().empty());
    // Gives the next screen time to open; in the grid case the same 60 frames show that nothing
    // opens.
    step(60);
    switch (k.next) {
      case Feats: {
        auto* feats = dynamic_cast<Crest::SelectFeat*>(crestTop());
        ASSERT_NE(feats, nullptr);
        EXPECT_EQ(feats->getCandidates(), Crest::getSelectMonsterListNoSpFeat(*m));
        break;
      }
      case Confirmation: {
        auto* c = dynamic_cast<Crest::Confirm*>(crestTop());
        ASSERT_NE(c, nullptr);
        // With no candidates there was nothing to pick, so the confirmation is opened with an
        // empty list.
        EXPECT_TRUE(c->getStrengthened().empty());
        break;
      }
      case Grid:
        EXPECT_EQ(crestTop(), pick);
        EXPECT_TRUE(pick->isEnable());
        EXPECT_EQ(pick->getChosenUid(), 0u);
        EXPECT_FALSE(pick->getDetailWindow().isVisible());
        break;
    }
    // For the grid case this holds by itself, since the grid has to be enabled there; it tests the
    // cases that moved on.
    EXPECT_FALSE(pick->isEnable() && k.next != Grid) << "the grid is off under the next screen";
    // The next round has to start clean: the old menus, the monster and the remaining crests go,
    // so that row 0 and the grid again hold just that round's data. The monster is deleted through
    // m->uid, so nothing may read m afterwards.
    m_manager->popAll();
    step(5);
    m_top = nullptr;
    SynGame_DelMonsterAlsoFromPartyAndStandby(m->uid);
    SynGame_AddItem(604, -SynGame_GetItemNum(604));
  }
}

// The whole menu: crest, monster, confirmation, demo. Another crest comes back to the reloaded
// crest list; stopping leaves the crest menu one step back, to the breeding top menu.
TEST_F(CrestSelectTest, UsingACrestEndsOnTheListOrLeavesTheMenu) {
  for (const char* answer : {"node_btn_yes", "node_btn_no"}) {
    SCOPED_TRACE(answer);
    const bool another = std::string(answer) == "node_btn_yes";
    SynGame_AddItem(601, 1);
    SynGame_AddItem(606, 1);
    // A monster without a trait to strengthen gives the short way: one box, then the confirmation,
    // with no trait choice between.
    MONSTER_INFO* m = keptWith(0);
    ASSERT_NE(m, nullptr);
    Crest::SelectCrest* s = openTop();
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(rows(*s), std::vector<int>({601, 606}));
    Crest::SelectMonster* pick = decideCrest(*s, 0);
    ASSERT_NE(pick, nullptr);
    tapPlate(*pick, *m);
    tapDetailDecide(*pick);
    ASSERT_EQ(notices().size(), 1u);
    tapNode(Tovix2dEx::child(*notices().back(), "node_btn_yes"));
    Crest::Confirm* c = waitFor<Crest::Confirm>();
    ASSERT_NE(c, nullptr);
    tapNode(Tovix2dEx::child(*c, "node_win_btn_strengthen", "node_btn_decision"));
    // Checked with no step after the tap: deciding applies the crest and takes it from the bag at
    // once, before the demo opens.
    EXPECT_EQ(m->optional_feat.crest_id, 601);
    EXPECT_EQ(SynGame_GetItemNum(601), 0);

    Crest::UseDemo* demo = nullptr;
    // Looks for the demo by type alone; waitFor would also wait until it is enabled and then run
    // 30 more frames.
    for (int i = 0; i < 100 && demo == nullptr; ++i) {
      step();
      demo = dynamic_cast<Crest::UseDemo*>(crestTop());
    }
    ASSERT_NE(demo, nullptr);
    for (int i = 0; i < 300 && notices().empty(); ++i) step();
    ASSERT_EQ(notices().size(), 1u);
    // A tap on the scene dismisses the result message. The state changes before the question's box
    // is there, hence the three extra steps.
    tapNode(*scene);
    for (int i = 0; i < 60 && demo->getState() != Crest::UseDemo::eContinueQuestion; ++i) step();
    step(3);
    ASSERT_EQ(notices().size(), 1u);
    tapNode(Tovix2dEx::child(*notices().back(), answer));
    if (another) {
      for (int i = 0; i < 120 && !(crestTop() == s && s->isEnable()); ++i) step();
      ASSERT_EQ(crestTop(), s);
      EXPECT_EQ(m_top->getCrestManager().getMenuCount(), 1);
      EXPECT_EQ(rows(*s), std::vector<int>{606}) << "the used crest is gone from the list";
    } else {
      for (int i = 0; i < 120 && m_top->getParent() != nullptr; ++i) step();
      EXPECT_EQ(m_top->getParent(), nullptr) << "the crest menu is left";
      // m_opener is at 0 and m_breeding at 1, so just the crest menu has gone.
      ASSERT_EQ(m_manager->getMenuCount(), 2);
      EXPECT_EQ(m_manager->getMenu(1), m_breeding.get());
    }
    m_manager->popAll();
    step(5);
    m_top = nullptr;
    SynGame_DelMonsterAlsoFromPartyAndStandby(m->uid);
    // 601 is already down to 0 from its use, so the unused 606 is what remains to be taken out.
    SynGame_AddItem(606, -SynGame_GetItemNum(606));
  }
}

// A close passes on as a close: past the breeding top menu to the mark 1 below.
TEST_F(CrestSelectTest, TheCloseButtonLeavesTheWholeCrestMenu) {
  SynGame_AddItem(601, 1);
  MONSTER_INFO* m = keptWith(2);
  ASSERT_NE(m, nullptr);
  Crest::SelectCrest* s = openTop();
  ASSERT_NE(s, nullptr);
  Crest::SelectMonster* pick = decideCrest(*s, 0);
  ASSERT_NE(pick, nullptr);
  // Asked from the second crest screen, the close has to pass the crest list, the crest menu and
  // m_breeding. One menu is left, where stopping after the demo leaves two.
  pick->setCloseProc();
  for (int i = 0; i < 120 && m_top->getParent() != nullptr; ++i) step();
  EXPECT_EQ(m_top->getParent(), nullptr);
  ASSERT_EQ(m_manager->getMenuCount(), 1);
  EXPECT_EQ(m_manager->getMenu(0), m_opener.get());
}

}  // namespace
