/*
 * Exercises the menu pictures, the frame name tables, the scroll knob and the monster formation
 * panes, from parts that need no game data up to panes working with a menu manager. The two
 * counting classes override the layout load, so a test can see how often and under which name a
 * picture asks for it. Pane tests that need monsters take them from the formation fixture. There a
 * pane changes the monster records when it is destroyed, asks the manager for an upper menu when
 * shown, and hands its shown monster to the status screen once that screen is up.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "FormationFixture.h"
#include "OldMenu/MenuBaseMonsterFormation.h"
#include "OldMenu/MenuFrame.h"
#include "OldMenu/MenuManager.h"
#include "OldMenu/MenuStatus.h"
#include "OldMenu/MonsterList.h"

namespace {

// Counts the layout loads it is asked for.
class CountingLogo : public MenuGpLogo {
public:
  CountingLogo() : MenuGpLogo(20) {}
  tirro::LayoutBase* LoadLayout(const char16_t* path, const char* name, bool f1, bool f2, bool f3) override {
    ++loads;
    lastName = name;
    // The call is passed on, so the logo goes through its normal load and only the count is added.
    return MenuGpLogo::LoadLayout(path, name, f1, f2, f3);
  }
  int loads = 0;
  std::string lastName;
};

class CountingResult : public MenuGpResult {
public:
  CountingResult() : MenuGpResult(21) {}
  tirro::LayoutBase* LoadLayout(const char16_t*, const char* name, bool, bool, bool) override {
    ++loads;
    lastName = name;
    // No layout is loaded at all, so the result test covers the choice of name and the created
    // state without one.
    return nullptr;
  }
  int loads = 0;
  std::string lastName;
};

TEST(MenuPictureTest, TheLogoLoadsOnceUntilDestroyed) {
  CountingLogo logo;
  EXPECT_TRUE(logo.OnCreate());
  EXPECT_TRUE(logo.OnCreate());
  EXPECT_EQ(logo.loads, 1);
  EXPECT_EQ(logo.lastName, "gp_logo");
  logo.OnDestroy();
  EXPECT_FALSE(logo.IsLoaded());
  // OnDestroy forgets the load, so this create asks for the layout again, while the second create
  // above returned true without asking.
  EXPECT_TRUE(logo.OnCreate());
  EXPECT_EQ(logo.loads, 2);
}

TEST(MenuPictureTest, AResultPictureLoadsOneKnownTypeOnce) {
  CountingResult result;
  // 3 is not a known type: it is ignored before any layout is asked for, and the picture stays
  // free to load a real one.
  result.Load(static_cast<MenuGpResult::ResultType>(3));
  EXPECT_EQ(result.loads, 0);
  EXPECT_FALSE(result.IsLoaded());
  result.Load(MenuGpResult::RESULT_TYPE_2);
  // The first known type wins. This call changes nothing, so the name stays gp_result_03, which
  // belongs to type 2.
  result.Load(MenuGpResult::RESULT_TYPE_0);
  EXPECT_EQ(result.loads, 1);
  EXPECT_EQ(result.lastName, "gp_result_03");
  EXPECT_TRUE(result.OnCreate());
  EXPECT_TRUE(result.IsCreated());
  result.OnDestroy();
  EXPECT_FALSE(result.IsCreated());
}

TEST(MenuFrameTest, NameTablesRunTheirNumberedRuns) {
  struct Case {
    const char* const* table;
    unsigned count;
    unsigned index;
    const char* name;
  };
  const Case cases[] = {
      {MenuBaseFrame005::PANE_NAME_TBL, MenuBaseFrame005::kPaneNum, 8, "Null_monster_03"},
      {MenuBaseFrame005::PANE_NAME_TBL, MenuBaseFrame005::kPaneNum, 20, "up_R_button"},
      {MenuBaseFrame014::PANE_NAME_TBL, MenuBaseFrame014::kPaneNum, 24, "tb_point_17"},
      {MenuBaseFrame014::GROUP_NAME_TBL, MenuBaseFrame014::kGroupNum, 1, "Group_monster"},
      {MenuBaseFrame020::PANE_NAME_TBL, MenuBaseFrame020::kPaneNum, 75, "tb_listtitle_03"},
      {MenuBaseMonsterFormation001::PANE_NAME_TBL, MenuBaseMonsterFormation001::kPaneNum, 70, "tb_help_keeproom"},
      {MenuBaseMonsterFormation004::GROUP_NAME_TBL, MenuBaseMonsterFormation004::kGroupNum, 10, "Group_ic_lock"},
  };
  for (const Case& c : cases) {
    // Checked with ASSERT, so that a table that got shorter stops the test before the read past
    // its end.
    ASSERT_LT(c.index, c.count);
    EXPECT_STREQ(c.table[c.index], c.name);
  }
  EXPECT_EQ(MenuBaseFrame013::kPaneNum, 56u);
  EXPECT_EQ(MenuBaseMonsterFormation003::kPaneNum, 24u);
  EXPECT_EQ(std::u16string(MenuBaseFrame064::LYT_PATH), u"rom:/data/Layout/menu/frame_064.arc");
  MenuBaseFrame029 frame(30);
  EXPECT_STREQ(frame.GetPaneName(22), "tb_menu_name");
  EXPECT_STREQ(frame.GetGroupName(0), "Group_00");
  // 22 is the last pane, and an index past it answers null rather than reading beyond the table.
  EXPECT_EQ(frame.GetPaneName(23), nullptr);
}

TEST(ScrollControllerTest, TheKnobStandsForThePage) {
  ScrollController s;
  s.SetGeometry(0, 10, 16, 20, 100);
  // The knob is 20 high on a track of 100 that starts at 10, which leaves 80 to travel: page 2 of
  // 5 stands at 10 + 80 * 2 / 4 = 50, and the last page at 90. A single page keeps the knob at the
  // top.
  EXPECT_EQ(s.GetPosY(2, 5), 50);
  EXPECT_EQ(s.GetPosY(4, 5), 90);
  EXPECT_EQ(s.GetPosY(3, 1), 10);
  struct Case {
    int tx, ty, page, pages, pos;
  };
  // A touch gives 0 on the knob, -1 above it and 1 below it. On page 2 of 5 the knob covers 50 to
  // 69, so 49 gives -1 and 70 gives 1. The column is 16 wide from 0, so 15 is still on it, and 16
  // gives 1 even at the height of the knob.
  const Case cases[] = {{0, 10, 0, 1, 0}, {15, 29, 0, 1, 0}, {16, 20, 0, 1, 1}, {4, 9, 0, 1, -1},
                        {4, 55, 2, 5, 0}, {4, 49, 2, 5, -1}, {4, 70, 2, 5, 1},
                        {16, 10, 0, 1, 1}};
  for (const Case& c : cases)
    EXPECT_EQ(s.GetSliderPos(c.tx, c.ty, c.page, c.pages), c.pos) << c.tx << "," << c.ty << " page " << c.page;
  // Page 2 of 5: the band runs from the knob middle of page 1 (40) to that of page 3 (80).
  EXPECT_EQ(s.GetSliderPage(4, 41, 2, 5), 0);
  // Both ends of the band lie outside it: 41 and 79 stay on the page, 40 already goes back and 80
  // goes on.
  EXPECT_EQ(s.GetSliderPage(4, 79, 2, 5), 0);
  EXPECT_EQ(s.GetSliderPage(4, 40, 2, 5), -1);
  EXPECT_EQ(s.GetSliderPage(4, 80, 2, 5), 1);
  EXPECT_EQ(s.GetSliderPage(20, 60, 2, 5), 1);
  // With one page there is no neighbour to measure a band from, so no height may answer 0. ASSERT
  // stops at the first bad height instead of reporting up to 250.
  for (int ty = -50; ty < 200; ++ty) ASSERT_NE(s.GetSliderPage(4, ty, 0, 1), 0) << ty;
  s.Exit();
  EXPECT_EQ(s.GetKnobHeight(), 0);
  EXPECT_EQ(s.GetTrackHeight(), 0);
  // Exit clears the heights but keeps the top, so with no way to travel each page would stand at
  // 10.
  EXPECT_EQ(s.GetPosY(2, 5), 10);
}

TEST(FormationPaneCursorTest, EachPaneAnswersItsCursorKinds) {
  MenuBaseMonsterFormation001 a(37);
  MenuBaseMonsterFormation002 b(43);
  MenuBaseMonsterFormation003 c(48);
  MenuBaseMonsterFormation004 d(45);
  struct Case {
    MenuBaseMonsterFormation* pane;
    int kinds;
  };
  const Case cases[] = {{&a, 6}, {&b, 4}, {&c, 3}, {&d, 5}};
  for (const Case& k : cases) {
    // Runs from one below the first kind to past the largest count, 6, so both edges are tried for
    // each pane.
    for (int kind = -1; kind <= 7; ++kind)
      EXPECT_EQ(k.pane->SetCursor(kind, 0), kind >= 0 && kind < k.kinds) << k.pane->GetId() << " kind " << kind;
  }
}

using FormationPaneTest = FormationTest;

TEST_F(FormationPaneTest, DestroyingWithRecoverRestsOnlyTheMonstersInKeeping) {
  for (const bool recover : {true, false}) {
    // Each pass starts with an empty party and standby, so monsters of the first pass do not take
    // up places in the second.
    SynGame_ClearPartyAndStandby();
    // Uids are held instead of pointers because the next keep may move the records. The three
    // monsters are of the same kind and differ only in where they are put.
    const unsigned kept = keep(1)->uid;
    const unsigned party = keep(1)->uid;
    const unsigned standby = keep(1)->uid;
    SynGame_AddParty(party);
    SynGame_AddStandby(standby);
    for (unsigned uid : {kept, party, standby}) {
      byUid(uid)->prm.hp = 3;
      byUid(uid)->prm.field_status = 2;
    }
    MenuBaseMonsterFormation002 pane(43);
    pane.SetRecover(recover);
    ASSERT_TRUE(pane.OnCreate());
    pane.OnDestroy();
    // With recover set, the kept monster goes back to the 50 that the fixture gave it as its
    // maximum; without it, the 3 stays.
    EXPECT_EQ(byUid(kept)->prm.hp, recover ? 50 : 3) << recover;
    EXPECT_EQ(byUid(kept)->prm.field_status, recover ? 0 : 2) << recover;
    for (unsigned uid : {party, standby}) {
      EXPECT_EQ(byUid(uid)->prm.hp, 3) << recover;
      EXPECT_EQ(byUid(uid)->prm.field_status, 2) << recover;
    }
  }
}

TEST_F(FormationPaneTest, ShowingSlidesTheStatusUpperMenuIn) {
  MenuManager manager;
  MenuBaseMonsterFormation001 pane(37);
  pane.SetManager(&manager);
  pane.SetVisible(true);
  EXPECT_EQ(manager.GetUpperMenuIdNext(), 8);
  // A second manager, because the first already holds the request for menu 8 and could not show
  // that none was made.
  MenuManager quiet;
  MenuBaseMonsterFormation001 still(37);
  still.SetManager(&quiet);
  still.SetSlideUpper(false);
  still.SetVisible(true);
  EXPECT_EQ(quiet.GetUpperMenuIdNext(), kMenuIdNone);
}

TEST_F(FormationPaneTest, TheShownMonsterGoesUpOnlyWhenAStatusScreenTakesIt) {
  MenuManager manager;
  MenuBaseMonsterFormation002 pane(43);
  pane.SetManager(&manager);
  MONSTER_INFO* first = keep(1);
  pane.SetShownMonster(first);
  pane.OnUpdate();
  EXPECT_EQ(pane.GetSentMonster(), nullptr) << "no status screen to take it";
  auto* status = new MenuStatus(8);
  manager.ChangeUpper(status, MenuManager::kModeReplace, false);
  // The change of the upper menu takes some updates to come through. The loop stops as soon as the
  // screen is in place, and the ASSERT below catches the case where 40 were not enough.
  for (int i = 0; i < 40 && manager.GetUpper() != status; ++i) manager.Update();
  ASSERT_EQ(manager.GetUpper(), status);
  pane.OnUpdate();
  EXPECT_EQ(pane.GetSentMonster(), first);
  EXPECT_EQ(status->GetMONSTER_INFO(), first);
  // Once sent, the status screen is left alone until another monster is shown.
  MONSTER_INFO* other = keep(3);
  // Another monster is put in behind the pane's back; if the pane sent its own on each update, it
  // would overwrite this one.
  status->ChangeStatusMonsInfo(other, nullptr, 0);
  pane.OnUpdate();
  EXPECT_EQ(status->GetMONSTER_INFO(), other);
  MONSTER_INFO* second = keep(2);
  pane.SetShownMonster(second);
  // A screen that becomes active gets the shown monster at once, without waiting for the next
  // OnUpdate.
  pane.OnActiveUpperMenu(status);
  EXPECT_EQ(status->GetMONSTER_INFO(), second);
}

}  // namespace
