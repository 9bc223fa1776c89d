#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "tovix2d/base/RefPtr.h"
#include "tovix2d/math/Geometry.h"
#include "tovix2d/math/Vec2.h"

namespace tovix2d {

class ActionManager;
class EventDispatcher;
class GLView;
class Renderer;
class Scene;
class Scheduler;

// The frame loop. The platform calls mainLoop() once per display frame; a frame runs, in
// this order: the pre-scheduler hooks, the completions of finished tasks, the scheduler
// (actions first, then the per-frame updates and timers), a pending scene change, the visit
// of the running scene. Then the main-loop exception handler (when one is set) learns how
// the frame ended and the autorelease pool is cleared. Main thread only.
class Director {
public:
  using FrameHook = std::function<void()>;
  using HookId = std::uint64_t;
  using ExceptionHandler = std::function<void(std::exception_ptr)>;
  using DialogQuery = std::function<bool()>;

  static Director* getInstance();
  // The director when one exists, without making one.
  static Director* getInstanceOrNull();
  // Drops the scenes, the view and every subsystem (a new instance starts afresh).
  static void destroyInstance();

  // The scene starts running in the next frame, after that frame's scheduler pass.
  void runWithScene(Scene* scene);
  void replaceScene(Scene* scene);
  Scene* getRunningScene() const { return m_runningScene.get(); }
  // The scene runs over the running one, which leaves the tree (without a clean-up) and waits
  // on the stack; popScene brings back the scene below. Both take effect at the next frame's
  // scene change, as a replace does. A pop with nothing below does nothing.
  void pushScene(Scene* scene);
  void popScene();
  // The scenes waiting below the running one.
  std::size_t getPushedSceneCount() const { return m_sceneStack.size(); }
  // Counts the scene changes that took effect.
  std::uint64_t getSceneChangeCount() const { return m_sceneChanges; }

  void mainLoop();
  void setAnimationInterval(float seconds);
  float getAnimationInterval() const { return m_animationInterval; }
  void startAnimation();
  // No frame runs until startAnimation.
  void stopAnimation();
  bool isAnimating() const { return m_animating; }
  void pause();
  void resume();
  bool isPaused() const { return m_paused; }
  // Ends the director at the next mainLoop: the scene exits and nothing runs any more.
  void end();
  // Drops the sprite frames and textures that only the caches hold.
  void purgeCachedData();
  bool isEnded() const { return m_ended; }
  float getDeltaTime() const { return m_deltaTime; }
  // Frames that ran (not skipped); during a frame, its own number (the first is 1).
  std::uint64_t getTotalFrames() const { return m_totalFrames; }
  std::uint64_t getSkippedFrames() const { return m_skippedFrames; }

  // With the fixed step every frame advances the scheduler by exactly the frame interval,
  // whatever time has really passed.
  void setFixedStep(bool fixed) { m_fixedStep = fixed; }
  bool isFixedStep() const { return m_fixedStep; }
  // Runs once per frame before the scheduler; removing a hook from inside a hook is safe.
  HookId addPreSchedulerHook(FrameHook hook);
  void removePreSchedulerHook(HookId id);
  // Called after every frame: with an empty pointer when the frame ended normally, with the
  // exception that escaped it otherwise (the frame ends at the throw). Without a handler an
  // exception leaves mainLoop.
  void setMainLoopExceptionHandler(ExceptionHandler handler) { m_exceptionHandler = std::move(handler); }
  bool hasMainLoopExceptionHandler() const { return static_cast<bool>(m_exceptionHandler); }
  // Asked first in every frame; while it answers true (a platform dialog or message box is
  // up) the frame does nothing: no time step, no updates, no drawing.
  void setPlatformDialogQuery(DialogQuery query) { m_dialogQuery = std::move(query); }

  void setOpenGLView(GLView* view);
  GLView* getOpenGLView() const { return m_view.get(); }
  // The design resolution (the frame size without one; zero without a view).
  Size getWinSize() const;
  Size getVisibleSize() const;
  Vec2 getVisibleOrigin() const;
  float getContentScaleFactor() const { return 1.0f; }
  // Between view points (top left origin, y down) and world points (y up).
  Vec2 convertToGL(const Vec2& uiPoint) const;
  Vec2 convertToUI(const Vec2& glPoint) const;

  Scheduler* getScheduler() const { return m_scheduler.get(); }
  ActionManager* getActionManager() const { return m_actionManager.get(); }
  EventDispatcher* getEventDispatcher() const { return m_eventDispatcher.get(); }
  Renderer* getRenderer() const { return m_renderer.get(); }

  Director(const Director&) = delete;
  Director& operator=(const Director&) = delete;
  ~Director();

private:
  struct Hook {
    HookId id;
    std::shared_ptr<FrameHook> fn;
  };

  Director();
  void drawScene();
  void calculateDeltaTime();
  void setNextScene();
  void runPreSchedulerHooks();
  void purge();

  RefPtr<Scheduler> m_scheduler;
  RefPtr<ActionManager> m_actionManager;
  RefPtr<EventDispatcher> m_eventDispatcher;
  std::unique_ptr<Renderer> m_renderer;
  RefPtr<GLView> m_view;
  RefPtr<Scene> m_runningScene;
  RefPtr<Scene> m_nextScene;
  std::vector<RefPtr<Scene>> m_sceneStack;
  enum class SceneChange { Replace, Push, Pop };
  SceneChange m_sceneChange = SceneChange::Replace;

  float m_animationInterval = 1.0f / 60.0f;
  float m_deltaTime = 0.0f;
  bool m_animating = false;
  bool m_paused = false;
  bool m_fixedStep = false;
  bool m_nextDeltaTimeZero = true;
  bool m_purgeNextLoop = false;
  bool m_ended = false;
  std::chrono::system_clock::time_point m_lastUpdate;
  std::uint64_t m_totalFrames = 0;
  std::uint64_t m_skippedFrames = 0;
  std::uint64_t m_sceneChanges = 0;

  std::vector<Hook> m_hooks;
  HookId m_nextHookId = 1;
  ExceptionHandler m_exceptionHandler;
  DialogQuery m_dialogQuery;
};

}  // namespace tovix2d
