/*
 * Drives a Vop::State by hand, frame by frame, and checks what SetNext and Update leave in its
 * current, previous and next state and its two counters. SetNext comes before Update in each
 * frame, and Update makes the requested state current.
 */
#include <gtest/gtest.h>

#include "Script/State.h"

namespace {
enum class Step { Idle = 0, Run = 1, Stop = 2, Start = 7 };
}

TEST(StateTest, UpdateEntersTheNextStateAndCountsFrames) {
  Vop::State<Step, Step::Start> s;
  EXPECT_EQ(s.Current(), Step::Start);
  EXPECT_EQ(s.prevState, 0);
  EXPECT_EQ(s.nextState, 0);
  EXPECT_EQ(s.frameCount, 0u);
  EXPECT_EQ(s.sameStateCount, 0u);

  struct Frame {
    Step next;  // what the step of the frame asks for
    Step current, previous;
    uint64_t frames, inState;
  };
  // The frame counter keeps rising while the in-state counter returns to 0 on a change: the fourth
  // frame enters Stop with 4 and 0, the fifth stays there with 5 and 1.
  const Frame frames[] = {
      {Step::Run, Step::Run, Step::Start, 1, 0},
      {Step::Run, Step::Run, Step::Run, 2, 1},
      {Step::Run, Step::Run, Step::Run, 3, 2},
      {Step::Stop, Step::Stop, Step::Run, 4, 0},
      {Step::Stop, Step::Stop, Step::Stop, 5, 1},
  };
  for (const Frame& f : frames) {
    s.SetNext(f.next);
    s.Update();
    EXPECT_EQ(s.Current(), f.current) << f.frames;
    EXPECT_EQ(s.Previous(), f.previous) << f.frames;
    EXPECT_EQ(s.frameCount, f.frames);
    EXPECT_EQ(s.sameStateCount, f.inState) << f.frames;
  }
}

// Without a SetNext call, Update enters state 0 and not the start value, so a machine that starts
// at 3 goes to 0.
TEST(StateTest, NextStartsAtZeroSoAnUnsetStepFallsToTheFirstState) {
  Vop::State<int, 3> s;
  EXPECT_EQ(s.Current(), 3);
  s.Update();
  EXPECT_EQ(s.Current(), 0);
  EXPECT_EQ(s.Previous(), 3);
  Vop::State<Step> d;
  EXPECT_EQ(d.Current(), Step::Idle);
}
