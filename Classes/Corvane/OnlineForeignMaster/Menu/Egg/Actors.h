/*
 * Declares the actors that make up the egg direction: cloud, egg and delay actors and a one-time
 * effect. In many of them m_end, set by the actor's own OnUpdate(), answers both IsWait() and
 * IsEnd(), so the actor releases a waiting direction and becomes due to leave at the same moment.
 * The resting ones have no end of their own and stay until killed. The factories return shared
 * pointers because the actor lists and the delay actors share ownership.
 */
#pragma once

#include <memory>

#include "Corvane/OnlineForeignMaster/CrossEggInfoUtil.h"
#include "Corvane/OnlineForeignMaster/Menu/Egg/ActorBase.h"

namespace Corvane {
namespace OnlineForeignMaster {
namespace Menu {
namespace Egg {

// The model numbers passed to the egg actors: a value above 15 names no model.
constexpr int kNoModel = 16;

namespace ActorCloud {

// Plays the appearing animation once and then adds a Wait itself, so the caller adds only this
// actor.
class Begin : public CategoryCloud {
public:
  static std::shared_ptr<Begin> create(ViewEgg* view) { return std::make_shared<Begin>(view); }
  using CategoryCloud::CategoryCloud;
  void OnPreAdded() override;
  void OnAdded() override;
  void OnUpdate() override;
  bool IsWait() const override { return m_end; }
  bool IsEnd() const override { return m_end; }

private:
  bool m_end = false;
};

// Holds the cloud idle. It is at rest from the start and so blocks no direction, but it does not
// end and has to be killed.
class Wait : public CategoryCloud {
public:
  static std::shared_ptr<Wait> create(ViewEgg* view) { return std::make_shared<Wait>(view); }
  using CategoryCloud::CategoryCloud;
  void OnAdded() override;
  void OnActive() override;
  void OnInactive() override;
  bool IsWait() const override { return true; }
};

// Plays the leaving animation; the cloud is hidden when the actor leaves the list after it.
class End : public CategoryCloud {
public:
  static std::shared_ptr<End> create(ViewEgg* view) { return std::make_shared<End>(view); }
  using CategoryCloud::CategoryCloud;
  void OnPreAdded() override;
  void OnActive() override;
  void OnInactive() override;
  void OnUpdate() override;
  bool IsWait() const override { return m_end; }
  bool IsEnd() const override { return m_end; }

private:
  bool m_end = false;
};

// The cloud leaving, with the eggs it carries when asked, and the camera going back.
class Return : public ActorBase {
public:
  static std::shared_ptr<Return> create(ViewEgg* view, int side, int a, int b, bool flag, bool withEggs) {
    return std::make_shared<Return>(view, side, a, b, flag, withEggs);
  }
  Return(ViewEgg* view, int side, int a, int b, bool flag, bool withEggs)
      : ActorBase(view), m_side(side), m_a(a), m_b(b), m_flag(flag), m_withEggs(withEggs) {}
  void OnAdded() override;
  // The outer list calls hooks on this actor only, so showing and hiding is passed on to the
  // private list.
  void OnActive() override { m_tools.active(); }
  void OnInactive() override { m_tools.inactive(); }
  void OnUpdate() override;
  bool IsWait() const override { return m_end; }
  bool IsEnd() const override { return m_end; }
  int Priority() const override { return 1; }
  int Category() const override { return kCategoryNone; }
  int step() const { return m_step; }
  int side() const { return m_side; }
  bool flag() const { return m_flag; }

private:
  // Updated only from OnUpdate(), so its actors stand still once this actor has left.
  ActorTools m_tools;
  int m_side;
  // The egg that leaves after the cloud, and m_b the one that takes its place; both matter only
  // with m_withEggs.
  int m_a;
  int m_b;
  bool m_flag;
  bool m_withEggs;
  // 0 while the cloud leaves, 1 while the first egg leaves, 2 for the last pass, which sets m_end.
  int m_step = 0;
  bool m_end = false;
};

}  // namespace ActorCloud

// Plays an effect through to its end. The creator of the effect passes in the handle; this actor
// does not delete it, but turns its looping off and ends when it does.
class ActorEffectOneTime : public CategoryEffect {
public:
  static std::shared_ptr<ActorEffectOneTime> create(ViewEgg* view, int handle) {
    return std::make_shared<ActorEffectOneTime>(view, handle);
  }
  ActorEffectOneTime(ViewEgg* view, int handle) : CategoryEffect(view), m_handle(handle) {}
  void OnActive() override;
  void OnUpdate() override;
  void SetStepFrame(float step) override;
  bool IsWait() const override { return m_end; }
  bool IsEnd() const override { return m_end; }
  int handle() const { return m_handle; }

private:
  int m_handle;
  bool m_end = false;
};

namespace ActorEgg {

// Shows model m while active.
class Shown : public CategoryEgg {
public:
  Shown(ViewEgg* view, int model) : CategoryEgg(view), m_model(model) {}
  void OnActive() override;
  void OnInactive() override;
  void SetStepFrame(float step) override;
  int model() const { return m_model; }

protected:
  int m_model;
};

// Lets an egg appear with its effect and sound, then gives way to a resting Wait for the same
// model.
class Begin : public Shown {
public:
  static std::shared_ptr<Begin> create(ViewEgg* view, int model) { return std::make_shared<Begin>(view, model); }
  using Shown::Shown;
  void OnPreAdded() override;
  void OnAdded() override;
  void OnUpdate() override;
  bool IsWait() const override { return m_end; }
  bool IsEnd() const override { return m_end; }
  int effectId() const { return m_effectId; }

private:
  // Stays 0 when the model number is out of range and no effect is requested.
  int m_effectId = 0;
  bool m_end = false;
};

// Shows the egg until killed. Unlike the cloud's Wait it keeps the base's IsWait() of false, so
// adding it as waited would block a direction until the kill; the actors here add it unwaited.
class Wait : public Shown {
public:
  static std::shared_ptr<Wait> create(ViewEgg* view, int model) { return std::make_shared<Wait>(view, model); }
  using Shown::Shown;
};

// Plays the leaving animation and brings in the next egg, if there is one, at the same time.
class End : public Shown {
public:
  static std::shared_ptr<End> create(ViewEgg* view, int model, int next) {
    return std::make_shared<End>(view, model, next);
  }
  End(ViewEgg* view, int model, int next) : Shown(view, model), m_next(next) {}
  void OnPreAdded() override;
  void OnAdded() override;
  void OnUpdate() override;
  bool IsWait() const override { return m_end; }
  bool IsEnd() const override { return m_end; }

private:
  // kNoModel when no egg follows.
  int m_next;
  bool m_end = false;
};

// Plays the animation before hatching with sounds timed to it, then adds an End for the egg and a
// Shine.
class BeforeHatching : public Shown {
public:
  static std::shared_ptr<BeforeHatching> create(ViewEgg* view, int model, int kind) {
    return std::make_shared<BeforeHatching>(view, model, kind);
  }
  BeforeHatching(ViewEgg* view, int model, int kind) : Shown(view, model), m_kind(kind) {}
  void OnAdded() override;
  void OnUpdate() override;
  bool IsWait() const override { return m_end; }
  bool IsEnd() const override { return m_end; }

private:
  void playSounds();
  int m_kind;
  // Counts updates whatever the step of the model, so the sounds do not follow SetStepFrame().
  int m_frame = 0;
  bool m_end = false;
};

class Shine : public Shown {
public:
  static std::shared_ptr<Shine> create(ViewEgg* view) { return std::make_shared<Shine>(view); }
  explicit Shine(ViewEgg* view);
  void OnPreAdded() override;
  void OnAdded() override;
  // At rest once the animation is over, but not ended: the model stays on show until the actor is
  // killed.
  bool IsWait() const override;
};

// Plays the hatching and starts a fade near its end. It reports neither rest nor end, so a
// direction that waits on it goes on only once it is killed.
class Hatching : public Shown {
public:
  static std::shared_ptr<Hatching> create(ViewEgg* view) { return std::make_shared<Hatching>(view); }
  explicit Hatching(ViewEgg* view);
  void OnPreAdded() override;
  void OnAdded() override;
  void OnInactive() override;
  void OnUpdate() override;

private:
  // Owned by this actor: made in OnPreAdded(), deleted and cleared in OnInactive().
  int m_effect = 0;
  // Keeps the fade from starting twice. It stays false while another fade runs, so the start is
  // tried again.
  bool m_fadeStarted = false;
};

// Sets the models of the offered eggs to idle when it is added. It is at rest from the start, so
// it holds up no direction, and it stays until killed.
class Selectable : public CategoryEgg {
public:
  static std::shared_ptr<Selectable> create(ViewEgg* view, const Cross::Egg::InfoUtil::OfferingData& offerings,
                                            int start) {
    return std::make_shared<Selectable>(view, offerings, start);
  }
  Selectable(ViewEgg* view, const Cross::Egg::InfoUtil::OfferingData& offerings, int start)
      : CategoryEgg(view), m_offerings(offerings), m_start(start) {}
  void OnAdded() override;
  void SetSelect(int) {}
  void SetVisible(bool) {}
  bool IsWait() const override { return true; }
  int start() const { return m_start; }

private:
  // A copy, because OnAdded() reads it an update after the actor was added, when the caller's data
  // may be gone.
  Cross::Egg::InfoUtil::OfferingData m_offerings;
  int m_start;
};

class SpecialUp : public CategoryEgg {
public:
  SpecialUp(ViewEgg* view, int model, int effect) : CategoryEgg(view), m_model(model), m_effect(effect) {}
  // IsEnd() is the base's false unless a derived class overrides it; rest and end then change
  // together.
  bool IsWait() const override { return IsEnd(); }
  int model() const { return m_model; }
  int effect() const { return m_effect; }

private:
  int m_model;
  int m_effect;
};

}  // namespace ActorEgg

namespace ActorDelay {

// Adds another actor to the view after a delay. It counts as busy while it holds the actor and as
// ended once it has handed it over; with a null actor it is ended from the start.
class Adder : public ActorBase {
public:
  static std::shared_ptr<Adder> create(ViewEgg* view, float frames, std::shared_ptr<ActorBase> actor, bool wait) {
    return std::make_shared<Adder>(view, frames, std::move(actor), wait);
  }
  // m_category reads the member m_actor, as the parameter has been moved from by then. Members are
  // initialised in declaration order, so m_actor must stay declared before m_category.
  Adder(ViewEgg* view, float frames, std::shared_ptr<ActorBase> actor, bool wait)
      : ActorBase(view), m_frames(frames), m_actor(std::move(actor)), m_wait(wait), m_category(m_actor ? m_actor->Category() : 0) {}
  void OnPreAdded() override;
  void OnUpdate() override;
  // Scales the countdown: at step 2 the delay runs down twice as fast.
  void SetStepFrame(float step) override { m_waiter.step = step; }
  bool IsWait() const override { return !m_actor; }
  bool IsEnd() const override { return !m_actor; }
  int Priority() const override { return 1; }
  // The category of the delayed actor, so killing that category also stops an active delay before
  // it adds its actor.
  int Category() const override { return m_category; }

private:
  void handOver();
  float m_frames;
  std::shared_ptr<ActorBase> m_actor;
  bool m_wait;
  int m_category;
  Waiter m_waiter;
};

// Kills an actor after a delay, counted as in Adder. The shared reference keeps the target valid
// even if it has left its list by itself; the kill then changes nothing.
class Deleter : public ActorBase {
public:
  static std::shared_ptr<Deleter> create(ViewEgg* view, float frames, std::shared_ptr<ActorBase> actor) {
    return std::make_shared<Deleter>(view, frames, std::move(actor));
  }
  Deleter(ViewEgg* view, float frames, std::shared_ptr<ActorBase> actor)
      : ActorBase(view), m_frames(frames), m_actor(std::move(actor)), m_category(m_actor ? m_actor->Category() : 0) {}
  void OnPreAdded() override;
  void OnUpdate() override;
  void SetStepFrame(float step) override { m_waiter.step = step; }
  bool IsWait() const override { return !m_actor; }
  bool IsEnd() const override { return !m_actor; }
  int Priority() const override { return 1; }
  int Category() const override { return m_category; }

private:
  float m_frames;
  std::shared_ptr<ActorBase> m_actor;
  // Taken at construction, since m_actor is empty once the kill is done.
  int m_category;
  Waiter m_waiter;
};

}  // namespace ActorDelay

}  // namespace Egg
}  // namespace Menu
}  // namespace OnlineForeignMaster
}  // namespace Corvane
