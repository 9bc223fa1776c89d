#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Tovix2dEx/Animation/AnimProperties.h"
#include "tovix2d/base/Ref.h"

namespace creator {

// A named clip of a scene file: property tracks for the node that owns it and its descendants.
class AnimationClip : public tovix2d::Ref {
public:
  // How the elapsed time maps onto the clip; the scene file stores the number.
  enum class WrapMode : std::int32_t {
    Default = 0,              // forward once, then holds the end
    Normal = 1,               // as Default
    Loop = 2,                 // forward, repeating
    PingPong = 3,             // forward, then backward
    Reverse = 4,              // backward once
    PingPongReverseLoop = 5,  // backward, then forward, repeating
    PingPongReverse = 6,      // backward, then forward
  };

  // Autoreleased.
  static AnimationClip* create();
  bool init() { return true; }

  void setName(const std::string& name) { m_name = name; }
  const std::string& getName() const { return m_name; }
  void setDuration(float seconds) { m_duration = seconds; }
  float getDuration() const { return m_duration; }
  // The editor's sample rate and speed: kept for copies, the player does not use them.
  void setSample(float sample) { m_sample = sample; }
  float getSample() const { return m_sample; }
  void setSpeed(float speed) { m_speed = speed; }
  float getSpeed() const { return m_speed; }
  void setWrapMode(WrapMode mode) { m_wrap_mode = mode; }
  WrapMode getWrapMode() const { return m_wrap_mode; }

  void addAnimProperties(const AnimProperties& properties) { m_anim_properties.push_back(properties); }
  const std::vector<AnimProperties>& getAnimProperties() const { return m_anim_properties; }

private:
  std::string m_name;
  float m_duration = 0.0f;
  float m_sample = 0.0f;
  float m_speed = 0.0f;
  WrapMode m_wrap_mode = WrapMode::Default;
  std::vector<AnimProperties> m_anim_properties;
};

}  // namespace creator
