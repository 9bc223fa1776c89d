/*
 * Runs a list of actors and the frame counters they time themselves with. An actor moves from the
 * pending to the active list on the update after it is added, and leaves at the start of the first
 * update that finds it killed or ended. The waited list beside them holds weak references, so it
 * can tell whether a direction may go on without keeping an actor alive.
 */
#include "Corvane/OnlineForeignMaster/Menu/Egg/ActorBase.h"

#include <algorithm>

namespace Corvane {
namespace OnlineForeignMaster {
namespace Menu {
namespace Egg {

void Waiter::Start(float n) {
  if (n > 0.0f) {
    current = 0.0f;
    length = n;
  } else {
    // Equal values make IsDone() true at once and the ratio in CurrentValue() 1, so a move without
    // length sits at its end point.
    current = 1.0f;
    length = 1.0f;
  }
}

void Waiter::Update() { current = std::min(current + step, length); }

void Mover::Start(float frames, const Vop::Mobile::Vector3& a, const Vop::Mobile::Vector3& b) {
  waiter.Start(frames);
  from = a;
  to = b;
}

void Mover::StartBySpeed(float speed, const Vop::Mobile::Vector3& a, const Vop::Mobile::Vector3& b) {
  from = a;
  to = b;
  // A distance of 30 at speed 2 takes 15 frames.
  const float frames = speed > 0.0f ? (a - b).length() / speed : 0.0f;
  if (frames > 0.0f) {
    waiter.Start(frames);
    return;
  }
  waiter.Start(0.0f);
  // Without speed the point has to stay at the start; the finished waiter alone would put it at
  // the end.
  if (speed <= 0.0f) to = from;
}

Vop::Mobile::Vector3 Mover::CurrentValue() const {
  const float t = waiter.length > 0.0f ? waiter.current / waiter.length : 1.0f;
  return Vop::Mobile::Vector3(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t,
                              from.z + (to.z - from.z) * t);
}

void ActorTools::addActor(const std::shared_ptr<ActorBase>& actor, bool wait) {
  if (!actor) return;
  if (wait) {
    const bool listed = std::any_of(m_waited.begin(), m_waited.end(),
                                    [&](const std::weak_ptr<ActorBase>& w) { return w.lock() == actor; });
    if (!listed) {
      m_waited.push_back(actor);
      // Set before OnPreAdded(), because hooks read waited() to pass the same choice on to the
      // actors they add.
      actor->setWaited();
    }
  }
  m_pending.push_back(actor);
  actor->OnPreAdded();
}

void ActorTools::update() {
  // Hooks may add actors; those wait in the pending list for the next update.
  std::vector<std::shared_ptr<ActorBase>> leaving;
  for (auto it = m_active.begin(); it != m_active.end();) {
    if ((*it)->killed() || (*it)->IsEnd()) {
      leaving.push_back(*it);
      it = m_active.erase(it);
    } else {
      ++it;
    }
  }
  // Leaving hooks run before starting ones: when a new actor takes over a model, the old one's
  // hide must come before the new one's show.
  for (const std::shared_ptr<ActorBase>& actor : leaving) {
    actor->OnInactive();
    actor->OnDelete();
  }
  // Dropping these references now lets the waited entries of departed actors expire in the next
  // step.
  leaving.clear();
  m_waited.erase(std::remove_if(m_waited.begin(), m_waited.end(),
                                [](const std::weak_ptr<ActorBase>& w) { return w.expired(); }),
                 m_waited.end());
  std::vector<std::shared_ptr<ActorBase>> starting;
  starting.swap(m_pending);
  for (const std::shared_ptr<ActorBase>& actor : starting) {
    // An actor killed while pending is dropped without any further hook.
    if (actor->killed() || actor->IsEnd()) continue;
    actor->OnAdded();
    actor->OnActive();
    m_active.push_back(actor);
  }
  const std::vector<std::shared_ptr<ActorBase>> running = m_active;
  for (const std::shared_ptr<ActorBase>& actor : running) actor->OnUpdate();
}

bool ActorTools::isWait() const {
  return std::all_of(m_waited.begin(), m_waited.end(), [](const std::weak_ptr<ActorBase>& w) {
    const std::shared_ptr<ActorBase> actor = w.lock();
    return !actor || actor->killed() || actor->IsEnd() || actor->IsWait();
  });
}

void ActorTools::killAllActorInSameCategory(int category) {
  // Only sets a flag on active actors; their OnInactive() and OnDelete() follow on the next
  // update, and pending actors are left alone.
  for (const std::shared_ptr<ActorBase>& actor : m_active) {
    if (actor->Category() == category) actor->kill();
  }
}

void ActorTools::active() {
  const std::vector<std::shared_ptr<ActorBase>> running = m_active;
  for (const std::shared_ptr<ActorBase>& actor : running) actor->OnActive();
}

void ActorTools::inactive() {
  const std::vector<std::shared_ptr<ActorBase>> running = m_active;
  for (const std::shared_ptr<ActorBase>& actor : running) actor->OnInactive();
}

}  // namespace Egg
}  // namespace Menu
}  // namespace OnlineForeignMaster
}  // namespace Corvane
