#pragma once

#include <vector>

#include "tovix2d/2d/Node.h"

namespace tovix2d {

enum class LightType { DIRECTIONAL = 0, POINT = 1, SPOT = 2, AMBIENT = 3 };

// The engine's light flags: a 3D sprite is lit by the lights whose flag is in its light mask.
enum class LightFlag : unsigned int {
  LIGHT0 = 1,
  LIGHT1 = 1 << 1,
  LIGHT2 = 1 << 2,
  LIGHT3 = 1 << 3,
};

// A light lights while it runs in a scene; its colour is the node's colour.
class BaseLight : public Node {
public:
  virtual LightType getLightType() const = 0;
  void setIntensity(float intensity) { m_intensity = intensity; }
  float getIntensity() const { return m_intensity; }
  void setLightFlag(LightFlag flag) { m_flag = static_cast<unsigned int>(flag); }
  void setLightFlagBits(unsigned int flag) { m_flag = flag; }
  unsigned int getLightFlag() const { return m_flag; }
  void setEnabled(bool enabled) { m_enabled = enabled; }
  bool isEnabled() const { return m_enabled; }

  void onEnter() override;
  void onExit() override;
  // The running, enabled lights of a scene whose flag is in the mask, in the order they entered.
  static std::vector<BaseLight*> lightsFor(const Node* inTreeOf, unsigned int lightMask);
  // As above, into `out` (cleared first).
  static void lightsFor(const Node* inTreeOf, unsigned int lightMask, std::vector<BaseLight*>* out);

protected:
  ~BaseLight() override;

private:
  float m_intensity = 1.0f;
  unsigned int m_flag = 1;
  bool m_enabled = true;
};

class DirectionLight : public BaseLight {
public:
  static DirectionLight* create(const Vec3& direction, const Color3B& color);
  LightType getLightType() const override { return LightType::DIRECTIONAL; }
  void setDirection(const Vec3& direction) { m_direction = direction; }
  const Vec3& getDirection() const { return m_direction; }
  // The direction in world space (the node's rotation turns it).
  Vec3 getDirectionInWorld() const;

private:
  Vec3 m_direction{0.0f, 0.0f, -1.0f};
};

class AmbientLight : public BaseLight {
public:
  static AmbientLight* create(const Color3B& color);
  LightType getLightType() const override { return LightType::AMBIENT; }
};

}  // namespace tovix2d
