/*
 * Holds curves in a three-level tree, kind to name to channel, and passes control calls down to
 * the live curves in it. Loop, pause and frame queries are answered by one curve, the first in key
 * order, while isEnd asks them all. place builds the tree; the base update plays nothing, and
 * updateColor shows how a group is stepped at its own speed.
 */
#include "Mobile/Animation/AnimManager.h"

#include <algorithm>

namespace Vop {
namespace Mobile {

namespace {

template <class Map, class Fn>
void forEachLive(Map& map, Fn&& fn) {
  for (auto& entry : map) {
    if (entry.second) fn(*entry.second);
  }
}

// True for a map that is empty or holds only nulls, so a manager without curves counts as ended.
template <class Map, class Fn>
bool allLive(const Map& map, Fn&& fn) {
  for (const auto& entry : map) {
    if (entry.second && !fn(*entry.second)) return false;
  }
  return true;
}

}  // namespace

// --- AnimPacket ---

bool AnimManager::AnimPacket::update(float dt) {
  bool changed = false;
  // The update stands left of the || so that a change in one curve cannot short-circuit the
  // updates of those after it.
  forEachLive(curves, [&](AnimBase& c) { changed = c.update(dt) || changed; });
  return changed;
}

void AnimManager::AnimPacket::setLoop(bool loop) {
  forEachLive(curves, [&](AnimBase& c) { c.setLoop(loop); });
}
void AnimManager::AnimPacket::reset() {
  forEachLive(curves, [](AnimBase& c) { c.reset(); });
}
void AnimManager::AnimPacket::setPause(bool pause) {
  forEachLive(curves, [&](AnimBase& c) { c.setPause(pause); });
}
void AnimManager::AnimPacket::setFrame(float frame) {
  forEachLive(curves, [&](AnimBase& c) { c.setFrame(frame); });
}
// One looping curve keeps this false, since AnimBase::isEnd is false while it loops.
bool AnimManager::AnimPacket::isEnd() const {
  return allLive(curves, [](const AnimBase& c) { return c.isEnd(); });
}

// The map is sorted by channel, so this is the live curve with the lowest number; its loop, pause
// and frame state stands for the whole packet, even when the curves differ.
const AnimBase* AnimManager::AnimPacket::first() const {
  for (const auto& entry : curves) {
    if (entry.second) return entry.second.get();
  }
  return nullptr;
}

const AnimBase* AnimManager::AnimPacket::find(int channel) const {
  auto it = curves.find(channel);
  return it == curves.end() ? nullptr : it->second.get();
}

bool AnimManager::AnimPacket::isLoop() const {
  const AnimBase* c = first();
  return c && c->isLoop();
}
bool AnimManager::AnimPacket::isPause() const {
  const AnimBase* c = first();
  return c && c->isPause();
}
int AnimManager::AnimPacket::getProgressFrame() const {
  const AnimBase* c = first();
  return c ? c->getProgressFrame() : 0;
}
int AnimManager::AnimPacket::getTotalFrame() const {
  const AnimBase* c = first();
  return c ? c->getTotalFrame() : 0;
}

// --- MapAnimPacket ---

void AnimManager::MapAnimPacket::reset() {
  forEachLive(packets, [](AnimPacket& p) { p.reset(); });
}
void AnimManager::MapAnimPacket::setLoop(bool loop) {
  forEachLive(packets, [&](AnimPacket& p) { p.setLoop(loop); });
}
void AnimManager::MapAnimPacket::setPause(bool pause) {
  forEachLive(packets, [&](AnimPacket& p) { p.setPause(pause); });
}
void AnimManager::MapAnimPacket::setFrame(float frame) {
  forEachLive(packets, [&](AnimPacket& p) { p.setFrame(frame); });
}
bool AnimManager::MapAnimPacket::isEnd() const {
  return allLive(packets, [](const AnimPacket& p) { return p.isEnd(); });
}

// The first live packet answers, even when it holds no curve.
const AnimBase* AnimManager::MapAnimPacket::first() const {
  for (const auto& entry : packets) {
    if (entry.second) return entry.second->first();
  }
  return nullptr;
}

bool AnimManager::MapAnimPacket::isLoop() const {
  const AnimBase* c = first();
  return c && c->isLoop();
}
bool AnimManager::MapAnimPacket::isPause() const {
  const AnimBase* c = first();
  return c && c->isPause();
}
int AnimManager::MapAnimPacket::getProgressFrame() const {
  const AnimBase* c = first();
  return c ? c->getProgressFrame() : 0;
}
int AnimManager::MapAnimPacket::getTotalFrame() const {
  const AnimBase* c = first();
  return c ? c->getTotalFrame() : 0;
}

// --- AnimManager ---

AnimManager::AnimManager() = default;
AnimManager::~AnimManager() = default;

bool AnimManager::update(float) { return true; }
// The parameter owns the curve, which is destroyed with it.
void AnimManager::pushBack(std::unique_ptr<AnimBase>) {}

void AnimManager::updateColor(float dt, float& r, float& g, float& b) {
  auto group = m_groups.find(0);
  if (group == m_groups.end() || !group->second) return;
  // One step serves every packet: a dt of 0 at speed 2 advances two frames.
  const float step = group->second->getDeltaTime(dt);
  for (auto& named : group->second->packets) {
    // Colours keep their old values while nothing changes, but one changed curve is enough to
    // write all channels present. When several packets change, the last name in order wins.
    if (!named.second || !named.second->update(step)) continue;
    if (const AnimBase* c = named.second->find(0)) r = c->getValue();
    if (const AnimBase* c = named.second->find(1)) g = c->getValue();
    if (const AnimBase* c = named.second->find(2)) b = c->getValue();
  }
}

void AnimManager::place(int kind, const std::string& name, int channel, std::unique_ptr<AnimBase> curve) {
  // operator[] inserts a null entry, which is filled through the reference; references into a
  // std::map survive later inserts.
  std::unique_ptr<MapAnimPacket>& group = m_groups[kind];
  if (!group) group = std::make_unique<MapAnimPacket>();
  std::unique_ptr<AnimPacket>& packet = group->packets[name];
  if (!packet) packet = std::make_unique<AnimPacket>();
  // The assignment destroys a curve already on the channel; a null curve leaves an entry that the
  // walks skip.
  packet->curves[channel] = std::move(curve);
}

// Looks at the lowest kind only: if its group gives no curve, the answer is none, even when other
// kinds have some.
const AnimBase* AnimManager::firstCurve() const {
  auto it = m_groups.begin();
  if (it == m_groups.end() || !it->second) return nullptr;
  return it->second->first();
}

void AnimManager::reset() {
  forEachLive(m_groups, [](MapAnimPacket& g) { g.reset(); });
}

// Reaches only groups that exist now; one that place creates later starts at 1.
void AnimManager::setSpeed(float speed) {
  forEachLive(m_groups, [&](MapAnimPacket& g) { g.speed = speed; });
}

void AnimManager::setSpeed(float speed, int kind) {
  auto it = m_groups.find(kind);
  if (it != m_groups.end() && it->second) it->second->speed = speed;
}

float AnimManager::getSpeed() const {
  for (const auto& entry : m_groups) {
    if (entry.second) return entry.second->speed;
  }
  return 1.0f;
}

void AnimManager::setLoop(bool loop) {
  forEachLive(m_groups, [&](MapAnimPacket& g) { g.setLoop(loop); });
}

bool AnimManager::isLoop() const {
  const AnimBase* c = firstCurve();
  return c && c->isLoop();
}

bool AnimManager::isEnd() const {
  return allLive(m_groups, [](const MapAnimPacket& g) { return g.isEnd(); });
}

void AnimManager::setPause(bool pause) {
  forEachLive(m_groups, [&](MapAnimPacket& g) { g.setPause(pause); });
}

bool AnimManager::isPause() const {
  const AnimBase* c = firstCurve();
  return c && c->isPause();
}

void AnimManager::setFrame(float frame) {
  forEachLive(m_groups, [&](MapAnimPacket& g) { g.setFrame(frame); });
}

void AnimManager::setFrame(float frame, int kind) {
  auto it = m_groups.find(kind);
  if (it != m_groups.end() && it->second) it->second->setFrame(frame);
}

// Measured on one curve, so it can reach its total while isEnd still waits for a longer one.
int AnimManager::getProgressFrame() const {
  const AnimBase* c = firstCurve();
  return c ? c->getProgressFrame() : 0;
}

int AnimManager::getTotalFrame() const {
  const AnimBase* c = firstCurve();
  return c ? c->getTotalFrame() : 0;
}

int AnimManager::typeNum() const { return static_cast<int>(m_types.size()); }

// Keeps each type once, in order of first arrival. m_groups is not touched, so typeNum need not
// equal the number of groups.
void AnimManager::pushBackType(int type) {
  if (std::find(m_types.begin(), m_types.end(), type) == m_types.end()) m_types.push_back(type);
}

}  // namespace Mobile
}  // namespace Vop
