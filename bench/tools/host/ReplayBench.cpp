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
#include <stdexcept>
#include <string>
#include <vector>

#include "BenchTempFolder.h"
#include "App/AppDelegate.h"
#include "Base/StateHash.h"
#include "HostOptions.h"
#include "InputScript.h"
#include "Replay.h"
#include "Trace.h"
#include "android/LogSink.h"
#include "tovix2d/tovix2d.h"

namespace {

namespace fs = std::filesystem;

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

void runScript(int frames, bool record) {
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
  std::unique_ptr<host::ReplaySession> session;
  if (record) {
    options.recordFile = workFolder() + "/bench.replay";
    options.hashEvery = 30;
    session = std::make_unique<host::ReplaySession>(options, input, std::nullopt, trace);
  }

  tovix2d::setAndroidLogHandler([](int, const std::string&, const std::string&) {});
  tovix2d::FileUtils* files = tovix2d::FileUtils::getInstance();
  files->setRootFolder(options.dataRoot);
  files->setWritablePath(save);
  if (session && !session->begin()) throw std::runtime_error("the recording could not begin");
  {
    AppDelegate app;
    app.initGLContextAttrs();
    tovix2d::Director* director = tovix2d::Director::getInstance();
    director->setOpenGLView(tovix2d::GLView::createWithRect("bench", tovix2d::Rect(0, 0, 540, 960)));
    if (!app.applicationDidFinishLaunching()) throw std::runtime_error("the launch failed");
    if (session) session->launched();
    std::size_t next = 0;
    for (int frame = 1; frame <= frames; ++frame) {
      for (; next < input.size() && input[next].frame == frame; ++next) {
        const host::InputEvent& e = input[next];
        tovix2d::GLView* view = director->getOpenGLView();
        if (e.kind == host::InputEvent::Kind::Down) view->handleTouchesBegin(1, &e.finger, &e.x, &e.y);
        if (e.kind == host::InputEvent::Kind::Up) view->handleTouchesEnd(1, &e.finger, &e.x, &e.y);
      }
      if (session) session->beforeFrame(frame);
      director->mainLoop();
      if (session) session->afterFrame(frame);
    }
    if (session && session->finish(frames, 0) != 0) throw std::runtime_error("the recording could not be written");
    tovix2d::Director::destroyInstance();
  }
  tovix2d::AsyncTaskPool::destroyInstance();
  tovix2d::FileUtils::destroyInstance();
  session.reset();
}

// Each iteration runs the script unrecorded, then recorded: the time reported is what the
// recording added; the counters give both runs and that extra per frame as a share of the
// 33.3 ms frame budget at which the game runs.
void BM_RecordingCost(benchmark::State& state) {
  workFolder();
  const int frames = static_cast<int>(state.range(0));
  double plain = 0, recorded = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    runScript(frames, false);
    const auto t1 = std::chrono::steady_clock::now();
    runScript(frames, true);
    const auto t2 = std::chrono::steady_clock::now();
    const double a = std::chrono::duration<double>(t1 - t0).count();
    const double b = std::chrono::duration<double>(t2 - t1).count();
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
