#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Mobile/MathType.h"

namespace Corvane {
namespace OnlineForeignMaster {
namespace Menu {
namespace Egg {

class ViewEgg;

// Counts frames up to a length.
struct Waiter {
  float current = 1.0f;
  float length = 1.0f;
  float step = 1.0f;

  void Start(float n);
  void Update();
  bool IsDone() const { return current >= length; }
};

// A straight move between two points over a number of frames.
struct Mover {
  Waiter waiter;
  Vop::Mobile::Vector3 from;
  Vop::Mobile::Vector3 to;

  void Start(float frames, const Vop::Mobile::Vector3& from, const Vop::Mobile::Vector3& to);
  void StartBySpeed(float speed, const Vop::Mobile::Vector3& from, const Vop::Mobile::Vector3& to);
  void Update() { waiter.Update(); }
  bool IsDone() const { return waiter.IsDone(); }
  Vop::Mobile::Vector3 CurrentValue() const;
};

// Something that moves in the egg view. The actor list runs its hooks: OnPreAdded when added,
// OnAdded and OnActive on the next update, OnUpdate while active, OnInactive and OnDelete once it
// ends or is killed.
class ActorBase {
public:
  explicit ActorBase(ViewEgg* view) : m_view(view) {}
  virtual ~ActorBase() = default;
  virtual void OnPreAdded() {}
  virtual void OnAdded() {}
  virtual void OnDelete() {}
  virtual void OnActive() {}
  virtual void OnInactive() {}
  virtual void OnUpdate() {}
  virtual void SetStepFrame(float) {}
  // The direction may go on past this actor.
  virtual bool IsWait() const { return false; }
  // Finished: it leaves the list.
  virtual bool IsEnd() const { return false; }
  virtual int Priority() const { return 2; }
  virtual int Category() const = 0;

  ViewEgg* view() const { return m_view; }
  bool killed() const { return m_killed != 0; }
  void kill() { m_killed = 1; }
  bool waited() const { return m_waited != 0; }
  void setWaited() { m_waited = 1; }

private:
  ViewEgg* m_view;
  uint8_t m_killed = 0;
  uint8_t m_waited = 0;
};

enum ActorCategory : int {
  kCategoryNone = 0,
  kCategoryEgg = 3,
  kCategoryEffect = 4,
  kCategoryCloud = 6,
  kCategoryOther = 7,
};

class CategoryCloud : public ActorBase {
public:
  using ActorBase::ActorBase;
  int Category() const override { return kCategoryCloud; }
};
class CategoryEgg : public ActorBase {
public:
  using ActorBase::ActorBase;
  int Category() const override { return kCategoryEgg; }
};
class CategoryEffect : public ActorBase {
public:
  using ActorBase::ActorBase;
  int Category() const override { return kCategoryEffect; }
};

// The actor list of the view.
class ActorTools {
public:
  static std::shared_ptr<ActorTools> create() { return std::make_shared<ActorTools>(); }

  void addActor(const std::shared_ptr<ActorBase>& actor, bool wait);
  void update();
  // Every waited actor still alive is killed, ended or at rest.
  bool isWait() const;
  void killAllActorInSameCategory(int category);
  void active();
  void inactive();

  const std::vector<std::shared_ptr<ActorBase>>& pendingActors() const { return m_pending; }
  const std::vector<std::shared_ptr<ActorBase>>& activeActors() const { return m_active; }
  std::size_t waitedCount() const { return m_waited.size(); }

private:
  std::vector<std::shared_ptr<ActorBase>> m_pending;
  std::vector<std::shared_ptr<ActorBase>> m_active;
  std::vector<std::weak_ptr<ActorBase>> m_waited;
};

}  // namespace Egg
}  // namespace Menu
}  // namespace OnlineForeignMaster
}  // namespace Corvane
