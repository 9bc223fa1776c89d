#pragma once

#include <memory>

namespace Vop {

// A managed scene: the scene manager creates it, steps it once per frame and deletes it.
// OnInitialize runs once per frame until it first answers true; OnUpdate runs from that
// frame on.
class SceneBase {
public:
  SceneBase();
  virtual ~SceneBase();
  SceneBase(const SceneBase&) = delete;
  SceneBase& operator=(const SceneBase&) = delete;

  virtual bool OnInitialize();
  virtual void OnUpdate() = 0;

  // One step of the scene.
  void Update();
  bool IsInitialized() const;

private:
  class Impl;
  std::unique_ptr<Impl> m_impl;
};

}  // namespace Vop
