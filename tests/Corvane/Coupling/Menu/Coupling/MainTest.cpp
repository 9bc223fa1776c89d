/*
 * Runs the breeding menus through a real menu manager, from the top menu's choices to the screens
 * they open, and checks the partner data used for marriage meetings. Tests push a menu with open()
 * and advance it with step(), which draws a frame and updates the manager, since opening and
 * closing take several frames. Event flags, eggs, search conditions and the clock are global, so
 * each test sets the ones it depends on and TearDown puts back the clock, the save data and the
 * hatched-egg choice. The partner tests need no menu and call MarriageMeeting directly.
 */
#include "Corvane/Coupling/Menu/Coupling/Main.h"

#include <chrono>
#include <iterator>
#include <memory>

#include <algorithm>

#include "BreedingScreenFixture.h"
#include "Battle/BtlDat.h"
#include "Battle/BtlEnmyPrm.h"
#include "Corvane/Coupling/MarriageMeeting.h"
#include "Corvane/Coupling/Menu/Coupling/ParentSelect.h"
#include "Corvane/Coupling/Menu/Coupling/Search/Base.h"
#include "Corvane/Coupling/Menu/Coupling/Search/Top.h"
#include "Corvane/Coupling/Menu/EggHatching/Look.h"
#include "Corvane/Coupling/Menu/Main.h"
#include "Corvane/Coupling/Menu/ReverseCoupling/Main.h"
#include "GameData/EggHatchingUtil.h"
#include "GameData/SaveData.h"
#include "GameData/SynGameFlag.h"
#include "tovix2d/base/Clock.h"

namespace {

using Corvane::Coupling::MarriageMeeting;
using Corvane::Coupling::Menu::Coupling::CouplingData;
using Root = Corvane::Coupling::Menu::Coupling::Main;
using Top = Corvane::Coupling::Menu::Main;

class BreedingFlowTest : public BreedingScreenTest {
protected:
  void TearDown() override {
    // Tests that open no menu leave the manager null. Where there is one, its menus go before the
    // global state they may read is reset.
    if (m_manager != nullptr) {
      m_manager->popAll();
      m_manager->removeFromParent();
    }
    m_manager = nullptr;
    // An empty value ends the fixed time set by the egg test, which would otherwise reach later
    // tests.
    tovix2d::Clock::setNowForTesting(std::nullopt);
    *SynGame_GetSaveData() = SAVEDATA{};
    EggHatchingUtil::SetHatchedMenuChoice(0);
    EggHatchingUtil::ClearHatchedMenuIndex();
    BreedingScreenTest::TearDown();
  }
  // The forty frames let the menu finish opening before a test acts on it. The returned reference
  // is good only while the manager still holds the menu, because the pointer passed in ends with
  // this call.
  template <class T>
  T& open(tovix2d::RefPtr<T> menu) {
    m_manager = hudManager();
    m_manager->push(menu);
    step(40);
    return *menu;
  }
  // Returns the result of the last update only. A closing result in the middle of step(40) would
  // be lost, so tests that wait for one call step() a frame at a time.
  int32_t step(int n = 1) {
    int32_t result = 0;
    for (int i = 0; i < n; ++i) {
      frame();
      result = m_manager->update();
    }
    return result;
  }
  static void flags(bool search, bool reverse, bool crest) {
    // Every call writes all three flags, so no case inherits one from the case before.
    SynGame_SetEvtBitFlg(1256, search ? 1 : 0);
    SynGame_SetEvtBitFlg(1280, reverse ? 1 : 0);
    SynGame_SetEvtBitFlg(1270, crest ? 1 : 0);
  }

  tovix2d::RefPtr<Corvane::Menu::Manager> m_manager;
};

TEST_F(BreedingFlowTest, TopMenuListsTheChoicesItsFlagsAllow) {
  struct Case {
    bool search, reverse, crest;
    std::vector<Top::eChoice> choices;
  };
  // Breeding and egg hatching are present in every case, while the others appear only with their
  // flags. They are inserted between, so the row of a choice depends on the flags: egg hatching is
  // row 1 in the first case and row 2 in the second.
  const Case cases[] = {
      {false, false, false, {Top::Breeding, Top::EggHatching}},
      {true, false, true, {Top::Breeding, Top::Search, Top::EggHatching, Top::Crest}},
      {true, true, true, {Top::Breeding, Top::Search, Top::ReverseBreeding, Top::EggHatching, Top::Crest}},
  };
  for (const Case& c : cases) {
    flags(c.search, c.reverse, c.crest);
    tovix2d::RefPtr<Top> top = Top::create();
    EXPECT_EQ(top->choices(), c.choices);
  }
}

// Every visit to the breeding menu starts the searches without conditions.
TEST_F(BreedingFlowTest, TopMenuClearsTheSearchConditions) {
  using Require = Corvane::Coupling::Menu::Coupling::Search::Base;
  // Non-zero values go in first, so that the zeros found later must come from creating the menu.
  // The array is static and outlives any single menu.
  const uint16_t set[4] = {1, 1, 3, 4};
  std::copy(std::begin(set), std::end(set), std::begin(Require::mRequire));
  tovix2d::RefPtr<Top> top = Top::create();
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Require::mRequire[i], 0) << i;
}

TEST_F(BreedingFlowTest, BreedingChoicesSetTheirFlagsAndOpenTheFlowInTheirMode) {
  // With these flags rows 0, 1 and 2 are breeding, search and reverse breeding, as the cases below
  // expect.
  flags(true, true, false);
  struct Case {
    unsigned row;
    Root::eSearchMode mode;
  };
  for (const Case c : {Case{0, Root::ParentSelect}, Case{1, Root::Search}, Case{2, Root::ReverseCoupling}}) {
    SCOPED_TRACE(c.row);
    // The flags are cleared in each round, so the ones found set afterwards come from this
    // decision and not from the previous row.
    for (int f : {1269}) SynGame_SetEvtBitFlg(f, 0);
    for (int g : {33, 34, 37}) SynGame_SetGuideBitFlg(g, 0);
    Top& top = open(Top::create());
    EXPECT_EQ(SynGame_GetEvtBitFlg(2042), 0) << "cleared when the callbacks are set up";
    top.decide(c.row);
    step(30);
    // The top menu stays underneath and the flow is pushed above it, at index 1. The count must be
    // right before that index is used.
    ASSERT_EQ(m_manager->getMenuCount(), 2);
    auto& root = dynamic_cast<Root&>(*m_manager->getMenu(1));
    EXPECT_EQ(root.searchMode(), c.mode);
    EXPECT_EQ(SynGame_GetEvtBitFlg(1269), 1);
    for (int g : {33, 34, 37}) EXPECT_EQ(SynGame_GetGuideBitFlg(g), 1) << g;
    Corvane::Menu::Base* first = root.getFlowManager()->getMenu(0);
    if (c.mode == Root::Search) {
      EXPECT_NE(dynamic_cast<Corvane::Coupling::Menu::Coupling::Search::Top*>(first), nullptr);
    } else if (c.mode == Root::ReverseCoupling) {
      EXPECT_NE(dynamic_cast<Corvane::Coupling::Menu::ReverseCoupling::Main*>(first), nullptr);
    } else {
      EXPECT_NE(dynamic_cast<Corvane::Coupling::Menu::Coupling::ParentSelect*>(first), nullptr);
    }
    // Empties the manager so that the next row again starts with one menu.
    m_manager->popAll();
    step(20);
  }
}

TEST_F(BreedingFlowTest, EggChoiceOpensTheWaitOrHandsAReadyEggOver) {
  flags(false, false, false);
  for (int i = 0; i < EggHatchingUtil::kPlaceNum; ++i) SynGame_GetEggInfo(i)->egg_kind = EggHatchingUtil::kEmpty;
  const long now = 1800000000;
  // Eggs set while the clock stands 30 days back, 2,592,000 seconds, are ready once it returns to
  // now. The egg placed after that has only just begun.
  tovix2d::Clock::setNowForTesting(std::chrono::system_clock::from_time_t(now - 30 * 24 * 3600));
  // Two ready eggs and one still incubating before them: the first ready one in place order.
  EggHatchingUtil::SetupEggHatchingFromKind(2, 0);
  EggHatchingUtil::SetupEggHatchingFromKind(4, 0);
  tovix2d::Clock::setNowForTesting(std::chrono::system_clock::from_time_t(now));
  EggHatchingUtil::SetupEggHatchingFromKind(0, 0);
  ASSERT_TRUE(EggHatchingUtil::IsEggHatching(2));
  ASSERT_TRUE(EggHatchingUtil::IsEggHatchedElapasedSecond(2));
  Top& top = open(Top::create());
  // With all three flags off, row 1 is egg hatching.
  top.decide(1);
  int32_t left = 0;
  for (int i = 0; i < 60 && left == 0; ++i) left = step();
  EXPECT_NE(left, 0) << "the top menu closes";
  // Place 0 is still incubating and is passed over, and place 2 comes before place 4.
  EXPECT_EQ(EggHatchingUtil::GetHatchedMenuIndex(), 2);
  EXPECT_EQ(EggHatchingUtil::GetHatchedMenuChoice(), 253u);
  EXPECT_EQ(SynGame_GetEvtBitFlg(2042), 1);

  m_manager->popAll();
  step(20);
  // With both ready eggs removed only the one at place 0 is left, so the same choice must now open
  // the waiting screen above the top menu.
  SynGame_GetEggInfo(2)->egg_kind = EggHatchingUtil::kEmpty;
  SynGame_GetEggInfo(4)->egg_kind = EggHatchingUtil::kEmpty;
  Top& again = open(Top::create());
  again.decide(1);
  step(30);
  ASSERT_EQ(m_manager->getMenuCount(), 2);
  EXPECT_NE(dynamic_cast<Corvane::Coupling::Menu::EggHatching::Look*>(m_manager->getMenu(1)), nullptr);
}

TEST_F(BreedingFlowTest, AScreenClosingWithoutANewStepEndsTheFlow) {
  Root& root = open(Root::create(nullptr, Root::ParentSelect));
  ASSERT_EQ(root.getFlowManager()->getMenuCount(), 1);
  // The screen closes without having written m_nextStep, which the flow takes as its end.
  root.getFlowManager()->getMenu(0)->setCloseProc();
  int32_t left = 0;
  // Stops at the first non-zero result and gives up after 60 frames, so a flow that never closes
  // fails the test instead of hanging it.
  for (int i = 0; i < 60 && left == 0; ++i) left = step();
  EXPECT_EQ(left, Root::kClose);
}

TEST_F(BreedingFlowTest, BreedingAgainStartsWithAFreshRecordInTheSameMode) {
  Root& root = open(Root::create(nullptr, Root::ParentSelect));
  CouplingData* first = root.getCouplingData();
  // Marks the old record. The checks below look at values and not at the address, because a new
  // record may be allocated where the old one was.
  first->m_selectSex = 2;
  first->m_nextStep = 2;
  root.getFlowManager()->getMenu(0)->setCloseProc();
  step(40);
  EXPECT_EQ(root.currentStep(), 0);
  ASSERT_NE(root.getCouplingData(), nullptr);
  EXPECT_EQ(root.getCouplingData()->m_selectSex, 0) << "a fresh record";
  EXPECT_EQ(root.getCouplingData()->GetFatherMonsInfo()->kind, 0) << "no parents";
  EXPECT_NE(dynamic_cast<Corvane::Coupling::Menu::Coupling::ParentSelect*>(root.getFlowManager()->getMenu(0)), nullptr);
}

TEST_F(BreedingFlowTest, PartnerIdsNameTheirMessages) {
  struct Case {
    int id;
    int message;
  };
  for (const Case c : {Case{2040, 21}, Case{3300, 171}, Case{2005, 0}, Case{2011, 0}, Case{3200, 1181},
                      Case{2010, 0}, Case{2030, 19}, Case{2031, 12}, Case{3201, 72}}) {
    EXPECT_EQ(MarriageMeeting::nameMessageOf(c.id), c.message) << c.id;
  }
}

TEST_F(BreedingFlowTest, PartnerRecordTakesSexAndSkillPointsFromItsRow) {
  // The sample enemy table, read as the game reads it.
  BtlEnmyPrm_Release();
  // Reading is polled: the first call starts it and gives -1, the second reports it done with 1.
  ASSERT_EQ(BtlEnmyPrm_ReadAync(), -1);
  ASSERT_EQ(BtlEnmyPrm_ReadAync(), 1);
  // Without the points table every row would give 0 points and the rounding go unseen.
  ASSERT_TRUE(BtlDat_ReadSkillPointTbl() && BtlDat_CheckReadEndSkillPointTbl() && BtlDat_IsLoadedSkillPointTbl());
  // The points of level 2 must be above zero, or the totals below would match without testing the
  // formula.
  ASSERT_GT(BtlDat_GetSkillPoint(2), 0);
  int checked = 0;
  for (int i = 0; BtlEnmyPrm_IsValidParam(i) && i < 200; ++i) {
    const BTLENMYPRM& row = *BtlEnmyPrm_Info(i);
    MONSTER_INFO out{};
    // Partner ids count from one and table rows from zero, hence i + 1.
    ASSERT_TRUE(MarriageMeeting::loadMonsterInfo(out, i + 1)) << i;
    // Only a row value of 1 gives sex 1; every other value becomes 0.
    EXPECT_EQ(out.sex, row.sex == 1 ? 1 : 0) << "row " << i;
    EXPECT_EQ(out.uid, 0xFFFFFFFFu);
    // Starts at one and adds the candidates up to the first zero entry, so n lies between 1 and 6.
    int n = 1;
    for (int k = 0; k < 5 && row.skill_cand[k] != 0; ++k) ++n;
    // Each level adds its points times the skills over six, rounded up, to at most 999.
    int points = 0;
    for (int level = 1; level <= row.level; ++level) {
      const int share = BtlDat_GetSkillPoint(level) * n;
      // Adding 5 before the integer division rounds up: 4 points times 2 skills is 8, and 13 / 6
      // gives 2. Rounding happens at each level and not once on the sum, so the order of these
      // steps affects the total.
      points = std::min(999, points + (share + 5) / 6);
    }
    EXPECT_EQ(out.prm.skill_point, points) << "row " << i;
    ++checked;
  }
  // An empty table would skip the loop and pass without comparing anything.
  EXPECT_GT(checked, 0);
  BtlEnmyPrm_Release();
}

TEST_F(BreedingFlowTest, PartnerOutsideTheTableOpensNothing) {
  MarriageMeeting::setMonsterId(999999);
  EXPECT_FALSE(MarriageMeeting::isMarriaged());
  MONSTER_INFO out{};
  // A value set beforehand shows that a failed load clears the record rather than leaving it as it
  // was.
  out.kind = 3;
  EXPECT_FALSE(MarriageMeeting::loadMonsterInfo(out, 999999));
  EXPECT_EQ(out.kind, 0) << "the record is cleared";
  // Ids start at one, so 0 is outside the table as well.
  EXPECT_FALSE(MarriageMeeting::loadMonsterInfo(out, 0));
  // Uses the id set at the top of the test: without a valid partner no flow is created and the
  // caller gets null.
  EXPECT_EQ(Root::createMarriageMeeting(), nullptr);
}

}  // namespace
