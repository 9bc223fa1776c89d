/*
 * Reads an emitter's settings from a property-list description, ages, moves and emits its
 * particles on each update, and turns the live ones into textured triangles on draw. The create
 * functions lead through the init methods to initWithTotalParticles, which checks the count and
 * schedules update. While the renderer records, update hands its time step to simulate; otherwise
 * it empties the particle list. The elapsed time runs in both cases and ends an emitter of finite
 * duration. simulate and draw share m_particles, whose positions are in the node's own space.
 */
#include "tovix2d/2d/ParticleSystemQuad.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "tovix2d/base/Director.h"

#include "tovix2d/platform/FileUtils.h"
#include "tovix2d/platform/PlistParser.h"
#include "tovix2d/renderer/Renderer.h"
#include "tovix2d/renderer/TextureCache.h"

namespace tovix2d {

namespace {

// A missing key and a value that is NaN or infinite both give the fallback, so the settings read
// through here stay finite.
float number(const ValueMap& d, const char* key, float fallback = 0.0f) {
  auto it = d.find(key);
  if (it == d.end()) return fallback;
  const float v = it->second.asFloat();
  return std::isfinite(v) ? v : fallback;
}

unsigned int blendFactor(const ValueMap& d, const char* key, unsigned int fallback) {
  const float v = number(d, key, static_cast<float>(fallback));
  // The range is checked before the cast because converting a negative or too large float to an
  // unsigned integer is undefined.
  return v >= 0.0f && v <= 65535.0f ? static_cast<unsigned int>(v) : fallback;
}

// A missing channel counts as 0, alpha included, so a description without a start alpha begins
// fully transparent.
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
  // Set before the description is applied, so the path stays recorded even when initWithDictionary
  // then refuses it.
  m_plistFile = fullPath;
  return initWithDictionary(description, slash == std::string::npos ? std::string() : fullPath.substr(0, slash + 1));
}

bool ParticleSystemQuad::initWithDictionary(const ValueMap& d, const std::string& folder) {
  const float maxParticles = number(d, "maxParticles");
  // Checked as a float, before the cast to int: 0.5 is refused and 1.9 becomes one particle.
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
  // Falls back to the start size read just above, so a description without a finish size keeps its
  // particles at one size.
  m_endSize = number(d, "finishParticleSize", m_startSize);
  m_startColor = colour(d, "startColor");
  m_endColor = colour(d, "finishColor");
  // The rate fills the emitter within one mean lifespan: 100 particles living 2 seconds give 50 a
  // second. A lifespan of zero or less gives rate 0, at which simulate emits nothing.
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
  // A count out of range is ignored. The emission rate is not worked out again, and particles
  // above a lowered count live on; emission waits until there is room.
  if (count >= 1 && count <= kMaxParticles) m_totalParticles = count;
}

void ParticleSystemQuad::stopSystem() { m_active = false; }

// The random state is left alone, so a restarted emitter continues its sequence instead of
// repeating the first run.
void ParticleSystemQuad::resetSystem() {
  m_active = true;
  m_elapsed = 0.0f;
  m_particles.clear();
  m_emitCounter = 0.0f;
}

void ParticleSystemQuad::onEnter() {
  Node::onEnter();
  // Needed besides the call in initWithTotalParticles, because onExit takes the schedule away and
  // the node may enter again.
  scheduleUpdateWithPriority(1);
}

void ParticleSystemQuad::onExit() {
  unscheduleUpdate();
  Node::onExit();
}

// From -1 to 1; xorshift, so an emitter's particles are the same from run to run.
float ParticleSystemQuad::random() {
  m_randomState ^= m_randomState << 13;
  m_randomState ^= m_randomState >> 17;
  m_randomState ^= m_randomState << 5;
  // The low 24 bits divided by 2^23 run from 0 to just under 2, so the result can be -1 but never
  // reaches 1.
  return static_cast<float>(m_randomState & 0xFFFFFFu) / static_cast<float>(0x800000) - 1.0f;
}

void ParticleSystemQuad::simulate(float dt) {
  if (!(dt > 0.0f) || !std::isfinite(dt)) return;
  for (std::size_t i = 0; i < m_particles.size();) {
    Particle& p = m_particles[i];
    p.timeToLive -= dt;
    if (p.timeToLive <= 0.0f) {
      // The last particle fills the gap and i stays put, so the moved one is aged in this same
      // step. Order in the list is not kept.
      p = m_particles.back();
      m_particles.pop_back();
      continue;
    }
    p.velocity += m_gravity * dt;
    p.position += p.velocity * dt;
    ++i;
  }
  // Comes after the ageing loop, so particles of a stopped emitter still move and live out their
  // time.
  if (!m_active || m_emitterMode != Mode::GRAVITY || !(m_emissionRate > 0.0f)) return;
  const float interval = 1.0f / m_emissionRate;
  // Limits the emission owed to one full set: at 50 a second and 100 particles the counter stops
  // at 2 seconds, so a long frame or a full emitter cannot build up an endless backlog.
  m_emitCounter = std::min(m_emitCounter + dt, interval * static_cast<float>(m_totalParticles));
  while (m_emitCounter >= interval && m_particles.size() < static_cast<std::size_t>(m_totalParticles)) {
    m_emitCounter -= interval;
    Particle p;
    p.life = std::max(0.0f, m_life + m_lifeVar * random());
    p.timeToLive = p.life;
    // The interval is already spent, so skipping a particle without life still brings the loop
    // closer to its end.
    if (!(p.life > 0.0f)) continue;
    p.position = Vec2(m_posVar.x * random(), m_posVar.y * random());
    const float angle = (m_angle + m_angleVar * random()) * 3.14159265358979323846f / 180.0f;
    const float speed = m_speed + m_speedVar * random();
    p.velocity = Vec2(std::cos(angle) * speed, std::sin(angle) * speed);
    m_particles.push_back(p);
  }
}

void ParticleSystemQuad::update(float dt) {
  const Director* director = Director::getInstanceOrNull();
  if (director != nullptr && director->getRenderer()->isRecording()) {
    simulate(dt);
  } else if (!m_particles.empty()) {
    m_particles.clear();
  }
  if (m_active) {
    m_elapsed += dt;
    // Infinity is a marker compared exactly, not a length of time. This follows simulate, so the
    // update that reaches the duration can still emit.
    if (m_duration != DURATION_INFINITY && m_elapsed >= m_duration) m_active = false;
  }
  if (!m_active && m_autoRemoveOnFinish && m_parent) {
    // Removal may drop the last other reference to the emitter while this method is still running.
    RefPtr<Node> keep(this);
    unscheduleUpdate();
    removeFromParent();
  }
}

void ParticleSystemQuad::draw(Renderer* renderer, const Mat4& transform, std::uint32_t) {
  if (!renderer) return;
  if (!renderer->isRecording() || !m_texture || m_particles.empty()) {
    if (m_active) renderer->addDrawCall();
    return;
  }
  std::vector<RenderVertex> vertices;
  std::vector<unsigned short> indices;
  // The blend source, not the texture, decides whether colours are multiplied by alpha.
  const bool premultiply = m_blendFunc.src == BlendFunc::ALPHA_PREMULTIPLIED.src;
  const float opacity = static_cast<float>(m_displayedOpacity) / 255.0f;
  auto flush = [&] {
    renderer->addTriangles(m_texture.get(), m_blendFunc, m_globalZOrder, vertices.data(), vertices.size(),
                           indices.data(), indices.size());
    vertices.clear();
    indices.clear();
  };
  for (const Particle& p : m_particles) {
    // Indices have 16 bits, so a batch is sent before it would outgrow them: at most 65532
    // vertices, or 16383 particles.
    if (vertices.size() + 4 > 65535) flush();
    // Runs from 0 at birth to 1 at death: with 0.5 of 2 seconds left it is 0.75, and a size going
    // from 10 to 30 is then 25.
    const float t = p.life > 0.0f ? 1.0f - p.timeToLive / p.life : 1.0f;
    const float half = std::max(0.0f, m_startSize + (m_endSize - m_startSize) * t) / 2.0f;
    Color4F c(m_startColor.r + (m_endColor.r - m_startColor.r) * t, m_startColor.g + (m_endColor.g - m_startColor.g) * t,
              m_startColor.b + (m_endColor.b - m_startColor.b) * t,
              (m_startColor.a + (m_endColor.a - m_startColor.a) * t) * opacity);
    // Must follow the opacity, which is already part of c.a, so that a fading node dims the colour
    // channels too.
    if (premultiply) {
      c.r *= c.a;
      c.g *= c.a;
      c.b *= c.a;
    }
    const Color4B colour(c);
    const auto base = static_cast<unsigned short>(vertices.size());
    vertices.push_back({transform.transformPoint(p.position + Vec2(-half, half)), colour, {0, 0}});
    vertices.push_back({transform.transformPoint(p.position + Vec2(-half, -half)), colour, {0, 1}});
    vertices.push_back({transform.transformPoint(p.position + Vec2(half, half)), colour, {1, 0}});
    vertices.push_back({transform.transformPoint(p.position + Vec2(half, -half)), colour, {1, 1}});
    // Corners were pushed top left, bottom left, top right, bottom right; the two triangles share
    // the edge from bottom left to top right.
    indices.insert(indices.end(), {base, static_cast<unsigned short>(base + 1), static_cast<unsigned short>(base + 2),
                                   static_cast<unsigned short>(base + 3), static_cast<unsigned short>(base + 2),
                                   static_cast<unsigned short>(base + 1)});
  }
  flush();
}

}  // namespace tovix2d
