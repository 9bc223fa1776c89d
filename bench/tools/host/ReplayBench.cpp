// What recording costs: the new-game script (title, player setting, into the field) from the
// launch on, run flat out for N frames as the host runs it, unrecorded and recorded with a
// state hash every 30 frames (the data and save digests, the settled tasks, the hashes, the
// file). The goal is under 2 % of a run at the game's pace, that is of the 33.3 ms frame
// budget per frame; BM_StateHashOnce shows one hash of the state alone.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "BenchTempFolder.h"
#include "App/AppDelegate.h"
#include "Base/StateHash.h"
#include "HostLikeRun.h"
#include "HostOptions.h"
#include "HostService.h"
#include "InputScript.h"
#include "Replay.h"
#include "Trace.h"
#include "android/JavaVm.h"
#include "android/LogSink.h"
#include "tovix2d/tovix2d.h"

namespace {

namespace fs = std::filesystem;

// The new-game script enters the field at frame 873.
constexpr int kFieldFrame = 880;

// The sample data, built once per run by the data builder, and an empty save folder.
const std::string& workFolder() {
  static const std::string s_root = [] {
    const std::string root = BenchTemp::makeFolder("replay");
    const std::string command = std::string("\"") + CORVANE_ROMGEN + "\" --source \"" + CORVANE_SOURCE_DIR +
                                "/data/sample\" --out \"" + root + "/rom\" >/dev/null";
    if (std::system(command.c_str()) != 0) throw std::runtime_error("the sample data could not be built");
    return root;
  }();
  return s_root;
}

std::vector<host::InputEvent> newGameInput() {
  std::vector<host::InputEvent> input;
  std::string error;
  if (!host::loadInputScript(std::string(CORVANE_SOURCE_DIR) + "/tests/tools/host/newgame_input.txt", &input, &error)) {
    throw std::runtime_error(error);
  }
  return input;
}

// Runs the script as the host runs it (the Java VM, the activity's natives, every kind of
// scripted input, the games helper's jobs settled after each frame) and gives the seconds from
// the launch to the last frame. A game keeps its state in the process, so each run has a
// process of its own; a run that does not reach the field is no figure.
double runScript(int frames, bool record) {
  std::string error;
  const std::optional<benchhost::Figures> figures = benchhost::inChild(
      [&] {
        const std::string save = workFolder() + "/save";
        fs::remove_all(save);
        fs::create_directories(save);
        host::HostOptions options;
        options.dataRoot = workFolder() + "/rom";
        options.saveFolder = save;
        options.frames = frames;
        options.trace = false;
        const std::vector<host::InputEvent> input = newGameInput();
        host::Trace trace(false);
        if (record) {
          options.recordFile = workFolder() + "/bench.replay";
          options.hashEvery = 30;
        }
        // Unrecorded too, the session pins the clock and the seeds and settles the loads each
        // frame, as the host's run does: only the recording differs.
        auto session = std::make_unique<host::ReplaySession>(options, input, std::nullopt, trace);
        // The game logs each scene it enters; the run must have come to the field.
        static bool s_reachedField = false;
        s_reachedField = false;
        tovix2d::setAndroidLogHandler([](int, const std::string&, const std::string& text) {
          if (text.find("scene entered: SceneField") != std::string::npos) s_reachedField = true;
        });
        tovix2d::FileUtils* files = tovix2d::FileUtils::getInstance();
        files->setRootFolder(options.dataRoot);
        files->setWritablePath(save);
        if (!session->begin()) throw std::runtime_error("the recording could not begin");
        tovix2d::JavaVm::start(tovix2d::JavaVm::standInClasses());
        std::string bindError;
        if (!host::bindActivityNatives(&bindError)) throw std::runtime_error(bindError);
        const auto t0 = std::chrono::steady_clock::now();
        AppDelegate app;
        app.initGLContextAttrs();
        tovix2d::Director* director = tovix2d::Director::getInstance();
        director->setOpenGLView(tovix2d::GLView::createWithRect("bench", tovix2d::Rect(0, 0, 540, 960)));
        if (!app.applicationDidFinishLaunching()) throw std::runtime_error("the launch failed");
        session->launched();
        host::holdGamesJobs(true);
        std::size_t next = 0;
        for (int frame = 1; frame <= frames; ++frame) {
          for (; next < input.size() && input[next].frame == frame; ++next) benchhost::apply(input[next]);
          session->beforeFrame(frame);
          director->mainLoop();
          host::settleGamesJobs();
          session->afterFrame(frame);
        }
        if (session->finish(frames, 0) != 0) throw std::runtime_error("the recording could not be written");
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        if (frames >= kFieldFrame && !s_reachedField) throw std::runtime_error("the new game did not reach the field");
        host::holdGamesJobs(false);
        return benchhost::Figures{{"seconds", seconds}};
      },
      &error);
  if (!figures) throw std::runtime_error(error);
  return figures->at("seconds");
}

// Each iteration runs the script unrecorded, then recorded: the time reported is what the
// recording added; the counters give both runs and that extra per frame as a share of the
// 33.3 ms frame budget at which the game runs.
void BM_RecordingCost(benchmark::State& state) {
  workFolder();
  const int frames = static_cast<int>(state.range(0));
  double plain = 0, recorded = 0;
  for (auto _ : state) {
    double a = 0, b = 0;
    try {
      a = runScript(frames, false);
      b = runScript(frames, true);
    } catch (const std::exception& e) {
      state.SkipWithError(e.what());
      return;
    }
    plain += a;
    recorded += b;
    state.SetIterationTime(std::max(0.0, b - a));
  }
  const double n = static_cast<double>(state.iterations());
  const double extraPerFrame = (recorded - plain) / n / frames;
  state.counters["unrecorded_ms"] = plain / n * 1e3;
  state.counters["recorded_ms"] = recorded / n * 1e3;
  state.counters["extra_us_per_frame"] = extraPerFrame * 1e6;
  state.counters["of_frame_budget_pct"] = extraPerFrame / (1.0 / 30.0) * 100.0;
}
BENCHMARK(BM_RecordingCost)->ArgName("frames")->Arg(300)->Arg(3000)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_StateHashOnce(benchmark::State& state) {
  workFolder();
  // The game's areas as a launched game has them.
  tovix2d::setAndroidLogHandler([](int, const std::string&, const std::string&) {});
  tovix2d::FileUtils::getInstance()->setRootFolder(workFolder() + "/rom");
  tovix2d::FileUtils::getInstance()->setWritablePath(workFolder() + "/save");
  {
    AppDelegate app;
    app.initGLContextAttrs();
    tovix2d::Director::getInstance()->setOpenGLView(
        tovix2d::GLView::createWithRect("bench", tovix2d::Rect(0, 0, 540, 960)));
    if (!app.applicationDidFinishLaunching()) {
      state.SkipWithError("the launch failed");
      return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(Vop::StateHash::combine(Vop::StateHash::hashAreas()));
    tovix2d::Director::destroyInstance();
  }
  tovix2d::AsyncTaskPool::destroyInstance();
  tovix2d::FileUtils::destroyInstance();
}
BENCHMARK(BM_StateHashOnce)->Unit(benchmark::kMicrosecond);

}  // namespace
