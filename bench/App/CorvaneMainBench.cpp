// The application frame on the sample data: the whole launch up to the first frame (the game's
// start-up with every resident table read), and one frame of the game's main object once the
// title scene runs. The frame budget is 33.3 ms; the goal for the main object is under 1 %.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "BenchTempFolder.h"
#include "App/AppDelegate.h"
#include "App/AppMainScene.h"
#include "App/CorvaneMain.h"
#include "android/LogSink.h"
#include "tovix2d/tovix2d.h"

namespace {

// The sample data, built once per run by the data builder.
const std::string& sampleData() {
  static const std::string s_root = [] {
    const std::string root = BenchTemp::makeFolder("rom");
    const std::string command = std::string("\"") + CORVANE_ROMGEN + "\" --source \"" + CORVANE_SOURCE_DIR +
                                "/data/sample\" --out \"" + root + "\" >/dev/null";
    if (std::system(command.c_str()) != 0) throw std::runtime_error("the sample data could not be built");
    std::filesystem::create_directories(root + "/save");
    return root;
  }();
  return s_root;
}

// A launched game on a fresh engine, as the host sets it up.
class Game {
public:
  Game() {
    tovix2d::setAndroidLogHandler([](int, const std::string&, const std::string&) {});
    tovix2d::FileUtils* files = tovix2d::FileUtils::getInstance();
    files->setRootFolder(sampleData());
    files->setWritablePath(sampleData() + "/save");
    tovix2d::Director::getInstance()->setOpenGLView(
        tovix2d::GLView::createWithRect("bench", tovix2d::Rect(0, 0, 540, 960)));
    m_app.initGLContextAttrs();
    if (!m_app.applicationDidFinishLaunching()) throw std::runtime_error("the launch failed");
  }
  ~Game() {
    tovix2d::Director::destroyInstance();
    tovix2d::AsyncTaskPool::destroyInstance();
    tovix2d::FileUtils::destroyInstance();
  }
  void frame() { tovix2d::Director::getInstance()->mainLoop(); }
  CorvaneMain* mainObject() const {
    auto* scene = dynamic_cast<AppMainScene*>(tovix2d::Director::getInstance()->getRunningScene());
    return scene != nullptr ? scene->mainObject() : nullptr;
  }

private:
  AppDelegate m_app;
};

void BM_LaunchToFirstFrame(benchmark::State& state) {
  sampleData();
  for (auto _ : state) {
    Game game;
    // The engine shows the main scene in its first frame; the game's first frame (the start-up
    // scene made and stepped) is the engine's second.
    game.frame();
    game.frame();
    benchmark::DoNotOptimize(game.mainObject());
  }
}
BENCHMARK(BM_LaunchToFirstFrame)->Unit(benchmark::kMillisecond);

void BM_CorvaneMainUpdate(benchmark::State& state) {
  Game game;
  for (int i = 0; i < 5; ++i) game.frame();
  CorvaneMain* main = game.mainObject();
  if (main == nullptr) {
    state.SkipWithError("no main object");
    return;
  }
  // Under 1 % of the frame budget is 333 us.
  for (auto _ : state) main->Update();
}
BENCHMARK(BM_CorvaneMainUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace
