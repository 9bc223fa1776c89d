#include "Tovix2dEx/Touch/EventListenerTouchOneByOne.h"

#include <optional>
#include <utility>

#include "Base/Exception.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Node.h"
#include "tovix2d/base/Director.h"
#include "tovix2d/base/EventDispatcher.h"
#include "tovix2d/base/RefPtr.h"
#include "tovix2d/base/Scheduler.h"
#include "tovix2d/base/Touch.h"

namespace Tovix2dEx {
namespace {

// After the game's own updates, so the flags of this frame's touches are seen before they clear.
constexpr int kUpdatePriority = 10000;

// Empty: no unique touch. A touch: held. No touch: released in this frame, still blocking.
// Held by reference so that a later touch allocated at the same address never matches.
std::optional<tovix2d::RefPtr<tovix2d::Touch>> s_unique_touch;
const void* s_unique_listener = nullptr;

// Bound to a target with the target's place in the tree, so the engine drops it when the target
// is cleaned up or destroyed; that is how a listener with a fixed priority learns its target is
// gone. It takes part in no dispatch.
class TargetGuard final : public tovix2d::EventListener {
public:
  bool init() { return EventListener::init(Type::CUSTOM, "__tovix2dex_touch_target_guard", nullptr); }
  bool checkAvailable() override { return true; }
};

class EventListenerTouchOneByOneImpl final : public EventListenerTouchOneByOne {
public:
  EventListenerTouchOneByOneImpl(tovix2d::Node& target, int priority) : m_target(&target), m_priority(priority) {}

  ~EventListenerTouchOneByOneImpl() override {
    releaseUniqueTouch(m_unique_touch.get());
    if (s_unique_listener == this) s_unique_listener = nullptr;
    if (m_scheduler) m_scheduler->unscheduleUpdate(this);
    dropGuard();
  }

  bool init() override {
    if (!tovix2d::EventListenerTouchOneByOne::init()) return false;
    setSwallowTouches(false);
    onTouchBegan = [this](tovix2d::Touch* touch, tovix2d::Event*) { return began(touch); };
    onTouchMoved = [this](tovix2d::Touch* touch, tovix2d::Event*) { moved(touch); };
    onTouchEnded = [this](tovix2d::Touch* touch, tovix2d::Event*) { finish(touch, m_force_cancelled ? m_cancelled : m_ended_cb); };
    onTouchCancelled = [this](tovix2d::Touch* touch, tovix2d::Event*) { finish(touch, m_cancelled); };
    onTouchDropped = [this](tovix2d::Touch* touch, tovix2d::Event*) { finish(touch, m_dropped); };
    registerWithTarget();
    m_scheduler = tovix2d::Director::getInstance()->getScheduler();
    m_scheduler->schedulePerFrame([this](float dt) { update(dt); }, this, kUpdatePriority, false);
    return true;
  }

  void removeFromEventDispatcher() override {
    // The dispatcher may hold the last reference: keep this alive to the end of the call.
    const tovix2d::RefPtr<EventListenerTouchOneByOneImpl> self(this);
    if (m_dispatcher) m_dispatcher->removeEventListener(this);
    dropGuard();
  }

  EventListenerTouchOneByOne& setUnique(bool unique) override {
    m_unique = unique;
    return *this;
  }
  bool isUnique() const override { return m_unique; }

  EventListenerTouchOneByOne& setCallbackBegan(TouchCallback f) override {
    m_began_cb = std::move(f);
    return *this;
  }
  EventListenerTouchOneByOne& setCallbackMoved(TouchCallback f) override {
    m_moved = std::move(f);
    return *this;
  }
  EventListenerTouchOneByOne& setCallbackEnded(TouchCallback f) override {
    m_ended_cb = std::move(f);
    return *this;
  }
  EventListenerTouchOneByOne& setCallbackCanceled(TouchCallback f) override {
    m_cancelled = std::move(f);
    return *this;
  }
  EventListenerTouchOneByOne& setCallbackDropped(TouchCallback f) override {
    m_dropped = std::move(f);
    return *this;
  }
  EventListenerTouchOneByOne& setCallbackEndedAndCanceled(TouchCallback f) override {
    setCallbackEnded(f);
    return setCallbackCanceled(std::move(f));
  }
  EventListenerTouchOneByOne& setCallbackCanceledAndDropped(TouchCallback f) override {
    setCallbackCanceled(f);
    return setCallbackDropped(std::move(f));
  }
  EventListenerTouchOneByOne& setCallbackAllEnds(TouchCallback f) override {
    setCallbackEndedAndCanceled(f);
    return setCallbackDropped(std::move(f));
  }
  EventListenerTouchOneByOne& setCallbackLongTouch(NodeCallback f) override {
    m_long_touch = std::move(f);
    return *this;
  }
  EventListenerTouchOneByOne& setCallbackRepeat(NodeCallback f) override {
    m_repeat = std::move(f);
    return *this;
  }
  EventListenerTouchOneByOne& setCallbackCheckHit(HitCallback f) override {
    m_check_hit = std::move(f);
    return *this;
  }

  EventListenerTouchOneByOne& setDisable(bool on, int bits) override {
    if (on) {
      m_disable_bits |= bits;
    } else {
      m_disable_bits &= ~bits;
    }
    setEnabled(m_disable_bits == 0);
    return *this;
  }
  int disableBits() const override { return m_disable_bits; }

  bool hasBegan() const override { return m_began; }
  bool isTouching() const override { return m_touching; }
  bool hasEnded() const override { return m_ended; }
  bool isTap() const override { return m_elapsed <= m_tap_time && s_unique_listener == this; }
  EventListenerTouchOneByOne& setTapTime(float seconds) override {
    m_tap_time = seconds;
    return *this;
  }
  bool isLongTouched() const override { return m_long_touched; }
  bool isDoubleTouch() const override { return m_double_touch; }
  EventListenerTouchOneByOne& setLongTouchTime(float seconds) override {
    m_long_touch_time = seconds;
    return *this;
  }
  EventListenerTouchOneByOne& setRepeatDelay(float seconds) override {
    m_repeat_delay = seconds;
    return *this;
  }
  EventListenerTouchOneByOne& setRepeatInterval(float seconds) override {
    m_repeat_interval = seconds;
    return *this;
  }
  EventListenerTouchOneByOne& setForceCancelled() override {
    m_force_cancelled = true;
    return *this;
  }

  EventListenerTouchOneByOne& changeTarget(tovix2d::Node& node) override {
    tovix2d::RefPtr<EventListenerTouchOneByOneImpl> keep(this);
    removeFromEventDispatcher();
    // The engine forgets the claim on removal, so the end of a held touch would never come.
    abandonTouch();
    m_target = &node;
    registerWithTarget();
    return *this;
  }

  bool checkHit(tovix2d::Touch* touch) override { return !m_check_hit || m_check_hit(touch, m_target); }

private:
  void registerWithTarget() {
    tovix2d::EventDispatcher& dispatcher = ::refOfThrow(m_target->getEventDispatcher(), "m_target->getEventDispatcher()",
                                                        "EventListenerTouchOneByOne", 282, "eventDispatcher");
    m_dispatcher = &dispatcher;
    if (m_priority != 0) {
      m_guard = tovix2d::makeRef<TargetGuard>();
      dispatcher.addEventListenerWithFixedPriority(this, m_priority);
      dispatcher.addEventListenerWithSceneGraphPriority(m_guard.get(), m_target);
    } else {
      dispatcher.addEventListenerWithSceneGraphPriority(this, m_target);
    }
  }

  void dropGuard() {
    if (m_guard && m_dispatcher) m_dispatcher->removeEventListener(m_guard.get());
    m_guard = nullptr;
  }

  // Whether the target still stands: a node-bound listener is dropped by the engine with its
  // node; a fixed-priority one watches its guard.
  bool targetAlive() const {
    if (!isRegistered()) return false;
    if (m_priority == 0) return getAssociatedNode() == m_target;
    return m_guard && m_guard->isRegistered();
  }

  bool began(tovix2d::Touch* touch) {
    if (s_unique_touch && m_unique) return false;
    m_unique_touch = nullptr;
    m_long_touched = false;
    m_force_cancelled = false;
    m_repeat_countdown = 0.0f;
    const bool hit = targetAlive() && isShowing(*m_target) && isContains(*m_target, *touch) && checkHit(touch);
    if (!hit) {
      m_began = false;
      m_touching = false;
      return false;
    }
    tovix2d::RefPtr<EventListenerTouchOneByOneImpl> keep(this);
    // Until now m_elapsed counted from the previous touch this listener began.
    m_double_touch = m_unique && s_unique_listener == this && m_elapsed <= m_double_touch_time;
    if (m_unique) {
      m_unique_touch = touch;
      s_unique_touch = tovix2d::RefPtr<tovix2d::Touch>(touch);
    }
    m_began = true;
    m_touching = true;
    if (m_began_cb) m_began_cb(touch, m_target);
    if (m_repeat && targetAlive()) m_repeat(m_target);
    m_elapsed = 0.0f;
    if (m_unique) s_unique_listener = this;
    return true;
  }

  void moved(tovix2d::Touch* touch) {
    if (m_force_cancelled || !targetAlive()) return;
    tovix2d::RefPtr<EventListenerTouchOneByOneImpl> keep(this);
    if (m_moved) m_moved(touch, m_target);
  }

  // Ended, cancelled and dropped: the bookkeeping always, the callback only for a live target.
  void finish(tovix2d::Touch* touch, const TouchCallback& callback) {
    tovix2d::RefPtr<EventListenerTouchOneByOneImpl> keep(this);
    m_began = false;
    m_touching = false;
    m_ended = true;
    releaseUniqueTouch(touch);
    if (!targetAlive()) return;
    // A copy: the callback may replace the listener's callbacks.
    const TouchCallback call = callback;
    if (call) call(touch, m_target);
  }

  void releaseUniqueTouch(const tovix2d::Touch* touch) {
    if (m_unique_touch && s_unique_touch && *s_unique_touch && s_unique_touch->get() == touch) {
      if (m_unique_touch != *s_unique_touch) {
        ::Vop::Detail::throwCondition("m_unique_touch != *s_unique_touch", std::string(), "EventListenerTouchOneByOne",
                                      343, "releaseUniqueTouch");
      }
      s_unique_touch = tovix2d::RefPtr<tovix2d::Touch>();
    }
    m_unique_touch = nullptr;
  }

  // Forgets a touch whose end will never reach this listener.
  void abandonTouch() {
    m_began = false;
    m_touching = false;
    releaseUniqueTouch(m_unique_touch.get());
  }

  void update(float dt) {
    tovix2d::RefPtr<EventListenerTouchOneByOneImpl> keep(this);
    if (s_unique_touch && !*s_unique_touch) s_unique_touch.reset();
    if (m_touching && !targetAlive()) abandonTouch();
    if (!m_force_cancelled && isTouching()) {
      if (!m_long_touched && m_long_touch_time <= m_elapsed) {
        m_long_touched = true;
        if (m_long_touch) m_long_touch(m_target);
      }
      if (m_repeat_delay <= m_elapsed && targetAlive()) {
        m_repeat_countdown -= dt;
        if (m_repeat_countdown <= 0.0f) {
          m_repeat_countdown = m_repeat_interval;
          if (m_repeat) m_repeat(m_target);
        }
      }
    }
    m_began = false;
    m_ended = false;
    m_elapsed += dt;
  }

  tovix2d::RefPtr<tovix2d::Touch> m_unique_touch;
  tovix2d::Node* m_target;
  TouchCallback m_began_cb;
  TouchCallback m_moved;
  TouchCallback m_ended_cb;
  TouchCallback m_cancelled;
  TouchCallback m_dropped;
  NodeCallback m_long_touch;
  NodeCallback m_repeat;
  HitCallback m_check_hit;
  bool m_unique = true;
  bool m_began = false;
  bool m_ended = false;
  bool m_touching = false;
  bool m_long_touched = false;
  bool m_force_cancelled = false;
  float m_elapsed = 0.0f;
  float m_repeat_countdown = 0.0f;
  float m_tap_time = 1.0f / 3.0f;
  float m_double_touch_time = 1.0f / 3.0f;
  bool m_double_touch = false;
  float m_long_touch_time = 0.5f;
  float m_repeat_delay = 0.5f;
  float m_repeat_interval = 1.0f / 12.0f;
  int m_priority;
  int m_disable_bits = 0;

  tovix2d::RefPtr<tovix2d::EventDispatcher> m_dispatcher;
  tovix2d::RefPtr<tovix2d::Scheduler> m_scheduler;
  tovix2d::RefPtr<TargetGuard> m_guard;
};

}  // namespace

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create(tovix2d::Node& target, int priority) {
  tovix2d::RefPtr<EventListenerTouchOneByOne> listener =
      createNode<EventListenerTouchOneByOneImpl, EventListenerTouchOneByOne>(target, priority);
  listener->retain();
  listener->autorelease();
  return listener.get();
}

bool EventListenerTouchOneByOne::hasUniqueTouch() { return s_unique_touch.has_value(); }

}  // namespace Tovix2dEx
