#pragma once

#include <map>
#include <string>
#include <vector>

#include "tovix2d/2d/Node.h"
#include "tovix2d/math/Quaternion.h"

namespace tovix2d {

// A 3D particle system. Headless it keeps the state its users read: playing, paused or
// stopped, the time since it started, its emitters and alive particles, and the makers'
// additions (render priority per material, the end test, removal of all emitters and the
// fit-to-camera switch). Particle scripts (".pu") are not parsed: a system is made from an
// existing script and material file and gets one emitter emitting for its emit duration.
class ParticleSystem3D : public Node {
public:
  enum class State { RUNNING, PAUSE, STOP };

  static ParticleSystem3D* create();
  // None when either file cannot be found.
  static ParticleSystem3D* create(const std::string& scriptPath, const std::string& materialPath);

  const std::string& getScriptPath() const { return m_scriptPath; }
  const std::string& getMaterialPath() const { return m_materialPath; }

  void startParticleSystem();
  void stopParticleSystem();
  void pauseParticleSystem();
  void resumeParticleSystem();
  State getState() const { return m_state; }
  // Seconds of running since the last start.
  float getTimeElapsedSinceStart() const { return m_elapsed; }

  // An emitter emits `rate` particles a second for `duration` seconds (0: forever); each
  // lives `life` seconds.
  void addEmitter(const std::string& name, float rate, float duration, float life);
  std::size_t getEmitterCount() const { return m_emitters.size(); }
  void removeAllEmitter() { m_emitters.clear(); }
  std::size_t getAliveParticleCount() const;
  // Ended: stopped, or no emitter left emitting and no particle alive.
  bool isEnded() const;

  void setRenderPriority(const std::string& materialName, int priority) { m_priorities[materialName] = priority; }
  // The whole system at once (every material).
  void setRenderPriority(int priority);
  int getRenderPriority(const std::string& materialName) const;
  void setFitCamera(bool on) { m_fitCamera = on; }
  bool isFitCamera() const { return m_fitCamera; }
  // Particles already emitted move with the system when set.
  void setKeepLocal(bool on) { m_keepLocal = on; }
  bool isKeepLocal() const { return m_keepLocal; }

  // Turns the system by a quaternion instead of its angles; setRotation3D goes back to angles.
  void setRotationQuat(const Quaternion& q);
  const Quaternion& getRotationQuat() const { return m_quat; }
  bool isRotationQuat() const { return m_useQuat; }
  void setRotation3D(const Vec3& degrees) override;
  const Mat4& getNodeToParentTransform() const override;

  // The folder the material files' textures are looked up in, for systems made from now on.
  static void setMaterialTextureFolder(const std::string& folder);
  static const std::string& getMaterialTextureFolder();
  // The texture folder in force when this system was made.
  const std::string& getTextureFolder() const { return m_textureFolder; }

  void update(float delta) override;
  void onEnter() override;
  void draw(Renderer* renderer, const Mat4& transform, std::uint32_t flags) override;

private:
  struct Emitter {
    std::string name;
    float rate = 0.0f;
    float duration = 0.0f;
    float life = 0.0f;
    float emitted = 0.0f;  // particles so far, fractional
    std::vector<float> ages;
  };

  std::string m_scriptPath;
  std::string m_materialPath;
  State m_state = State::STOP;
  float m_elapsed = 0.0f;
  std::vector<Emitter> m_emitters;
  std::map<std::string, int> m_priorities;
  int m_systemPriority = 0;
  bool m_fitCamera = false;
  bool m_keepLocal = true;
  bool m_useQuat = false;
  Quaternion m_quat;
  std::string m_textureFolder;
};

}  // namespace tovix2d
