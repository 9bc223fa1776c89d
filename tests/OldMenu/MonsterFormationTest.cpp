#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "FormationFixture.h"
#include "GameData/SaveData.h"
#include "GameData/VirtualSystem.h"
#include "OldMenu/MenuBattleResultExp.h"
#include "OldMenu/MenuManager.h"
#include "OldMenu/MonsterFormationA.h"
#include "OldMenu/MonsterFormationB.h"
#include "OldMenu/MonsterFormationC.h"
#include "OldMenu/MonsterFormationD.h"
#include "OldMenu/MonsterList.h"

namespace {

class MonsterFormationTest : public FormationTest {
protected:
  void TearDown() override {
    MonsterFormationB_Base::sMonsterUID = 0;
    FormationTest::TearDown();
  }
  // A screen made and destroyed as the manager would.
  template <class Screen>
  struct Made {
    explicit Made(std::unique_ptr<Screen> s) : screen(std::move(s)) {}
    ~Made() {
      if (screen) screen->OnDestroy();
    }
    Screen* operator->() const { return screen.get(); }
    std::unique_ptr<Screen> screen;
  };
};

TEST_F(MonsterFormationTest, JoiningMonstersGoToStandbyWhenTheyFit) {
  struct Case {
    const char* what;
    std::vector<int> party;
    std::vector<int> standby;
    int joined;
    bool placed;
    int listSize;
    int region;
    int index;
  };
  const Case cases[] = {
      {"size 2 against a standby row of 3", {1}, {3}, 2, false, 1, MonsterFormationB_Base::REGION_GRID, 0},
      {"custom joining while another travels", {705}, {}, 706, false, 1, MonsterFormationB_Base::REGION_GRID, 0},
      {"custom joining alone", {1}, {}, 706, true, 0, MonsterFormationB_Base::REGION_STANDBY, 0},
      {"size 1 against two of size 1", {1}, {1, 1}, 1, true, 0, MonsterFormationB_Base::REGION_STANDBY, 2},
      {"size 2 against two of size 1", {1}, {1, 1}, 2, true, 0, MonsterFormationB_Base::REGION_STANDBY, 2},
  };
  for (const Case& c : cases) {
    std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
    std::vector<unsigned> party;
    std::vector<unsigned> standby;
    for (int k : c.party) party.push_back(keep(k)->uid);
    for (int k : c.standby) standby.push_back(keep(k)->uid);
    const unsigned joined = keep(c.joined)->uid;
    for (unsigned uid : party) SynGame_AddParty(uid);
    for (unsigned uid : standby) SynGame_AddStandby(uid);
    MonsterFormationB_Base::sMonsterUID = joined;
    Made<MonsterFormationB_Field> b(std::make_unique<MonsterFormationB_Field>(44));
    ASSERT_TRUE(b->OnCreate()) << c.what;
    EXPECT_EQ(b->IsPlaced(), c.placed) << c.what;
    EXPECT_EQ(SynGame_GetMonsterAssign(joined), c.placed ? 1 : 2) << c.what;
    EXPECT_EQ(b->GetList()->GetSize(), c.listSize) << c.what;
    if (c.listSize == 1) {
      EXPECT_EQ(b->GetList()->GetInfo(0)->uid, joined) << c.what;
    }
    EXPECT_EQ(b->GetPageNum(), 1) << c.what;
    EXPECT_EQ(b->GetRegion(), c.region) << c.what;
    EXPECT_EQ(b->GetIndex(), c.index) << c.what;
  }
}

TEST_F(MonsterFormationTest, BRefusesOkWithoutALivingPartyMonster) {
  MONSTER_INFO* fallen = keep(1);
  const unsigned uid = fallen->uid;
  fallen->prm.death = 1;
  SynGame_AddParty(uid);
  MonsterFormationB_Base::sMonsterUID = keep(1)->uid;
  Made<MonsterFormationB_Def> b(std::make_unique<MonsterFormationB_Def>(43));
  ASSERT_TRUE(b->OnCreate());
  EXPECT_FALSE(b->OnDecide()) << "not on the button";
  EXPECT_TRUE(b->OnCancel());
  EXPECT_EQ(b->GetRegion(), MonsterFormationB_Base::REGION_BUTTON);
  EXPECT_FALSE(b->OnDecide());
  EXPECT_EQ(b->GetLastMessage().group, 4);
  EXPECT_EQ(b->GetLastMessage().section, 17);
  EXPECT_EQ(b->GetLastMessage().number, 10);
  EXPECT_EQ(b->GetState(), 0);
  byUid(uid)->prm.death = 0;
  EXPECT_TRUE(b->OnDecide());
  EXPECT_EQ(b->GetState(), 3);
  b->OnDestroy();
  b.screen.reset();
  EXPECT_EQ(MonsterFormationB_Base::sMonsterUID, 0u);
}

TEST_F(MonsterFormationTest, ACancelRestoresEverySleepFlag) {
  std::vector<unsigned> uids;
  for (int i = 0; i < 5; ++i) uids.push_back(keep(1)->uid);
  SynGame_AddParty(uids[0]);
  byUid(uids[1])->sleep_flg = 1;
  Made<MonsterFormationA_Def> a(std::make_unique<MonsterFormationA_Def>(37, 0));
  ASSERT_TRUE(a->OnCreate());
  for (unsigned uid : uids) byUid(uid)->sleep_flg = byUid(uid)->sleep_flg == 0 ? 1 : 0;
  ASSERT_TRUE(a->OnCancel());
  EXPECT_EQ(a->GetRegion(), MonsterFormationA_Base::REGION_BUTTON);
  EXPECT_EQ(a->GetIndex(), 1);
  EXPECT_TRUE(a->OnDecide());
  EXPECT_EQ(a->GetState(), 3);
  EXPECT_FALSE(a->IsLeftWithOk());
  for (std::size_t i = 0; i < uids.size(); ++i) EXPECT_EQ(byUid(uids[i])->sleep_flg, i == 1 ? 1 : 0) << i;
}

TEST_F(MonsterFormationTest, AOkNeedsALivingPartyMonster) {
  const unsigned uid = keep(1)->uid;
  SynGame_AddParty(uid);
  byUid(uid)->prm.death = 1;
  Made<MonsterFormationA_Battle> a(std::make_unique<MonsterFormationA_Battle>(38, 0));
  ASSERT_TRUE(a->OnCreate());
  a->SetCursorPos(MonsterFormationA_Base::REGION_BUTTON, 0);
  EXPECT_FALSE(a->OnDecide());
  EXPECT_EQ(a->GetLastMessage().number, 10);
  byUid(uid)->prm.death = 0;
  EXPECT_TRUE(a->OnDecide());
  EXPECT_TRUE(a->IsLeftWithOk());
  EXPECT_EQ(a->GetBtnNum(), 2);
  Made<MonsterFormationA_Cupling> one(std::make_unique<MonsterFormationA_Cupling>(40, 2));
  EXPECT_EQ(one->GetBtnNum(), 1);
}

TEST_F(MonsterFormationTest, StartCyclesTheSortOrderWithItsGuide) {
  for (int k = 1; k <= 4; ++k) keep(k, k);
  Made<MonsterFormationA_Def> a(std::make_unique<MonsterFormationA_Def>(37, 0));
  Made<MonsterFormationD_Trade> d(std::make_unique<MonsterFormationD_Trade>(91));
  ASSERT_TRUE(a->OnCreate());
  ASSERT_TRUE(d->OnCreate());
  struct Step {
    int sort;
    int guide;
  };
  const Step steps[] = {{1, 6}, {4, 3}, {0, 5}, {1, 6}};
  a->SetPage(0);
  for (const Step& s : steps) {
    ASSERT_TRUE(a->OnStart());
    ASSERT_TRUE(d->OnStart());
    EXPECT_EQ(a->GetList()->GetSortMode(), s.sort);
    EXPECT_EQ(a->GetStartGuide(), s.guide);
    EXPECT_EQ(d->GetList()->GetSortMode(), s.sort);
    EXPECT_EQ(d->GetStartGuide(), s.guide);
    EXPECT_EQ(a->GetRegion(), MonsterFormationA_Base::REGION_PARTY);
  }
  // Inactive, Start only sounds its refusal.
  a->OnUpdate();
  EXPECT_EQ(a->GetState(), 6);
  EXPECT_FALSE(a->OnStart());
  EXPECT_EQ(a->GetList()->GetSortMode(), 1);
}

TEST_F(MonsterFormationTest, PageCountsFollowEachFamily) {
  struct Case {
    int kept;
    int pagesA;
    int pagesD;
  };
  const Case cases[] = {{0, 1, 1}, {4, 1, 1}, {5, 2, 1}, {8, 2, 1}, {9, 2, 2}, {17, 3, 2}};
  int made = 0;
  for (const Case& c : cases) {
    for (; made < c.kept; ++made) keep(1);
    Made<MonsterFormationA_Def> a(std::make_unique<MonsterFormationA_Def>(37, 0));
    Made<MonsterFormationD_Trade> d(std::make_unique<MonsterFormationD_Trade>(91));
    ASSERT_TRUE(a->OnCreate());
    ASSERT_TRUE(d->OnCreate());
    EXPECT_EQ(a->GetPageNum(), c.pagesA) << c.kept;
    EXPECT_EQ(d->GetPageNum(), c.pagesD) << c.kept;
  }
  // A filter that changes recounts and shows page 0; the current one changes nothing.
  Made<MonsterFormationA_Def> a(std::make_unique<MonsterFormationA_Def>(37, 0));
  ASSERT_TRUE(a->OnCreate());
  a->SetPage(2);
  EXPECT_TRUE(a->SetFilter(0));
  EXPECT_EQ(a->GetPage(), 2);
  EXPECT_TRUE(a->SetFilter(5));
  EXPECT_EQ(a->GetPage(), 0);
  EXPECT_EQ(a->GetPageNum(), 1);
}

TEST_F(MonsterFormationTest, AGridCursorPagesAndFallsToCancel) {
  for (int i = 0; i < 17; ++i) keep(1);
  Made<MonsterFormationA_Def> a(std::make_unique<MonsterFormationA_Def>(37, 0));
  ASSERT_TRUE(a->OnCreate());
  ASSERT_EQ(a->GetPageNum(), 3);
  using A = MonsterFormationA_Base;
  EXPECT_TRUE(a->OnRight());
  EXPECT_EQ(a->GetRegion(), A::REGION_STANDBY);
  EXPECT_TRUE(a->OnRight());
  EXPECT_EQ(a->GetRegion(), A::REGION_GRID);
  EXPECT_EQ(a->GetIndex(), 0);
  EXPECT_TRUE(a->OnUp());
  EXPECT_EQ(a->GetRegion(), A::REGION_BUTTON) << "above the first page";
  EXPECT_EQ(a->GetIndex(), 1);
  EXPECT_TRUE(a->OnUp());
  EXPECT_EQ(a->GetRegion(), A::REGION_GRID);
  EXPECT_EQ(a->GetPage(), 2);
  EXPECT_EQ(a->GetIndex(), 9);
  EXPECT_TRUE(a->OnDown());
  EXPECT_EQ(a->GetRegion(), A::REGION_BUTTON) << "below the last page";
  a->SetCursorPos(A::REGION_GRID, 10);
  EXPECT_TRUE(a->OnUp());
  EXPECT_EQ(a->GetIndex(), 7);
  a->SetCursorPos(A::REGION_GRID, 2);
  a->SetPage(1);
  EXPECT_TRUE(a->OnUp());
  EXPECT_EQ(a->GetPage(), 0);
  EXPECT_EQ(a->GetIndex(), 11);
  EXPECT_TRUE(a->OnRight());
  EXPECT_EQ(a->GetRegion(), A::REGION_TAB);
  EXPECT_EQ(a->GetIndex(), 0);
  EXPECT_TRUE(a->OnUp());
  EXPECT_EQ(a->GetIndex(), 8);
  EXPECT_EQ(a->GetFilterNo(), 8);
  EXPECT_TRUE(a->OnRight());
  EXPECT_EQ(a->GetRegion(), A::REGION_PARTY);
}

TEST_F(MonsterFormationTest, DStoresARepeatedMonsterOnce) {
  const unsigned a = keep(1)->uid;
  const unsigned b = keep(2)->uid;
  PARTYSET_RECORD set = {};
  std::memcpy(set.name, "set", 4);
  set.party[0] = a;
  set.party[1] = a;
  set.party[2] = 0;
  set.party[3] = b;
  SynGame_SetPartySetRecord(3, &set);
  Made<MonsterFormationD_FromList> d(std::make_unique<MonsterFormationD_FromList>(45));
  d->SetPartySetNo(3);
  ASSERT_TRUE(d->OnCreate());
  EXPECT_EQ(d->GetList()->GetSize(), 0) << "the chosen monsters are not listed";
  d->SetCursorPos(MonsterFormationD_Base::REGION_BUTTON, 0);
  EXPECT_TRUE(d->OnDecide());
  EXPECT_EQ(d->GetState(), 4);
  const PARTYSET_RECORD* stored = SynGame_GetPartySetRecord(3);
  EXPECT_EQ(stored->party[0], a);
  EXPECT_EQ(stored->party[1], b);
  EXPECT_EQ(stored->party[2], 0u);
  EXPECT_EQ(stored->party[3], 0u);
  EXPECT_STREQ(reinterpret_cast<const char*>(stored->name), "set");
}

TEST_F(MonsterFormationTest, DCancelPutsThePartySetBackAndBadSetsAreRefused) {
  const unsigned a = keep(1)->uid;
  PARTYSET_RECORD set = {};
  set.party[0] = a;
  SynGame_SetPartySetRecord(0, &set);
  Made<MonsterFormationD_FromList> d(std::make_unique<MonsterFormationD_FromList>(45));
  d->SetPartySetNo(0);
  ASSERT_TRUE(d->OnCreate());
  PARTYSET_RECORD changed = {};
  SynGame_SetPartySetRecord(0, &changed);
  d->SetCursorPos(MonsterFormationD_Base::REGION_BUTTON, 1);
  EXPECT_TRUE(d->OnDecide());
  EXPECT_EQ(d->GetState(), 3);
  EXPECT_EQ(SynGame_GetPartySetRecord(0)->party[0], a);
  for (int n : {-1, 10}) {
    MonsterFormationD_FromListVirtual bad(46);
    bad.SetPartySetNo(n);
    EXPECT_FALSE(bad.OnCreate()) << n;
  }
  // Nothing chosen: OK is refused.
  Made<MonsterFormationD_FromList> empty(std::make_unique<MonsterFormationD_FromList>(45));
  empty->SetPartySetNo(5);
  ASSERT_TRUE(empty->OnCreate());
  empty->SetCursorPos(MonsterFormationD_Base::REGION_BUTTON, 0);
  empty->OnDecide();
  EXPECT_EQ(empty->GetState(), 0);
  EXPECT_EQ(empty->GetLastMessage().section, 17);
}

TEST_F(MonsterFormationTest, CWithThePartyAsItOpenedLeavesAsCancelDoes) {
  const unsigned a = keep(1)->uid;
  const unsigned b = keep(1)->uid;
  SynGame_AddParty(a);
  SynGame_AddParty(b);
  // Unchanged, even a party with nobody alive leaves: OK counts as Cancel.
  for (const bool dead : {false, true}) {
    SynGame_GetMonsterInfo(a)->prm.death = dead ? 1 : 0;
    SynGame_GetMonsterInfo(b)->prm.death = dead ? 1 : 0;
    for (const int button : {0, 1}) {
      Made<MonsterFormationC_Chg> c(std::make_unique<MonsterFormationC_Chg>(48, 0));
      ASSERT_TRUE(c->OnCreate());
      EXPECT_FALSE(c->IsSlideUpper());
      EXPECT_FALSE(c->OnDecide()) << "a panel";
      c->SetCursorPos(MonsterFormationC_Base::REGION_BUTTON, button);
      EXPECT_TRUE(c->OnDecide()) << button << " dead " << dead;
      EXPECT_EQ(c->GetState(), 3);
    }
  }
  SynGame_GetMonsterInfo(a)->prm.death = 0;
  SynGame_GetMonsterInfo(b)->prm.death = 0;
  // The cursor moves only between the panels, and up from the buttons.
  Made<MonsterFormationC_Chg> c(std::make_unique<MonsterFormationC_Chg>(48, 0));
  ASSERT_TRUE(c->OnCreate());
  EXPECT_TRUE(c->OnRight());
  EXPECT_EQ(c->GetRegion(), MonsterFormationC_Base::REGION_STANDBY);
  EXPECT_FALSE(c->OnUp());
  EXPECT_TRUE(c->OnCancel());
  EXPECT_EQ(c->GetIndex(), 1);
  EXPECT_TRUE(c->OnUp());
  EXPECT_EQ(c->GetRegion(), MonsterFormationC_Base::REGION_STANDBY);
  EXPECT_EQ(c->GetIndex(), 3);
}

TEST_F(MonsterFormationTest, TradeNeedsAFighterLeftInTheOwnParty) {
  const unsigned a = keep(1)->uid;
  const unsigned b = keep(1)->uid;
  SynGame_AddParty(a);
  VirtualSystem::Init();
  VirtualSystem::CopyData(0);
  Made<MonsterFormationD_Trade> d(std::make_unique<MonsterFormationD_Trade>(91));
  ASSERT_TRUE(d->OnCreate());
  EXPECT_FALSE(d->IsSlideUpper());
  d->SetChosen(0, byUid(a));
  d->SetCursorPos(MonsterFormationD_Base::REGION_BUTTON, 0);
  d->OnDecide();
  EXPECT_EQ(d->GetState(), 0);
  EXPECT_EQ(d->GetCheckResult(), 1);
  EXPECT_EQ(d->GetLastMessage().section, 35);
  EXPECT_EQ(d->GetLastMessage().number, 21);
  d->SetChosen(0, byUid(b));
  EXPECT_TRUE(d->OnDecide());
  EXPECT_EQ(d->GetState(), 3);
  EXPECT_EQ(d->GetCheckResult(), 0);
  EXPECT_EQ(SynGame_GetPartyMonsterUid(0), a) << "the data on show is back";
  VirtualSystem::Finalize();
}

TEST_F(MonsterFormationTest, BreedingPutsTheNewChildFirst) {
  for (int i = 0; i < 4; ++i) keep(1);
  const unsigned child = keep(2)->uid;
  Made<MonsterFormationA_Cupling> a(std::make_unique<MonsterFormationA_Cupling>(40, 2));
  a->SetChildUid(child);
  ASSERT_TRUE(a->OnCreate());
  EXPECT_EQ(a->GetList()->GetSize(), 5);
  EXPECT_EQ(a->GetList()->GetInfo(0)->uid, child);
  EXPECT_EQ(a->GetRegion(), MonsterFormationA_Base::REGION_GRID);
  EXPECT_EQ(a->GetIndex(), 0);
  // One button: Cancel rests on it, and it counts as OK.
  EXPECT_TRUE(a->OnCancel());
  EXPECT_EQ(a->GetIndex(), 2);
}

TEST_F(MonsterFormationTest, HelpPaneTakesTheNextKey) {
  SynGame_AddParty(keep(1)->uid);
  MonsterFormationB_Base::sMonsterUID = keep(1)->uid;
  Made<MonsterFormationB_Def> b(std::make_unique<MonsterFormationB_Def>(43));
  ASSERT_TRUE(b->OnCreate());
  EXPECT_TRUE(b->OnY());
  EXPECT_EQ(b->GetState(), 8);
  b->OnUpdate();
  EXPECT_EQ(b->GetState(), 7);
  EXPECT_FALSE(b->OnStart()) << "Start waits while the help is shown";
  EXPECT_FALSE(b->OnDecide());
  EXPECT_TRUE(b->OnKey());
  EXPECT_EQ(b->GetState(), 4);
  b->OnUpdate();
  EXPECT_EQ(b->GetState(), 0);
  EXPECT_TRUE(b->OnStart());
  EXPECT_EQ(b->GetRegion(), MonsterFormationB_Base::REGION_BUTTON);
}

// The field's monster join: the newcomer is placed and the screen leaves on OK.
TEST_F(MonsterFormationTest, TheFieldJoinScreenPlacesTheMonsterAndLeaves) {
  const unsigned party = keep(1)->uid;
  SynGame_AddParty(party);
  const unsigned joined = keep(1)->uid;
  MenuManager menus;
  MonsterFormationB_Base::sMonsterUID = joined;
  menus.ChangeLower(44, false);
  for (int i = 0; i < 10 && menus.GetLowerMenuId() != 44; ++i) menus.Update();
  auto* screen = dynamic_cast<MonsterFormationB_Field*>(menus.GetLower());
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(SynGame_GetStandbyMonsterUid(0), joined);
  EXPECT_EQ(screen->GetRegion(), MonsterFormationB_Base::REGION_STANDBY);
  EXPECT_NE(screen->GetState(), 3);
  screen->OnCancel();
  screen->OnDecide();
  EXPECT_EQ(screen->GetState(), 3);
  menus.ReleaseLower();
  EXPECT_EQ(MonsterFormationB_Base::sMonsterUID, 0u);
}

TEST_F(MonsterFormationTest, TheFactoryMakesEveryFormationScreen) {
  struct Case {
    int id;
    bool (*isKind)(MenuLower*);
  };
  const Case cases[] = {
      {37, [](MenuLower* m) { return dynamic_cast<MonsterFormationA_Def*>(m) != nullptr; }},
      {75, [](MenuLower* m) { return dynamic_cast<MonsterFormationA_Def*>(m) != nullptr; }},
      {38, [](MenuLower* m) { return dynamic_cast<MonsterFormationA_Battle*>(m) != nullptr; }},
      {39, [](MenuLower* m) { return dynamic_cast<MonsterFormationA_WirelessBattle*>(m) != nullptr; }},
      {40, [](MenuLower* m) { return dynamic_cast<MonsterFormationA_Cupling*>(m) != nullptr; }},
      {41, [](MenuLower* m) { return dynamic_cast<MonsterFormationA_MarriageMeeting*>(m) != nullptr; }},
      {42, [](MenuLower* m) { return dynamic_cast<MonsterFormationA_WifiMarriageMeeting*>(m) != nullptr; }},
      {43, [](MenuLower* m) { return dynamic_cast<MonsterFormationB_Def*>(m) != nullptr; }},
      {44, [](MenuLower* m) { return dynamic_cast<MonsterFormationB_Field*>(m) != nullptr; }},
      {45, [](MenuLower* m) { return dynamic_cast<MonsterFormationD_FromList*>(m) != nullptr; }},
      {46, [](MenuLower* m) { return dynamic_cast<MonsterFormationD_FromListVirtual*>(m) != nullptr; }},
      {47, [](MenuLower* m) { return dynamic_cast<MonsterFormationD_MyFromListVirtual*>(m) != nullptr; }},
      {48, [](MenuLower* m) { return dynamic_cast<MonsterFormationC_Chg*>(m) != nullptr; }},
      {91, [](MenuLower* m) { return dynamic_cast<MonsterFormationD_Trade*>(m) != nullptr; }},
      {94, [](MenuLower* m) { return dynamic_cast<MonsterFormationC_Swap*>(m) != nullptr; }},
      {291, [](MenuLower* m) { return dynamic_cast<MenuBattleResultExp_Def*>(m) != nullptr; }},
  };
  MenuManager menus;
  for (const Case& c : cases) {
    std::unique_ptr<MenuLower> made(menus.CreateLower(c.id));
    ASSERT_NE(made, nullptr) << c.id;
    EXPECT_TRUE(c.isKind(made.get())) << c.id;
    EXPECT_EQ(made->GetId(), c.id);
  }
  std::unique_ptr<MenuLower> cupling(menus.CreateLower(40));
  EXPECT_EQ(static_cast<MonsterFormationA_Base*>(cupling.get())->GetMode(), 2);
}

}  // namespace
