/*
 * Adds looping and a signed play speed to the engine's 3D animation, and provides a node that
 * cross-fades between such animations on one target. Playing an animation scales down the weights
 * of the older ones to make room for it and puts it at the end of the history. Each update then
 * moves weight from the older ones to the newest until the blend time is over, when the older ones
 * are stopped and removed. The create functions build the concrete class and throw if the engine
 * refuses the animation.
 */
#include "Tovix2dEx/Animate3D.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Base/Exception.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/base/RefPtr.h"

namespace Tovix2dEx {

namespace {

class Animate3DImpl final : public Animate3D {
public:
  Animate3DImpl() = default;

  void setLoop(bool loop) override { m_loop = loop; }
  bool isLoop() const override { return m_loop; }
  void setSpeed(float speed) override { m_speed = speed; }
  float getSpeed() const override { return m_speed; }

  void startWithTargetAndStep(tovix2d::Node* target, float dt) override {
    startWithTarget(target);
    // Must stand between the start and the step: with the first tick marked as done, dt counts as
    // elapsed time.
    setFirstTick(false);
    step(dt);
  }

  void initWithDurationAndStep(float duration, float t) override {
    initWithDuration(duration);
    setFirstTick(false);
    step(t);
  }

  bool isDone() const override {
    if (m_speed >= 0.0f) return tovix2d::Animate3D::isDone();
    // Played backwards, the end is passing below time zero; an elapsed time of exactly 0 is not
    // done yet.
    return m_elapsed < 0.0;
  }

  void step(float dt) override {
    recordPreviousProgress();
    tovix2d::Animate3D::step(m_speed * dt);
    if (!m_loop || !isDone()) return;
    const float d = getDuration();
    const float e = static_cast<float>(m_elapsed);
    // The part that ran past the end is carried into the next round, so a loop does not lose time.
    // With a length of 2, an elapsed 2.5 forwards resumes at 0.5, and -0.5 backwards resumes at
    // 1.5.
    float over = m_speed >= 0.0f ? e - d : d + e;
    // A forward step longer than a whole round is folded back: an elapsed 5 with length 2 leaves
    // 3, which becomes 1.
    if (over > d) over = std::fmod(over, d);
    m_elapsed = 0.0;
    // Calls the engine's step directly, because the overrun is already scaled by the speed and
    // this class's own step would apply it again.
    tovix2d::Animate3D::step(over);
  }

  // Copies the clip range and the settings, but neither the elapsed time nor the target. The copy
  // is autoreleased, so a caller that keeps it must retain it.
  Animate3DImpl* clone() const override {
    auto* copy = new Animate3DImpl();
    copy->init(getAnimation(), getStartTime(), getDuration());
    copy->autorelease();
    copy->m_loop = m_loop;
    copy->m_speed = m_speed;
    copy->setWeight(getWeight());
    copy->setQuality(getQuality());
    return copy;
  }

  // A finished action the engine let go keeps its last pose: rebind it without restarting.
  void rebind(tovix2d::Node* target) {
    // Starting resets the elapsed time, so it is set aside and written back afterwards. The
    // first-tick flag is cleared last, so that the next step continues from there.
    const double elapsed = m_elapsed;
    tovix2d::Animate3D::startWithTarget(target);
    m_elapsed = elapsed;
    setFirstTick(false);
  }

private:
  bool m_loop = false;
  float m_speed = 1.0f;
};

template <class Init>
Animate3D* makeAnimate(Init&& init, const char* condition, int line, const char* function) {
  // The RefPtr takes over the new object's first reference and frees the object if init fails and
  // the throw leaves this function. On success the extra retain is matched by the autorelease, so
  // the object outlives the RefPtr and the caller owns nothing.
  tovix2d::RefPtr<Animate3DImpl> a = tovix2d::adoptRef(new Animate3DImpl());
  if (!init(*a)) {
    ::Vop::Detail::throwCondition(condition, {}, "Classes/Lib/Tovix2dEx/Animate3D", line, function);
  }
  a->retain();
  a->autorelease();
  return a.get();
}

class Animate3DInterpolatorImpl final : public Animate3DInterpolator {
public:
  Animate3DInterpolatorImpl(tovix2d::Node* target, int capacity) : m_target(target), m_capacity(capacity) {
    m_history.reserve(static_cast<std::size_t>(std::max(capacity, 0)));
  }

  bool init() override {
    if (!Node::init()) return false;
    // The scheduler calls lower numbers first, so the weights are adjusted after the updates with
    // a lower priority number.
    scheduleUpdateWithPriority(10000);
    return true;
  }

  int historySize() const override { return static_cast<int>(m_history.size()); }

  void play(Animate3D* anim, float startTime, float blendDuration, float startWeight) override {
    if (anim == nullptr) return;
    // Replaying an animation removes it from the history first, which could release its last
    // reference; this one keeps it alive until it is stored again.
    tovix2d::RefPtr<Animate3D> keep(anim);
    // Makes room before the new one is added. Even a capacity of 0 lets one animation play, as an
    // empty history is not trimmed.
    if (!m_history.empty() && static_cast<int>(m_history.size()) >= m_capacity) removeAt(0);
    for (std::size_t i = 0; i < m_history.size(); ++i) {
      if (m_history[i].get() == anim) {
        removeAt(i);
        break;
      }
    }
    float w = blendDuration > 0.0f ? startWeight : 1.0f;
    if (!m_history.empty()) {
      float sum = 0.0f;
      for (const auto& h : m_history) sum += h->getWeight();
      if (sum > 0.0f) {
        w = std::clamp(w, 0.0f, 1.0f);
        // Shares what the new animation leaves among the older ones in their present proportions.
        // With weights 0.6 and 0.2 and a new weight of 0.25, they become 0.5625 and 0.1875, and
        // the total is 1.
        for (const auto& h : m_history) h->setWeight(h->getWeight() * (1.0f - w) / sum);
      }
      // Runs from the back so that an erase does not shift the entries still to be checked. A new
      // weight of 1 brings the older ones to 0, so all of them are removed here.
      for (std::size_t i = m_history.size(); i-- > 0;) {
        if (m_history[i]->getWeight() <= 0.0f) removeAt(i);
      }
    }
    // With nothing to fade from, the animation starts at full weight whatever startWeight says.
    if (m_history.empty()) w = 1.0f;
    if (m_target != nullptr) m_target->runAction(anim);
    anim->setWeight(w);
    // The zero step uses up the first tick, so that the next one really advances. That step is
    // multiplied by the speed: a startTime of 0.5 at speed 2 moves 1.0 into the clip.
    anim->step(0.0f);
    anim->step(startTime);
    m_history.push_back(keep);
    m_startWeight = w;
    m_blendDuration = blendDuration;
    m_blendElapsed = 0.0f;
  }

  void update(float dt) override {
    if (m_history.empty()) return;
    // Also guards the division further down: the elapsed blend time starts at 0, so a blend
    // duration of 0 or less always ends here.
    if (m_blendElapsed >= m_blendDuration) {
      while (m_history.size() > 1) removeAt(0);
      m_history.back()->setWeight(1.0f);
      return;
    }
    for (std::size_t i = 0; i + 1 < m_history.size(); ++i) {
      // The cast relies on the create functions being the only makers of Animate3D, all of which
      // build Animate3DImpl.
      auto* a = static_cast<Animate3DImpl*>(m_history[i].get());
      if (!a->isDone()) continue;
      // A finished animation still has weight during the fade, so it is bound to its target again
      // if need be and stepped by zero to hold its pose.
      if (a->getTarget() == nullptr && a->getOriginalTarget() != nullptr) a->rebind(a->getOriginalTarget());
      a->step(0.0f);
    }
    Animate3D* newest = currentAnim();
    if (newest == nullptr) {
      ::Vop::Detail::throwCondition("current()", {}, "Classes/Lib/Tovix2dEx/Animate3DInterpolator", 82, "update");
    }
    // The newest rises in a straight line from its start weight to 1. From 0.2 over 0.5 seconds, a
    // dt of 0.1 adds 0.16.
    const float d = (1.0f - m_startWeight) / m_blendDuration * dt;
    newest->setWeight(std::clamp(newest->getWeight() + d, 0.0f, 1.0f));
    // Starts at minus the newest weight because the loop adds that weight back in, leaving the sum
    // of the older ones.
    float others = -newest->getWeight();
    for (const auto& h : m_history) others += h->getWeight();
    for (std::size_t i = 0; i + 1 < m_history.size(); ++i) {
      Animate3D* a = m_history[i].get();
      const float w = a->getWeight();
      // Each older animation gives up its share of the gain: with weights 0.6 and 0.2 and a gain
      // of 0.16, they lose 0.12 and 0.04.
      a->setWeight(others > 0.0f ? std::clamp(w - d * w / others, 0.0f, 1.0f) : 0.0f);
    }
    m_blendElapsed += dt;
  }

protected:
  Animate3D* historyAt(int i) override {
    if (i < 0 || i >= static_cast<int>(m_history.size())) return nullptr;
    // The newest is stored last, so the index counts from the back: with three entries, 0 reads
    // m_history[2] and 2 reads m_history[0].
    return m_history[m_history.size() - 1 - static_cast<std::size_t>(i)].get();
  }
  Animate3D* currentAnim() override { return historyAt(0); }
  Animate3D* previousAnim() override { return historyAt(1); }

private:
  void removeAt(std::size_t i) {
    // Holds the animation until it has been both stopped and erased, whichever of the two drops
    // the other references. The index must be in range.
    tovix2d::RefPtr<Animate3D> a = m_history[i];
    if (m_target != nullptr) m_target->stopAction(a.get());
    m_history.erase(m_history.begin() + static_cast<std::ptrdiff_t>(i));
  }

  // A plain pointer that is not retained, so the target must outlive this node.
  tovix2d::Node* m_target;
  std::vector<tovix2d::RefPtr<Animate3D>> m_history;
  int m_capacity;
  float m_startWeight = 0.0f;
  float m_blendDuration = 0.0f;
  float m_blendElapsed = 0.0f;
};

}  // namespace

Animate3D* Animate3D::create(tovix2d::Animation3D* animation) {
  return makeAnimate(
      [&](Animate3DImpl& a) {
        // The null test comes first because the duration is read from the animation itself.
        return animation != nullptr && a.init(animation, 0.0f, animation->getDuration());
      },
      "Animate3DImpl::create(animation)", 106, "create");
}

Animate3D* Animate3D::create(tovix2d::Animation3D* animation, float fromTime, float duration) {
  return makeAnimate([&](Animate3DImpl& a) { return a.init(animation, fromTime, duration); },
                     "Animate3DImpl::create(animation, fromTime, duration)", 110, "create");
}

Animate3D* Animate3D::createWithFrames(tovix2d::Animation3D* animation, int startFrame, int endFrame,
                                       float frameRate) {
  return makeAnimate(
      [&](Animate3DImpl& a) {
        // Frames become seconds: 30 to 90 at a rate of 30 starts at 1.0 and lasts 2.0. A rate of 0
        // or less is refused before the division and ends in the throw.
        return frameRate > 0.0f && a.init(animation, static_cast<float>(startFrame) / frameRate,
                                          static_cast<float>(endFrame - startFrame) / frameRate);
      },
      "Animate3DImpl::createWithFrames(animation, startFrame, endFrame, frameRate)", 114, "createWithFrames");
}

Animate3DInterpolator* Animate3DInterpolator::create(tovix2d::Node* target, int capacity) {
  return &createNodeRef<Animate3DInterpolatorImpl>(target, capacity);
}

}  // namespace Tovix2dEx
