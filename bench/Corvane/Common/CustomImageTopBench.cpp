// One frame of the maker's stage: six preview models and two cameras (the triple display with
// a zoom model named), and a frame after a colour tap, which recolours without rebuilding a
// model ("rebuilt" counts the models that changed). The frame budget is 33.3 ms.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "App/StaticInstance.h"
#include "BenchSample.h"
#include "Corvane/Common/Menu/CharacterMake/CustomImageTop.h"
#include "Corvane/Common/Menu/CharacterMake/CustomModel.h"
#include "GameData/CustomMonsterData.h"
#include "GameData/PlayerRecords.h"
#include "GameData/SynRnd.h"
#include "Resource/Manager.h"
#include "android/LogSink.h"
#include "tovix2d/tovix2d.h"

namespace {

using Corvane::Common::Menu::CharacterMake::CustomImageTop;

const std::string& sampleData() {
  static const std::string s_root = BenchSample::build("maker", {"files", "models", "small_tables"});
  return s_root;
}

// A running screen holding the stage in its triple display.
class Stage {
public:
  // The order matters: the root folder is set before anything loads from it, the director has a
  // view and a scene before nodes are added, and the resource manager and colour data exist before
  // the stage is created.
  Stage() {
    tovix2d::setAndroidLogHandler([](int, const std::string&, const std::string&) {});
    tovix2d::FileUtils::getInstance()->setRootFolder(sampleData());
    auto* director = tovix2d::Director::getInstance();
    director->setAnimationInterval(1.0f / 30.0f);
    director->setOpenGLView(tovix2d::GLView::createWithRect("bench", tovix2d::Rect(0, 0, 750, 1334)));
    scene = tovix2d::Scene::create();
    director->runWithScene(scene);
    StaticInstance::mResourceMgr = std::make_unique<Resource::Manager>();
    CustomMonsterData::LoadColorData();
    area = tovix2d::Node::create();
    area->setContentSize(tovix2d::Size(750, 1334));
    scene->addChild(area.get());
    // A fixed seed, set just before the stage is created, makes each Stage start from the same
    // random sequence.
    SynRnd_SetRandSeed(3);
    stage = CustomImageTop::create();
    stage->onCreate(*area, 1.0f);
    stage->setInitMode(CustomImageTop::eMode_Triple);
    tovix2d::RefPtr<tovix2d::Node> zoomArea = tovix2d::Node::create();
    scene->addChild(zoomArea.get());
    stage->changeExpransionCamera(CustomImageTop::eImageModel_1, *zoomArea);
    // Four frames run here, outside the timed loops, so the work of the first frames does not
    // count in the results.
    for (int i = 0; i < 4; ++i) frame();
  }
  // Takes down in reverse: the stage goes before the nodes it was built on, the resource manager
  // after one last frame without them, and the director and file singletons at the end. The next
  // Stage then builds its own.
  ~Stage() {
    stage.reset();
    scene->removeAllChildren();
    tovix2d::Director::getInstance()->mainLoop();
    StaticInstance::mResourceMgr.reset();
    tovix2d::Director::destroyInstance();
    tovix2d::FileUtils::destroyInstance();
  }
  // The director's loop comes first and the stage's update second, so a change made just before
  // this call is drawn by the loop before onUpdate sees it.
  void frame() {
    tovix2d::Director::getInstance()->mainLoop();
    stage->onUpdate();
  }

  tovix2d::Scene* scene = nullptr;
  tovix2d::RefPtr<tovix2d::Node> area;
  std::shared_ptr<CustomImageTop> stage;
};

// Building and destroying the stage fall outside the loop, so only frame() is timed.
void BM_MakerStageFrame(benchmark::State& state) {
  Stage s;
  for (auto _ : state) s.frame();
}
BENCHMARK(BM_MakerStageFrame)->Unit(benchmark::kMicrosecond);

void BM_MakerStageColourTap(benchmark::State& state) {
  Stage s;
  int rebuilt = 0;
  unsigned char colour = 0;
  for (auto _ : state) {
    const auto* before = s.stage->getImageModel(0)->getModel();
    // Steps 1, 2 and so on to 11, then 0, so each tap differs from the one before and no iteration
    // repeats a colour.
    colour = static_cast<unsigned char>((colour + 1) % 12);
    s.stage->getCustomData()->parts_color[0] = colour;
    s.frame();
    // Only the addresses are compared; the old pointer is not read through after frame(), which
    // may have replaced the model. The counter is the total over the run, not a value per frame,
    // and stays 0 if the model is kept throughout.
    rebuilt += s.stage->getImageModel(0)->getModel() != before ? 1 : 0;
  }
  state.counters["rebuilt"] = rebuilt;
}
BENCHMARK(BM_MakerStageColourTap)->Unit(benchmark::kMicrosecond);

}  // namespace
