/*
 * Drives the monster page of the encyclopedia through taps on its plates and buttons. The save
 * data set up here gives one joined, one met and one unmet kind, and the tests follow how these
 * states decide a plate's icon, its grey-out and whether a tap opens the status page. Sorting and
 * filtering rearrange the list, so the tests look the plates up again afterwards and check that
 * the marks fit the kinds they now show.
 */
#include "Corvane/Field/Menu/Library/Monster/Main.h"

#include <gtest/gtest.h>

#include <memory>

#include "../LibraryPageFixture.h"
#include "Corvane/Field/Menu/Library/Monster/Status.h"
#include "Corvane/Menu/MonsterListLibrary/Main.h"
#include "Corvane/Menu/MonsterListLibrary/PlateAndRank.h"
#include "Corvane/Menu/MonsterListLibrary/Sort.h"
#include "Corvane/Menu/MonsterPlateInfo.h"
#include "Corvane/Menu/MonsterSearchCondition/Root.h"
#include "Corvane/Menu/MonsterSearchCondition/Type.h"
#include "Corvane/Menu/Texture/ResidentTexturePack.h"
#include "GameData/SynGameLibrary.h"
#include "Resource/Manager.h"
#include "tovix2d/2d/Sprite.h"
#include "tovix2d/2d/SpriteFrameCache.h"
#include "tovix2d/3d/Animation3D.h"

namespace {

using Corvane::Field::Menu::Library::Monster::Main;
using Corvane::Field::Menu::Library::Monster::Status;
using Corvane::Menu::MonsterListLibrary::PlateAndRank;

// Kinds 1-3 listed (1 joined, 2 met, 3 never met), kind 4 without a library number.
class MonsterPageTest : public LibraryPageTest {
protected:
  // Hides the base fixture's version, because this page needs the files and models of the sample
  // data as well.
  static void SetUpTestSuite() {
    ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-library-monster-page-",
                                            {"files", "models", "scenes", "fonts", "messages", "textures"}, &s_root));
  }
  void SetUp() override {
    LibraryPageTest::SetUp();
    // The resource manager is created before a test opens its page, and TearDown resets it after
    // the base fixture has finished.
    StaticInstance::mResourceMgr = std::make_unique<Resource::Manager>();
    romgen::EnmyKindRow one = kind(1, 3);
    one.modelName = "m001";
    // The library numbers 3, 1, 2 and 0 deliberately disagree with the kind numbers: library order
    // reads 2, 3, 1, which cannot be mistaken for kind order, and kind 4 drops out.
    ASSERT_NO_FATAL_FAILURE(loadKinds({{1, one}, {2, kind(2, 1)}, {3, kind(3, 2)}, {4, kind(4, 0)}}));
    SynGame_SetMonsterEncountRecord(1);
    SynGame_SetMonsterNakamaRecord(1, 0);
    SynGame_SetMonsterEncountRecord(2);
  }
  // Open menus are popped first and get 30 frames to close while the manager is still there. The
  // base then takes the manager away, and the resource manager and the animation cache follow once
  // the pages no longer run.
  void TearDown() override {
    if (manager != nullptr) {
      manager->popAll();
      run(30);
    }
    LibraryPageTest::TearDown();
    StaticInstance::mResourceMgr.reset();
    tovix2d::Animation3D::clearCache();
  }

  Main& open() {
    // The page is kept in the fixture because plateOf, shownKinds and sortLabel all read it, so
    // open must come before them.
    m_page = Main::create();
    return push(m_page);
  }
  PlateAndRank* plateOf(int kind) {
    PlateAndRank* found = nullptr;
    m_page->getList()->forEachPlate([&](PlateAndRank& p, int, int) {
      // Hidden plates count as empty, so a kind that is listed but has no visible plate gives
      // null, just like one that is not listed.
      const MONSTER_INFO* m = p.isVisible() ? p.monsterPlateInfo().field : nullptr;
      if (m != nullptr && m->kind == kind) found = &p;
      // True ends the walk at the first plate that matches.
      return found != nullptr;
    });
    return found;
  }
  // The plate draws the question-mark icon in place of the monster.
  static bool question(const tovix2d::Node& node) {
    if (const auto* sprite = dynamic_cast<const tovix2d::Sprite*>(&node)) {
      for (const char* name : {"icon_monster_question_s.png", "icon_monster_question_m.png", "icon_monster_question_l.png"}) {
        tovix2d::SpriteFrame* f = tovix2d::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
        // A name missing from the cache gives a null frame. Without the null check, a sprite that
        // has no frame either would pass as a question mark.
        if (f != nullptr && sprite->getSpriteFrame() == f) return true;
      }
    }
    for (const tovix2d::Node* child : node.getChildren()) {
      if (question(*child)) return true;
    }
    return false;
  }
  // Tests for a tint other than white, so the exact grey does not matter.
  static bool greyed(PlateAndRank& p) {
    return Tovix2dEx::child(p.nodeTree(), "monster_plate").getColor() != tovix2d::Color3B::WHITE;
  }
  // Reads the list in its current order, so it shows the effect of a sort or filter.
  std::vector<int> shownKinds() {
    std::vector<int> kinds;
    for (const MONSTER_INFO* m : m_page->getList()->getMonsterList()) kinds.push_back(m->kind);
    return kinds;
  }
  std::string sortLabel() {
    return text(Tovix2dEx::child(m_page->getList()->nodeTree(), "node_btn_sort02"), "lab_sort_type01");
  }

  tovix2d::RefPtr<Main> m_page;
};

TEST_F(MonsterPageTest, OnlyAJoinedKindShowsNormallyAndOpensItsStatusWithTheListAsShown) {
  // The plates' icons come from the resident pack.
  Corvane::Menu::Texture::ResidentTexturePack pack;
  Main& page = open();
  EXPECT_EQ(shownKinds(), (std::vector<int>{2, 3, 1})) << "listed kinds in library number order";
  struct Case {
    int kind;
    bool question;
    bool grey;
    bool opens;
  };
  // The three states in turn: the unmet kind 3 has a question mark and is grey, the met kind 2
  // loses the question mark but stays grey and shut, and the joined kind 1 is drawn normally and
  // opens. Kind 1 comes last, so the earlier taps are checked with no status page opened before
  // them.
  for (const Case& c : {Case{3, true, true, false}, Case{2, false, true, false}, Case{1, false, false, true}}) {
    PlateAndRank* p = plateOf(c.kind);
    ASSERT_NE(p, nullptr) << c.kind;
    EXPECT_EQ(question(p->nodeTree()), c.question) << c.kind;
    EXPECT_EQ(greyed(*p), c.grey) << c.kind;
    EXPECT_EQ(Tovix2dEx::child(p->nodeTree(), "lab_star").isVisible(), !c.grey) << c.kind << ": the joined mark";
    tapNode(Tovix2dEx::child(p->nodeTree(), "spr_win_plate"));
    run(5);
    // Looks at the topmost menu. If the tap opened nothing, that is still the list page, and the
    // cast gives null.
    auto* status = dynamic_cast<Status*>(manager->getMenu(manager->getMenuCount() - 1));
    EXPECT_EQ(status != nullptr, c.opens) << c.kind;
    if (status != nullptr) {
      EXPECT_EQ(status->monster()->kind, 1);
      // The status page receives all three listed kinds, also those that have not joined, in the
      // order on the screen. Kind 2 is therefore at the front although kind 1 was tapped.
      ASSERT_EQ(status->list().size(), 3u);
      EXPECT_EQ(status->list().front()->kind, 2) << "the list as shown";
      status->setBackProc();
      run(30);
      EXPECT_EQ(manager->getMenu(manager->getMenuCount() - 1), &page) << "back on the page";
      EXPECT_TRUE(page.isEnable());
    }
  }
}

TEST_F(MonsterPageTest, TheSortCycleStartsAtTheLibraryNumberAndWrapsAfterThree) {
  Main& page = open();
  const Corvane::Menu::MonsterListLibrary::Sort sort;
  EXPECT_EQ(sortLabel(), sort.getLabelText(11));
  // The label starts at order 11, so three taps go through 6 and 8 and return to 11.
  for (int order : {6, 8, 11}) {
    tapNode(Tovix2dEx::child(page.getList()->nodeTree(), "node_btn_sort02"));
    run(2);
    EXPECT_EQ(sortLabel(), sort.getLabelText(order)) << order;
    // The plate is looked up again after each tap, because a sort can move a kind to another
    // plate.
    PlateAndRank* p = plateOf(2);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(greyed(*p)) << "marks set again after a sort " << order;
    ASSERT_NE(plateOf(1), nullptr);
    EXPECT_FALSE(greyed(*plateOf(1))) << order;
  }
}

TEST_F(MonsterPageTest, TheFilterButtonOpensTheFilterInEncyclopediaMode) {
  Main& page = open();
  tapNode(Tovix2dEx::child(page.getList()->nodeTree(), "node_btn_sort01"));
  run(5);
  // The filter is a menu of its own on top of the page, so it is found as the last entry of the
  // manager.
  auto* filter = dynamic_cast<Corvane::Menu::MonsterSearchCondition::Root*>(manager->getMenu(manager->getMenuCount() - 1));
  ASSERT_NE(filter, nullptr);
  EXPECT_FALSE(page.isEnable()) << "the page pauses under the filter";
}

TEST_F(MonsterPageTest, AFilterDecidedFiltersTheListAndSetsTheMarksOfItsPlatesAgain) {
  Main& page = open();
  // Fixes the starting order: kind 2 holds the first place, which kind 1 takes over once the
  // filter applies.
  ASSERT_EQ(shownKinds(), (std::vector<int>{2, 3, 1}));
  tapNode(Tovix2dEx::child(page.getList()->nodeTree(), "node_btn_sort01"));
  run(40);
  auto* filter = dynamic_cast<Corvane::Menu::MonsterSearchCondition::Root*>(manager->getMenu(manager->getMenuCount() - 1));
  ASSERT_NE(filter, nullptr);
  // The family entry, then the family of kind 1 alone.
  filter->getChoice()->select(0, true);
  // Deciding the entry opens the family choice as a further menu above the filter.
  filter->getChoice()->decide();
  run(40);
  auto* type = dynamic_cast<Corvane::Menu::MonsterSearchCondition::Type*>(manager->getMenu(manager->getMenuCount() - 1));
  ASSERT_NE(type, nullptr);
  type->getChoice()->select(0, true);
  type->getChoice()->decide();
  run(40);
  // Deciding the family closes both filter menus, so the page is on top again without a step back.
  ASSERT_EQ(manager->getMenu(manager->getMenuCount() - 1), &page);
  EXPECT_TRUE(page.isEnable());
  // Kinds 1, 2 and 3 belong to families 1, 2 and 3, so one chosen family leaves a single kind.
  EXPECT_EQ(shownKinds(), (std::vector<int>{1}));
  PlateAndRank* p = plateOf(1);
  ASSERT_NE(p, nullptr);
  // Its plate showed the met kind 2 before: the grey-out and the joined mark follow the new kind.
  EXPECT_FALSE(greyed(*p));
  EXPECT_TRUE(Tovix2dEx::child(p->nodeTree(), "lab_star").isVisible());
}

}  // namespace
