#include "tovix2d/base/Director.h"

#include <algorithm>

#include "tovix2d/2d/ActionManager.h"
#include "tovix2d/2d/Scene.h"
#include "tovix2d/2d/SpriteFrameCache.h"
#include "tovix2d/base/AsyncTaskPool.h"
#include "tovix2d/base/AutoreleasePool.h"
#include "tovix2d/base/Clock.h"
#include "tovix2d/base/EventDispatcher.h"
#include "tovix2d/base/Scheduler.h"
#include "tovix2d/platform/GLView.h"
#include "tovix2d/renderer/Renderer.h"
#include "tovix2d/renderer/GLProgramCache.h"
#include "tovix2d/renderer/TextureCache.h"

namespace tovix2d {

namespace {
std::unique_ptr<Director>& instanceSlot() {
  static std::unique_ptr<Director> instance;
  return instance;
}
}  // namespace

Director* Director::getInstance() {
  auto& slot = instanceSlot();
  if (!slot) slot.reset(new Director());
  return slot.get();
}

Director* Director::getInstanceOrNull() { return instanceSlot().get(); }

void Director::destroyInstance() {
  auto& slot = instanceSlot();
  if (!slot) return;
  slot->purge();
  AutoreleasePool::current().clear();
  // Shared programs go with the engine, not with the static destructors.
  GLProgramCache::destroyInstance();
  slot.reset();
}

Director::Director()
    : m_scheduler(adoptRef(new Scheduler())),
      m_actionManager(adoptRef(new ActionManager())),
      m_eventDispatcher(adoptRef(new EventDispatcher())),
      m_renderer(std::make_unique<Renderer>()) {
  m_scheduler->scheduleUpdate(m_actionManager.get(), Scheduler::PRIORITY_SYSTEM, false);
  m_lastUpdate = Clock::now();
}

Director::~Director() {
  m_sceneStack.clear();
  m_runningScene = nullptr;
  m_nextScene = nullptr;
  m_view = nullptr;
  m_scheduler->unscheduleAllForTarget(m_actionManager.get());
}

void Director::runWithScene(Scene* scene) {
  if (scene == nullptr) return;
  m_nextScene = scene;
  startAnimation();
}

void Director::replaceScene(Scene* scene) {
  if (scene == nullptr) return;
  m_sceneChange = SceneChange::Replace;
  if (!m_runningScene && !m_nextScene) {
    runWithScene(scene);
    return;
  }
  m_nextScene = scene;
}

void Director::pushScene(Scene* scene) {
  if (scene == nullptr) return;
  if (!m_runningScene) {
    replaceScene(scene);
    return;
  }
  m_sceneChange = SceneChange::Push;
  m_nextScene = scene;
}

void Director::popScene() {
  if (m_sceneStack.empty()) return;
  m_sceneChange = SceneChange::Pop;
  m_nextScene = m_sceneStack.back();
}

void Director::mainLoop() {
  if (m_purgeNextLoop) {
    m_purgeNextLoop = false;
    purge();
    return;
  }
  if (!m_animating) return;
  if (m_exceptionHandler) {
    std::exception_ptr escaped;
    try {
      drawScene();
    } catch (...) {
      escaped = std::current_exception();
    }
    // A copy: the handler may replace itself.
    ExceptionHandler handler = m_exceptionHandler;
    handler(escaped);
  } else {
    drawScene();
  }
  AutoreleasePool::current().clear();
}

void Director::drawScene() {
  if (m_dialogQuery && m_dialogQuery()) {
    ++m_skippedFrames;
    return;
  }
  ++m_totalFrames;
  calculateDeltaTime();
  if (!m_paused) {
    runPreSchedulerHooks();
    AsyncTaskPool::dispatchCompletions(m_totalFrames);
    m_scheduler->update(m_deltaTime);
  }
  if (m_nextScene) setNextScene();
  m_renderer->beginFrame();
  if (m_runningScene) m_runningScene->render(m_renderer.get());
}

void Director::calculateDeltaTime() {
  const auto now = Clock::now();
  if (m_fixedStep) {
    m_deltaTime = m_animationInterval;
  } else if (m_nextDeltaTimeZero) {
    m_deltaTime = 0.0f;
    m_nextDeltaTimeZero = false;
  } else {
    // The wall clock may step back; time never runs backwards in a frame.
    m_deltaTime = std::max(0.0f, std::chrono::duration<float>(now - m_lastUpdate).count());
  }
  m_lastUpdate = now;
}

void Director::setNextScene() {
  RefPtr<Scene> next = m_nextScene;
  m_nextScene = nullptr;
  const SceneChange change = m_sceneChange;
  m_sceneChange = SceneChange::Replace;
  if (change == SceneChange::Pop) m_sceneStack.pop_back();
  if (m_runningScene) {
    m_runningScene->onExitTransitionDidStart();
    m_runningScene->onExit();
    // A pushed-over scene keeps its schedules and actions for its return.
    if (change == SceneChange::Push) {
      m_sceneStack.push_back(m_runningScene);
    } else {
      m_runningScene->cleanup();
    }
  }
  m_runningScene = next;
  ++m_sceneChanges;
  m_runningScene->onEnter();
  m_runningScene->onEnterTransitionDidFinish();
}

void Director::setAnimationInterval(float seconds) {
  if (seconds > 0.0f) m_animationInterval = seconds;
}

void Director::startAnimation() {
  m_animating = true;
  m_nextDeltaTimeZero = true;
  m_lastUpdate = Clock::now();
}

void Director::stopAnimation() { m_animating = false; }

void Director::pause() { m_paused = true; }

void Director::resume() {
  m_paused = false;
  m_nextDeltaTimeZero = true;
}

void Director::end() { m_purgeNextLoop = true; }

void Director::purgeCachedData() {
  SpriteFrameCache::getInstance()->removeUnusedSpriteFrames();
  TextureCache::getInstance()->removeUnusedTextures();
}

void Director::purge() {
  stopAnimation();
  RefPtr<Scene> running = m_runningScene;
  m_runningScene = nullptr;
  m_nextScene = nullptr;
  for (const RefPtr<Scene>& kept : m_sceneStack) kept->cleanup();
  m_sceneStack.clear();
  if (running) {
    running->onExitTransitionDidStart();
    running->onExit();
    running->cleanup();
  }
  running = nullptr;
  m_scheduler->unscheduleAll();
  m_eventDispatcher->removeAllEventListeners();
  m_hooks.clear();
  if (m_view) m_view->end();
  m_view = nullptr;
  m_ended = true;
}

Director::HookId Director::addPreSchedulerHook(FrameHook hook) {
  const HookId id = m_nextHookId++;
  m_hooks.push_back(Hook{id, std::make_shared<FrameHook>(std::move(hook))});
  return id;
}

void Director::removePreSchedulerHook(HookId id) {
  m_hooks.erase(std::remove_if(m_hooks.begin(), m_hooks.end(), [id](const Hook& h) { return h.id == id; }),
                m_hooks.end());
}

void Director::runPreSchedulerHooks() {
  const std::vector<Hook> hooks = m_hooks;
  for (const Hook& h : hooks) {
    const bool stillThere =
        std::any_of(m_hooks.begin(), m_hooks.end(), [&h](const Hook& current) { return current.id == h.id; });
    if (stillThere && *h.fn) (*h.fn)();
  }
}

void Director::setOpenGLView(GLView* view) { m_view = view; }

Size Director::getWinSize() const { return m_view ? m_view->getDesignResolutionSize() : Size::ZERO; }

Size Director::getVisibleSize() const { return m_view ? m_view->getVisibleSize() : Size::ZERO; }

Vec2 Director::getVisibleOrigin() const { return m_view ? m_view->getVisibleOrigin() : Vec2::ZERO; }

Vec2 Director::convertToGL(const Vec2& uiPoint) const { return Vec2(uiPoint.x, getWinSize().height - uiPoint.y); }

Vec2 Director::convertToUI(const Vec2& glPoint) const { return Vec2(glPoint.x, getWinSize().height - glPoint.y); }

}  // namespace tovix2d
