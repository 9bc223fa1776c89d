/*
 * Checks the arithmetic of a cursor that moves round a ring of slots in sub-steps. The position
 * combines a slot with a fraction of the way to the next one, and the shown index switches to the
 * next slot once the sub-step exceeds a threshold. init() takes the slot count, frames per step,
 * threshold and start slot, in that order. The last test covers the separate mapping between ring
 * slots and offerings.
 */
#include "Corvane/OnlineForeignMaster/Menu/Egg/RouletteController.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Corvane::OnlineForeignMaster::Menu::Egg::RouletteController;
namespace Egg = Corvane::OnlineForeignMaster::Menu::Egg;

TEST(RouletteControllerTest, StepsPassOneSlotPerFramesPerStepAndWrapAroundTheRing) {
  struct Case {
    uint32_t framesPerStep;
  };
  for (const Case& c : {Case{4}, Case{3}, Case{2}}) {
    RouletteController r;
    r.init(10, c.framesPerStep, 0, 7);
    EXPECT_EQ(r.currentIndex(), 7u);
    std::vector<uint32_t> changes;
    uint32_t last = 7;
    // With 4 frames per step the index changes on frames 1, 5, 9 and 13. Frame 16 completes the
    // fourth slot, leaving sub-step 0.
    for (uint32_t frame = 1; frame <= 4 * c.framesPerStep; ++frame) {
      r.step();
      if (r.currentIndex() != last) changes.push_back(frame);
      last = r.currentIndex();
    }
    // Threshold 0: the cursor shows the next slot from the first sub-step into a slot.
    ASSERT_EQ(changes.size(), 4u) << c.framesPerStep;
    for (std::size_t i = 1; i < changes.size(); ++i) EXPECT_EQ(changes[i] - changes[i - 1], c.framesPerStep);
    EXPECT_EQ(r.subStep(), 0u);
    EXPECT_EQ(r.currentIndex(), 1u) << "7 + 4 wraps past 9";
  }
}

TEST(RouletteControllerTest, StartIsTakenModuloTheSlotsAndKeptWithNoSlots) {
  RouletteController r;
  r.init(10, 4, 0, 27);
  EXPECT_EQ(r.currentIndex(), 7u);
  // Without slots there is nothing to divide by, so 27 stays as given.
  r.init(0, 4, 0, 27);
  EXPECT_EQ(r.position(), 27.0f);
}

TEST(RouletteControllerTest, CurrentIndexIsTheNextSlotPastTheThreshold) {
  RouletteController r;
  r.init(10, 4, 1, 9);
  r.setSubStep(1);
  EXPECT_EQ(r.currentIndex(), 9u);
  r.setSubStep(2);
  EXPECT_EQ(r.currentIndex(), 0u);
  EXPECT_FLOAT_EQ(r.fraction(), 0.5f);
  r.setSubStep(5);
  EXPECT_EQ(r.subStep(), 1u) << "taken modulo frames per step";
}

TEST(RouletteControllerTest, SetIndexResetsOrMovesBackPastTheThreshold) {
  RouletteController r;
  r.init(10, 4, 0, 3);
  r.setSubStep(2);
  // With false the index argument has no effect on the result: 0 here and 5 below both just step
  // back from the current slot. Slot 3 at sub-step 2 shows 4 before the call and 3 after it.
  r.setIndex(0, false);
  EXPECT_EQ(r.position(), 2.5f) << "past the threshold the index moves back one slot";
  r.setSubStep(0);
  r.setIndex(0, false);
  EXPECT_EQ(r.position(), 2.0f) << "at the threshold it stays";
  r.setSubStep(3);
  r.setIndex(13, true);
  EXPECT_EQ(r.position(), 3.0f);
  EXPECT_EQ(r.subStep(), 0u);
  r.init(10, 4, 0, 0);
  r.setSubStep(1);
  r.setIndex(5, false);
  EXPECT_EQ(r.currentIndex(), 0u) << "slot 0 moves back to 9";
  EXPECT_FLOAT_EQ(r.position(), 9.25f);
}

TEST(RouletteControllerTest, PositionsWrapByTheSlotsBothWays) {
  RouletteController r;
  r.init(10, 4, 0, 2);
  struct Case {
    float offset;
    float wrapped;
  };
  // Each case starts from 2, so the call must leave the stored position alone. For -22 the sum -20
  // has to wrap to 0, not 10.
  for (const Case& c : {Case{0, 2}, Case{-7, 5}, Case{-2, 0}, Case{8, 0}, Case{11.5f, 3.5f}, Case{-22, 0}}) {
    EXPECT_FLOAT_EQ(r.wrappedPosition(c.offset), c.wrapped) << c.offset;
  }
}

TEST(RouletteControllerTest, SetPositionTruncatesTheSubStepAndQuantizesOnRequest) {
  RouletteController r;
  r.init(10, 4, 0, 0);
  // 17.6 wraps to 7.6, and 0.6 * 4 = 2.4 truncates to sub-step 2. Unquantized, the position keeps
  // 7.6; quantized, it becomes 7 + 2/4.
  r.setPosition(false, 17.6f);
  EXPECT_EQ(r.currentIndex(), 8u) << "7, two sub-steps in";
  EXPECT_EQ(r.subStep(), 2u);
  EXPECT_NEAR(r.position(), 7.6f, 1e-4f);
  r.setPosition(true, 17.6f);
  EXPECT_FLOAT_EQ(r.position(), 7.5f);
  r.setPosition(true, -0.25f);
  EXPECT_EQ(r.subStep(), 3u);
  EXPECT_FLOAT_EQ(r.position(), 9.75f);
}

TEST(RouletteControllerTest, TheRingRunsTopRowThenBottomRowBackAndIsItsOwnInverse) {
  // Slots 5 to 9 map to 14 - slot, so 5 gives 9 and 9 gives 5. The table needs an entry for each
  // slot the loop visits.
  const std::vector<uint32_t> expected = {0, 1, 2, 3, 4, 9, 8, 7, 6, 5};
  for (uint32_t slot = 0; slot < Egg::kRouletteSlotNum; ++slot) {
    EXPECT_EQ(Egg::ringOffering(slot), expected[slot]);
    EXPECT_EQ(Egg::ringSlotOf(Egg::ringOffering(slot)), slot);
  }
  EXPECT_EQ(Egg::ringOffering(7), 7u) << "the start slot shows offering 7";
}

}  // namespace
