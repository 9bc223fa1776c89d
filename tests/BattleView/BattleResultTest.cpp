/*
 * Drives a BattleResult frame by frame against a fake screen through the end of a battle:
 * experience and gold count up, a bonus banner and a second count-up follow, then items,
 * experience gauges, level-up pages and the monster pick. The fixture hands the result two
 * factories, one for the RecordingScreen a test has prepared and one for the pick. Requests go in
 * through the result's methods, step() lets the flow act on them, and the outcome is read from the
 * screen's call list or the result's own queries. The set-up flag, the eggs and the sound hooks
 * live outside the result, so tests reset or restore them.
 */
#include "BattleView/BattleResult.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Battle/BattleHooks.h"
#include "Battle/BtlFin.h"
#include "BattleView/BattleResultScreen.h"
#include "Corvane/Battle/Menu/HudMenus.h"
#include "Corvane/Menu/Base.h"
#include "Corvane/Menu/Manager.h"
#include "GameData/EggHatchingUtil.h"
#include "GameData/PlayerRecords.h"
#include "Lib/Tovix2dEx/Touch/TouchFixture.h"
#include "Tovix2dEx/Utility.h"

namespace {

using Corvane::Battle::Menu::Result::BonusDisp;
using Corvane::Menu::Base;
using Corvane::Menu::Manager;
using tovix2d::RefPtr;

// A menu with one root node.
class PlainMenu : public Base {
public:
  // Base's version runs first because the root is hung under the node it fills in.
  InitializationParameter initializationParameter() override {
    InitializationParameter param = Base::initializationParameter();
    tovix2d::Node* root = tovix2d::Node::create();
    root->setName("node_root");
    param.node->addChild(root);
    return param;
  }
};

// The result screen as the flow sees it: records what it was asked, answers what a test sets.
class RecordingScreen : public PlainMenu, public Corvane::Battle::Menu::Result::Screen {
public:
  // Answers true from the start, so no opening animation holds up the flow here.
  bool isOpenAnimEnd() override { return true; }
  bool isTouch() override { return touched; }
  // Amounts are stored instead of noted because they change on many frames: noted, they would push
  // the last display call out of calls.back() and upset the checks on the list's length.
  void setExp(int32_t exp) override { shownExp = exp; }
  void setGold(int32_t gold) override { shownGold = gold; }
  // The kind follows a space, so a search for "dispBonus " leaves out dispBonusEnd, while one
  // without the space finds both.
  void dispBonus(const BonusDisp& b) override { note("dispBonus " + std::to_string(b.kind)); }
  void dispBonusEnd() override { note("dispBonusEnd"); }
  void closeWindow() override { note("closeWindow"); }
  void closeBonus() override { note("closeBonus"); }
  void dispGetItemMessage(const std::vector<uint16_t>& items) override {
    note("items " + std::to_string(items.size()));
  }
  // A positive amount sets the gauge moving, and no frame count ends it: it stays so until
  // skipExpGauge() or a start with no experience.
  void startExpGauge(int32_t exp) override {
    note("startExpGauge " + std::to_string(exp));
    moving = exp > 0;
  }
  void skipExpGauge() override {
    note("skipExpGauge");
    moving = false;
  }
  void openGrowth(bool show) override { note(std::string("openGrowth ") + (show ? "1" : "0")); }
  void closeGrowth(bool instant) override { note(std::string("closeGrowth ") + (instant ? "1" : "0")); }
  void setVisibleExpGold(bool v) override { note(std::string("expGold ") + (v ? "1" : "0")); }
  void setVisibleNextTap(bool v) override { note(std::string("nextTap ") + (v ? "1" : "0")); }
  void dispStandbyLevelUp() override { note("dispStandbyLevelUp"); }
  void dispLevelUpParams() override { note("dispLevelUpParams"); }
  bool isGetSkillPoint() override { return skillPoints; }
  void dispSkillPoint() override { note("dispSkillPoint"); }
  bool isLevelUp() override { return levelUp; }
  bool isExpGaugeMoving() override { return moving; }
  bool isNextTapAnimEnd() override { return nextTapEnded; }
  void setVisibleWall(bool) override {}

  void note(std::string s) { calls.push_back(std::move(s)); }
  std::vector<std::string> calls;
  // -1 tells a number that was not set yet from one set to 0, which the count-up test expects as
  // soon as the totals are registered.
  int32_t shownExp = -1;
  int32_t shownGold = -1;
  bool touched = false;
  bool moving = false;
  bool levelUp = false;
  bool skillPoints = false;
  bool nextTapEnded = false;
};

// Owns the manager, the port around it and the screen. The result is left to make(), so that a
// test can queue other menus first or look at the result before Init.
class BattleResultTest : public Tovix2dEx::test::TouchTest {
protected:
  void SetUp() override {
    TouchTest::SetUp();
    BtlFin_InitStaticVariable();
    manager = Manager::create();
    port = Corvane::Battle::Menu::HudMenus::wrap(manager);
    scene->addChild(manager.get());
    screenMenu = Tovix2dEx::createNode<RecordingScreen>();
  }
  void TearDown() override {
    // The result goes first, as it was given a bare pointer to the port and callbacks that read
    // this fixture. The manager leaves the scene before the reference held here is dropped.
    result.reset();
    manager->popAll();
    manager->removeFromParent();
    port.reset();
    manager = nullptr;
    screenMenu = nullptr;
    TouchTest::TearDown();
  }
  void make() {
    // The first factory hands out the screen the fixture already holds, so a test can set its
    // answers and read its calls at any time. The second fills pick when the result asks for it;
    // until then pick is null.
    result = std::make_unique<BattleResult>(
        port.get(), [this] { return RefPtr<Base>(screenMenu.get()); },
        [this] {
          pick = Tovix2dEx::createNode<PlainMenu>();
          return RefPtr<Base>(pick.get());
        });
  }
  // A fresh result on an empty manager, after Init.
  void restart() {
    // The old result is dropped before its menus are popped. The screen is replaced because the
    // old one still holds its calls and answers, while the manager and the port are kept.
    result.reset();
    manager->popAll();
    BtlFin_InitStaticVariable();
    screenMenu = Tovix2dEx::createNode<RecordingScreen>();
    make();
    result->Init();
  }
  // One frame: the engine's step has run, then the menus and the flow.
  void step() {
    // The manager is updated before the result, so a menu that leaves the queue in this frame is
    // in place when the flow looks for it.
    frame();
    manager->update();
    result->Update();
  }
  // Count-up frames until the end is reported; answers how many frames showed a new number.
  int countUp(int limit = 100) {
    // A frame in which both numbers change counts once. Reaching the limit is no failure here; the
    // caller sees it through the count or the totals.
    int changes = 0;
    for (int i = 0; i < limit && !result->IsExpGoldEnd(); ++i) {
      const int e = result->ExpShown(), g = result->GoldShown();
      step();
      if (result->ExpShown() != e || result->GoldShown() != g) ++changes;
    }
    return changes;
  }

  RefPtr<Manager> manager;
  std::unique_ptr<BattleMenuPort> port;
  RefPtr<RecordingScreen> screenMenu;
  RefPtr<PlainMenu> pick;
  std::unique_ptr<BattleResult> result;
};

TEST_F(BattleResultTest, InitPushesTheScreenAndReportsTheSetUp) {
  make();
  // On an empty manager the push takes effect at once, so all of this holds without a single
  // frame.
  result->Init();
  EXPECT_TRUE(result->IsInit());
  EXPECT_TRUE(result->HasScreen());
  EXPECT_TRUE(BtlFin_GetResultSubInitEnd());
  EXPECT_TRUE(result->IsEndMonsterSelect()) << "no pick was opened";
}

TEST_F(BattleResultTest, AQueuedScreenIsFoundLaterAndTheSetUpWaitsForIt) {
  // A menu still opening: the screen's push is queued.
  manager->push(Tovix2dEx::createNode<PlainMenu>());
  manager->push(Tovix2dEx::createNode<PlainMenu>());
  make();
  result->Init();
  // Init's push stands behind the two plain menus, so neither the screen nor the end of the set-up
  // may be reported yet.
  ASSERT_FALSE(result->HasScreen());
  EXPECT_FALSE(BtlFin_GetResultSubInitEnd());
  for (int i = 0; i < 120 && !result->HasScreen(); ++i) step();
  EXPECT_TRUE(result->HasScreen());
  EXPECT_TRUE(BtlFin_GetResultSubInitEnd());
}

TEST_F(BattleResultTest, CountUpFramesByTotals) {
  struct Case {
    int exp, gold;
    int steps;  // frames in which a number changed
  };
  // With both counting, gold passes the delay one frame before experience does.
  const Case cases[] = {{0, 0, 0}, {7, 0, 7}, {100, 0, 8}, {0, 100, 8}, {100, 7, 9}};
  // The steps fit a total split into eight and rounded up: 100 goes up by 13, so seven frames
  // reach 91 and the eighth stops at 100, while 7 goes up by 1 for seven frames. With 100 and 7,
  // gold changes in frames 1 to 7 and experience in 2 to 9, which makes nine frames.
  for (const Case& c : cases) {
    restart();
    result->RegistTotalExpGold(c.exp, c.gold);
    EXPECT_EQ(screenMenu->shownExp, 0);
    EXPECT_EQ(screenMenu->shownGold, 0);
    if (c.exp == 0 && c.gold == 0) {
      step();
      EXPECT_TRUE(result->IsExpGoldEnd()) << "nothing to count ends in the first frame";
    }
    // For 0/0 the end is already reported, so the loop inside does not run and the answer is 0.
    EXPECT_EQ(countUp(), c.steps) << c.exp << "/" << c.gold;
    EXPECT_EQ(screenMenu->shownExp, c.exp);
    EXPECT_EQ(screenMenu->shownGold, c.gold);
    EXPECT_TRUE(result->IsUpperResultEnd());
    // rfind() from position 0 can match at the start alone, so this is a prefix test. Without a
    // bonus, neither the banner nor its end text may appear.
    for (const std::string& call : screenMenu->calls) EXPECT_EQ(call.rfind("dispBonus", 0), std::string::npos);
  }
}

TEST_F(BattleResultTest, TheFirstCountUpWaitsPastTwentyTwo) {
  make();
  result->Init();
  result->RegistTotalExpGold(7, 0);
  int frames = 0;
  // Ends at the first number above 0, or after 100 frames if none comes, which then fails the
  // check below.
  while (result->ExpShown() == 0 && frames < 100) {
    step();
    ++frames;
  }
  EXPECT_EQ(frames, 24) << "23 frames raise the delay, the 24th counts";
}

TEST_F(BattleResultTest, ATouchShowsBothTotalsAndTheBonusStillFollows) {
  make();
  result->Init();
  result->RegistTotalExpGold(100, 50);
  // Fourteen frames already show experience here, although experience alone needs 24: the wait is
  // shorter when both numbers count. The number must still be short of 100, or the skip would have
  // nothing to do.
  for (int i = 0; i < 14; ++i) step();
  ASSERT_GT(result->ExpShown(), 0);
  ASSERT_LT(result->ExpShown(), 100);
  result->SetExpGoldSkip();
  step();
  EXPECT_EQ(screenMenu->shownExp, 100);
  EXPECT_EQ(screenMenu->shownGold, 50);
  EXPECT_TRUE(result->IsExpGoldEnd());

  result->SetBonus(200, 100, true, false);
  step();
  EXPECT_EQ(screenMenu->calls.back(), "dispBonus 0");
  // The banner is shown once.
  const size_t calls = screenMenu->calls.size();
  step();
  EXPECT_EQ(screenMenu->calls.size(), calls);
  // The bonus count-up runs on from the totals the skip showed, not from where it stopped.
  result->SetBonusCountUp();
  step();
  // 100 + 13 and 50 + 7: both numbers go on with the step of their first total, 100 / 8 and 50 / 8
  // rounded up.
  EXPECT_EQ(result->ExpShown(), 113);
  EXPECT_EQ(result->GoldShown(), 57);
}

TEST_F(BattleResultTest, TheBonusCountUpStartsAtOnceFromTheShownNumbers) {
  make();
  result->Init();
  result->RegistTotalExpGold(100, 0);
  countUp();
  // The bonus banner follows a count-up that ended with a bonus set before.
  result->SetBonus(400, 0, true, true);
  // SetBonus() gave a new total and not an addition, so the count runs from 100 to 400 and not to
  // 500. Its step still comes from the first total of 100; the 300 left to count would give 38.
  result->SetBonusCountUp();
  step();
  EXPECT_EQ(result->ExpShown(), 113) << "no delay, the first step of 13";
  countUp();
  EXPECT_EQ(result->ExpShown(), 400);
  step();
  int banners = 0;
  // The trailing space keeps dispBonusEnd out of the count.
  for (const std::string& call : screenMenu->calls) banners += call.rfind("dispBonus ", 0) == 0 ? 1 : 0;
  EXPECT_EQ(banners, 1) << "the end of the bonus count-up shows no second banner";
}

TEST_F(BattleResultTest, BonusKindsAndTheBannerAfterACountUpWithoutBonus) {
  struct Case {
    bool fine, combo;
    const char* shown;
  };
  for (const Case& c : {Case{true, false, "dispBonus 0"}, Case{false, true, "dispBonus 1"}, Case{true, true, "dispBonus 2"}}) {
    restart();
    // Zero totals end the count-up in the first frame, so the bonus is set after the end and its
    // banner comes with the next step.
    result->RegistTotalExpGold(0, 0);
    step();
    ASSERT_TRUE(result->IsExpGoldEnd());
    result->SetBonus(0, 0, c.fine, c.combo);
    step();
    EXPECT_EQ(screenMenu->calls.back(), c.shown);
  }
  restart();
  result->SetBonus(10, 10, false, false);
  EXPECT_EQ(result->ExpTotal(), 0) << "no source changes nothing";
}

TEST_F(BattleResultTest, GaugesLevelUpPagesAndThePick) {
  make();
  result->Init();
  result->RegistTotalExpGold(30, 0);
  result->SetExpGoldSkip();
  step();
  result->SetGetItem(3);
  result->SetGetItem(9);
  // The message appears with the call itself, no step needed, and covers both items set before it.
  result->DispGetItemMessage();
  EXPECT_EQ(screenMenu->calls.back(), "items 2");
  result->CloseWindow();
  result->GetItemNext();
  step();
  const std::vector<std::string> tail(screenMenu->calls.end() - 2, screenMenu->calls.end());
  // The growth window is opened before the gauges start, and they are given the whole experience
  // total of 30.
  EXPECT_EQ(tail, (std::vector<std::string>{"openGrowth 0", "startExpGauge 30"}));

  result->UnderStart();
  step();
  EXPECT_TRUE(result->IsLowerExpUpAnim());
  EXPECT_FALSE(result->IsExpEnd());
  screenMenu->levelUp = true;
  // The fake gauge would move forever, so the phase needs this skip to end.
  result->SetExpSkip();
  step();
  EXPECT_TRUE(result->IsExpEnd());
  EXPECT_FALSE(result->IsLowerExpUpAnim());

  result->SetStandbyLevelUp();
  result->RequestNext();
  step();
  // The whole list is searched because the level-up values come after the standby text and take
  // the last place.
  EXPECT_NE(std::find(screenMenu->calls.begin(), screenMenu->calls.end(), "dispStandbyLevelUp"), screenMenu->calls.end());
  EXPECT_EQ(screenMenu->calls.back(), "dispLevelUpParams");
  EXPECT_FALSE(result->IsGetSkillPoint()) << "no monster gained skill points";
  screenMenu->skillPoints = true;
  result->RequestNext();
  step();
  EXPECT_TRUE(result->IsGetSkillPoint());
  result->SetSkillPoint();
  EXPECT_EQ(screenMenu->calls.back(), "dispSkillPoint");

  result->DispMonsterSelect();
  const std::vector<std::string> slid(screenMenu->calls.end() - 2, screenMenu->calls.end());
  EXPECT_EQ(slid, (std::vector<std::string>{"nextTap 0", "closeGrowth 0"})) << "the growth window slides out";
  EXPECT_FALSE(result->IsEndMonsterSelect()) << "a pick still queued counts as open";
  for (int i = 0; i < 60; ++i) step();
  EXPECT_FALSE(result->IsEndMonsterSelect());
  // Sixty frames did not end the pick; taking it off the manager does, and that is seen without a
  // further step.
  manager->pop();
  EXPECT_TRUE(result->IsEndMonsterSelect());

  result->DispBaseObjectOnly();
  // The growth window is closed with 1 here, at once, where the pick closed it with 0.
  const std::vector<std::string> last(screenMenu->calls.end() - 3, screenMenu->calls.end());
  EXPECT_EQ(last, (std::vector<std::string>{"expGold 0", "nextTap 0", "closeGrowth 1"}));
}

TEST_F(BattleResultTest, TheWonExperienceGoesToEveryHatchingEgg) {
  // Places 0-4 of the save; place 2 holds no egg.
  for (int place = 0; place < EggHatchingUtil::kPlaceNum; ++place) {
    EGG_INFO* egg = SynGame_GetEggInfo(place);
    ASSERT_NE(egg, nullptr);
    *egg = EGG_INFO{};
    // Kind 255 marks a place without an egg. Its exp of 20 is there to show that nothing gets
    // added.
    egg->egg_kind = place == 2 ? 255 : 4;
    egg->exp = 10 * place;
  }
  make();
  result->Init();
  result->RegistTotalExpGold(120, 30);
  for (int place = 0; place < EggHatchingUtil::kPlaceNum; ++place) {
    EGG_INFO* egg = SynGame_GetEggInfo(place);
    // Place 3, for example, goes from 30 to 150. The 30 gold plays no part.
    EXPECT_EQ(egg->exp, place == 2 ? 20 : 10 * place + 120) << place;
    *egg = EGG_INFO{};
    // The records belong to the save and outlive the fixture, so the places are left empty for the
    // tests that follow.
    egg->egg_kind = 255;
  }
}

TEST_F(BattleResultTest, TheBonusEndTextWaitsForTheBonusToEndAndTheItemsDropARequestLeft) {
  make();
  result->Init();
  result->RegistTotalExpGold(0, 0);
  step();
  result->SetBonus(0, 0, true, false);
  step();
  auto ends = [&] { return std::count(screenMenu->calls.begin(), screenMenu->calls.end(), "dispBonusEnd"); };
  result->DispBonusEnd();
  step();
  EXPECT_EQ(ends(), 0) << "the bonus has not ended";
  result->SetIsEndBonus();
  step();
  EXPECT_EQ(ends(), 1) << "the request waited for the end";
  result->DispBonusEnd();
  // The bonus has ended, so the request just made would show the text on the next step.
  // GetItemNext() comes before that step and drops it.
  result->GetItemNext();
  step();
  EXPECT_EQ(ends(), 1) << "the items' step drops a request still left";
}

// The battle's music-effect hooks as the sound front would answer them, recorded in order.
std::vector<std::string> g_meCalls;
// Set by a test to say that an effect sounds, then kept up to date by the play and stop hooks
// below.
bool g_mePlaying = false;

TEST_F(BattleResultTest, TheLevelUpFanfarePlaysOnceAndStopsAPlayingEffectFirst) {
  struct Case {
    bool playing;  // a music effect still sounds when the first level-up shows
    bool levelUp;  // a plate rose a level
    std::vector<std::string> calls;
  };
  // In the last case an effect sounds but no level was gained: it must be left playing, so the
  // stop belongs to the fanfare and not to the phase.
  const Case cases[] = {
      {false, true, {"play 16777251"}},
      {true, true, {"stop 30", "play 16777251"}},
      {true, false, {}},
  };
  // The hooks are global, so they are copied here and put back at the end. A failed EXPECT does
  // not leave the test, so the restore is still reached.
  const BattleHooks kept = g_battleHooks;
  g_battleHooks.mePlay = [](uint32_t id) {
    g_meCalls.push_back("play " + std::to_string(id));
    g_mePlaying = true;
    return 0;
  };
  g_battleHooks.meStop = [](int fade) {
    g_meCalls.push_back("stop " + std::to_string(fade));
    g_mePlaying = false;
  };
  g_battleHooks.mePlaying = [] { return g_mePlaying; };
  for (const Case& c : cases) {
    restart();
    g_meCalls.clear();
    g_mePlaying = c.playing;
    result->RegistTotalExpGold(30, 0);
    result->SetExpGoldSkip();
    step();
    result->GetItemNext();
    step();
    screenMenu->levelUp = c.levelUp;
    step();
    EXPECT_TRUE(g_meCalls.empty()) << "no fanfare before the gauges' phase";
    result->UnderStart();
    // Several monsters rising levels over several frames still give one fanfare.
    for (int i = 0; i < 5; ++i) step();
    // The sound has ended while the level-up still stands. A flow that looked at the sound alone
    // would play the fanfare a second time here.
    g_mePlaying = false;
    step();
    EXPECT_EQ(g_meCalls, c.calls) << c.playing;
  }
  g_battleHooks = kept;
}

TEST_F(BattleResultTest, ProceedFollowsTheScreensTouchAndNothingRunsBeforeInit) {
  make();
  result->Update();
  EXPECT_FALSE(result->IsProceedNext());
  EXPECT_TRUE(screenMenu->calls.empty());
  result->Init();
  screenMenu->touched = true;
  // The touch is read from the screen at the moment of the call, with no step in between.
  EXPECT_TRUE(result->IsProceedNext());
}

}  // namespace
