#pragma once

namespace tovix2d {
class Scene;
}

// The game's main object: it creates every game-wide service in a fixed order, advances them
// once per frame and shuts them down. The services live in Main's slots and in StaticInstance.
class CorvaneMain {
public:
  CorvaneMain() = default;
  // Without Exit the scenes still go first, while the singletons they use are alive.
  ~CorvaneMain();
  CorvaneMain(const CorvaneMain&) = delete;
  CorvaneMain& operator=(const CorvaneMain&) = delete;

  // The scene render tree is hung under the scene.
  void Init(tovix2d::Scene* scene);
  void Update();
  void Exit();
};
