/*
 * Moves four float channels, red, green, blue and alpha, linearly towards their targets. The to(),
 * in() and out() calls only set targets and a duration; current values follow when update() is
 * called. The reset() calls set current and target together, which leaves the value at rest. The
 * overloads that take only a colour or only an opacity fill in the rest from the current value.
 */
#include "Tovix2dEx/Fade/Value.h"

#include <algorithm>
#include <iterator>

namespace Tovix2dEx {
namespace Fade {
namespace {

class FadeValue_Impl final : public Value {
public:
  tovix2d::Color3B color3B() const override {
    return tovix2d::Color3B(toByte(m_channels[0].current), toByte(m_channels[1].current),
                            toByte(m_channels[2].current));
  }
  std::uint8_t opacity() const override { return toByte(m_channels[3].current); }

  bool update(float dt) override {
    // A change of no duration completes at once instead of dividing by zero.
    const bool immediate = !(m_duration > 0.0f);
    // The duration is the time for a full sweep of 255, not for the distance left. With duration 2
    // and dt 0.5 the step is 63.75, so a channel going from 0 to 100 arrives on the second update,
    // and channels with different distances finish at different times.
    const float step = immediate ? 0.0f : 255.0f / m_duration * dt;
    bool changed = false;
    for (Channel& c : m_channels) {
      if (c.current == c.target) continue;
      changed = true;
      if (immediate) {
        c.current = c.target;
      } else if (c.current < c.target) {
        // Stopping exactly at the target is what lets the equality tests here and in isFinished()
        // detect the end.
        c.current = std::min(c.current + step, c.target);
      } else {
        c.current = std::max(c.current - step, c.target);
      }
    }
    return changed;
  }

  void setTarget(const tovix2d::Color4B& color, float duration) override {
    m_duration = duration;
    const std::uint8_t parts[4] = {color.r, color.g, color.b, color.a};
    for (int i = 0; i < 4; ++i) m_channels[i].target = m_channels[i].limit(parts[i]);
  }

  void setCurrent(const tovix2d::Color4B& color) override {
    const std::uint8_t parts[4] = {color.r, color.g, color.b, color.a};
    for (int i = 0; i < 4; ++i) {
      m_channels[i].current = m_channels[i].limit(parts[i]);
      // Moving the target too cancels any change still running; otherwise the next update would
      // pull the channel away again.
      m_channels[i].target = m_channels[i].current;
    }
  }

  float duration() const override { return m_duration; }

  bool isFinished() const override {
    return std::all_of(std::begin(m_channels), std::end(m_channels),
                       [](const Channel& c) { return c.current == c.target; });
  }

private:
  struct Channel {
    float current = 0.0f;
    float target = 0.0f;
    float minimum = 0.0f;
    float maximum = 255.0f;

    float limit(float v) const { return std::clamp(v, minimum, maximum); }
  };

  // Drops the fraction, so 63.75 reads as 63; the channels keep the fraction so that small steps
  // still add up.
  static std::uint8_t toByte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 255.0f)); }

  Channel m_channels[4];  // red, green, blue, alpha
  float m_duration = 0.0f;
};

}  // namespace

tovix2d::Color4B Value::color4B() const { return tovix2d::Color4B(color3B(), opacity()); }

// The colour target becomes the colour shown now, so an opacity fade started during a colour
// change ends that change where it stands.
void Value::to(std::uint8_t opacity, float duration) { setTarget(tovix2d::Color4B(color3B(), opacity), duration); }

void Value::to(const tovix2d::Color3B& color, std::uint8_t opacity, float duration) {
  setTarget(tovix2d::Color4B(color, opacity), duration);
}

void Value::to(const tovix2d::Color3B& color, float duration) { setTarget(tovix2d::Color4B(color, opacity()), duration); }

void Value::in(float duration) { to(0, duration); }

void Value::out(float duration) { to(255, duration); }

void Value::reset(std::uint8_t opacity) { setCurrent(tovix2d::Color4B(color3B(), opacity)); }

void Value::reset(const tovix2d::Color3B& color, std::uint8_t opacity) { setCurrent(tovix2d::Color4B(color, opacity)); }

void Value::reset(const tovix2d::Color3B& color) { setCurrent(tovix2d::Color4B(color, this->opacity())); }

std::unique_ptr<Value> Value::create() { return std::make_unique<FadeValue_Impl>(); }

std::shared_ptr<Value> Value::sharedOrNew() {
  // A weak pointer, so the shared value dies with its last holder and the next call starts again
  // from a new one.
  static std::weak_ptr<Value> s_shared;
  std::shared_ptr<Value> held = s_shared.lock();
  if (!held) {
    held = create();
    s_shared = held;
  }
  return held;
}

}  // namespace Fade
}  // namespace Tovix2dEx
