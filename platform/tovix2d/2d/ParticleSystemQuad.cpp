#include "tovix2d/2d/ParticleSystemQuad.h"

#include <cmath>

#include "tovix2d/platform/FileUtils.h"
#include "tovix2d/platform/PlistParser.h"
#include "tovix2d/renderer/Renderer.h"
#include "tovix2d/renderer/TextureCache.h"

namespace tovix2d {

namespace {

float number(const ValueMap& d, const char* key, float fallback = 0.0f) {
  auto it = d.find(key);
  if (it == d.end()) return fallback;
  const float v = it->second.asFloat();
  return std::isfinite(v) ? v : fallback;
}

unsigned int blendFactor(const ValueMap& d, const char* key, unsigned int fallback) {
  const float v = number(d, key, static_cast<float>(fallback));
  return v >= 0.0f && v <= 65535.0f ? static_cast<unsigned int>(v) : fallback;
}

Color4F colour(const ValueMap& d, const char* prefix) {
  const std::string p(prefix);
  return Color4F(number(d, (p + "Red").c_str()), number(d, (p + "Green").c_str()), number(d, (p + "Blue").c_str()),
                 number(d, (p + "Alpha").c_str()));
}

}  // namespace

ParticleSystemQuad* ParticleSystemQuad::create(const std::string& plistFile) {
  return createAutoreleasedBy<ParticleSystemQuad>([&](ParticleSystemQuad& p) { return p.initWithFile(plistFile); });
}

ParticleSystemQuad* ParticleSystemQuad::create(const ValueMap& description) {
  return createAutoreleasedBy<ParticleSystemQuad>(
      [&](ParticleSystemQuad& p) { return p.initWithDictionary(description, ""); });
}

ParticleSystemQuad* ParticleSystemQuad::createWithTotalParticles(int count) {
  return createAutoreleasedBy<ParticleSystemQuad>([&](ParticleSystemQuad& p) { return p.initWithTotalParticles(count); });
}

bool ParticleSystemQuad::init() { return initWithTotalParticles(150); }

bool ParticleSystemQuad::initWithTotalParticles(int count) {
  if (count < 1 || count > kMaxParticles) return false;
  if (!Node::init()) return false;
  m_totalParticles = count;
  m_active = true;
  m_elapsed = 0.0f;
  scheduleUpdateWithPriority(1);
  return true;
}

bool ParticleSystemQuad::initWithFile(const std::string& plistFile) {
  const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(plistFile);
  if (fullPath.empty()) return false;
  const ValueMap description = PlistParser::parseFile(fullPath);
  if (description.empty()) return false;
  const std::size_t slash = fullPath.find_last_of('/');
  m_plistFile = fullPath;
  return initWithDictionary(description, slash == std::string::npos ? std::string() : fullPath.substr(0, slash + 1));
}

bool ParticleSystemQuad::initWithDictionary(const ValueMap& d, const std::string& folder) {
  const float maxParticles = number(d, "maxParticles");
  if (!(maxParticles >= 1.0f) || maxParticles > static_cast<float>(kMaxParticles)) return false;
  if (!initWithTotalParticles(static_cast<int>(maxParticles))) return false;
  m_duration = number(d, "duration", DURATION_INFINITY);
  m_emitterMode = number(d, "emitterType") == 1.0f ? Mode::RADIUS : Mode::GRAVITY;
  m_angle = number(d, "angle");
  m_angleVar = number(d, "angleVariance");
  m_speed = number(d, "speed");
  m_speedVar = number(d, "speedVariance");
  m_gravity = Vec2(number(d, "gravityx"), number(d, "gravityy"));
  m_posVar = Vec2(number(d, "sourcePositionVariancex"), number(d, "sourcePositionVariancey"));
  m_life = number(d, "particleLifespan");
  m_lifeVar = number(d, "particleLifespanVariance");
  m_startSize = number(d, "startParticleSize");
  m_endSize = number(d, "finishParticleSize", m_startSize);
  m_startColor = colour(d, "startColor");
  m_endColor = colour(d, "finishColor");
  m_emissionRate = m_life > 0 ? static_cast<float>(m_totalParticles) / m_life : 0.0f;
  m_blendFunc.src = blendFactor(d, "blendFuncSource", 1);
  m_blendFunc.dst = blendFactor(d, "blendFuncDestination", 771);
  auto texture = d.find("textureFileName");
  if (texture != d.end() && !texture->second.asString().empty()) {
    const std::string name = texture->second.asString();
    Texture2D* t = TextureCache::getInstance()->addImage(folder + name);
    if (t == nullptr) t = TextureCache::getInstance()->addImage(name);
    // Without its image the emitter still runs; a texture can be given later.
    m_texture = t;
  }
  return true;
}

void ParticleSystemQuad::setTotalParticles(int count) {
  if (count >= 1 && count <= kMaxParticles) m_totalParticles = count;
}

void ParticleSystemQuad::stopSystem() { m_active = false; }

void ParticleSystemQuad::resetSystem() {
  m_active = true;
  m_elapsed = 0.0f;
}

void ParticleSystemQuad::onEnter() {
  Node::onEnter();
  scheduleUpdateWithPriority(1);
}

void ParticleSystemQuad::onExit() {
  unscheduleUpdate();
  Node::onExit();
}

void ParticleSystemQuad::update(float dt) {
  if (m_active) {
    m_elapsed += dt;
    if (m_duration != DURATION_INFINITY && m_elapsed >= m_duration) m_active = false;
  }
  if (!m_active && m_autoRemoveOnFinish && m_parent) {
    RefPtr<Node> keep(this);
    unscheduleUpdate();
    removeFromParent();
  }
}

void ParticleSystemQuad::draw(Renderer* renderer, const Mat4&, std::uint32_t) {
  if (renderer && m_active) renderer->addDrawCall();
}

}  // namespace tovix2d
