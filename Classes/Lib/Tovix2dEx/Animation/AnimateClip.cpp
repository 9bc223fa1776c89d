/*
 * Advances one clip by frame time and writes the resulting values to its target nodes. Each update
 * adds dt to m_elapsed, computeElapse folds that total onto the clip's time line by wrap mode, and
 * doUpdate evaluates the tracks there and sets them on the node that getTarget finds. Length, wrap
 * mode and end time are taken from the clip at init, so changing them on the clip later does not
 * reach an existing player. A clip that ends has its last values applied before the end callback
 * runs.
 */
#include "Tovix2dEx/Animation/AnimateClip.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "Tovix2dEx/Animation/Bezier.h"
#include "Tovix2dEx/Animation/Easing.h"

namespace creator {
namespace {

using WrapMode = AnimationClip::WrapMode;

// The low byte of the value truncated toward zero; values beyond any integer give 0.
std::uint8_t lowByte(float v) {
  // Tested before the cast, because converting a float outside the int32 range is undefined.
  // Inside it the value wraps: 300.7 becomes 300, then 44.
  if (!std::isfinite(v) || std::fabs(v) >= 2147483648.0f) return 0;
  return static_cast<std::uint8_t>(static_cast<std::int32_t>(v) & 0xFF);
}

// p may be below 0 when an easing undershoots; from 10 to 20 with p = -0.1 gives 9.
float blend(float from, float to, float p) { return from + p * (to - from); }

tovix2d::Vec2 blend(const tovix2d::Vec2& from, const tovix2d::Vec2& to, float p) {
  return tovix2d::Vec2(blend(from.x, to.x, p), blend(from.y, to.y, p));
}

tovix2d::Color3B blend(const tovix2d::Color3B& from, const tovix2d::Color3B& to, float p) {
  // The difference is taken as int, since it is negative for a falling channel.
  auto channel = [p](std::uint8_t a, std::uint8_t b) {
    return lowByte(static_cast<float>(a) + p * static_cast<float>(static_cast<int>(b) - static_cast<int>(a)));
  };
  return tovix2d::Color3B(channel(from.r, to.r), channel(from.g, to.g), channel(from.b, to.b));
}

// The value of a non-empty track at position t.
template <class Key>
decltype(Key::value) evaluate(const std::vector<Key>& track, float t, float speed) {
  // Before the first key and from the last one on, the track holds its end values, so a single key
  // acts as a constant.
  if (t < track.front().time) return track.front().value;
  if (t >= track.back().time) return track.back().value;
  // Strictly later than t, so the divisor below is positive even with duplicate times: for keys at
  // 0, 1, 1, 2 and t = 1 the segment runs from the second key at 1 to the key at 2.
  auto next = std::find_if(track.begin(), track.end(), [t](const Key& k) { return k.time > t; });
  // Only an unordered track or a position that is not a number gets here.
  if (next == track.begin() || next == track.end()) return track.back().value;
  const Key& prev = *(next - 1);
  float p = (t - prev.time) / (next->time - prev.time);
  // With both shapes set, the eased progress becomes the x of the Bezier curve, so the order
  // matters.
  if (!prev.easingName.empty()) p = Easing::getFunction(prev.easingName)(p);
  if (!prev.bezierPoints.empty()) p = Bazier::computeBezier(prev.bezierPoints, p);
  // Speed 2 on a linear segment reaches the next key's value halfway and holds it; speed 0.5 gets
  // half the way and jumps at the next key. The cap also cuts easing overshoot above 1.
  p = std::min(speed * p, 1.0f);
  return blend(prev.value, next->value, p);
}

}  // namespace

AnimateClip* AnimateClip::createWithAnimationClip(tovix2d::Node* node, AnimationClip* clip) {
  return tovix2d::createAutoreleasedBy<AnimateClip>(
      [&](AnimateClip& player) { return player.initWithAnimationClip(node, clip); });
}

bool AnimateClip::initWithAnimationClip(tovix2d::Node* node, AnimationClip* clip) {
  // update uses m_clip without a test, so a null clip is refused here. A null node is accepted:
  // time then runs, but nothing is set.
  if (clip == nullptr) return false;
  if (!Node::init()) return false;
  m_target = node;
  m_clip = clip;
  m_wrap_mode = clip->getWrapMode();
  const float d = clip->getDuration();
  // An infinite or NaN length becomes 0.
  m_duration = std::isfinite(d) ? d : 0.0f;
  m_ends_at_limit = m_wrap_mode != WrapMode::Loop && m_wrap_mode != WrapMode::PingPongReverseLoop;
  const bool twoPasses = m_wrap_mode == WrapMode::PingPong || m_wrap_mode == WrapMode::PingPongReverse;
  // A PingPong clip of 2 s ends after 4 s, once both passes are done.
  m_end_time = twoPasses ? 2.0f * m_duration : m_duration;
  return true;
}

void AnimateClip::startAnimate() {
  // The flag comes from the base class and is set by hand, as the player is in no tree. m_elapsed
  // is kept, so a restart goes on from the old time unless setElapsed is called.
  m_running = true;
  scheduleUpdate();
}

void AnimateClip::stopAnimate() {
  unscheduleUpdate();
  m_running = false;
}

// m_running and m_elapsed stay as they are, so resuming needs nothing but scheduling again.
void AnimateClip::pauseAnimate() { unscheduleUpdate(); }

void AnimateClip::resumeAnimate() { scheduleUpdate(); }

float AnimateClip::computeElapse() const {
  const float e = m_elapsed;
  const float d = m_duration;
  switch (m_wrap_mode) {
    case WrapMode::Default:
    case WrapMode::Normal:
      return e >= d ? d : e;
    case WrapMode::Reverse:
      // With d = 2, an elapsed 0.5 gives 1.5, and anything from 2 on stays at 0.
      return d - std::min(e, d);
    default:
      break;
  }
  // Without a positive length a wrapping clip stands at its start (and repeated subtraction
  // of the length would never end).
  if (!(d > 0.0f) || !std::isfinite(e)) return 0.0f;
  // fmod keeps the sign of e; a negative time is moved into the range, -0.5 with d = 2 becoming
  // 1.5.
  float r = std::fmod(e, d);
  if (r < 0.0f) r += d;
  // Counts whole passes to find the direction. With d = 2 and e = 3.5, r is 1.5 in pass 1, so
  // PingPong runs backward and stands at 0.5.
  const double passes = std::floor(static_cast<double>(e) / static_cast<double>(d));
  const bool odd = std::fmod(passes, 2.0) != 0.0;
  const bool backward = (m_wrap_mode == WrapMode::PingPong && odd) ||
                        ((m_wrap_mode == WrapMode::PingPongReverse || m_wrap_mode == WrapMode::PingPongReverseLoop) && !odd);
  return backward ? d - r : r;
}

tovix2d::Node* AnimateClip::getTarget(const std::string& path) const {
  // Resolved anew for each doUpdate, so the path follows changes in the tree during play.
  if (!m_target) return nullptr;
  if (path.empty()) return m_target.get();
  tovix2d::Node* found = nullptr;
  m_target->enumerateChildren(path, [&found](tovix2d::Node* n) {
    found = n;
    return true;
  });
  return found;
}

void AnimateClip::doUpdate(const AnimProperties& properties) const {
  tovix2d::Node* node = getTarget(properties.path);
  if (node == nullptr) return;
  const float t = computeElapse();
  const float speed = m_speed;

  // An empty track leaves its property alone. The whole position goes first, so that a single-axis
  // track below can override its axis.
  if (!properties.position.empty()) node->setPosition(evaluate(properties.position, t, speed));
  if (!properties.color.empty()) node->setColor(evaluate(properties.color, t, speed));
  if (!properties.scaleX.empty()) node->setScaleX(evaluate(properties.scaleX, t, speed));
  if (!properties.scaleY.empty()) node->setScaleY(evaluate(properties.scaleY, t, speed));
  if (!properties.rotation.empty()) node->setRotation(evaluate(properties.rotation, t, speed));
  if (!properties.skewX.empty()) node->setSkewX(evaluate(properties.skewX, t, speed));
  if (!properties.skewY.empty()) node->setSkewY(evaluate(properties.skewY, t, speed));
  if (!properties.opacity.empty()) node->setOpacity(lowByte(evaluate(properties.opacity, t, speed)));
  if (!properties.anchorX.empty()) {
    // The other component is read back, so a clip may animate either axis or both.
    node->setAnchorPoint(tovix2d::Vec2(evaluate(properties.anchorX, t, speed), node->getAnchorPoint().y));
  }
  if (!properties.anchorY.empty()) {
    node->setAnchorPoint(tovix2d::Vec2(node->getAnchorPoint().x, evaluate(properties.anchorY, t, speed)));
  }
  // Single axes are given from the parent's lower left corner, placed by the node's own anchor.
  if (!properties.positionX.empty()) {
    // Must follow the anchor tracks, whose new value is used here: value 30, parent width 200 and
    // anchor 0.5 give 130.
    float x = evaluate(properties.positionX, t, speed);
    if (const tovix2d::Node* parent = node->getParent()) x += parent->getContentSize().width * node->getAnchorPoint().x;
    node->setPositionX(x);
  }
  if (!properties.positionY.empty()) {
    float y = evaluate(properties.positionY, t, speed);
    if (const tovix2d::Node* parent = node->getParent()) y += parent->getContentSize().height * node->getAnchorPoint().y;
    node->setPositionY(y);
  }
}

void AnimateClip::update(float dt) {
  // Time moves first, so the first frame shows the clip at dt rather than at 0.
  m_elapsed += dt;
  for (const AnimProperties& properties : m_clip->getAnimProperties()) doUpdate(properties);
  if (m_ends_at_limit && m_elapsed >= m_end_time) {
    unscheduleUpdate();
    m_running = false;
    // A copy: the callback may release this player, and with it the stored callback.
    const EndCallback callback = m_end_callback;
    // Must stay last: no member may be touched once the callback has run.
    if (callback) callback();
  }
}

void AnimateClip::setVisible(bool visible) {
  Node::setVisible(visible);
  if (m_target) m_target->setVisible(visible);
}

}  // namespace creator
