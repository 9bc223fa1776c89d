// One battle view frame with its 2D overlays: 8 characters, 16 number pop-ups kept alive, a
// combo row of four message windows and the scout gauge counting up, on the sample scenes.
// The frame budget is 33.3 ms.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "BenchTempFolder.h"
#include "Battle/BtlMain.h"
#include "BattleView/Battle2DEffectManager.h"
#include "BattleView/BattleCharacterManager.h"
#include "Corvane/Battle/Effect2D/Battle2DScene.h"
#include "android/LogSink.h"
#include "tovix2d/tovix2d.h"

namespace {

// The first call runs the data builder twice into one folder, first with --only scenes and then
// with --only fonts; later calls return the same path. A nonzero exit code throws out of the
// initialiser, so the static stays unset and the next call builds again in a new folder.
const std::string& sampleData() {
  static const std::string s_root = [] {
    const std::string root = BenchTemp::makeFolder("battle2d");
    for (const char* only : {"scenes", "fonts"}) {
      const std::string command = std::string("\"") + CORVANE_ROMGEN + "\" --only " + only + " --source \"" +
                                  CORVANE_SOURCE_DIR + "/data/sample\" --out \"" + root + "\" >/dev/null";
      if (std::system(command.c_str()) != 0) throw std::runtime_error("the sample data could not be built");
    }
    return root;
  }();
  return s_root;
}

// Only the loop body is timed. The log handler, root folder, view and running scene come first,
// because the factory is built on that scene.
void BM_BattleViewFrameWithOverlays(benchmark::State& state) {
  tovix2d::setAndroidLogHandler([](int, const std::string&, const std::string&) {});
  tovix2d::FileUtils::getInstance()->setRootFolder(sampleData());
  auto* director = tovix2d::Director::getInstance();
  director->setAnimationInterval(1.0f / 30.0f);
  director->setFixedStep(true);
  director->setOpenGLView(tovix2d::GLView::createWithRect("bench", tovix2d::Rect(0, 0, 750, 1334)));
  tovix2d::Scene* scene = tovix2d::Scene::create();
  director->runWithScene(scene);
  {
    // These three live in an inner scope so that they are destroyed while the director still
    // exists; it is torn down after the block.
    Battle2DSceneFactory factory(scene);
    Battle2DEffectManager overlays;
    BattleCharacterManager characters;
    // i / 4 picks the side and i % 4 the slot, so i = 5 becomes side 1, slot 1.
    for (int i = 0; i < 8; ++i) characters.CreateMonster(i / 4, i % 4, 1);
    BtlMain_SetCombo(true);
    std::unique_ptr<StringWindowEffect> madeWindow = factory.CreateStringWindow();
    // The raw pointer has to be taken before the move below, which empties madeWindow; the four
    // SetWindow calls go through it once the manager holds the effect.
    StringWindowEffect* window = madeWindow.get();
    overlays.RegistEffect(std::move(madeWindow));
    for (int i = 0; i < 4; ++i) window->SetWindow(0, 0, static_cast<unsigned short>(i));
    std::unique_ptr<ScoutGuageEffect> madeGauge = factory.CreateScoutGauge();
    ScoutGuageEffect* gauge = madeGauge.get();
    overlays.RegistEffect(std::move(madeGauge));
    std::vector<POPEffect*> pops;
    int frame = 0;
    for (auto _ : state) {
      // Pop-ups are replaced as they end, so 16 are always on screen.
      while (overlays.Count() < 18) {
        // The limit of 18 is the 16 pop-ups plus the window and the gauge. frame does not change
        // inside this while loop, so the 16 made on the first pass share kind, place and value.
        std::unique_ptr<POPEffect> pop = factory.CreatePop(frame % 7);
        pop->SetPos(Vop::Mobile::Vector2(100.0f + static_cast<float>(frame % 8) * 70.0f, 600.0f));
        // The remainder binds before the addition, which keeps the value within 1 to 9999: frame
        // 271 gives 10027 % 9999 = 28, so 29 is shown.
        pop->SetParam(1 + frame * 37 % 9999);
        overlays.RegistEffect(std::move(pop));
      }
      // The target climbs by one each frame from 0 to 1000 and then starts over, so the gauge gets
      // a new value every frame.
      gauge->SetVal(frame % 1001, true);
      characters.Update();
      overlays.Update();
      director->mainLoop();
      ++frame;
    }
    overlays.Clear();
    characters.Exit();
    BtlMain_SetCombo(false);
  }
  director->mainLoop();
  tovix2d::Director::destroyInstance();
  tovix2d::FileUtils::destroyInstance();
}
BENCHMARK(BM_BattleViewFrameWithOverlays)->Unit(benchmark::kMillisecond);

}  // namespace
