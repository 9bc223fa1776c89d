#include "tovix2d/renderer/ThreadChoice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

namespace {

double idleMachine() { return 0.0; }
double busyMachine() { return 100.0; }

struct Played {
  int framesAtOne = 0;
  int lastCount = 0;
};

// Frames of up to 8 threads on 8 cores; each frame's work and time come from the model.
Played play(int frames, double (*load)(), const std::function<std::int64_t(int)>& work,
         const std::function<double(int frame, int count, std::int64_t pixels)>& seconds) {
  tovix2d::ThreadChoice choice;
  choice.setLoadReader(load);
  choice.setMost(8, 8);
  Played run;
  for (int f = 0; f < frames; ++f) {
    const std::size_t i = choice.pick();
    const int count = choice.count(i);
    const std::int64_t pixels = work(f);
    choice.spent(i, seconds(f, count, pixels), pixels);
    if (count == 1) ++run.framesAtOne;
  }
  run.lastCount = choice.count(choice.inUse());
  return run;
}

std::int64_t steady(int) { return 200000; }

TEST(ThreadChoiceTest, KeepsTheCountThatPaysAndFallsBackWhereMoreDoNot) {
  struct Case {
    const char* name;
    double (*load)();
    double perPixel[4];  // ns a pixel at 1, 2, 4 and 8 threads
    int count;
  } const cases[] = {
      {"more threads pay", idleMachine, {4, 2.2, 1.3, 0.9}, 8},
      {"more threads cost", idleMachine, {1, 1.2, 1.5, 2}, 1},
      {"two pay, more do not", idleMachine, {2, 1.2, 1.6, 2.5}, 2},
      {"only as fast as one", idleMachine, {1, 1, 1, 1}, 1},
      {"no free cores", busyMachine, {4, 2.2, 1.3, 0.9}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Played run = play(300, c.load, steady, [&](int, int count, std::int64_t pixels) {
      const int at = static_cast<int>(std::log2(count));
      return static_cast<double>(pixels) * c.perPixel[at] * 1e-9;
    });
    EXPECT_EQ(run.lastCount, c.count);
    if (c.count == 1) {
      EXPECT_GE(run.framesAtOne, 280) << "frames drawn by one thread of 300";
    }
  }
}

// The other cores get taken after a while (the load average has not seen it yet): more
// threads stop paying, and one thread takes over again soon.
TEST(ThreadChoiceTest, FallsBackSoonWhenTheCoresAreTaken) {
  int atOneLater = 0;
  const Played run = play(350, idleMachine, steady, [&](int f, int count, std::int64_t pixels) {
    // After one thread lost a try or two.
    const bool taken = f >= 150;
    if (taken && count == 1) ++atOneLater;
    const double perPixel = count == 1 ? 4.0 : taken ? 12.0 : 1.0;
    return static_cast<double>(pixels) * perPixel * 1e-9;
  });
  EXPECT_EQ(run.lastCount, 1);
  EXPECT_GE(atOneLater, 160) << "frames drawn by one thread of the last 200";
}

// One frame at two threads comes out fast (its core was free for once); the next is as slow as
// two threads are: one thread stays.
TEST(ThreadChoiceTest, OneLuckyFrameDoesNotTakeOver) {
  bool lucky = true;
  const Played run = play(40, idleMachine, steady, [&](int, int count, std::int64_t pixels) {
    double perPixel = count == 1 ? 1.0 : 1.5;
    if (count == 2 && lucky) {
      lucky = false;
      perPixel = 0.5;
    }
    return static_cast<double>(pixels) * perPixel * 1e-9;
  });
  EXPECT_FALSE(lucky) << "two threads were never tried";
  EXPECT_EQ(run.lastCount, 1);
  EXPECT_GE(run.framesAtOne, 34) << "frames drawn by one thread of 40";
}

// The first frame counted still decodes its pictures and takes ten times as long: tries held
// against it alone would all win.
TEST(ThreadChoiceTest, ASlowFirstFrameDoesNotMakeATryWin) {
  const Played run = play(40, idleMachine, steady, [](int f, int count, std::int64_t pixels) {
    const double perPixel = (count == 1 ? 1.0 : 1.5) * (f == 2 ? 10.0 : 1.0);
    return static_cast<double>(pixels) * perPixel * 1e-9;
  });
  EXPECT_GE(run.framesAtOne, 34) << "frames drawn by one thread of 40";
}

// A screen emptying out: each frame has a twentieth less work than the one before, and more
// threads are a little slower a pixel. A try on a frame lighter than the recent ones is no
// faster for that.
TEST(ThreadChoiceTest, LighterWorkDoesNotPassForAFasterCount) {
  const auto shrinking = [](int f) { return static_cast<std::int64_t>(1e7 * std::pow(0.95, f)); };
  const Played run = play(40, idleMachine, shrinking, [](int, int count, std::int64_t pixels) {
    return static_cast<double>(pixels) * (count == 1 ? 1.0 : 1.02) * 1e-9;
  });
  EXPECT_EQ(run.lastCount, 1);
  // Only tries are drawn by more threads.
  EXPECT_GE(run.framesAtOne, 34) << "frames drawn by one thread of 40";
}

// Work growing by half each frame (a zoom) is never like the frames before: the tries say
// nothing, and the frames stay with the count in use.
TEST(ThreadChoiceTest, WorkChangingFastLeavesTheFramesToTheCountInUse) {
  const auto growing = [](int f) { return static_cast<std::int64_t>(1000 * std::pow(1.5, f % 40)); };
  const Played run = play(120, idleMachine, growing, [](int, int count, std::int64_t pixels) {
    return static_cast<double>(pixels) * (count == 1 ? 1.0 : 0.9) * 1e-9;
  });
  EXPECT_GE(run.framesAtOne, 100) << "frames drawn by one thread of 120";
}

// Frames with nothing big enough for the bands say nothing of the threads: a try waits for a
// frame with work, and a count that pays is still found.
TEST(ThreadChoiceTest, FramesWithoutSharedWorkAreNotCounted) {
  const auto everyOther = [](int f) -> std::int64_t { return f % 2 == 0 ? 0 : 200000; };
  const Played run = play(120, idleMachine, everyOther, [](int, int count, std::int64_t pixels) {
    // A frame without shared work is fast whatever the count: it must not make one look better.
    if (pixels == 0) return count == 1 ? 1e-3 : 1e-6;
    return static_cast<double>(pixels) * (count == 1 ? 2.0 : 1.0) * 1e-9;
  });
  EXPECT_GT(run.lastCount, 1);
}

}  // namespace

namespace {

// The frames of each count, in order.
std::vector<std::vector<int>> framesByCount(int frames, const double perPixel[4]) {
  tovix2d::ThreadChoice choice;
  choice.setLoadReader(idleMachine);
  choice.setMost(8, 8);
  std::vector<std::vector<int>> at(4);
  for (int f = 0; f < frames; ++f) {
    const std::size_t i = choice.pick();
    at[i].push_back(f);
    choice.spent(i, 200000 * perPixel[i] * 1e-9, 200000);
  }
  return at;
}

// Two threads lose; four and eight would win, but a try goes one step up only: a try of many
// threads is the slowest frame on a loaded machine.
TEST(ThreadChoiceTest, ATryGoesOneStepUpOnly) {
  const double perPixel[4] = {1, 1.5, 0.5, 0.2};
  const auto at = framesByCount(300, perPixel);
  EXPECT_TRUE(at[2].empty()) << "four threads tried";
  EXPECT_TRUE(at[3].empty()) << "eight threads tried";
  EXPECT_FALSE(at[1].empty()) << "two threads never tried";
}

// Each lost step up doubles the wait for the next, up to 64 frames.
TEST(ThreadChoiceTest, LostStepsUpWaitTwiceAsLongEachTime) {
  const double perPixel[4] = {1, 1.5, 1.5, 1.5};
  const std::vector<int> tries = framesByCount(400, perPixel)[1];
  ASSERT_GE(tries.size(), 5u);
  std::vector<int> waits;
  for (std::size_t k = 1; k < tries.size(); ++k) waits.push_back(tries[k] - tries[k - 1]);
  EXPECT_EQ(waits[0], 16);
  for (std::size_t k = 1; k < waits.size(); ++k) {
    EXPECT_EQ(waits[k], std::min(2 * waits[k - 1], 64)) << "wait " << k;
  }
}

// Where each step up pays, the counts are climbed one after another within the first frames:
// a step up that took over is followed by the next as soon as its count has three frames, of
// which its two winning tries are two.
TEST(ThreadChoiceTest, StepsUpThatPayAreClimbedSoon) {
  const double perPixel[4] = {4, 2.2, 1.3, 0.9};
  const auto at = framesByCount(60, perPixel);
  ASSERT_FALSE(at[3].empty());
  EXPECT_LE(at[3].front(), 11) << "first frame at eight threads";
  // Then eight threads keep the frames, but for the tries of fewer.
  EXPECT_GE(at[3].size(), 38u);
}

// Eight threads pay, then some cores get taken and four pay best (one thread still does not):
// fewer are tried one step down too, not only one thread.
TEST(ThreadChoiceTest, ACountOneStepDownTakesOverWhereItPaysBest) {
  const Played run = play(300, idleMachine, steady, [](int f, int count, std::int64_t pixels) {
    const int at = static_cast<int>(std::log2(count));
    const double before[4] = {4, 2.2, 1.3, 0.9};
    const double after[4] = {4, 2.2, 1.3, 2.5};
    return static_cast<double>(pixels) * (f < 100 ? before : after)[at] * 1e-9;
  });
  EXPECT_EQ(run.lastCount, 4);
}

}  // namespace

namespace {

// A step up within a tenth of the count in use either way is passed by the next try: what more
// threads cost a frame at all can make two tie with one where four pay. One clearly slower
// still stops the climb there.
TEST(ThreadChoiceTest, AStepUpThatTiesIsPassedByTheNext) {
  struct Case {
    const char* name;
    double perPixel[4];  // at 1, 2, 4 and 8 threads
    int count;
    bool eightTried;
  } const cases[] = {
      {"two tie, four pay", {1, 0.95, 0.6, 0.4}, 8, true},
      {"two and four tie, eight pays", {1, 0.95, 0.95, 0.4}, 8, true},
      {"two tie, four cost", {1, 0.95, 1.3, 0.4}, 1, false},
      {"two as fast as one", {1, 1, 0.6, 0.4}, 8, true},
      {"two a little slower", {1, 1.05, 0.6, 0.4}, 8, true},
      {"two clearly slower", {1, 1.2, 0.6, 0.4}, 1, false},
      {"all tie", {1, 1, 1, 1}, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto at = framesByCount(300, c.perPixel);
    std::size_t most = 0;
    for (std::size_t i = 0; i < at.size(); ++i) {
      if (at[i].size() > at[most].size()) most = i;
    }
    EXPECT_EQ(1 << most, c.count) << "count of most frames";
    EXPECT_EQ(!at[3].empty(), c.eightTried);
    if (c.count == 8) {
      ASSERT_FALSE(at[3].empty());
      EXPECT_LE(at[3].front(), 20) << "first frame at eight threads";
    } else {
      EXPECT_GE(at[0].size(), 280u) << "frames drawn by one thread of 300";
      // After a loss the climb starts at two again.
      EXPECT_GE(at[1].size(), 2u) << "tries of two";
    }
  }
}

// Screens of other work than the one before, whose first two frames decode pictures and so
// take a while longer at any count, the second one longer than one thread's frame; eight
// threads pay. Those frames are held against no try, nor is a try held against them, so one
// thread does not take over at a new screen. Screens of a few lengths, so that tries of one
// thread come at each frame of a screen.
TEST(ThreadChoiceTest, TheFirstFramesOfNewWorkAreNotCounted) {
  for (int length : {16, 17, 18, 19, 20, 21, 22, 23}) {
    SCOPED_TRACE(length);
    const std::int64_t screens[] = {3000000, 14000000, 8000000, 13000000, 3000000, 9000000};
    const auto work = [&](int f) { return screens[(f / length) % 6]; };
    int atOneAfterTheFirst = 0;
    const int frames = 6 * length;
    const Played run = play(frames, idleMachine, work, [&](int f, int count, std::int64_t pixels) {
      if (f >= length && count == 1) ++atOneAfterTheFirst;
      const int at = static_cast<int>(std::log2(count));
      const double perPixel[4] = {3, 2, 1.4, 1};
      const double decoding = f % length == 0 ? 10 : f % length == 1 ? 3.5 : 0;
      return static_cast<double>(pixels) * (perPixel[at] + decoding) * 1e-9;
    });
    EXPECT_EQ(run.lastCount, 8);
    // Only the tries of one thread, one every eighth frame at most.
    EXPECT_LE(atOneAfterTheFirst, frames / 8) << "frames drawn by one thread after the first screen";
  }
}

}  // namespace

namespace {

// The system's count of its cores' time, read from its text: the cores kept busy between two
// looks (waiting for a disk is idle, time taken by the host of a virtual machine is not), none
// where too little time passed, and text without the counts is refused.
TEST(ThreadChoiceTest, TheBusyCoresAreCountedFromTheSystemsCoreTimes) {
  const std::string cores4 = "cpu0 1 2 3 4\ncpu1 1 2 3 4\ncpu2 1 2 3 4\ncpu3 1 2 3 4\nintr 5 6 7\n";
  struct Case {
    const char* name;
    std::string before;
    std::string after;
    double busy;  // -1: not known; -2: the text is refused
  } const cases[] = {
      {"half busy", "cpu  100 0 100 800 0 0 0 0 0 0\n" + cores4, "cpu  300 0 300 1200 0 0 0 0 0 0\n" + cores4, 2},
      {"all busy", "cpu  100 0 100 800 0 0 0 0\n" + cores4, "cpu  500 50 250 800 0 0 0 0\n" + cores4, 4},
      {"waiting for a disk", "cpu  100 0 100 800 0 0 0 0\n" + cores4, "cpu  100 0 100 1000 200 0 0 0\n" + cores4, 0},
      {"taken by the host", "cpu  100 0 100 800 0 0 0 0\n" + cores4, "cpu  100 0 100 1000 0 0 0 200\n" + cores4, 2},
      {"too short a time", "cpu  100 0 100 800 0 0 0 0\n" + cores4, "cpu  110 0 100 820 0 0 0 0\n" + cores4, -1},
      {"older counts", "cpu  100 0 100 800\n" + cores4, "cpu  300 0 300 1200\n" + cores4, 2},
      {"no per-core lines", "cpu  100 0 100 800 0 0 0 0\n", "cpu  300 0 300 1200 0 0 0 0\n", -2},
      {"no first line", cores4, cores4, -2},
      {"not numbers", "cpu  a b c d\n" + cores4, "cpu  a b c d\n" + cores4, -2},
      {"empty", "", "", -2},
  };
  const auto read = [](const std::string& text, tovix2d::ThreadChoice::CoreTimes& t) {
    std::string copy = text;
    std::FILE* f = fmemopen(copy.data(), copy.size() + 1, "r");
    if (f == nullptr) return false;
    const bool ok = t.read(f);
    std::fclose(f);
    return ok;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tovix2d::ThreadChoice::CoreTimes before;
    tovix2d::ThreadChoice::CoreTimes after;
    const bool ok = read(c.before, before) && read(c.after, after);
    if (c.busy == -2) {
      EXPECT_FALSE(ok);
      continue;
    }
    ASSERT_TRUE(ok);
    EXPECT_EQ(after.cores, 4);
    EXPECT_NEAR(after.busySince(before), c.busy, 1e-9);
  }
}

}  // namespace
