/*
 * Simulates a particle system as numbers alone: an emitter holds one age per living particle, with
 * no positions. A new system is stopped, and update does nothing until startParticleSystem sets it
 * running; each step then ages the particles, drops the expired ones and emits new ones. The same
 * elapsed time decides when emitters finish, which isEnded reads together with the living
 * particles.
 */
#include "tovix2d/3d/ParticleSystem3D.h"

#include <algorithm>
#include <cmath>

#include "tovix2d/platform/FileUtils.h"
#include "tovix2d/renderer/Renderer.h"

namespace tovix2d {

namespace {
// A system that never stops emitting must not grow without end.
constexpr std::size_t kMaxParticlesPerEmitter = 4096;

// One folder shared by all systems, built on first use.
std::string& textureFolder() {
  static std::string folder;
  return folder;
}
}  // namespace

void ParticleSystem3D::setMaterialTextureFolder(const std::string& folder) { textureFolder() = folder; }

const std::string& ParticleSystem3D::getMaterialTextureFolder() { return textureFolder(); }

ParticleSystem3D* ParticleSystem3D::create() { return createAutoreleased<ParticleSystem3D>(); }

ParticleSystem3D* ParticleSystem3D::create(const std::string& scriptPath, const std::string& materialPath) {
  FileUtils* files = FileUtils::getInstance();
  if (!files->isFileExist(scriptPath) || !files->isFileExist(materialPath)) return nullptr;
  return createAutoreleasedBy<ParticleSystem3D>([&](ParticleSystem3D& p) {
    p.m_scriptPath = files->fullPathForFilename(scriptPath);
    p.m_materialPath = files->fullPathForFilename(materialPath);
    // Copied, so a later change of the shared folder leaves this system as it was made.
    p.m_textureFolder = textureFolder();
    p.addEmitter(scriptPath, 30.0f, 1.0f, 1.0f);
    return true;
  });
}

// Restarts from any state, paused included; the emitters stay, but their particles and fractions
// go.
void ParticleSystem3D::startParticleSystem() {
  m_state = State::RUNNING;
  m_elapsed = 0.0f;
  for (Emitter& e : m_emitters) {
    e.emitted = 0.0f;
    e.ages.clear();
  }
}

// The particles vanish at once, while the elapsed time stays readable until the next start.
void ParticleSystem3D::stopParticleSystem() {
  m_state = State::STOP;
  for (Emitter& e : m_emitters) e.ages.clear();
}

void ParticleSystem3D::pauseParticleSystem() {
  if (m_state == State::RUNNING) m_state = State::PAUSE;
}

// Acts on a paused system only, so it cannot start a stopped one.
void ParticleSystem3D::resumeParticleSystem() {
  if (m_state == State::PAUSE) m_state = State::RUNNING;
}

void ParticleSystem3D::addEmitter(const std::string& name, float rate, float duration, float life) {
  Emitter e;
  e.name = name;
  e.rate = std::max(rate, 0.0f);
  // A negative duration becomes 0, which means emitting without end.
  e.duration = std::max(duration, 0.0f);
  e.life = std::max(life, 0.0f);
  m_emitters.push_back(std::move(e));
}

std::size_t ParticleSystem3D::getAliveParticleCount() const {
  std::size_t n = 0;
  for (const Emitter& e : m_emitters) n += e.ages.size();
  return n;
}

bool ParticleSystem3D::isEnded() const {
  if (m_state == State::STOP) return true;
  for (const Emitter& e : m_emitters) {
    if (!e.ages.empty()) return false;
    // An emitter without end keeps the system from ending until it is stopped or the emitter
    // removed. With no emitters at all the loop is passed over and the system counts as ended.
    if (e.duration == 0.0f || m_elapsed < e.duration) return false;
  }
  return true;
}

void ParticleSystem3D::setRotationQuat(const Quaternion& q) {
  m_quat = q.normalized();
  m_useQuat = true;
  markTransformDirty();
}

void ParticleSystem3D::setRotation3D(const Vec3& degrees) {
  // The cached matrix may come from the quaternion, so leaving that mode marks it stale whatever
  // the new angles are.
  if (m_useQuat) markTransformDirty();
  m_useQuat = false;
  m_quat = Quaternion::IDENTITY;
  Node::setRotation3D(degrees);
}

const Mat4& ParticleSystem3D::getNodeToParentTransform() const {
  if (!m_useQuat || !m_transformDirty) return Node::getNodeToParentTransform();
  // Read from the right: scale first, then the rotation, then the move to the position.
  m_transform = Mat4::translation(getPosition3D()) * m_quat.toMatrix() * Mat4::scale(Vec3(m_scaleX, m_scaleY, m_scaleZ));
  m_transformDirty = false;
  return m_transform;
}

void ParticleSystem3D::setRenderPriority(int priority) {
  m_systemPriority = priority;
  // Overwrites the priorities set per material; names not yet in the map fall back to
  // m_systemPriority.
  for (auto& [name, p] : m_priorities) p = priority;
}

int ParticleSystem3D::getRenderPriority(const std::string& materialName) const {
  const auto it = m_priorities.find(materialName);
  return it == m_priorities.end() ? m_systemPriority : it->second;
}

void ParticleSystem3D::onEnter() {
  Node::onEnter();
  scheduleUpdate();
}

void ParticleSystem3D::update(float delta) {
  if (m_state != State::RUNNING || delta <= 0.0f) return;
  const float before = m_elapsed;
  m_elapsed += delta;
  for (Emitter& e : m_emitters) {
    // Ageing comes before emitting, so particles born in this step start at age 0.
    for (float& age : e.ages) age += delta;
    e.ages.erase(std::remove_if(e.ages.begin(), e.ages.end(), [&](float a) { return a >= e.life; }), e.ages.end());
    // Cuts the step at the emitter's end: with duration 1, a step from 0.9 to 1.1 emits for 0.1
    // seconds. Later steps begin past the end, and the clamp below makes them 0.
    const float end = e.duration == 0.0f ? m_elapsed : std::min(m_elapsed, e.duration);
    const float active = std::max(0.0f, end - before);
    e.emitted += e.rate * active;
    // The fraction is carried over: at 30 a second a step of 0.05 gives 1.5, so one particle now
    // and 0.5 kept. At the cap particles are dropped, not saved up.
    while (e.emitted >= 1.0f) {
      e.emitted -= 1.0f;
      if (e.ages.size() < kMaxParticlesPerEmitter && e.life > 0.0f) e.ages.push_back(0.0f);
    }
  }
}

void ParticleSystem3D::draw(Renderer* renderer, const Mat4&, std::uint32_t) {
  if (renderer && getAliveParticleCount() > 0) renderer->addDrawCall();
}

}  // namespace tovix2d
