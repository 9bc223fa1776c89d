/*
 * Drives the compact monster status through real frames and taps and reads the result back from
 * the labels and sprites of its layout. Most tests build a MainPage under a host node in the
 * fixture's scene, hand it a monster with setMonsterInfo and look at its three pages; one test
 * builds the two plate pages on their own. Tests that open the full status also need a menu
 * manager with one menu on it, and must step that manager along with the engine. Expected texts
 * mostly come from the same shared helpers that the menus use, so that a change of wording or
 * format does not break them.
 */
#include "Corvane/Menu/MonsterStatusMini/MainPage.h"

#include <string>
#include <vector>

#include "../MonsterPlateFixture.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/MonsterStatusMini/PlatePage.h"
#include "Corvane/Menu/PageViewHelper.h"
#include "Corvane/Menu/Utils.h"
#include "Corvane/Menu/Window/TitleAndMonsterStatus.h"
#include "Corvane/Ui/Utils.h"
#include "tovix2d/2d/Label.h"

namespace {

using Corvane::Menu::MonsterStatusMini::MainPage;
using Corvane::Menu::MonsterStatusMini::PlatePage;

// A menu that records, at each enable, how many menus its manager held.
class RecordingMenu : public Corvane::Menu::Base {
public:
  static tovix2d::RefPtr<RecordingMenu> create() {
    return Tovix2dEx::createNode<RecordingMenu, RecordingMenu>();
  }
  // Base runs first, then only a disable is recorded, and only while a manager holds the menu. The
  // entry tells the order of events: with one menu on the stack, 1 means the disable came before a
  // push and 2 means it came after.
  void enable(bool on) override {
    Base::enable(on);
    if (!on && getMenuManager() != nullptr) disabledAtCount.push_back(getMenuManager()->getMenuCount());
  }
  std::vector<int32_t> disabledAtCount;
};

class CompactStatusTest : public MonsterPlateTest {
protected:
  // The page gets its parent from create itself, so no test adds it to the scene. Left out, the
  // getter is empty and a tap on a plate has no manager to open anything in.
  tovix2d::RefPtr<MainPage> make(MainPage::ManagerGetter getter = {}) {
    tovix2d::Node* host = tovix2d::Node::create();
    host->setPosition(375, 667);
    scene->addChild(host);
    return MainPage::create(*host, std::move(getter));
  }
  // The screen's frames: the engine's, then the manager's step.
  void run(Corvane::Menu::Manager& manager, int n) {
    for (int i = 0; i < n; ++i) {
      frame();
      manager.update();
    }
  }
  // The cast is to a reference, so a node that is not a label throws instead of passing as an
  // empty text.
  static std::string label(tovix2d::Node& node) { return dynamic_cast<tovix2d::Label&>(node).getString(); }
  static std::string name(MainPage& page, int index) { return label(at(page.page(index), "lab_name")); }
  // Valid only for a page that is a PlatePage; the tests ask for pages 0 and 1. Another kind of
  // page throws at the cast.
  static Corvane::Menu::MonsterPlate& plate(MainPage& page, int index) {
    return dynamic_cast<PlatePage&>(page.page(index)).plate();
  }
  // What a label shows after one of the shared label makers.
  template <typename F>
  static std::string made(F fill) {
    // The expected text is made by the maker under a fresh label, so the tests fix which values
    // are passed to it and not how it formats them.
    tovix2d::RefPtr<tovix2d::Label> l(tovix2d::Label::create());
    fill(*l);
    return l->getString();
  }
  // Rows count from 1 and the name is built with a fixed "0", so k = 3 gives node_list03 and k
  // must stay a single digit. The row itself is the first child of the slot, which therefore must
  // not be empty.
  static tovix2d::Node& row(MainPage& page, int k) {
    tovix2d::Node& slot = Tovix2dEx::child(page.page(2), "node_list0" + std::to_string(k));
    return *slot.getChildren().front();
  }
};

TEST_F(CompactStatusTest, FirstMonsterStartsOnPageZeroAndAddsItselfToTheParent) {
  auto page = make();
  ASSERT_NE(page->getParent(), nullptr);
  // The page view is empty until the first monster arrives; setMonsterInfo takes the count from 0
  // to 3.
  EXPECT_EQ(page->getPageView()->getPageCount(), 0);
  MONSTER_INFO& m = keep(0, 7, 1);
  page->setMonsterInfo(m, false);
  frame();
  EXPECT_EQ(page->getPageView()->getPageCount(), 3);
  EXPECT_EQ(page->getPageView()->getIndex(), 0);
  EXPECT_EQ(name(*page, 0), Corvane::Ui::Utils::getMonsterName(1)) << "no name of its own: the kind's";
  EXPECT_EQ(label(at(at(page->page(0), "node_lab_hp"), "lab_status03")), "50");
}

// Each figure of the first page stands in its own row.
TEST_F(CompactStatusTest, EachFigureStandsInItsRow) {
  auto page = make();
  MONSTER_INFO& m = keep(0, 7, 1);
  // Six different values, so that two rows swapped by mistake cannot both pass.
  m.prm.hpmax = 101;
  m.prm.mpmax = 102;
  m.prm.attack = 103;
  m.prm.defense = 104;
  m.prm.quick = 105;
  m.prm.wise = 106;
  MONSTER_PARAM shown{};
  // The pages show converted figures, not the raw ones, so the expected values go through the same
  // conversion.
  Corvane::Menu::Utils::convertShowMonsterParameter(m, shown, true);
  page->setMonsterInfo(m, false);
  struct Case {
    const char* row;
    int value;
  };
  const Case cases[] = {{"node_lab_hp", shown.hpmax},         {"node_lab_mp", shown.mpmax},
                        {"node_lab_offense", shown.attack},   {"node_lab_defense", shown.defense},
                        {"node_lab_agility", shown.quick},    {"node_lab_intelligence", shown.wise}};
  for (const Case& c : cases) {
    EXPECT_EQ(label(at(at(page->page(0), c.row), "lab_status03")), std::to_string(c.value)) << c.row;
  }
}

// Without force a repeat is ignored; with force the pages are redrawn and stay on their page.
TEST_F(CompactStatusTest, RepeatNeedsForceAndKeepsThePage) {
  auto page = make();
  // A local copy: the hpmax written further down changes this one and not the record that keep
  // returned.
  MONSTER_INFO m = keep(0, 7, 1);
  page->setMonsterInfo(m, false);
  // Page 1 and not 0, since a redraw that went back to the start would otherwise look the same as
  // one that kept its page.
  page->getPageView()->setCurrentPageIndex(1);
  frame();
  m.prm.hpmax = 99;
  // Hiding the root makes the two calls tell apart: the ignored repeat leaves it hidden, the
  // forced one shows it again.
  page->setRootVisible(false);
  page->setMonsterInfo(m, false);
  EXPECT_EQ(label(at(at(page->page(0), "node_lab_hp"), "lab_status03")), "50");
  EXPECT_FALSE(at(*page, "node_root").isVisible()) << "an ignored repeat shows nothing";
  EXPECT_EQ(page->getPageView()->getIndex(), 1);
  page->setMonsterInfo(m, true);
  frame();
  EXPECT_EQ(label(at(at(page->page(0), "node_lab_hp"), "lab_status03")), "99");
  EXPECT_TRUE(at(*page, "node_root").isVisible());
  EXPECT_EQ(page->getPageView()->getIndex(), 1);
  EXPECT_EQ(page->getPageView()->getPageCount(), 3);
}

// Figures of an unknown monster turn into question texts. Skill rows in use stay visible with a
// question for a name, so the number of skills can still be seen, while unused rows are hidden.
TEST_F(CompactStatusTest, UnknownMonsterHidesFiguresAndSkills) {
  auto page = make();
  MONSTER_INFO m = keep(0, 7, 1);
  m.optional_feat.crest_id = 5;  // a crest before its flag is set
  m.skill[0] = {11, 3};
  // The second value is 0 here and the row must show all the same: it is the first value that
  // marks a skill as present.
  m.skill[1] = {12, 0};
  m.skill[2] = {13, 40};
  page->setMonsterInfo(m, false);
  // The level row serves as the reference for the skill names, the skill points and the experience
  // to go; the hp row has a text of its own and is compared with getTextQuestion4.
  const std::string question = label(at(at(page->page(0), "node_lab_level"), "lab_status03"));
  EXPECT_EQ(label(at(at(page->page(0), "node_lab_hp"), "lab_status03")), Corvane::Ui::Utils::getTextQuestion4());
  for (int k = 1; k <= 6; ++k) {
    SCOPED_TRACE(k);
    tovix2d::Node& r = row(*page, k);
    // Three skills are set, so rows 1 to 3 show and rows 4 to 6 do not.
    EXPECT_EQ(r.isVisible(), k <= 3);
    if (k <= 3) {
      EXPECT_EQ(label(at(r, "lab_skill_name")), question);
    }
  }
  EXPECT_EQ(label(at(at(page->page(1), "node_lab_skill"), "lab_status03")), question);
  EXPECT_EQ(label(at(at(page->page(1), "node_lab_next_level"), "lab_status03")), question);
  for (int index : {0, 1}) {
    EXPECT_TRUE(at(plate(*page, index).sizeNode(), "node_icon_waltz_change").isVisible()) << "lock mark on page " << index;
  }
  EXPECT_EQ(name(*page, 2), Corvane::Ui::Utils::getMonsterName(1)) << "the name still shows";
}

// Both plate pages: nothing without a manager; with one its top menu is disabled before the
// field status window goes on top.
TEST_F(CompactStatusTest, PlateTapOpensTheFullStatusOnlyWithAManager) {
  // An empty getter and a getter that returns null are separate cases, because the page has to
  // check both before it uses a manager.
  struct Case {
    const char* what;
    bool withGetter;
    bool answers;
  };
  for (int index : {0, 1}) {
    for (const Case& c : {Case{"empty getter", false, false}, Case{"no manager", true, false},
                          Case{"a manager", true, true}}) {
      SCOPED_TRACE(std::string(c.what) + " on page " + std::to_string(index));
      tovix2d::RefPtr<Corvane::Menu::Manager> manager = Corvane::Menu::Manager::create();
      scene->addChild(manager.get());
      tovix2d::RefPtr<RecordingMenu> host = RecordingMenu::create();
      manager->push(host);
      // Lets the push settle, so that the count below is taken from a manager at rest with just
      // the host menu.
      run(*manager, 30);
      ASSERT_EQ(manager->getMenuCount(), 1);
      MainPage::ManagerGetter getter;
      // The lambda keeps a plain pointer and does not hold the manager alive. The RefPtr above
      // does that, and being declared before the page it also outlives it.
      Corvane::Menu::Manager* answer = c.answers ? manager.get() : nullptr;
      if (c.withGetter) getter = [answer] { return answer; };
      // The plate pages are made directly here, without a MainPage around them: Basic stands for
      // page 0 and Parameter for page 1.
      auto page = Corvane::Menu::MonsterStatusMini::Basic::create(getter);
      if (index == 1) page = Corvane::Menu::MonsterStatusMini::Parameter::create(getter);
      addToScene(*page);
      page->setMonsterInfo(keep(0, 7, 1));
      frame();
      // Drops whatever was recorded during setup, so that the first entry afterwards belongs to
      // the tap.
      host->disabledAtCount.clear();
      tapNode(dynamic_cast<PlatePage&>(*page).plate().touchNode());
      run(*manager, 30);
      if (c.answers) {
        ASSERT_EQ(manager->getMenuCount(), 2);
        EXPECT_NE(dynamic_cast<Corvane::Menu::Window::TitleAndMonsterStatus*>(manager->getMenu(1)), nullptr);
        // Has to stop the test when nothing was recorded, as front() on an empty vector is
        // undefined.
        ASSERT_FALSE(host->disabledAtCount.empty());
        EXPECT_EQ(host->disabledAtCount.front(), 1) << "disabled before the status window was pushed";
      } else {
        EXPECT_EQ(manager->getMenuCount(), 1);
        EXPECT_TRUE(host->disabledAtCount.empty());
      }
      // Each round takes its own page, menus and manager down again, so that the next tap meets
      // only the nodes of its own case.
      page->removeFromParent();
      manager->popAll();
      manager->removeFromParent();
    }
  }
}

// A known monster: its own name on every page, its rank (the star at the highest), level, skill points and experience to
// go, and plates with their size and sex marks and no lock mark.
TEST_F(CompactStatusTest, KnownMonsterShowsItsNameRankAndProgress) {
  auto page = make();
  MONSTER_INFO& m = keep(0, 7, 1);
  const std::vector<unsigned char> rex = Corvane::Ui::Utils::utf8toMes("Rex");
  // Copies at most the size of the name field, so a longer name would be cut and could not run
  // into the fields behind it.
  std::memcpy(m.name, rex.data(), std::min(rex.size(), sizeof(m.name)));
  m.sex = 1;
  m.prm.level = 12;
  m.prm.skill_point = 17;
  m.prm.exp = 300;
  m.prm.next_exp = 450;
  MONSTER_PARAM shown{};
  Corvane::Menu::Utils::convertShowMonsterParameter(m, shown, true);
  page->setMonsterInfo(m, false);
  for (int index : {0, 1, 2}) EXPECT_EQ(name(*page, index), "Rex") << index;
  // Used again after the forced redraw at the end, which therefore has to leave this page node in
  // place.
  tovix2d::Node& rank = page->page(0);
  EXPECT_TRUE(at(rank, "rank").isVisible());
  EXPECT_FALSE(at(rank, "rank_max").isVisible());
  EXPECT_EQ(label(at(at(page->page(0), "node_lab_level"), "lab_status03")),
            made([&](tovix2d::Node& l) { Corvane::Menu::Utils::setLevelLabel(l, shown.level); }));
  EXPECT_EQ(label(at(at(page->page(1), "node_lab_skill"), "lab_status03")), "17");
  // The label is given 300 of 450 experience at level 12, the raw values of the monster, while the
  // level row above uses the converted level.
  EXPECT_EQ(label(at(at(page->page(1), "node_lab_next_level"), "lab_status03")),
            made([&](tovix2d::Node& l) { Corvane::Menu::Utils::setNextExpLabel(l, 300, 450, 12, 0); }));
  for (int index : {0, 1}) {
    SCOPED_TRACE(index);
    tovix2d::Node& size = plate(*page, index).sizeNode();
    EXPECT_TRUE(at(size, "spr_icon_size").isVisible());
    EXPECT_TRUE(at(size, "spr_icon_gender").isVisible());
    EXPECT_FALSE(at(size, "node_icon_waltz_change").isVisible());
  }
  // Only a forced call brings the change in, since the same monster is already shown.
  m.step = 1;  // the highest rank: the star instead of the text
  page->setMonsterInfo(m, true);
  EXPECT_FALSE(at(rank, "rank").isVisible());
  EXPECT_TRUE(at(rank, "rank_max").isVisible());
}

// A hibernating monster's plates show the mark until the host hides it.
TEST_F(CompactStatusTest, HibernationMarkShowsUntilTheHostHidesIt) {
  auto page = make();
  MONSTER_INFO& m = keep(0, 7, 1);
  m.sleep_flg = 1;
  page->setMonsterInfo(m, false);
  for (int index : {0, 1}) {
    tovix2d::Node& mark = at(plate(*page, index).sizeNode(), "spr_icon_poison");
    EXPECT_TRUE(mark.isVisible()) << index;
    // The mark sits on the sprite named spr_icon_poison, so visibility alone would not prove which
    // icon the player sees; the frame is checked as well.
    EXPECT_TRUE(shows(mark, "icon_status_hibernate.png")) << index;
  }
  // The flag in the monster stays set. Hiding is a matter of the plates only, and one call reaches
  // both of them.
  page->hideHibernationMark();
  for (int index : {0, 1}) EXPECT_FALSE(at(plate(*page, index).sizeNode(), "spr_icon_poison").isVisible()) << index;
}

// Taps go right, right, left, so the index runs 0, 1, 2, 1. The 40 frames after each tap let the
// scroll end before the index is read.
TEST_F(CompactStatusTest, PagerButtonsTurnThePages) {
  auto page = make();
  page->setMonsterInfo(keep(0, 7, 1), false);
  frames(2);
  tapNode(at(*page, "node_btn_pager_r"));
  frames(40);
  EXPECT_EQ(page->getPageView()->getIndex(), 1);
  tapNode(at(*page, "node_btn_pager_r"));
  frames(40);
  EXPECT_EQ(page->getPageView()->getIndex(), 2);
  tapNode(at(*page, "node_btn_pager_l"));
  frames(40);
  EXPECT_EQ(page->getPageView()->getIndex(), 1);
}

// The host switches the plates' touch off while it is busy and on again.
TEST_F(CompactStatusTest, TouchOffKeepsThePlateFromOpeningTheStatus) {
  tovix2d::RefPtr<Corvane::Menu::Manager> manager = Corvane::Menu::Manager::create();
  scene->addChild(manager.get());
  tovix2d::RefPtr<RecordingMenu> host = RecordingMenu::create();
  manager->push(host);
  run(*manager, 30);
  Corvane::Menu::Manager* answer = manager.get();
  auto page = make([answer] { return answer; });
  page->setMonsterInfo(keep(0, 7, 1), false);
  frame();
  // The switch comes after the monster is set, so it has to reach plates that already exist.
  page->setTouchEnabled(false);
  tapNode(plate(*page, 0).touchNode());
  run(*manager, 30);
  EXPECT_EQ(manager->getMenuCount(), 1) << "touch off";
  page->setTouchEnabled(true);
  // The same tap on the same node now opens the status and the count goes from 1 to 2. This proves
  // that the first tap failed because of the switch and not because it missed the plate.
  tapNode(plate(*page, 0).touchNode());
  run(*manager, 30);
  EXPECT_EQ(manager->getMenuCount(), 2) << "touch on again";
  manager->popAll();
  manager->removeFromParent();
}

}  // namespace
