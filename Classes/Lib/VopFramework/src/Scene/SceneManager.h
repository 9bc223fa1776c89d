#pragma once

#include <cstdint>
#include <memory>

#include "Base/StateHash.h"
#include "Scene/SceneBase.h"

namespace Vop {

// Creates, steps and deletes the managed scenes. A change is a request: the current scene is
// released at once, deleted a fixed number of frames later, and only then is the next scene
// created (and stepped in the same frame). Main thread only.
class SceneManager {
public:
  using CreateFunction = std::unique_ptr<SceneBase> (*)();

  enum DeleteTiming : int32_t {
    // The game never uses it; the outgoing scene is then deleted as with 1.
    DeleteTiming_None = 0,
    DeleteTiming_NextUpdate = 1,
    DeleteTiming_SecondUpdate = 2,
  };

  class SceneCreatorBase {
  public:
    SceneCreatorBase() = default;
    virtual ~SceneCreatorBase() = default;
    SceneCreatorBase(const SceneCreatorBase&) = delete;
    SceneCreatorBase& operator=(const SceneCreatorBase&) = delete;
    // None leaves the manager without a current scene until the next request.
    virtual std::unique_ptr<SceneBase> Create() = 0;
  };

  SceneManager();
  virtual ~SceneManager();
  SceneManager(const SceneManager&) = delete;
  SceneManager& operator=(const SceneManager&) = delete;

  // False when a change is already pending; the function is still remembered, so the pending
  // change (if it was asked for by function) creates the scene of the latest one.
  bool Change(CreateFunction create, DeleteTiming timing);
  // Takes the creator only when the request is accepted; a refused one stays with the caller.
  bool Change(std::unique_ptr<SceneCreatorBase>& creator, DeleteTiming timing);
  void Update();
  SceneBase* Current() const;
  bool IsChanging() const;
  // The state a replay compares: the classes of the current and the outgoing scene, whether
  // the current one has initialised, the frames until the outgoing one goes, a pending change.
  void WriteState(StateHash::Writer& w) const;

private:
  class Impl;
  std::unique_ptr<Impl> m_impl;
};

}  // namespace Vop
