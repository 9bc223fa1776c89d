/*
 * Drives the menu manager update by update and checks what happens to the menus in its lower and
 * upper slots. A request is only recorded at first; later updates fade, switch the menu and
 * release the old one. The logging menus append their callbacks and destructors to one shared log,
 * which the tests clear just before the part they compare, so a whole-log comparison fixes both
 * order and count. The last tests cover menu links and key locks, slides without a manager, and
 * the container that holds menus by id.
 */
#include "OldMenu/MenuManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "App/MainSlots.h"
#include "OldMenu/BattleLowerSpectator.h"
#include "OldMenuFixture.h"
#include "Scene/SceneManager.h"

namespace {

using Log = std::vector<std::string>;

// Finds an exact entry anywhere in the log, whatever its position or count. Tests that care about
// order compare the whole log instead.
bool logged(const std::string& entry) {
  const Log& log = menuLog();
  return std::find(log.begin(), log.end(), entry) != log.end();
}

class MenuManagerTest : public OldMenuTest {
protected:
  void SetUp() override {
    OldMenuTest::SetUp();
    // Cleared after the base set-up, so a test starts with an empty log even if building the
    // fixture or an earlier test wrote entries.
    menuLog().clear();
  }
  // Hands a ready menu to the lower slot and runs the change to its end.
  void settleLower(MenuLower* menu, MenuManager::eMENU_CHANGE_MODE mode) {
    menus->ChangeLower(menu, mode, false);
    settle();
  }
  // Updates until neither slot has a change left. The limit of 40 keeps a change that never ends
  // from hanging the run; the longest lower change timed below takes 13 updates. Reaching the
  // limit is no failure by itself, so the caller's expectations have to notice it. With nothing
  // pending, no update runs at all.
  void settle() {
    for (int i = 0; i < 40 && (menus->IsChangeLower() || menus->IsChangeUpper()); ++i) menus->Update();
  }
};

TEST_F(MenuManagerTest, ALowerChangeFadesOutSwitchesAndReleasesInItsFrames) {
  struct Case {
    bool fade;
    // Update numbers counted from the request: step 2 is seen after passWait, the new menu is in
    // the slot after made, and the old one is gone after released. With a fade, updates 1 to 10
    // stay in step 1 and then 11, 12 and 13 give steps 2, 4 and 0. Without one, the same three
    // steps come in updates 1, 2 and 3.
    int passWait, made, released;
  };
  const Case cases[] = {{true, 11, 12, 13}, {false, 1, 2, 3}};
  for (const Case& c : cases) {
    SetUp();
    settleLower(new LoggingLower(7, "old"), MenuManager::kModeReplace);
    EXPECT_FALSE(logged("OnCreate old")) << "a menu handed in is made by its owner";
    EXPECT_EQ(menus->GetLower()->GetManager(), nullptr);
    menuLog().clear();
    menus->ChangeLower(49, c.fade);
    // The fade starts with the request itself, before the first update.
    EXPECT_EQ(subFade()->isEnd(), !c.fade);
    for (int update = 1; update <= c.released; ++update) {
      menus->Update();
      const int step = menus->GetLowerStep();
      if (update < c.passWait) {
        EXPECT_EQ(step, 1) << c.fade << " update " << update;
      }
      if (update == c.passWait) {
        EXPECT_EQ(step, 2) << c.fade;
      }
      // The switch and the release are one update apart: here the old menu is inactive and out of
      // the slot, but it still exists until the next update.
      if (update == c.made) {
        EXPECT_EQ(step, 4) << c.fade;
        ASSERT_NE(menus->GetLower(), nullptr);
        EXPECT_EQ(menus->GetLowerMenuId(), 49);
        EXPECT_TRUE(menus->GetLower()->GetVisible()) << "made active";
        EXPECT_EQ(menus->GetLower()->GetManager(), menus.get());
        EXPECT_TRUE(logged("OnInactive old"));
        EXPECT_FALSE(logged("OnDestroy old"));
      }
    }
    EXPECT_EQ(menus->GetLowerStep(), 0);
    // The menu made for id 49 writes no entries, so the log holds the old menu alone: OnDestroy
    // comes before the destructor, and nothing is called twice.
    EXPECT_EQ(menuLog(), (Log{"OnInactive old", "OnDestroy old", "~old"})) << c.fade;
    EXPECT_EQ(menus->GetLowerMenuIdNext(), -1);
    EXPECT_EQ(subFade()->isEnd(), !c.fade) << "a faded change fades back in";
    TearDown();
  }
}

TEST_F(MenuManagerTest, RequestsForTheCurrentIdRecordNothing) {
  menus->ChangeLower(49, false);
  settle();
  // Both requests name the id already shown and ask for a fade. They are dropped before a fade
  // starts, so the screen does not go dark for a change that will not come.
  menus->ChangeLower(49, true);
  EXPECT_FALSE(menus->IsChangeLower());
  EXPECT_TRUE(subFade()->isEnd()) << "no fade started";
  menus->ChangeChildLower(49, true);
  EXPECT_FALSE(menus->IsChangeLower());
}

TEST_F(MenuManagerTest, IdsOutsideTheFactoryLeaveTheSlotEmpty) {
  for (int id : {302, 67, 56, 58}) {
    SetUp();
    settleLower(new LoggingLower(7, "old"), MenuManager::kModeReplace);
    // The old menu is given up before it is known whether the factory returns a new one, so an id
    // it cannot make ends with a null slot and not with the old menu kept.
    menus->ChangeLower(id, false);
    settle();
    EXPECT_EQ(menus->GetLower(), nullptr) << id;
    EXPECT_TRUE(logged("~old")) << id;
    TearDown();
  }
  SetUp();
  EXPECT_EQ(menus->CreateUpper(22), nullptr) << "no upper menu is made by id";
  // The factory's plain rows (the formation screens and the simple lower menus have their own tests).
  struct Made {
    int id;
    // typeid on the dereferenced pointer compares the exact dynamic type, so a class derived from
    // the expected one would not pass.
    bool (*isClass)(const MenuLower*);
  };
  const Made rows[] = {
      {3, [](const MenuLower* m) { return typeid(*m) == typeid(MenuPlaneL); }},
      {49, [](const MenuLower* m) { return typeid(*m) == typeid(MenuLowerEmpty); }},
      {292, [](const MenuLower* m) { return typeid(*m) == typeid(BattleLowerSpectator); }},
  };
  for (const Made& row : rows) {
    // The caller owns what CreateLower returns; the manager does not put it in a slot.
    std::unique_ptr<MenuLower> made(menus->CreateLower(row.id));
    ASSERT_NE(made, nullptr) << row.id;
    EXPECT_EQ(made->GetId(), row.id);
    EXPECT_TRUE(row.isClass(made.get())) << row.id;
  }
}

TEST_F(MenuManagerTest, ParentChangesGoUpTheChainAndZeroLevelsIsOne) {
  auto* a = new LoggingLower(1, "a");
  auto* b = new LoggingLower(2, "b");
  settleLower(a, MenuManager::kModeReplace);
  // A child change keeps the old menu alive as the parent and links both ways. The raw pointer a
  // therefore stays valid while b is shown, whereas a replace would have deleted it.
  settleLower(b, MenuManager::kModeChild);
  EXPECT_EQ(b->GetParent(), a);
  EXPECT_EQ(a->GetChild(), b);
  EXPECT_EQ(menus->GetParentLowerID(), 1);
  menuLog().clear();
  // Zero levels are taken as one: b is shown, its parent is a, so the next id is 1.
  menus->ChangeParentLower(0, false);
  EXPECT_EQ(menus->GetLowerMenuIdNext(), 1);
  settle();
  EXPECT_EQ(menus->GetLower(), a);
  EXPECT_EQ(a->GetChild(), nullptr);
  // The parent becomes active again before the child is destroyed, and it gets OnActive without a
  // new OnCreate because it was never released.
  EXPECT_EQ(menuLog(), (Log{"OnInactive b", "OnActive a", "OnDestroy b", "~b", "OnUpdate a", "KeyInput a"}))
      << "a runs in the update that ends the change";
  // Now a is the top menu, so three levels up lead past the chain: the next id is -1 and the slot
  // ends empty.
  menus->ChangeParentLower(3, false);
  EXPECT_EQ(menus->GetLowerMenuIdNext(), -1) << "past the top of the chain";
  settle();
  EXPECT_EQ(menus->GetLower(), nullptr);
}

TEST_F(MenuManagerTest, AReplaceReleasesTheWholeChainChildFirstAndKeepsWhatMayNotBeDeleted) {
  auto* a = new LoggingLower(1, "a");
  auto* b = new LoggingLower(2, "b");
  auto* c = new LoggingLower(3, "c");
  settleLower(a, MenuManager::kModeReplace);
  settleLower(b, MenuManager::kModeChild);
  settleLower(c, MenuManager::kModeChild);
  menuLog().clear();
  menus->ChangeLower(49, false);
  settle();
  // The release starts at the shown menu and follows the parent links: c, b, a. Only c gets
  // OnInactive, since it is the one on screen when the change runs.
  EXPECT_EQ(menuLog(), (Log{"OnInactive c", "OnDestroy c", "~c", "OnDestroy b", "~b", "OnDestroy a", "~a"}));

  auto kept = std::make_unique<LoggingLower>(4, "kept");
  // With the flag off the manager neither calls OnDestroy nor deletes the menu. The unique_ptr
  // stays the owner, and a delete by the manager would free it twice.
  kept->SetDeleteFlg(false);
  settleLower(kept.get(), MenuManager::kModeChild);
  menuLog().clear();
  menus->ChangeLower(3, false);
  settle();
  EXPECT_EQ(menuLog(), (Log{"OnInactive kept"})) << "only unlinked";
  // The parent was the menu made for id 49, which this replace deleted, so the link has to be
  // cleared for a menu that lives on.
  EXPECT_EQ(kept->GetParent(), nullptr);
}

TEST_F(MenuManagerTest, ABrotherTakesTheOldMenusPlaceUnderItsParent) {
  auto* a = new LoggingLower(1, "a");
  auto* b = new LoggingLower(2, "b");
  auto* c = new LoggingLower(3, "c");
  settleLower(a, MenuManager::kModeReplace);
  settleLower(b, MenuManager::kModeChild);
  // The brother replaces b alone. Before: a with child b; after: a with child c, and b deleted.
  // The parent is not released, as it would be in a replace.
  settleLower(c, MenuManager::kModeBrother);
  EXPECT_EQ(c->GetParent(), a);
  EXPECT_EQ(a->GetChild(), c);
  EXPECT_TRUE(logged("~b"));
  // A brother the factory cannot make leaves the parent without a child, not with a dangling one.
  menus->ChangeBrotherLower(302, false);
  settle();
  EXPECT_EQ(a->GetChild(), nullptr);
  EXPECT_TRUE(logged("~c"));
  EXPECT_EQ(menus->GetLower(), nullptr);
  delete a;  // the slot no longer holds the parent
}

TEST_F(MenuManagerTest, ReleasingTheUpperSlotReleasesEachHeldMenuOnce) {
  auto* parent = new LoggingUpper(1, "parent");
  menus->ChangeUpper(parent, MenuManager::kModeReplace, false);
  settle();
  ASSERT_EQ(menus->GetUpper(), parent);
  auto* given = new LoggingUpper(2, "given");
  // Linked by hand, the given menu can be reached twice: as the pending menu of the request and as
  // the child of the menu in the slot. Releasing it along both ways would destroy it twice.
  given->SetParent(parent);
  parent->SetChild(given);
  menus->ChangeUpper(given, MenuManager::kModeChild, true);
  menuLog().clear();
  // Called before any update, so the change is still pending. The release drops the request too:
  // the next id returns to -1. The log shows the child going before its parent, without an
  // OnInactive for either.
  menus->ReleaseUpper();
  EXPECT_EQ(menuLog(), (Log{"OnDestroy given", "~given", "OnDestroy parent", "~parent"}));
  EXPECT_EQ(menus->GetUpper(), nullptr);
  EXPECT_EQ(menus->GetUpperMenuIdNext(), -1);
  EXPECT_FALSE(menus->IsActive());
}

// A scene factory that makes nothing is enough here, because the test only checks that the request
// reaches the scene manager.
std::unique_ptr<Vop::SceneBase> noScene() { return nullptr; }

// Updates 1 to 10 fade both screens while the request stays pending. Update 11 passes it to the
// scene manager and runs no menu, and update 12 runs the lower menu again.
TEST_F(MenuManagerTest, ASceneChangeWaitsForBothFadesAndItsFrameRunsNoMenu) {
  Main::SetSceneManager(std::make_unique<Vop::SceneManager>());
  settleLower(new LoggingLower(7, "shown"), MenuManager::kModeReplace);
  menuLog().clear();
  menus->ChangeScene(&noScene);
  EXPECT_TRUE(menus->IsChangeScene());
  updates(10);
  EXPECT_TRUE(menus->IsChangeScene()) << "both screens became black only in the tenth update";
  EXPECT_TRUE(menuLog().empty()) << "no menu runs while its screen fades";
  EXPECT_TRUE(mainFade()->isEnd() && subFade()->isEnd());
  menus->Update();
  EXPECT_FALSE(menus->IsChangeScene());
  EXPECT_TRUE(Main::SceneManager()->IsChanging());
  EXPECT_TRUE(menuLog().empty());
  menus->Update();
  EXPECT_EQ(menuLog().front(), "OnUpdate shown");
  // The slot is global, so it is emptied for the tests that follow.
  Main::SetSceneManager(nullptr);
}

TEST_F(MenuManagerTest, KeysWaitWhileTheOtherScreenChanges) {
  auto* lower = new LoggingLower(7, "lower");
  settleLower(lower, MenuManager::kModeReplace);
  // A menu handed in as a pointer gets no manager from the change, so it is set here to tie the
  // menu to the manager whose upper slot is about to change.
  lower->SetManager(menus.get());
  menuLog().clear();
  menus->Update();
  EXPECT_EQ(menuLog(), (Log{"OnUpdate lower", "KeyInput lower"}));
  // No upper menu is made by id, so this ends with an empty upper slot. What counts is the time in
  // between: the lower menu still gets OnUpdate, but not KeyInput until the change is over.
  menus->ChangeUpper(5, false);
  menuLog().clear();
  menus->Update();
  EXPECT_EQ(menuLog(), (Log{"OnUpdate lower"})) << "an upper change is pending";
  settle();
  menuLog().clear();
  menus->Update();
  EXPECT_EQ(menuLog(), (Log{"OnUpdate lower", "KeyInput lower"}));
}

TEST_F(MenuManagerTest, AnUpperSlideBringsTheGivenMenuInAndTellsTheLowerMenu) {
  settleLower(new LoggingLower(7, "lower"), MenuManager::kModeReplace);
  auto* first = new LoggingUpper(1, "first");
  menus->ChangeUpper(first, MenuManager::kModeReplace, false);
  settle();
  auto* second = new LoggingUpper(2, "second");
  menuLog().clear();
  menus->ChangeUpperSlide(second);
  menus->Update();
  // During a slide the incoming menu is held apart from the slot as the next upper menu. It moves
  // into the slot when the slide ends, and the next pointer is null again.
  EXPECT_EQ(menus->GetNextUpper(), second);
  EXPECT_TRUE(second->IsMove());
  EXPECT_TRUE(logged("OnActiveUpperMenu 2")) << "the lower menu hears of the menu sliding in";
  settle();
  EXPECT_EQ(menus->GetUpper(), second);
  EXPECT_EQ(menus->GetNextUpper(), nullptr);
  EXPECT_TRUE(logged("~first"));
  EXPECT_FALSE(menus->IsChangeUpper());
}

TEST_F(MenuManagerTest, AnUpperSlideToAParentGoesItsLevelsUpAndReleasesTheMenusBelow) {
  auto* a = new LoggingUpper(1, "a");
  auto* b = new LoggingUpper(2, "b");
  auto* c = new LoggingUpper(3, "c");
  menus->ChangeUpper(a, MenuManager::kModeReplace, false);
  settle();
  menus->ChangeUpper(b, MenuManager::kModeChild, false);
  settle();
  menus->ChangeUpper(c, MenuManager::kModeChild, false);
  settle();
  menuLog().clear();
  menus->ChangeParentUpperSlide(2);
  // The recorded id is that of the direct parent b, although the slide goes to a, whose id is 1.
  // With more than one level this id does not name the target; GetNextUpper does.
  EXPECT_EQ(menus->GetUpperMenuIdNext(), 2) << "recorded as the parent's id";
  menus->Update();
  EXPECT_EQ(menus->GetNextUpper(), a) << "two levels up";
  settle();
  EXPECT_EQ(menus->GetUpper(), a);
  EXPECT_EQ(a->GetChild(), nullptr);
  // Both menus below the target are released, b included, although it was never shown on the way
  // up.
  EXPECT_TRUE(logged("~c") && logged("~b"));
  EXPECT_FALSE(logged("~a"));
}

TEST_F(MenuManagerTest, AnUpperMenuWaitsWhileItsOwnChangeIsPending) {
  auto* shown = new LoggingUpper(1, "shown");
  menus->ChangeUpper(shown, MenuManager::kModeReplace, false);
  settle();
  menuLog().clear();
  menus->Update();
  EXPECT_TRUE(logged("OnUpdate shown"));
  menus->ChangeUpper(9, false);
  menuLog().clear();
  menus->Update();
  // Without a fade the first update already reaches step 2, as in a lower change. Unlike the lower
  // menu during an upper change, this menu loses OnUpdate as well as its keys.
  EXPECT_EQ(menus->GetUpperStep(), 2);
  EXPECT_FALSE(logged("OnUpdate shown")) << "its screen is about to change";
}

TEST(MenuUpperTest, EmptyUpperMenusSlideForTheirFramesAndPositionsFollowTheCount) {
  MenuUpperEmpty upper(1);
  upper.SlideIn(0, MenuUpper::kMoveDirNormal);
  EXPECT_FALSE(upper.IsMove()) << "no frames, no slide";
  upper.SlideIn(10, MenuUpper::kMoveDirNormal);
  // A slide of 10 frames still counts as moving after the tenth call, so code that waits for
  // IsMove to turn false needs one call more than the frame count.
  for (int i = 1; i <= 10; ++i) {
    upper.MoveWork();
    EXPECT_TRUE(upper.IsMove()) << i;
  }
  upper.MoveWork();
  EXPECT_FALSE(upper.IsMove()) << "the eleventh call ends it";

  struct Case {
    bool in;
    MenuUpper::MOVE_DIR dir;
    float x;
  };
  const Case cases[] = {{true, MenuUpper::kMoveDirNormal, 375.0f},
                        {true, MenuUpper::kMoveDirMirror, -375.0f},
                        {false, MenuUpper::kMoveDirNormal, -375.0f},
                        {false, MenuUpper::kMoveDirMirror, 375.0f}};
  for (const Case& c : cases) {
    MenuUpperEmpty m(2);
    if (c.in) {
      m.SlideIn(10, c.dir);
    } else {
      m.SlideOut(10, c.dir);
    }
    // Five of ten calls put the menu halfway. Sliding in the normal direction gives 375 and
    // sliding out gives -375; the mirrored direction swaps the signs. The x of 1 passed in is
    // replaced, not added to, and y is left alone.
    for (int i = 0; i < 5; ++i) m.MoveWork();
    Vop::Mobile::Vector2 pos(1.0f, 2.0f);
    m.CalcSlidePos(&pos);
    EXPECT_FLOAT_EQ(pos.x, c.x) << c.in << " " << c.dir;
    EXPECT_FLOAT_EQ(pos.y, 2.0f);
  }
  // The base upper menu needs a layout to count: on the shim its slide ends at once.
  MenuUpper plain(3);
  plain.SlideIn(10, MenuUpper::kMoveDirNormal);
  plain.MoveWork();
  EXPECT_FALSE(plain.IsMove());
}

TEST_F(MenuManagerTest, MenuBaseStateAndLinks) {
  LoggingLower lower(7, "m");
  lower.SetActive(false);
  EXPECT_FALSE(lower.GetVisible());
  EXPECT_EQ(menuLog(), (Log{"OnInactive m"}));
  // A menu is not its own child, and null is no child. The search runs downwards only, so the
  // grandchild does not find the top menu.
  EXPECT_FALSE(lower.IsChild(&lower));
  EXPECT_FALSE(lower.IsChild(nullptr));
  LoggingLower child(8, "c");
  LoggingLower grandchild(9, "g");
  lower.SetChild(&child);
  child.SetChild(&grandchild);
  EXPECT_TRUE(lower.IsChild(&child));
  EXPECT_TRUE(lower.IsChild(&grandchild)) << "found down the child links";
  EXPECT_FALSE(grandchild.IsChild(&lower));
  // The menus are locals, so the links are cut before any of them is destroyed.
  child.SetChild(nullptr);
  lower.SetChild(nullptr);

  auto* upper = new LoggingUpper(22, "u");
  menus->ChangeUpper(upper, MenuManager::kModeReplace, false);
  settle();
  lower.SetManager(menus.get());
  // The lock applies only if the id is that of the upper menu shown: 23 is refused and changes
  // nothing, 22 locks the keys.
  EXPECT_FALSE(lower.LockUpperKeyInput(23, true));
  EXPECT_FALSE(upper->IsKeyLock());
  EXPECT_TRUE(lower.LockUpperKeyInput(22, true));
  EXPECT_TRUE(upper->IsKeyLock());

  static const char* const kPanes[] = {"a", nullptr};
  lower.SetPaneName(kPanes, 2);
  EXPECT_STREQ(lower.GetPaneName(0), "a");
  // An index at or past the given count of 2 yields null instead of reading beyond the array.
  EXPECT_EQ(lower.GetPaneName(2), nullptr);
  EXPECT_TRUE(lower.SetPaneVisible(0u, false));
  EXPECT_FALSE(lower.SetPaneVisible(1u, true)) << "entry without a name";
  // The values do not rise with the index: entry 0 ends in 2D1 and entry 1 in 2CF. The mapping
  // therefore has to be a table and cannot be a base plus the enum value.
  const uint32_t sounds[] = {0x010002D1, 0x010002CF, 0x010002CD, 0x010002CE, 0x010002D0,
                             0x010002D2, 0x010002D9, 0x010002D8, 0x010002DA, 0x010002D7};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(MenuBase::GetSeId(static_cast<MenuBase::eMENU_SE>(i)), sounds[i]) << i;

  // A pending lower change holds the keys of every menu on the manager.
  menus->ChangeLower(49, false);
  menuLog().clear();
  // This menu was never put in a slot; its manager pointer is enough to hold its keys back.
  lower.Update();
  EXPECT_EQ(menuLog(), (Log{"OnUpdate m"}));
}

TEST_F(MenuManagerTest, TheContainerKeepsTheFirstMenuOfAnId) {
  MenuContainer container;
  container.Create(menus.get());
  container.AddLowerMenu(49);
  MenuLower* first = container.GetLowerMenu(49);
  ASSERT_NE(first, nullptr);
  // With deletion off, a manager that shows this menu would only unlink it, so the container's
  // entry is not left pointing at a deleted menu.
  EXPECT_FALSE(first->IsDelete());
  EXPECT_FALSE(first->GetVisible());
  // A second add for the same id keeps the existing menu, so pointers already given out stay
  // valid.
  container.AddLowerMenu(49);
  EXPECT_EQ(container.GetLowerMenu(49), first);
  container.AddLowerMenu(302);
  EXPECT_EQ(container.GetLowerMenu(302), nullptr);
  container.RemoveLowerMenu(49);
  EXPECT_EQ(container.GetLowerMenu(49), nullptr);
}

}  // namespace
