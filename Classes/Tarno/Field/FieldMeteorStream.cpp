/*
 * Drops a meteor on a crater when the weather state turns to 1 and leaves an item or a monster
 * group there. InitFloor loads the surface, effect and monster resource and builds the crater
 * list; ExitFloor undoes this. In between, Update drives a small state machine: waiting for a
 * crater, falling, impact, reset and idle again. What lies in a crater is remembered beyond the
 * single meteor, so a crater that still holds something accepts nothing new.
 */
#include "Tarno/Field/FieldMeteorStream.h"

#include <cstring>
#include <memory>

#include "GameData/SynGameFlag.h"
#include "GameData/SynRnd.h"
#include "Tarno/Field/FieldObjectManager.h"
#include "Tarno/Field/FieldObjectSurface.h"

using Vop::Mobile::Vector3;

namespace {

constexpr float kPi = 3.14159265358979323846f;
// The radius the camera must see around a crater for a meteor to fall on it.
constexpr float kCraterViewRadius = 5.0f;

}  // namespace

FieldMeteorStream::FieldMeteorStream(Links links) : m_links(std::move(links)) {}

FieldMeteorStream::~FieldMeteorStream() = default;

bool FieldMeteorStream::CheckMapId() const {
  const char* key = m_links.mapKey ? m_links.mapKey() : nullptr;
  return key != nullptr && std::strcmp(key, SKY_MAPID) == 0;
}

// Gates InitFloor, ExitFloor and Update alike: right map, no demo, and at least one crater.
bool FieldMeteorStream::CheckDoMeteor() const {
  if (!CheckMapId() || (m_links.demo && m_links.demo())) return false;
  const std::vector<Vector3>* craters = m_links.craters ? m_links.craters() : nullptr;
  return craters != nullptr && !craters->empty();
}

// Looked up by index on each call instead of being kept as a pointer; callers must expect null.
FieldObject* FieldMeteorStream::GetMeteor() const {
  FieldObjectManager* objects = m_links.objects ? m_links.objects() : nullptr;
  return objects != nullptr ? objects->GetObjectSurface(m_meteorIndex) : nullptr;
}

bool FieldMeteorStream::InitFloor() {
  if (!CheckDoMeteor()) return true;
  InitReadMeteor();
  InitCratorInfo();
  m_prevWeather = 0;
  m_counter = 0;
  if (m_links.loadMonsterRes) m_links.loadMonsterRes(kMeteorMonsterRes);
  return true;
}

void FieldMeteorStream::ExitFloor() {
  // The same gate as in InitFloor, so the map key and crater link must still answer for the floor
  // being left, or nothing is released here.
  if (!CheckDoMeteor()) return;
  if (m_links.deleteMonsterRes) m_links.deleteMonsterRes(kMeteorMonsterRes);
  ReleaseMeteor();
  ReleaseCratorInfo();
}

void FieldMeteorStream::InitReadMeteor() {
  // An index other than -1 means the surface is already there; a repeated call must not add a
  // second one.
  if (m_meteorIndex != -1) return;
  FieldObjectManager* objects = m_links.objects ? m_links.objects() : nullptr;
  if (objects == nullptr) return;
  const int resource = m_links.loadSurface ? m_links.loadSurface() : -1;
  m_meteorIndex = objects->AddObjectSurface(std::make_unique<FieldObjectSurface>(), resource);
  if (FieldObject* meteor = GetMeteor()) meteor->setDisp(false);
  m_active = false;
  m_state = STATE_IDLE;
  if (m_links.loadEffect) m_links.loadEffect(kExplosionEffect);
}

void FieldMeteorStream::InitCratorInfo() {
  m_craters.clear();
  const std::vector<Vector3>* records = m_links.craters ? m_links.craters() : nullptr;
  if (records == nullptr) return;
  for (const Vector3& record : *records) {
    Crater c;
    // Points into the list owned by the craters link, so that list must stay unchanged until
    // ReleaseCratorInfo.
    c.pos = &record;
    m_craters.push_back(c);
  }
}

void FieldMeteorStream::ReleaseMeteor() {
  // The surface itself goes with the manager's floor exit.
  m_meteorIndex = -1;
  if (m_effectHandle != -1 && m_links.deleteEffect) m_links.deleteEffect(m_effectHandle);
  m_effectHandle = -1;
  m_active = false;
  m_state = STATE_IDLE;
}

void FieldMeteorStream::ReleaseCratorInfo() { m_craters.clear(); }

void FieldMeteorStream::CheckChangeWeather() {
  const int weather = m_links.weatherState ? m_links.weatherState() : 0;
  // Reacts to a change, not to the state itself: while the weather stays at 1, no second meteor
  // follows. It must leave 1 and come back.
  if (weather == m_prevWeather) return;
  if (weather == 1)
    m_state = STATE_WAIT_CRATER;
  else if (!m_active)
    m_state = STATE_RESET;
  m_prevWeather = weather;
}

void FieldMeteorStream::Update() {
  if (!CheckDoMeteor() || SynGame_GetEvtBitFlg(kStopFlag) != 0) return;
  // Weather is read only while idle, and before the switch, so a change is acted on in the same
  // call. A change during a fall is noticed after the reset, because m_prevWeather still holds the
  // old value.
  if (m_state == STATE_IDLE) CheckChangeWeather();
  if (m_effectHandle != -1 && m_links.isEffectEnd && m_links.isEffectEnd(m_effectHandle)) m_effectHandle = -1;
  switch (m_state) {
    case STATE_WAIT_CRATER:
      if (!m_active) InitMeteor();
      break;
    case STATE_FALL: UpdateMeteorFall(); break;
    case STATE_IMPACT: impact(true); break;
    case STATE_RESET: ClearMeteor(); break;
    default: break;
  }
}

void FieldMeteorStream::impact(bool advance) {
  // The decisions below use the count from before the increment. With advance, the state resets on
  // the call that finds 80, the 81st of the impact.
  const int c = m_counter;
  if (advance) {
    m_counter = c + 1;
    if (c >= FRAME_EXPLOSIONEFFECT_END) m_state = STATE_RESET;
  } else if (c > FRAME_EXPLOSIONEFFECT_END) {
    m_state = STATE_RESET;
  }
  FieldObject* meteor = GetMeteor();
  if (meteor == nullptr || meteor->getAlpha() == 0.0f) return;
  // The meteor vanishes over five frames.
  const bool fading = advance ? c < FRAME_METEOR_SETALPHA - 1 : c < FRAME_METEOR_SETALPHA;
  // From alpha 1.0, calls with counts 0 to 3 give 0.8, 0.6, 0.4 and 0.2; count 4 sets exactly 0,
  // so no rounding remainder is left and the test above ends the work.
  meteor->setAlphaValue(fading ? meteor->getAlpha() - METEOR_ALPHA_DECREASE : 0.0f);
}

void FieldMeteorStream::UpdateMeteorCollision() { impact(false); }

void FieldMeteorStream::ClearMeteor() {
  m_active = false;
  m_fallThing = kFallNothing;
  m_state = STATE_IDLE;
  if (FieldObject* meteor = GetMeteor()) meteor->initPos(m_startPos, true);
}

int FieldMeteorStream::GetFallCraterIndex() const {
  if (m_craters.empty() || !m_links.playerPos) return -1;
  const Vector3 player = m_links.playerPos();
  int best = -1;
  float bestDist = 0.0f;
  for (std::size_t i = 0; i < m_craters.size(); ++i) {
    const float d = (*m_craters[i].pos - player).length();
    if (best == -1 || d < bestDist) {
      best = static_cast<int>(i);
      bestDist = d;
    }
  }
  // Only the nearest crater is considered: if the player is closer than 250 to it, or it is out of
  // view, no other one is tried. The caller gets -1 and asks again on the next update.
  if (bestDist < CRATER_NOENTRY_RADIUS) return -1;
  const Vector3& at = *m_craters[static_cast<std::size_t>(best)].pos;
  if (!m_links.visibleSphere || !m_links.visibleSphere(at, kCraterViewRadius)) return -1;
  return best;
}

void FieldMeteorStream::InitFallThing() {
  const int r = SynRnd_GetRand(100);
  m_fallThing = kFallNothing;
  for (int k = 0; k < FALLTHING_NUM; ++k) {
    // The entries are cumulative. A draw of 47 passes 10, 25, 35 and 45 and stops at 55, index 4,
    // an item; a draw of 69 does not stop at 69 but at 83, index 8, a group.
    if (FALLTHING_PROBABILLITY[k] > r) {
      m_fallThing = k;
      break;
    }
  }
}

void FieldMeteorStream::InitMeteor() {
  m_counter = 0;
  const int k = GetFallCraterIndex();
  // The state stays STATE_WAIT_CRATER, so the next Update tries again.
  if (k == -1) return;
  m_currentCrater = k;
  m_active = true;
  m_craterPos = *m_craters[static_cast<std::size_t>(k)].pos;
  m_startPos = m_craterPos + Vector3(0.0f, METEOR_START_OFFSET, 0.0f);
  m_state = STATE_FALL;
  FieldObject* meteor = GetMeteor();
  if (meteor != nullptr) meteor->initPos(m_startPos, true);
  Vector3 v = m_craterPos - m_startPos;
  const float len = v.length();
  // Straight down at 11 per update. From 500 above the crater, the 19th step is the first below
  // 300 and the 45th the first below 15, where the impact starts.
  m_velocity = len > 0.0f ? v * (METEOR_MOVE_SPEED / len) : Vector3();
  if (meteor != nullptr) meteor->setAlphaValue(1.0f);
  InitFallThing();
  if (meteor != nullptr) {
    meteor->setDisp(true);
    meteor->setShadowCaster(true);
  }
  if (m_links.sePlay) m_links.sePlay(kFallSe);
}

void FieldMeteorStream::UpdateMeteorFall() {
  if (!m_active) return;
  FieldObject* meteor = GetMeteor();
  const Vector3 pos = (meteor != nullptr ? meteor->getPos() : m_startPos) + m_velocity;
  if (meteor != nullptr) meteor->setPos(pos);
  // Called on each remaining step of the fall. Once the crater is occupied, further calls change
  // nothing as long as its contents are still there.
  if (pos.y < m_craterPos.y + static_cast<float>(METEOR_MONSTER_APPEAR_OFFSET)) SetFallThing(m_currentCrater, m_fallThing);
  if (pos.y < m_craterPos.y + METEOR_COLLISION_HEIGHT) {
    // One handle is kept, so a camera effect still running from before must be deleted before it
    // is overwritten.
    if (m_effectHandle != -1 && m_links.deleteEffect) m_links.deleteEffect(m_effectHandle);
    m_effectHandle = m_links.startImpact
                         ? m_links.startImpact(Vector3(m_craterPos.x, m_craterPos.y + METEOR_COLLISION_HEIGHT, m_craterPos.z))
                         : -1;
    m_state = STATE_IMPACT;
  }
}

void FieldMeteorStream::CheckFallMonsterStatus(int crater) {
  Crater& c = m_craters[static_cast<std::size_t>(crater)];
  // c.fallThing still names what an earlier meteor left; for a group that has been met, the crater
  // is freed.
  if (c.fallThing >= 8 && c.fallThing <= 11 && m_links.monsterMet && m_links.monsterMet(c.encountFlag)) c.occupied = false;
}

void FieldMeteorStream::CheckFallItemStatus(int crater) {
  Crater& c = m_craters[static_cast<std::size_t>(crater)];
  if (c.fallThing >= 0 && c.fallThing <= 7 && m_links.itemGone && m_links.itemGone(c.itemDataId)) c.occupied = false;
}

void FieldMeteorStream::SetFallThing(int crater, int thing) {
  if (crater < 0 || static_cast<std::size_t>(crater) >= m_craters.size()) return;
  // Both checks must run before the occupied test and before fallThing is overwritten, since they
  // read the old contents. If those are still there, the new thing is dropped.
  CheckFallMonsterStatus(crater);
  CheckFallItemStatus(crater);
  Crater& c = m_craters[static_cast<std::size_t>(crater)];
  if (c.occupied) return;
  c.fallThing = thing;
  if (thing >= 0 && thing <= 7)
    InitFallItem(crater);
  else if (thing >= 8 && thing <= 11)
    InitFallMonster(crater);
}

void FieldMeteorStream::InitFallItem(int crater) {
  Crater& c = m_craters[static_cast<std::size_t>(crater)];
  if (!m_links.createItem) return;
  c.itemDataId = m_links.createItem(FALLTHING_ID[c.fallThing], *c.pos);
  c.occupied = true;
}

void FieldMeteorStream::InitFallMonster(int crater) {
  Crater& c = m_craters[static_cast<std::size_t>(crater)];
  if (c.occupied || !m_links.addMonster) return;
  FallMonster m;
  m.groupId = FALLTHING_ID[c.fallThing];
  m.pos = *c.pos;
  // Radians to degrees, then half a turn, so the group faces against the player's direction: 0
  // becomes -180, and a quarter turn becomes -90.
  m.dir = (m_links.playerDir ? m_links.playerDir() : 0.0f) * 180.0f / kPi - 180.0f;
  c.encountFlag = m_links.addMonster(m);
  c.occupied = true;
}
