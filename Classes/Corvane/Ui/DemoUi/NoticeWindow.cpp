/*
 * Builds the skip question as a separate scene and pushes it over the running one. init() keeps a
 * reference to the scene below and to its extra cameras, so that render() can go on drawing it
 * after it has stopped being the running scene. createAndPushScene() pauses the scripts, and
 * answer() resumes them and pops the scene, so the two must stay paired.
 */
#include "Corvane/Ui/DemoUi/NoticeWindow.h"

#include <vector>

#include "App/MainSlots.h"
#include "App/SceneDemo.h"
#include "App/StaticInstance.h"
#include "Corvane/Menu/Blank.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Menu/Window/NoticeWindow.h"
#include "Corvane/Ui/Utils.h"
#include "Scene/SceneManager.h"
#include "Script/sScript.h"
#include "tovix2d/2d/Camera.h"
#include "tovix2d/2d/Layer.h"
#include "tovix2d/base/Director.h"

namespace Corvane {
namespace Ui {
namespace {

using Box = Corvane::Menu::Window::NoticeWindow;

void pauseScripts(bool pause) {
  if (sScript* script = StaticInstance::mScript.get()) script->Pause(pause);
}

class NoticeWindowImpl final : public DemoUi::NoticeWindow {
public:
  bool init() override {
    if (!tovix2d::Scene::init()) return false;
    m_layer = tovix2d::Layer::create();
    m_layer->scheduleUpdate();
    m_window = Corvane::Menu::Blank::create();
    m_box = Box::create(Box::WithIndex, {Box::Yes, Box::No}, false, true);
    m_box->setText(Ui::Utils::message(12, 75, 1));
    m_box->setIndexText(Ui::Utils::message(12, 75, 0));
    // The handler captures nothing and answer() is static, so the reply does not depend on this
    // scene object.
    m_box->setCallback([](Box&, Box::eButton pressed) { answer(pressed); });
    m_window->addChild(m_box.get());
    m_layer->addChild(m_window.get());
    addChild(m_layer.get());
    tovix2d::Director* director = tovix2d::Director::getInstance();
    // Read before the push, while the demo is still the running scene; afterwards this call would
    // return the question itself.
    m_kept = director->getRunningScene();
    if (m_kept) {
      for (tovix2d::Camera* camera : m_kept->getCameras()) {
        // The default camera is left out, so onEnter() and onExit() add and remove only the
        // others.
        if (camera != m_kept->getDefaultCamera()) m_cameras.emplace_back(camera);
      }
    }
    return true;
  }

  // The demo stays on screen, frozen, behind the box: drawn first, by its own cameras.
  void render(tovix2d::Renderer* renderer) override {
    if (m_kept) m_kept->render(renderer);
    tovix2d::Scene::render(renderer);
  }
  // The demo's cameras left with it; they draw it while it lies below.
  void onEnter() override {
    tovix2d::Scene::onEnter();
    if (m_kept) {
      for (const tovix2d::RefPtr<tovix2d::Camera>& camera : m_cameras) m_kept->addCamera(camera.get());
    }
  }
  void onExit() override {
    // Takes back what onEnter() added, so a second entry does not register the same cameras twice.
    if (m_kept) {
      for (const tovix2d::RefPtr<tovix2d::Camera>& camera : m_cameras) m_kept->removeCamera(camera.get());
    }
    tovix2d::Scene::onExit();
  }
  Box* messageBox() const override { return m_box.get(); }

private:
  static void answer(Box::eButton pressed) {
    pauseScripts(false);
    if (pressed == Box::Yes) {
      Vop::SceneManager* scenes = ::Main::SceneManager();
      // The current scene is checked first because it may not be a demo; the question still closes
      // with the decide sound then.
      if (scenes != nullptr && dynamic_cast<SceneDemo*>(scenes->Current()) != nullptr) SceneDemo::Skip();
      Corvane::Menu::Se::playDecide();
    } else if (pressed == Box::No) {
      Corvane::Menu::Se::playCancel();
    }
    tovix2d::Director::getInstance()->popScene();
  }

  tovix2d::RefPtr<tovix2d::Scene> m_kept;
  std::vector<tovix2d::RefPtr<tovix2d::Camera>> m_cameras;
  tovix2d::RefPtr<tovix2d::Layer> m_layer;
  tovix2d::RefPtr<Corvane::Menu::Blank> m_window;
  tovix2d::RefPtr<Box> m_box;
};

}  // namespace

tovix2d::RefPtr<DemoUi::NoticeWindow> DemoUi::NoticeWindow::createAndPushScene() {
  tovix2d::RefPtr<NoticeWindowImpl> scene = tovix2d::adoptRef(new NoticeWindowImpl());
  // A failed init() returns null before anything is pushed or paused, so there is nothing to undo.
  if (!scene->init()) return nullptr;
  tovix2d::Director::getInstance()->pushScene(scene.get());
  pauseScripts(true);
  return tovix2d::RefPtr<DemoUi::NoticeWindow>(scene.get());
}

}  // namespace Ui
}  // namespace Corvane
