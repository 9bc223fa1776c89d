// What one frame of the played run (a new game, its grass battle, the root menu and a save)
// costs with drawing off, stretch by stretch: the replay is played as the host plays it
// offline, each frame timed alone (the frame and the games helper's jobs it left) and put in
// the stretch of the scene it ran in, found by the scene the game entered last, so a re-timed
// replay needs no new frame numbers here. Beside the field's and the battle's stretches, the
// whole offline run's figure: its time from the launch to the last frame (the replay's state
// hashes included) over its frames. The goal is a field and a battle frame under 1 % of the
// game's 33.3 ms frame. Three runs, each in a process of its own; a frame's figure is the least
// of its three, so a frame the machine happened to delay does not count as the game's.
// While its loader runs the field ends each frame with a 1 ms sleep: the sleep is kept and timed,
// and the awake figure is the frame (or the whole run) without it, what the game itself spent.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "BenchTempFolder.h"
#include "HostLikeRun.h"
#include "Tarno/Field/FieldMain.h"

namespace {

constexpr double kFrameBudget = 1.0 / 30.0;
// One second of frames at the game's pace.
constexpr std::size_t kSettleFrames = 30;

const std::string& workFolder() {
  static const std::string s_root = [] {
    const std::string root = BenchTemp::makeFolder("framecost");
    const std::string command = std::string("\"") + CORVANE_ROMGEN + "\" --source \"" + CORVANE_SOURCE_DIR +
                                "/data/sample\" --out \"" + root + "/rom\" >/dev/null";
    if (std::system(command.c_str()) != 0) throw std::runtime_error("the sample data could not be built");
    return root;
  }();
  return s_root;
}

enum Scene { kOther = 0, kField = 1, kBattle = 2 };

struct Run {
  double seconds = 0;
  double awake = 0;
  std::vector<double> frameSeconds;
  std::vector<double> awakeSeconds;
  std::vector<int> frameScene;
};

Run playOnce(const std::string& replayFile) {
  std::string error;
  const std::optional<benchhost::Figures> f = benchhost::inChild(
      [&] {
        benchhost::Figures out;
        double slept = 0;
        double sleptInRun = 0;
        FieldMain::SetSleeper([&slept, &sleptInRun](int milliseconds) {
          const auto t0 = std::chrono::steady_clock::now();
          std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
          const double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
          slept += spent;
          sleptInRun += spent;
        });
        struct SleeperReset {
          ~SleeperReset() { FieldMain::SetSleeper(nullptr); }
        } sleeperReset;
        benchhost::PlayOptions play;
        play.beforeEach = [&] { slept = 0; };
        play.afterEach = [&](int frame, double spent) {
          const std::string& scene = benchhost::lastScene();
          const int kind = scene == "SceneField" ? kField : scene == "SceneBattle" ? kBattle : kOther;
          out["t" + std::to_string(frame)] = spent;
          out["a" + std::to_string(frame)] = spent - slept;
          out["s" + std::to_string(frame)] = kind;
        };
        const benchhost::PlayedRun run =
            benchhost::playReplay(workFolder() + "/rom", workFolder() + "/save", replayFile, "", play);
        out["seconds"] = run.seconds;
        out["awakeSeconds"] = run.seconds - sleptInRun;
        out["frames"] = run.frames;
        return out;
      },
      &error);
  if (!f) throw std::runtime_error(error);
  Run run;
  run.seconds = f->at("seconds");
  run.awake = f->at("awakeSeconds");
  const int frames = static_cast<int>(f->at("frames"));
  for (int frame = 1; frame <= frames; ++frame) {
    run.frameSeconds.push_back(f->at("t" + std::to_string(frame)));
    run.awakeSeconds.push_back(f->at("a" + std::to_string(frame)));
    run.frameScene.push_back(static_cast<int>(f->at("s" + std::to_string(frame))));
  }
  return run;
}

struct Stretch {
  int scene = kOther;
  int first = 0;
  int last = 0;
  double mean = 0;
  double awakeMean = 0;
  double worst = 0;
  int worstFrame = 0;
  // From the scene's second second on: its first frames build and load it, a wait the player
  // sees as the change of scene rather than as frames of it.
  double worstSettled = 0;
  int worstSettledFrame = 0;
};

void BM_PlayedRunFrameCost(benchmark::State& state) {
  workFolder();
  const std::string replay = std::string(CORVANE_SOURCE_DIR) + "/tests/tools/host/played.replay";
  std::vector<Run> runs;
  for (auto _ : state) {
    try {
      runs.push_back(playOnce(replay));
    } catch (const std::exception& e) {
      state.SkipWithError(e.what());
      return;
    }
    state.SetIterationTime(runs.back().seconds);
  }
  const std::size_t frames = runs.front().frameSeconds.size();
  for (const Run& r : runs) {
    if (r.frameSeconds.size() != frames || r.frameScene != runs.front().frameScene) {
      state.SkipWithError("the runs went through different scenes");
      return;
    }
  }
  std::vector<double> least(frames, std::numeric_limits<double>::max());
  std::vector<double> leastAwake(frames, std::numeric_limits<double>::max());
  for (const Run& r : runs) {
    for (std::size_t i = 0; i < frames; ++i) {
      least[i] = std::min(least[i], r.frameSeconds[i]);
      leastAwake[i] = std::min(leastAwake[i], r.awakeSeconds[i]);
    }
  }
  const std::vector<int>& scenes = runs.front().frameScene;
  std::vector<Stretch> stretches;
  for (std::size_t i = 0; i < frames;) {
    std::size_t end = i;
    while (end < frames && scenes[end] == scenes[i]) ++end;
    if (scenes[i] != kOther) {
      Stretch s;
      s.scene = scenes[i];
      s.first = static_cast<int>(i) + 1;
      s.last = static_cast<int>(end);
      double sum = 0;
      double awakeSum = 0;
      for (std::size_t k = i; k < end; ++k) {
        sum += least[k];
        awakeSum += leastAwake[k];
        if (least[k] > s.worst) {
          s.worst = least[k];
          s.worstFrame = static_cast<int>(k) + 1;
        }
        if (k >= i + kSettleFrames && least[k] > s.worstSettled) {
          s.worstSettled = least[k];
          s.worstSettledFrame = static_cast<int>(k) + 1;
        }
      }
      s.mean = sum / static_cast<double>(end - i);
      s.awakeMean = awakeSum / static_cast<double>(end - i);
      stretches.push_back(s);
    }
    i = end;
  }
  double runSeconds = std::numeric_limits<double>::max();
  double runAwake = std::numeric_limits<double>::max();
  for (const Run& r : runs) {
    runSeconds = std::min(runSeconds, r.seconds);
    runAwake = std::min(runAwake, r.awake);
  }
  const double runPerFrame = runSeconds / static_cast<double>(frames);
  const double runAwakePerFrame = runAwake / static_cast<double>(frames);

  const auto us = [](double seconds) { return seconds * 1e6; };
  const auto pct = [](double seconds) { return seconds / kFrameBudget * 100.0; };
  std::printf("\n%-8s %11s %10s %7s %10s %8s %18s %28s\n", "stretch", "frames", "mean_us", "mean_%", "awake_us",
              "awake_%", "worst_us (frame)", "worst_settled_us (frame)");
  int fieldCount = 0;
  int battleCount = 0;
  for (const Stretch& s : stretches) {
    const std::string name = s.scene == kField ? "field_" + std::to_string(++fieldCount)
                                               : "battle_" + std::to_string(++battleCount);
    std::printf("%-8s %5d-%-5d %10.1f %7.3f %10.1f %8.3f %10.1f (%5d) %20.1f (%5d)\n", name.c_str(), s.first, s.last,
                us(s.mean), pct(s.mean), us(s.awakeMean), pct(s.awakeMean), us(s.worst), s.worstFrame,
                us(s.worstSettled), s.worstSettledFrame);
    state.counters[name + "_first"] = s.first;
    state.counters[name + "_last"] = s.last;
    state.counters[name + "_mean_us"] = us(s.mean);
    state.counters[name + "_mean_pct"] = pct(s.mean);
    state.counters[name + "_awake_us"] = us(s.awakeMean);
    state.counters[name + "_awake_pct"] = pct(s.awakeMean);
    state.counters[name + "_worst_us"] = us(s.worst);
    state.counters[name + "_worst_frame"] = s.worstFrame;
    state.counters[name + "_worst_settled_us"] = us(s.worstSettled);
  }
  std::printf("%-8s %5d-%-5zu %10.1f %7.3f %10.1f %8.3f   (launch to last frame over its frames)\n\n", "run", 1,
              frames, us(runPerFrame), pct(runPerFrame), us(runAwakePerFrame), pct(runAwakePerFrame));
  std::fflush(stdout);
  state.counters["run_us_per_frame"] = us(runPerFrame);
  state.counters["run_pct"] = pct(runPerFrame);
  state.counters["run_awake_us_per_frame"] = us(runAwakePerFrame);
  state.counters["run_awake_pct"] = pct(runAwakePerFrame);
  state.counters["run_frames"] = static_cast<double>(frames);
}

}  // namespace

BENCHMARK(BM_PlayedRunFrameCost)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
