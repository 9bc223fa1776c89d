#pragma once

#include <chrono>
#include <functional>

namespace tovix2d {
class Scene;
}

// The game's main object: it creates every game-wide service in a fixed order, advances them
// once per frame and shuts them down. The services live in Main's slots and in StaticInstance.
class CorvaneMain {
public:
  CorvaneMain() = default;
  // After Init without Exit, runs Exit: deleting the main scene is the application's end.
  ~CorvaneMain();
  CorvaneMain(const CorvaneMain&) = delete;
  CorvaneMain& operator=(const CorvaneMain&) = delete;

  // The scene render tree is hung under the scene.
  void Init(tovix2d::Scene* scene);
  void Update();
  void Exit();

  // Exit waits at most this long for a save in progress.
  static constexpr std::chrono::milliseconds kSaveWaitLimit{5000};
  // Polls the save operator's busy answer while it is 7, for at most the limit; answers the
  // last answer (7 when the limit ran out, with a warning in the log).
  static int WaitForSaveEnd(const std::function<int()>& busyForSave,
                            std::chrono::milliseconds limit = kSaveWaitLimit);
  // Clears what Exit keeps for the life of the process (the fades, the render tree, the
  // settings cache and the remaining service slots), in a stated order; after the exit.
  static void Unload();

private:
  bool m_started = false;
};
