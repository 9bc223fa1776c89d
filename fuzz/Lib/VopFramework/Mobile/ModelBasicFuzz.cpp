#include <stdlib.h>

#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "../../../MemoryFiles.h"
#include "BoxModel.h"
#include "Mobile/Animation/Camera.h"
#include "Mobile/Animation/Fog.h"
#include "Mobile/ModelBasic.h"
#include "tovix2d/tovix2d.h"

// The box monster with its settings file taken from the input, then a frame of playing each
// animation id, updating and drawing it with a camera and fog. The box's other files live in
// a temporary folder that goes when the process ends; the settings come from memory.
namespace {

// A folder of the process's own, removed when it ends.
const std::filesystem::path& root() {
  static const std::filesystem::path r = [] {
    std::string t = (std::filesystem::temp_directory_path() / "corvane-model-fuzz-XXXXXX").string();
    if (mkdtemp(t.data()) == nullptr) std::abort();
    std::atexit([] { std::filesystem::remove_all(root()); });
    return std::filesystem::path(t);
  }();
  return r;
}

void writeFile(const std::string& name, const std::string& bytes) {
  const std::filesystem::path p = root() / name;
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

tovix2d::Scene* setUp() {
  static tovix2d::Scene* scene = [] {
    boxmodel::write(writeFile);
    tovix2d::FileUtils::getInstance()->setRootFolder(root().string());
    tovix2d::Director* director = tovix2d::Director::getInstance();
    director->setAnimationInterval(1.0f / 30.0f);
    director->setFixedStep(true);
    director->setOpenGLView(tovix2d::GLView::createWithRect("fuzz", tovix2d::Rect(0, 0, 320, 180)));
    tovix2d::Scene* s = tovix2d::Scene::create();
    s->retain();
    director->runWithScene(s);
    director->mainLoop();
    return s;
  }();
  return scene;
}

// The model made and played on its own manager.
void run(tovix2d::Scene* scene, tovix2d::Director* director) {
  Resource::Manager manager;
  try {
    Vop::Mobile::ModelBasic* m =
        Vop::Mobile::ModelBasic::create(manager, Resource::MONSTER, boxmodel::kFolder, "m_box");
    if (m == nullptr) return;
    // A model runs actions on itself until it is cleaned up, whatever ends this run.
    struct CleanUp {
      tovix2d::RefPtr<Vop::Mobile::ModelBasic> model;
      ~CleanUp() {
        model->attachEnv(nullptr, nullptr);
        model->removeFromParentAndCleanup(true);
        model->cleanup();
      }
    } cleanUp{tovix2d::RefPtr<Vop::Mobile::ModelBasic>(m)};
    std::unique_ptr<Vop::Mobile::Base::CameraBase> camera(Vop::Mobile::Base::CameraBase::Create(45, 1, 1, 100));
    tovix2d::RefPtr<Vop::Mobile::Base::FogBase> fog(Vop::Mobile::Base::FogBase::create(nullptr, 0));
    m->attachEnv(fog.get(), camera.get());
    m->setCameraMask(1, true);
    scene->addChild(m);
    const int ids = static_cast<int>(m->settings()->animList.lists.size());
    for (int id = 0; id < ids && id < 8; ++id) {
      m->attachAnim(id, id * 3);
      m->setSkeletalAnimFrame(static_cast<float>(id), 0);
      director->mainLoop();
    }
  } catch (const std::exception&) {
    // A run-time error of the model is an answer, not a crash.
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tovix2d::Scene* scene = setUp();
  tovix2d::Director* director = tovix2d::Director::getInstance();
  // From memory: the folder and the engine's look-ups stay as they are between inputs.
  const fuzzing::MemoryInput settings(std::string(boxmodel::kFolder) + "/m_box.json", data, size);
  run(scene, director);
  // The resources the input's manager held are let go with it; the frame after frees them and
  // a step of the scheduler drops their updates, so the input ends with what it made gone (one
  // that seems to keep memory is run again for a scan of the heap).
  director->mainLoop();
  director->getScheduler()->update(0.0f);
  return 0;
}
