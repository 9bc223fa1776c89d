#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tovix2d/2d/Node.h"
#include "tovix2d/base/RefPtr.h"
#include "tovix2d/base/Value.h"
#include "tovix2d/renderer/BlendFunc.h"
#include "tovix2d/renderer/Texture2D.h"

namespace tovix2d {

// A 2D particle emitter described by a property list of the particle design tools. Headless
// it keeps the description and the emitter's run state (active, elapsed time, finished
// emitters removing themselves). Particles themselves are simulated only while the frames
// are drawn (the renderer records), in gravity mode, with a random sequence of the emitter's
// own: emitted at the rate, with life, direction, speed and place varied, moved by gravity,
// sized and coloured from start to finish, drawn as quads of the texture.
class ParticleSystemQuad : public Node {
public:
  enum class Mode { GRAVITY = 0, RADIUS = 1 };
  enum class PositionType { FREE, RELATIVE, GROUPED };
  static constexpr float DURATION_INFINITY = -1.0f;
  // Descriptions asking for more particles are refused.
  static constexpr int kMaxParticles = 100000;

  // None when the description cannot be read or declares no particles.
  static ParticleSystemQuad* create(const std::string& plistFile);
  static ParticleSystemQuad* create(const ValueMap& description);
  static ParticleSystemQuad* createWithTotalParticles(int count);

  bool init() override;
  virtual bool initWithFile(const std::string& plistFile);
  // Image names of the description are looked up beside `folder`.
  virtual bool initWithDictionary(const ValueMap& description, const std::string& folder);
  virtual bool initWithTotalParticles(int count);

  const std::string& getResourceFile() const { return m_plistFile; }
  int getTotalParticles() const { return m_totalParticles; }
  void setTotalParticles(int count);
  float getDuration() const { return m_duration; }
  void setDuration(float duration) { m_duration = duration; }
  Mode getEmitterMode() const { return m_emitterMode; }
  float getEmissionRate() const { return m_emissionRate; }
  void setEmissionRate(float rate) { m_emissionRate = rate; }
  float getLife() const { return m_life; }
  float getLifeVar() const { return m_lifeVar; }
  float getAngle() const { return m_angle; }
  float getAngleVar() const { return m_angleVar; }
  float getSpeed() const { return m_speed; }
  float getSpeedVar() const { return m_speedVar; }
  const Vec2& getGravity() const { return m_gravity; }
  const Vec2& getPosVar() const { return m_posVar; }
  float getStartSize() const { return m_startSize; }
  float getEndSize() const { return m_endSize; }
  const Color4F& getStartColor() const { return m_startColor; }
  const Color4F& getEndColor() const { return m_endColor; }
  void setPositionType(PositionType type) { m_positionType = type; }
  PositionType getPositionType() const { return m_positionType; }

  Texture2D* getTexture() const { return m_texture.get(); }
  void setTexture(Texture2D* texture) { m_texture = texture; }
  const BlendFunc& getBlendFunc() const { return m_blendFunc; }
  void setBlendFunc(const BlendFunc& blendFunc) { m_blendFunc = blendFunc; }

  bool isActive() const { return m_active; }
  // Particles alive now (none unless the frames are drawn).
  std::size_t getParticleCount() const { return m_particles.size(); }
  float getElapsed() const { return m_elapsed; }
  void stopSystem();
  void resetSystem();
  void setAutoRemoveOnFinish(bool autoRemove) { m_autoRemoveOnFinish = autoRemove; }
  bool isAutoRemoveOnFinish() const { return m_autoRemoveOnFinish; }

  void onEnter() override;
  void onExit() override;
  void update(float dt) override;
  void draw(Renderer* renderer, const Mat4& transform, std::uint32_t flags) override;

private:
  struct Particle {
    Vec2 position;
    Vec2 velocity;
    float timeToLive = 0.0f;
    float life = 0.0f;
  };
  void simulate(float dt);
  float random();

  std::vector<Particle> m_particles;
  float m_emitCounter = 0.0f;
  std::uint32_t m_randomState = 0x9E3779B9u;
  std::string m_plistFile;
  int m_totalParticles = 0;
  float m_duration = DURATION_INFINITY;
  Mode m_emitterMode = Mode::GRAVITY;
  float m_emissionRate = 0.0f;
  float m_life = 0.0f;
  float m_lifeVar = 0.0f;
  float m_angle = 0.0f;
  float m_angleVar = 0.0f;
  float m_speed = 0.0f;
  float m_speedVar = 0.0f;
  Vec2 m_gravity;
  Vec2 m_posVar;
  float m_startSize = 0.0f;
  float m_endSize = 0.0f;
  Color4F m_startColor;
  Color4F m_endColor;
  PositionType m_positionType = PositionType::FREE;
  RefPtr<Texture2D> m_texture;
  BlendFunc m_blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
  bool m_active = true;
  float m_elapsed = 0.0f;
  bool m_autoRemoveOnFinish = false;
};

}  // namespace tovix2d
