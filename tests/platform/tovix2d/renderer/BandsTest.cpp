#include "tovix2d/renderer/Bands.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace {

// Every band of every round is drawn once, whatever the count started and the count a round
// uses, also when the count changes between rounds.
TEST(BandsTest, EachBandOfARoundIsDrawnOnce) {
  for (int started : {1, 2, 3, 8}) {
    tovix2d::Bands bands;
    bands.setCount(started);
    for (int round = 0; round < 300; ++round) {
      const int active = 1 + (round * 7 + round / 5) % started;
      bands.setActive(active);
      std::vector<std::atomic<int>> drawn(16);
      bands.run([&](int band) { drawn[static_cast<std::size_t>(band)].fetch_add(1); });
      for (int b = 0; b < 16; ++b) {
        ASSERT_EQ(drawn[static_cast<std::size_t>(b)].load(), b < active ? 1 : 0)
            << "band " << b << " of " << active << ", " << started << " started, round " << round;
      }
    }
  }
}

// The workers do draw: a first band that waits for the others to be drawn elsewhere is not left
// waiting.
TEST(BandsTest, TheWorkersDrawBandsBesideTheCaller) {
  tovix2d::Bands bands;
  bands.setCount(4);
  for (int round = 0; round < 20; ++round) {
    std::atomic<int> others{0};
    bands.run([&](int band) {
      if (band != 0) {
        others.fetch_add(1);
        return;
      }
      const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
      while (others.load() < 3 && std::chrono::steady_clock::now() < until) std::this_thread::yield();
    });
    ASSERT_EQ(others.load(), 3) << "round " << round;
  }
}

// A round of fewer bands than workers is drawn by as many threads as it has bands: the others
// are not woken to draw; and the caller draws a band that no worker took yet (here the bands
// are so small that it often comes first).
TEST(BandsTest, ARoundIsDrawnByNoMoreThreadsThanItsBandsAndTheCallerTakesLeftBands) {
  tovix2d::Bands bands;
  bands.setCount(8);
  const std::thread::id caller = std::this_thread::get_id();
  std::mutex m;
  std::set<std::thread::id> drawers;
  int byCaller = 0;
  for (int round = 0; round < 2000; ++round) {
    // Every eighth round uses all of them, so that all the workers are started and looking.
    bands.setActive(round % 8 == 0 ? 8 : 2);
    const bool counted = round % 8 != 0;
    bands.run([&](int band) {
      const std::lock_guard<std::mutex> lock(m);
      if (counted) drawers.insert(std::this_thread::get_id());
      if (band != 0 && std::this_thread::get_id() == caller) ++byCaller;
    });
  }
  EXPECT_LE(drawers.size(), 2u);
  EXPECT_GT(byCaller, 0);
}

// Once a frame is done the workers sleep at once: between a hundred frames of one small round
// each, far apart, they spend next to nothing (a worker looking for the next round for its
// 0.1 ms would spend 70 ms of the cores here).
TEST(BandsTest, WorkersRestOnceTheFrameIsDone) {
  tovix2d::Bands bands;
  bands.setCount(8);
  const auto cpu = [] {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
  };
  double between = 0;
  for (int frame = 0; frame < 100; ++frame) {
    bands.run([](int) {});
    bands.rest();
    const double done = cpu();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    between += cpu() - done;
  }
  EXPECT_LT(between, 0.035) << "seconds of the cores between the frames";
}

}  // namespace

namespace {

int threadsOfTheProcess() {
  int n = 0;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) {
    (void)entry;
    ++n;
  }
  return n;
}

// A frame of two of eight started costs the start of one worker, not seven: a try of two
// threads is not slowed by starting the others; they are started once a frame uses them.
TEST(BandsTest, OnlyTheWorkersACountUsesAreStarted) {
  if (!std::filesystem::exists("/proc/self/task")) GTEST_SKIP() << "no /proc/self/task";
  tovix2d::Bands bands;
  bands.setCount(8);
  const int before = threadsOfTheProcess();
  bands.setActive(2);
  bands.run([](int) {});
  EXPECT_EQ(threadsOfTheProcess() - before, 1) << "after a round of two";
  for (int active : {4, 2, 8, 4}) {
    bands.setActive(active);
    std::atomic<int> drawn{0};
    bands.run([&](int) { drawn.fetch_add(1); });
    EXPECT_EQ(drawn.load(), active);
  }
  EXPECT_EQ(threadsOfTheProcess() - before, 7) << "after a round of eight";
}

}  // namespace
