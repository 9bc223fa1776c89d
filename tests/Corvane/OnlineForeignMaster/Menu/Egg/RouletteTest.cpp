/*
 * Drives the roulette of a complete egg one frame at a time on a menu manager and checks its
 * steps, its cursor, its sounds and the choice it writes back. The fixture fills a table of
 * offerings and hands it to the roulette together with the egg view. The test reads the result
 * from that same table, so the offerings are shared state between the two. A test opens the
 * roulette, waits until the help has gone, presses start, and may press stop once the stop button
 * shows. Frame counts are part of the behaviour under test, so an extra update in a helper shifts
 * the expected numbers.
 */
#include "Corvane/OnlineForeignMaster/Menu/Egg/CompleteAndRoulette.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cstdio>
#include <vector>

#include "Corvane/Menu/Manager.h"
#include "Corvane/OnlineForeignMaster/Menu/Egg/DirectionFunc.h"
#include "Corvane/OnlineForeignMaster/Menu/Egg/MonsterPlate.h"
#include "Corvane/OnlineForeignMaster/Menu/Egg/RouletteController.h"
#include "Corvane/System/SceneRenderTree.h"
#include "EggViewFixture.h"
#include "GameData/RecordAccess.h"
#include "SoundKit.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Sprite.h"

namespace {

namespace Info = Cross::Egg::InfoUtil;
using Egg::CompleteAndRoulette;

// The roulette of a complete egg on a menu manager, with the view updated every frame.
class EggRouletteTest : public ViewEggTest {
protected:
  void SetUp() override {
    ViewEggTest::SetUp();
    if (HasFatalFailure()) return;
    Info::InitializeCrossEggInfo(&SynGame_GetCrossInfo()->crossEggInfo);
    for (int i = 0; i < Info::kOfferingNum; ++i) {
      // The kinds repeat 1, 2, 3 around the table: offering 0 gets kind 1, offering 2 gets kind 3
      // and offering 3 gets kind 1 again. Neighbouring plates therefore differ, and a plate shown
      // in the wrong place is noticed.
      offerings.offerings[i] = Info::Offering{1 + i % 3, 0, 86, Info::kOfferingPresent, {}};
    }
    // Offering 6 is the single filler, which the tests expect as a hidden plate and as the hidden
    // egg.
    offerings.offerings[6].flags |= Info::kOfferingFiller;
    // 99 is no index into the offerings, so a valid number found here later must have been written
    // by the roulette.
    offerings.selected = 99;
    manager = Corvane::Menu::Manager::create();
    StaticInstance::mSceneRenderTree->attach(Corvane::System::SceneRenderTree::eLAYER_2D, manager.get());
  }
  void TearDown() override {
    // The roulette was created from the view and the offerings, so its reference and its menu go
    // before the base fixture tears the view down.
    roulette = nullptr;
    if (manager) {
      manager->popAll();
      manager->removeFromParent();
      manager = nullptr;
    }
    ViewEggTest::TearDown();
  }
  void open(Info::EGG_KIND kind) {
    Info::SetEggKindToSynGame(kind);
    roulette = CompleteAndRoulette::create(*view, offerings);
    manager->push(roulette);
  }
  int32_t run() {
    // The order is one frame, then the menus, then the view, so the view is updated after the
    // roulette has acted in this frame. The manager's result is handed on because a test watches
    // it for Back.
    frame();
    const int32_t r = manager->update();
    view->OnUpdate();
    return r;
  }
  // Frames until the roulette is in step s; -1 past the limit.
  int runTo(int s, int limit = 400) {
    // At least one frame runs before the step is compared, so the answer counts the frame on which
    // the step was reached and is never 0.
    for (int i = 1; i <= limit; ++i) {
      run();
      if (roulette->step() == s) return i;
    }
    return -1;
  }
  bool stopShown() { return Tovix2dEx::child(roulette->nodeTree(), "node_btn_stop").isVisible(); }
  // Opens the roulette, waits out the help, starts the spin.
  void spin(Info::EGG_KIND kind) {
    open(kind);
    // A failed ASSERT leaves only this helper, which is why the tests wrap the call in
    // ASSERT_NO_FATAL_FAILURE.
    ASSERT_GT(runTo(2), 0);
    EXPECT_TRUE(Tovix2dEx::child(roulette->nodeTree(), "node_btn_start").isVisible());
    roulette->pressStart();
    run();
    ASSERT_EQ(roulette->step(), 3);
  }

  Info::OfferingData offerings{};
  tovix2d::RefPtr<Corvane::Menu::Manager> manager;
  tovix2d::RefPtr<CompleteAndRoulette> roulette;
};

TEST_F(EggRouletteTest, TheHelpStaysThreeSecondsAndThePlatesShowTheOfferings) {
  open(Info::EGG_KIND_0);
  ASSERT_GT(runTo(1), 0);
  EXPECT_TRUE(Tovix2dEx::child(roulette->nodeTree(), "node_modal_help").isVisible());
  const int frames = runTo(2);
  // Three seconds at 30 frames a second are 90 frames, and two more are allowed for the change of
  // step.
  EXPECT_GE(frames, 90);
  EXPECT_LE(frames, 92);
  EXPECT_FALSE(Tovix2dEx::child(roulette->nodeTree(), "node_modal_help").isVisible());
  tovix2d::Node& ring = Tovix2dEx::child(roulette->nodeTree(), "node_monster_icon");
  for (int i = 0; i < Info::kOfferingNum; ++i) {
    char name[32];
    // Node names count from 01 while offerings count from 0, so offering 6 sits under
    // node_monster_icon_07.
    std::snprintf(name, sizeof(name), "node_monster_icon_%02d", i + 1);
    const auto& children = Tovix2dEx::child(ring, name).getChildren();
    ASSERT_EQ(children.size(), 1u) << name;
    const auto* plate = dynamic_cast<const Egg::MonsterPlate*>(children.front());
    ASSERT_NE(plate, nullptr) << name;
    EXPECT_EQ(plate->kind(), offerings.offerings[i].monsterKind) << name;
    EXPECT_EQ(plate->hidden(), i == 6) << name;
    ASSERT_NE(plate->icon(), nullptr) << name;
  }
  EXPECT_FALSE(stopShown());
}

TEST_F(EggRouletteTest, TheStopButtonComesAfterTheAccelerationAndThirtyFullSpeedFramesAndAnEarlyStopIsIgnored) {
  ASSERT_NO_FATAL_FAILURE(spin(Info::EGG_KIND_0));
  int frames = 1;  // the first spin frame ran with the step change
  while (!stopShown() && frames < 200) {
    // The stop is pressed again before each frame up to the fourteenth, and the step must still be
    // 3 after each of them.
    if (frames < 15) roulette->pressStop();
    run();
    ++frames;
    ASSERT_EQ(roulette->step(), 3) << "a stop while accelerating is ignored, frame " << frames;
  }
  // Fifteen acceleration frames, the last of them already at full speed, then 29 more.
  EXPECT_EQ(frames, 14 + 30);
}

TEST_F(EggRouletteTest, AtFullSpeedTheCursorPassesASlotEveryFramesPerStepOfTheEggRunningAroundTheRing) {
  struct Case {
    Info::EGG_KIND kind;
    uint32_t framesPerStep;
  };
  for (const Case& c : {Case{Info::EGG_KIND_0, 4}, Case{Info::EGG_KIND_2, 2}, Case{Info::EGG_KIND_4, 2}}) {
    SCOPED_TRACE(int(c.kind));
    // From the second case on, the roulette of the previous egg is still on the manager and has to
    // go first.
    if (roulette) manager->popAll();
    ASSERT_NO_FATAL_FAILURE(spin(c.kind));
    EXPECT_EQ(roulette->controller().framesPerStep(), c.framesPerStep);
    // With the frame run by spin() this makes 21 frames, which is past the fifteen of
    // acceleration, so the intervals measured below are those of full speed.
    for (int i = 0; i < 20; ++i) run();
    std::vector<uint32_t> offeringsSeen;
    std::vector<int> changes;
    uint32_t last = roulette->cursorOffering();
    // Twelve steps' worth of frames are watched: 48 frames at 4 per step, 24 at 2 per step. That
    // is longer than one round of ten slots, so the wrap from the last slot to the first is
    // covered too.
    for (int f = 1; f <= 12 * static_cast<int>(c.framesPerStep); ++f) {
      run();
      if (roulette->cursorOffering() != last) {
        changes.push_back(f);
        last = roulette->cursorOffering();
        offeringsSeen.push_back(last);
      }
    }
    ASSERT_GE(changes.size(), 11u);
    // Only the distances between changes are compared, so it does not matter how far into a slot
    // the watching began.
    for (std::size_t i = 1; i < changes.size(); ++i) EXPECT_EQ(changes[i] - changes[i - 1], int(c.framesPerStep));
    for (std::size_t i = 1; i < offeringsSeen.size(); ++i) {
      // Offerings are not numbered in ring order, so the last one is turned into its slot before
      // stepping on. Offering 4 is in slot 4, and slot 5 holds offering 9. From offering 5 in slot
      // 9 the sum is 10, which has to wrap to offering 0.
      const uint32_t slot = Egg::ringSlotOf(offeringsSeen[i - 1]);
      EXPECT_EQ(offeringsSeen[i], Egg::ringOffering(slot + 1)) << "forward around 0,1,2,3,4,9,8,7,6,5";
    }
  }
}

TEST_F(EggRouletteTest, TheSpinStartsOnSlotSevenAndTheViewShowsTheEggOfTheOfferingUnderTheCursor) {
  open(Info::EGG_KIND_0);
  ASSERT_GT(runTo(2), 0);
  roulette->pressStart();
  run();
  EXPECT_EQ(roulette->controller().currentIndex(), 7u);
  // Slot 7 of the ring 0,1,2,3,4,9,8,7,6,5 holds offering 7, so slot and offering have the same
  // number here.
  EXPECT_EQ(roulette->cursorOffering(), 7u);
  for (int i = 0; i < 40; ++i) {
    run();
    const Info::Offering& o = offerings.offerings[roulette->cursorOffering()];
    // The expected egg is worked out anew for each frame from the offering under the cursor, with
    // the filler flag passed on so that offering 6 asks for the hidden egg.
    const int model = Egg::DirectionFunc::EggModelIdOfMonsterKind(static_cast<unsigned>(o.monsterKind),
                                                                  (o.flags & Info::kOfferingFiller) != 0);
    ASSERT_EQ(view->selectEgg(), model) << i;
    ASSERT_EQ(view->getEggModel(model)->getPosition3D().y, 0.0f);
  }
}

TEST_F(EggRouletteTest, AStopPastASlotsStartTakesTheNextSlotAndSelectedIsTheOfferingIndex) {
  ASSERT_NO_FATAL_FAILURE(spin(Info::EGG_KIND_0));
  while (!stopShown()) run();
  while (roulette->controller().subStep() != 2) run();
  // This egg takes 4 frames per step, so sub-step 2 is halfway to the next slot, and the cursor
  // already counts as being there.
  const uint32_t slot = roulette->controller().currentIndex();
  const uint32_t expected = Egg::ringOffering(slot);
  // The modulo closes the ring: from position 9 the next slot is 10 % 10 = 0.
  EXPECT_EQ(slot, (roulette->controller().position() > 0 ? static_cast<uint32_t>(roulette->controller().position()) + 1 : 0u) % 10)
      << "past the threshold the cursor shows the slot it moves into";
  roulette->pressStop();
  run();
  ASSERT_EQ(roulette->step(), 4);
  // The stored value is the offering and not the slot. A stop in slot 5, for example, stores 9.
  EXPECT_EQ(offerings.selected, expected);
  // Four frames are one whole step at this egg's speed, enough for the cursor to finish its way
  // into the slot.
  for (int i = 0; i < 4; ++i) run();
  EXPECT_EQ(roulette->controller().subStep(), 0u);
  EXPECT_EQ(roulette->controller().currentIndex(), slot) << "the cursor glided into the chosen slot";
  int32_t result = 0;
  // The closing animation has no exact length here. The loop ends on the first Back, and the limit
  // keeps a roulette that never closes from hanging the test.
  for (int i = 0; i < 600 && result != Corvane::Menu::Base::Back; ++i) result = run();
  EXPECT_EQ(result, Corvane::Menu::Base::Back);
  EXPECT_EQ(offerings.selected, expected);
  EXPECT_EQ(Tovix2dEx::child(roulette->nodeTree(), "node_monster_icon").getOpacity(), 0);
}

// The spin starts with its two sounds and ticks every second frame; the stop sounds once.
TEST_F(EggRouletteTest, TheSpinTicksEverySecondFrameAndTheStopSoundsOnce) {
  ASSERT_NO_FATAL_FAILURE(useSounds());
  open(Info::EGG_KIND_0);
  ASSERT_GT(runTo(2), 0);
  // Sounds started while the roulette opened are dropped, so that only those of the spin are
  // counted.
  crikit::clearCalls();
  roulette->pressStart();
  std::vector<uint32_t> heard;
  for (int i = 0; i < 11; ++i) {
    run();
    for (uint32_t id : soundkit::startedIds()) heard.push_back(id);
    // The record is emptied after each frame, otherwise a sound would be counted again on every
    // later one.
    crikit::clearCalls();
  }
  EXPECT_EQ(std::count(heard.begin(), heard.end(), 0x10001e7u), 1);
  EXPECT_EQ(std::count(heard.begin(), heard.end(), 0x10000f2u), 1);
  // Six ticks in 11 frames mean that the first frame ticks as well: frames 1, 3, 5, 7, 9 and 11.
  // Starting on the second frame would give five.
  EXPECT_EQ(std::count(heard.begin(), heard.end(), 0x10002d3u), 6) << "a tick on every second of 11 frames";
  while (!stopShown()) run();
  crikit::clearCalls();
  roulette->pressStop();
  run();
  // A second frame is run so that a stop sound repeated on the next update would raise the count
  // to 2.
  run();
  const std::vector<uint32_t> stop = soundkit::startedIds();
  EXPECT_EQ(std::count(stop.begin(), stop.end(), 0x10002d7u), 1);
}

// Once chosen, the plate of the offering sinks 80 units over 15 frames as it shrinks and the ring fades.
TEST_F(EggRouletteTest, TheChosenPlateSinksShrinksAndFadesOverFifteenFrames) {
  ASSERT_NO_FATAL_FAILURE(spin(Info::EGG_KIND_0));
  while (!stopShown()) run();
  tovix2d::Node& ring = Tovix2dEx::child(roulette->nodeTree(), "node_monster_icon");
  auto plateOf = [&ring](unsigned offering) -> tovix2d::Node& {
    char name[32];
    std::snprintf(name, sizeof(name), "node_monster_icon_%02u", offering + 1);
    return Tovix2dEx::child(ring, name);
  };
  std::vector<float> rest;
  // The heights are noted for all plates before the stop, because it is not known yet which one
  // will be chosen.
  for (unsigned i = 0; i < Info::kOfferingNum; ++i) rest.push_back(plateOf(i).getPosition3D().y);
  roulette->pressStop();
  // runTo() returns after the first frame of step 5 has run, so one fifteenth of the shrinking is
  // already done.
  ASSERT_GT(runTo(5, 600), 0);
  tovix2d::Node& plate = plateOf(offerings.selected);
  const float scaleAfterFirst = plate.getScale();
  EXPECT_NEAR(scaleAfterFirst, 14.0f / 15.0f, 1e-4f) << "the first frame already takes a fifteenth off";
  const float y = plate.getPosition3D().y;
  // These 14 frames and the one before make the full fifteen, which brings the scale from 14/15
  // down to 0.
  for (int i = 0; i < 14; ++i) run();
  EXPECT_NEAR(plate.getScale(), 0.0f, 1e-4f);
  EXPECT_EQ(ring.getOpacity(), 0);
  EXPECT_LT(plate.getPosition3D().y, y) << "it sank";
  EXPECT_NEAR(plate.getPosition3D().y, rest[offerings.selected] - 80.0f, 1e-3f) << "by 80 units";
  // Frames past the end must not carry the scale on to a negative value.
  for (int i = 0; i < 5; ++i) run();
  EXPECT_GE(plate.getScale(), 0.0f) << "never below nothing";
}

}  // namespace
