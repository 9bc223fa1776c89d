/*
 * Checks the confirmation of a breeding that was sent off, from the choice between wait and result
 * window to the child and prizes in the save. step() runs frames while the clock stands still, and
 * tick() also moves the clock by a thirtieth of a second per frame. The short tests write a
 * breeding with a chosen time left through underWay(). The long ones send monsters through the
 * menu with sendFormation(), tap the result to its end with collect() and let expectCollected()
 * compare the save with a copy of the record, which must be taken before the result clears it.
 */
#include "Corvane/Coupling/Menu/AutoCoupling/Scene/Main.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "App/StaticInstance.h"
#include "AutoCouplingScreenFixture.h"
#include "SoundKit.h"
#include "Corvane/Common/GameFade.h"
#include "Corvane/Coupling/Menu/AutoCoupling/Scene/Progress.h"
#include "Corvane/Coupling/Menu/AutoCoupling/Scene/Result.h"
#include "Battle/ItemTbl.h"
#include "App/MainSlots.h"
#include "Corvane/Coupling/Menu/AutoCoupling/Confirm.h"
#include "Corvane/Coupling/Menu/AutoCoupling/Main.h"
#include "Corvane/Coupling/Menu/AutoCoupling/Menu/Formation.h"
#include "Corvane/Coupling/Menu/AutoCoupling/Menu/Treasure.h"
#include "Corvane/Coupling/Menu/AutoCoupling/Select.h"
#include "Corvane/Menu/Button/BackKeyBase.h"
#include "Corvane/Menu/MonsterList.h"
#include "Corvane/Menu/MonsterPlate.h"
#include "Corvane/Menu/Se.h"
#include "GameData/Item.h"
#include "GameData/SynGameItem.h"
#include "Corvane/System/FadeManager.h"
#include "Scene/SceneManager.h"
#include "Tarno/Field/FieldMain.h"

namespace {

using Corvane::Coupling::Menu::AutoCoupling::Info;
using Corvane::Coupling::Menu::AutoCoupling::Scene::Main;
using Corvane::Coupling::Menu::AutoCoupling::Scene::Progress;
using Corvane::Coupling::Menu::AutoCoupling::Menu::Treasure;
using Corvane::Coupling::Menu::AutoCoupling::Scene::Result;

class AutoCouplingSceneTest : public AutoCouplingScreenTest {
protected:
  // A breeding with that many seconds left on the pinned clock.
  static AUTOCOUPLING_INFO& underWay(long left) {
    AUTOCOUPLING_INFO& info = *SynGame_GetAutocouplingInfo();
    info = {};
    info.monster = 1;
    // Backdates the start by the time already used up. With 600 seconds left of three hours the
    // start lies 10200 seconds before kNow.
    setClock(kNow - (Info::kDuration - left));
    Info::start(info);
    setClock(kNow);
    return info;
  }
  Main& open() {
    m_manager = hudManager();
    m_manager->push(Main::create());
    step(30);
    // This is the outer scene window; the wait or the result shown in it comes from getWindow().
    return dynamic_cast<Main&>(*m_manager->getMenu(0));
  }
  // One frame of the game with the clock moved on by it.
  void tick(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      ++m_frames;
      // The time is worked out from the total frame count and not added up frame by frame. One
      // frame is 33333 microseconds after rounding down, and thirty of those would miss a full
      // second by 10, while 30 * 1000000 / 30 hits it exactly.
      tovix2d::Clock::setNowForTesting(std::chrono::system_clock::from_time_t(static_cast<std::time_t>(m_now)) +
                                       std::chrono::microseconds(m_frames * 1000000 / 30));
      step();
    }
  }
  static std::string label(Corvane::Menu::Base& window, const char* name) {
    return Tovix2dEx::child<tovix2d::Label>(window, name).getString();
  }
  void sendFormation();
  void collect(Result& result, const std::function<void()>& frame);
  static void expectCollected(const AUTOCOUPLING_INFO& sent);
  // Counts the dots behind the waiting text, or gives -1 when the label shows another text. The
  // count comes from byte lengths: with a waiting text of 24 bytes and a dot of 3, a label of 30
  // bytes has 2 dots.
  static int dots(const std::string& text) {
    const std::string waiting = Corvane::Ui::Utils::message(4, 14, 8);
    const std::string dot = Corvane::Ui::Utils::message(4, 14, 10);
    if (text.compare(0, waiting.size(), waiting) != 0) return -1;
    return static_cast<int>((text.size() - waiting.size()) / dot.size());
  }
};

TEST_F(AutoCouplingSceneTest, NoTimeLeftOpensTheResultAtOnce) {
  underWay(0);
  Main& m = open();
  // A breeding with 0 seconds left on opening skips the wait. A wait that is already open behaves
  // differently at 0, as the next test shows.
  EXPECT_NE(dynamic_cast<Result*>(m.getWindow()), nullptr);
}

TEST_F(AutoCouplingSceneTest, OneSecondLeftCountsDownThenTurnsToTheResultMode) {
  underWay(1);
  Main& m = open();
  auto* p = dynamic_cast<Progress*>(m.getWindow());
  ASSERT_NE(p, nullptr);
  struct Case {
    int frames;
    const char* number;
    bool result;
  };
  // The clock runs from the open: 1 s left, then 0 s, then -1 s.
  EXPECT_EQ(label(*p, "lab_number"), "00:00:01");
  EXPECT_FALSE(p->isResultMode());
  // The frames add up over the cases. After 30 the time left is 0 and the window still waits;
  // after 60 it is -1, which turns the mode while the number stays at zero.
  const Case cases[] = {{30, "00:00:00", false}, {30, "00:00:00", true}};
  for (const Case& c : cases) {
    tick(c.frames);
    EXPECT_EQ(label(*p, "lab_number"), c.number);
    EXPECT_EQ(p->isResultMode(), c.result) << c.frames;
  }
  EXPECT_EQ(label(*p, "lab_text_00"), Corvane::Ui::Utils::message(4, 14, 9));
  EXPECT_FALSE(Tovix2dEx::child(*p, "node_win_wait").isVisible());
  EXPECT_TRUE(Tovix2dEx::child(*p, "node_win_result").isVisible());
  tapNode(Tovix2dEx::child(*p, "node_btn_result"));
  step(30);
  // The window is fetched again from the scene, because the wait behind p has been replaced by
  // then.
  EXPECT_NE(dynamic_cast<Result*>(m.getWindow()), nullptr) << "the result button opens the result";
}

// What each mode shows (the figure, the close button, the two panes), and the way back from the
// result mode when the clock goes back.
TEST_F(AutoCouplingSceneTest, ClockSetBackAfterTheResultModeBringsTheWaitBack) {
  underWay(1);
  Main& m = open();
  auto* p = dynamic_cast<Progress*>(m.getWindow());
  ASSERT_NE(p, nullptr);
  ASSERT_NE(p->getCloseButton(), nullptr);
  tovix2d::Node& figure = *Tovix2dEx::child(*p, "node_win", "node_icon_character").getChildren().at(0);
  // Checks all the parts in both directions, so that one which is switched for the result but not
  // switched back shows up.
  const auto expectMode = [&](bool result) {
    EXPECT_EQ(p->isResultMode(), result);
    EXPECT_EQ(figure.isVisible(), !result);
    EXPECT_EQ(p->getCloseButton()->isVisible(), !result);
    EXPECT_EQ(Tovix2dEx::child(*p, "node_win_wait").isVisible(), !result);
    EXPECT_EQ(Tovix2dEx::child(*p, "node_win_result").isVisible(), result);
  };
  expectMode(false);
  soundkit::freshSoundPlayer();
  // Sixty frames are two seconds, the first point at which the time left is below zero.
  tick(60);
  expectMode(true);
  const std::vector<uint32_t> heard = soundkit::startedIds();
  // Exactly one, because the sound belongs to the change of mode and must not repeat on later
  // frames.
  EXPECT_EQ(std::count(heard.begin(), heard.end(), Corvane::Menu::Se::getSeId(Corvane::Menu::Se::OpenWindow)), 1);
  // Three seconds back, still after the start: the wait is not over after all.
  m_now -= 3;
  tick();
  expectMode(false);
  EXPECT_EQ(label(*p, "lab_number"), "00:00:02");
  EXPECT_GE(dots(label(*p, "lab_text_00")), 0) << "the waiting text is back";
}

TEST_F(AutoCouplingSceneTest, DotsAfterTheWaitingTextCycleEveryFifteenFrames) {
  // An hour is left, so the window stays in its waiting mode for the whole count.
  underWay(3600);
  Main& m = open();
  Corvane::Menu::Base& p = *m.getWindow();
  std::vector<std::pair<int, int>> runs;  // (dots, frames)
  for (int i = 0; i < 90; ++i) {
    step();
    const int d = dots(label(p, "lab_text_00"));
    ASSERT_GE(d, 0);
    // Gathers equal neighbours into runs: a new dot count opens a run of one frame, the same count
    // makes the last run longer.
    if (runs.empty() || runs.back().first != d) {
      runs.push_back({d, 1});
    } else {
      ++runs.back().second;
    }
  }
  ASSERT_GE(runs.size(), 5u);
  // The first run began before the counting and the last may be cut off by its end, so the length
  // of 15 is asked only of the runs between. The order 0, 1, 2, 3, 0 must hold for each step.
  for (std::size_t i = 1; i < runs.size(); ++i) {
    EXPECT_EQ(runs[i].first, (runs[i - 1].first + 1) % 4) << i;
    if (i + 1 < runs.size()) {
      EXPECT_EQ(runs[i].second, 15) << i;
    }
  }
}

TEST_F(AutoCouplingSceneTest, ClockSetBackBeforeTheStartRestartsThreeHours) {
  AUTOCOUPLING_INFO& info = underWay(3600);
  Main& m = open();
  auto* p = dynamic_cast<Progress*>(m.getWindow());
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(label(*p, "lab_number"), "01:00:00");
  const long started = Info::gettime(info);
  // The breeding began two hours before kNow, so a day back lies before its start. Plain
  // subtraction would leave 25 hours, more than a breeding ever takes, and the wait begins anew
  // with three.
  m_now = kNow - 86400;
  m_frames = 0;
  tick();
  EXPECT_EQ(label(*p, "lab_number"), "03:00:00");
  EXPECT_LT(Info::gettime(info), started) << "the record restarts from the new now";
  // The window keeps a start of its own, which must follow the record or the countdown would run
  // from the old one.
  EXPECT_EQ(p->getBegin(), Info::gettime(info));
}

TEST_F(AutoCouplingSceneTest, ClosingTheWaitKeepsTheBreedingAndFadesOutBeforeItEnds) {
  // Copied by value, so that the record can be compared byte for byte after the window has closed.
  const AUTOCOUPLING_INFO held = underWay(600);
  Info::setAutoCouplingMenuChoice(0);
  // The test puts in a fade manager of its own and must update it once per frame, because the
  // close waits for the fade to end.
  StaticInstance::m_fade_manager = Corvane::System::FadeManager::create();
  Corvane::System::FadeManager& fades = *StaticInstance::m_fade_manager;
  Main& m = open();
  auto* p = dynamic_cast<Progress*>(m.getWindow());
  ASSERT_NE(p, nullptr);
  ASSERT_NE(p->getCloseButton(), nullptr);
  tapNode(Tovix2dEx::child(*p->getCloseButton(), "node_close"));
  int frames = 0, fading = 0;
  while (!m_closed && frames < 200) {
    fades.update(1);
    // Counts the frames in which the window is already closing but the fade has not ended.
    if (m.getProc() == Corvane::Menu::Base::Close && !StaticInstance::GetGameFadeMain()->isEnd()) ++fading;
    step();
    ++frames;
  }
  EXPECT_TRUE(m_closed);
  // One frame either way is allowed for the order in which fade and window are updated within a
  // frame.
  EXPECT_GE(fading, Main::kFadeFrames - 1) << "the close waits for the fade";
  EXPECT_LE(fading, Main::kFadeFrames + 1);
  EXPECT_TRUE(StaticInstance::GetGameFadeMain()->isEnd());
  EXPECT_FALSE(StaticInstance::GetGameFadeMain()->isClear()) << "the scene leaves faded out";
  EXPECT_EQ(std::memcmp(SynGame_GetAutocouplingInfo(), &held, sizeof(held)), 0);
  EXPECT_EQ(Info::getAutoCouplingMenuChoice(), 0);
  // The windows go before the fade manager that their closing relies on.
  m_manager->popAll();
  StaticInstance::m_fade_manager.reset();
}

// Sends three of four kept monsters through the automatic-breeding menu; the fourth is in the party.
void AutoCouplingSceneTest::sendFormation() {
  for (int i = 0; i < 4; ++i) keep(i, i % 2 == 0 ? 1 : 11, 40);
  // Monster 103 stays behind, because the menu refuses a formation that holds the whole party.
  SynGame_AddParty(103);
  m_manager = hudManager();
  // The full name is needed, since the short Main in this file is the scene window and not the
  // menu that sends monsters.
  m_manager->push(Corvane::Coupling::Menu::AutoCoupling::Main::create());
  step(40);
  auto* select = find<Corvane::Coupling::Menu::AutoCoupling::Select>();
  ASSERT_NE(select, nullptr);
  for (uint32_t uid : {100u, 101u, 102u}) {
    Corvane::Menu::MonsterPlate* plate = nullptr;
    select->monsterList().forEachMonsterPlate([&](Corvane::Menu::MonsterPlate& p, int, int) {
      if (p.uid() == uid) plate = &p;
      return plate != nullptr;
    });
    ASSERT_NE(plate, nullptr);
    // The place of slot 8 is empty for all three, and a drop on an empty slot appends, so they
    // stand in the order of their uids.
    ASSERT_TRUE(select->formation().addMonster(*plate, middle(Tovix2dEx::child(*select, "node_monster_plate_party08"))));
  }
  select->formation().onDecide();
  step(20);
  ASSERT_EQ(notices().size(), 1u);
  tapNode(Tovix2dEx::child(*notices().back(), "node_btn_yes"));
  step(40);
  ASSERT_TRUE(m_closed);
  ASSERT_NE(SynGame_GetAutocouplingInfo()->monster, 0);
  ASSERT_EQ(SynGame_GetMonsterNum(), 1);
  EXPECT_EQ(Info::getAutoCouplingProgress(), 1);
  m_manager->popAll();
  m_manager->removeFromParent();
  m_manager = nullptr;
  // The flag was set by the menu just closed and must not count for the next window.
  m_closed = false;
  // Moving the clock by the whole duration turns the progress from 1, under way, to 2, time up.
  m_now += Info::kDuration;
  pass(1);
  EXPECT_EQ(Info::getAutoCouplingProgress(), 2);
}

// Taps through the result, five frames at a time, until the child and the prizes are handed out.
void AutoCouplingSceneTest::collect(Result& result, const std::function<void()>& frame) {
  const auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) frame();
  };
  // Stops at state 10, where the child has joined, and gives up after 40 rounds so that a stuck
  // window fails the check below.
  for (int i = 0; i < 40 && result.getState() < 10; ++i) {
    pass(60);
    frames(5);
    if (Treasure* list = find<Treasure>()) {
      tapNode(Tovix2dEx::child(*list, "node_btn_decision"));
    } else {
      tapNode(*scene);
    }
    frames(5);
  }
  ASSERT_GE(result.getState(), 10);
}

// The save holds the child of the sent breeding and its prizes, and no breeding is under way.
void AutoCouplingSceneTest::expectCollected(const AUTOCOUPLING_INFO& sent) {
  // Two are the party's 103, which was never sent, and the child.
  EXPECT_EQ(SynGame_GetMonsterNum(), 2);
  bool childKept = false;
  // The child's uid is not known beforehand, so it is found by its kind among the used slots other
  // than 103.
  for (const MONSTER_INFO& k : SynGame_GetSaveData()->monster) childKept = childKept || (k.uid != 0 && k.uid != 103 && k.kind == sent.monster);
  EXPECT_TRUE(childKept);
  std::map<int, int> prizes;
  // The same item may fill several slots, so the counts are added up by id: 2 and 3 of item 1 must
  // give 5 in the save.
  for (const auto& e : sent.item) {
    if (e.id != 0) prizes[e.id] += e.rank;
  }
  // With no prizes the loop below would check nothing and still pass.
  ASSERT_FALSE(prizes.empty());
  for (const auto& [id, count] : prizes) EXPECT_EQ(SynGame_GetItemNum(id), count) << id;
  EXPECT_EQ(Info::getAutoCouplingProgress(), 0);
}

// Sent now, collected three hours later: the child and the prizes are kept.
TEST_F(AutoCouplingSceneTest, ShownFormationSentThenCollectedThreeHoursLater) {
  ASSERT_TRUE(Item_ReadItemTbl(0));
  ASSERT_NO_FATAL_FAILURE(sendFormation());
  // A copy, because collecting empties the record that the pointer leads to.
  const AUTOCOUPLING_INFO sent = *SynGame_GetAutocouplingInfo();
  Main& m = open();
  auto* result = dynamic_cast<Result*>(m.getWindow());
  ASSERT_NE(result, nullptr);
  ASSERT_NO_FATAL_FAILURE(collect(*result, [this] { step(); }));
  expectCollected(sent);
  m_manager->popAll();
  Item_ReleaseItemTbl();
}

// The field's scene shop 23 holds the field and leaves for the confirmation scene, whose result
// hands the breeding out into the save.
TEST_F(AutoCouplingSceneTest, SceneShop23LeavesTheFieldForTheConfirmationWhoseResultReachesTheSave) {
  constexpr int kSceneShop23 = 59;  // its index in the field's shop table
  ASSERT_TRUE(Item_ReadItemTbl(0));
  ASSERT_NO_FATAL_FAILURE(sendFormation());
  const AUTOCOUPLING_INFO sent = *SynGame_GetAutocouplingInfo();
  ::Main::SetSceneManager(std::make_unique<Vop::SceneManager>());
  StaticInstance::mFieldMain = std::make_unique<FieldMain>();
  FieldMain& field = *StaticInstance::mFieldMain;
  field.ChangeShop(kSceneShop23);
  ASSERT_TRUE(field.HasSubState());
  // The first call only puts the field on hold and the second one sets the exit, so the order of
  // these checks is part of what is tested.
  EXPECT_FALSE(field.SubAutoCoupling());
  EXPECT_EQ(field.GetStopMode(), FieldMain::eSTOP_HOLD);
  EXPECT_TRUE(field.SubAutoCoupling());
  EXPECT_EQ(field.GetNextExit(), FieldMain::MakeExit(0, -1));
  Vop::SceneManager& scenes = *::Main::SceneManager();
  const auto frame = [&] {
    // The lambda hides the fixture's function of the same name, so this-> is needed to reach the
    // latter.
    this->frame();
    scenes.Update();
  };
  // Set to something other than 0, so that the 0 read after the first frame must come from the
  // scene.
  Info::setAutoCouplingMenuChoice(2);  // left by an earlier menu
  frame();
  ASSERT_NE(dynamic_cast<Corvane::Coupling::Menu::AutoCoupling::Confirm*>(scenes.Current()), nullptr);
  EXPECT_EQ(Info::getAutoCouplingMenuChoice(), 0) << "the scene starts with no choice";
  for (int i = 0; i < 30; ++i) frame();
  Result* result = find<Result>();
  ASSERT_NE(result, nullptr) << "the breeding's time is up: the result opens at once";
  // Passes the lambda that also updates the scene manager, without which the scene around the
  // result would stand still.
  ASSERT_NO_FATAL_FAILURE(collect(*result, frame));
  expectCollected(sent);
  ::Main::SetSceneManager(nullptr);
  StaticInstance::mFieldMain.reset();
  Item_ReleaseItemTbl();
}

}  // namespace
