#include "Tarno/Field/FieldNpc.h"

#include <cmath>

using Vop::Mobile::Vector3;

namespace {

constexpr float kPi = 3.14159265358979323846f;

FieldNpc::Services& services() {
  static FieldNpc::Services s;
  return s;
}

FieldNpc::SeRequest g_seBuf[FieldNpc::kSeSlots];

bool scriptRuns() { return services().scriptRuns && services().scriptRuns(); }

}  // namespace

void FieldNpc::SetServices(Services s) { services() = std::move(s); }

FieldNpc::FieldNpc() : FieldObject(OBJECT_TYPE_NPC) {
  setHitTargetMask(59);
  setFloorHitMask(1);
}

FieldNpc::FieldNpc(int npc) : FieldNpc() {
  m_npcNo = npc;
  m_role = npc > kLastPersonNo ? ROLE_MONSTER : ROLE_PERSON;
  float speed = 0.0f, size = 0.0f;
  if (npc >= 0 && npc <= kLastPersonNo && services().npcParam && services().npcParam(npc, &speed, &size)) {
    m_walkSpeed = speed;
    setMoveSpeed(speed);
    // A person without a size cannot be reached for a talk.
    setHitSphere(0, Vector3(), size != 0.0f ? 2.0f * size : 0.0f);
    m_talkLength = size != 0.0f ? 2.0f * size + NPC_TALK_LENGTH : 0.0f;
  }
}

void FieldNpc::setMotion(int motion) {
  m_currentMotion = motion;
  FieldObject::setMotion(motion);
}

void FieldNpc::ChangeMotion(int motion) {
  if (motion == m_currentMotion) return;
  // Without the animation only the number is kept.
  if (static_cast<std::size_t>(motion) < getMotionCount()) setMotion(motion);
  m_currentMotion = motion;
}

bool FieldNpc::CheckInsideCamView(bool) { return false; }

void FieldNpc::playMotionSE() {}

float FieldNpc::calculateAlpha() {
  if (m_actionKind == 0 && m_talkCamera == 0 && m_actionStep != 3) return 1.0f;
  return FieldObject::calculateAlpha();
}

float FieldNpc::angleFromHeading(const FieldObject& actor) const {
  const Vector3 v = actor.getPos() - getPos();
  float a = std::atan2(-v.x, -v.z) - actor.getRot().y;
  if (a > kPi)
    a -= 2.0f * kPi;
  else if (a < -kPi)
    a += 2.0f * kPi;
  return a;
}

bool FieldNpc::isTalkLength(const FieldObject* actor) {
  if (!isActive() || m_chasing || scriptRuns() || actor == nullptr || actor->getType() != OBJECT_TYPE_PLAYER)
    return false;
  if ((actor->getPos() - getPos()).length() > checkAreaLengthAdujst(m_talkLength)) return false;
  if (!CheckInsideCamView(true)) return false;
  const float a = angleFromHeading(*actor);
  return a >= -checkAreaDegAdujst(NPC_TALK_ANGLE) && a <= checkAreaDegAdujst(NPC_TALK_ANGLE);
}

bool FieldNpc::CheckTalkStart(FieldObject* actor) {
  return !scriptRuns() && actor != nullptr && actor->getType() == OBJECT_TYPE_PLAYER && services().searchInputAt &&
         services().searchInputAt(*this) && isTalkLength(actor);
}

bool FieldNpc::CheckGestureStart(FieldObject* actor) {
  if (scriptRuns() || actor == nullptr || actor->getType() != OBJECT_TYPE_PLAYER) return false;
  if (!services().gestureInput || !services().gestureInput() || !m_checkGesture) return false;
  const float dist = (actor->getPos() - getPos()).length();
  if (dist > NPC_GESTURE_DIST) return false;
  const float a = angleFromHeading(*actor);
  if (a < -NPC_TALK_ANGLE || a > NPC_TALK_ANGLE) return false;
  if (FieldObjectScene* s = scene()) {
    const std::size_t n = s->GetObjectCount(FieldObjectScene::LIST_NPC);
    for (std::size_t i = 0; i < n; ++i) {
      const FieldNpc* other = dynamic_cast<const FieldNpc*>(s->GetObject(FieldObjectScene::LIST_NPC, i));
      if (other == nullptr || other == this || !other->m_checkGesture) continue;
      const float b = other->angleFromHeading(*actor);
      if (b >= -NPC_TALK_ANGLE && b <= NPC_TALK_ANGLE && (actor->getPos() - other->getPos()).length() < dist)
        return false;
    }
  }
  return true;
}

bool FieldNpc::DoAction(FieldObject* actor) {
  if (!isActive() || m_chasing) return false;
  if (CheckTalkStart(actor)) {
    if (services().startTalk) services().startTalk(*this);
    m_actionKind = 0;
    m_actionStep = 0;
    return true;
  }
  if (CheckGestureStart(actor)) {
    if (services().startGesture) services().startGesture(*this);
    return true;
  }
  return false;
}

void FieldNpc::SetChasePlayer(bool chase) {
  m_chaseTrail.clear();
  m_chasing = chase ? 1 : 0;
}

void FieldNpc::ChasePlayer() {
  FieldObjectScene* s = scene();
  FieldObject* player = s != nullptr ? s->GetObject(FieldObjectScene::LIST_PLAYER, 0) : nullptr;
  if (player == nullptr) return;
  if (m_role == ROLE_FOLLOWER) {
    // The follower mirrors the player's crouch.
    const int playerMotion = player->getAnimMotionId();
    if (playerMotion == 2 && m_currentMotion != 2) {
      ChangeMotion(2);
      return;
    }
    if (playerMotion == 1 && m_currentMotion == 2) {
      ChangeMotion(0);
      return;
    }
  }
  const float d = (player->getPos() - getPos()).length();
  if (m_chaseState != 2) {
    if (d > CHASE_LENGTH) {
      m_chaseTrail.push_back(player->getPos());
      ChangeMotion(1);
      m_chaseState = 2;
    }
    return;
  }
  float speed = getMoveSpeed() * getSpeedRate();
  if (d > CHASE_LENGTH) {
    speed += CHASE_ADD_SPEED;
    if (speed > CHASE_MAX_SPEED) speed = CHASE_MAX_SPEED;
  } else {
    speed += CHASE_SUB_SPEED;
    if (speed <= 0.0f) {
      setMoveSpeed(0.0f);
      setSpeedRate(1.0f);
      m_chaseSpeed = 0.0f;
      m_chaseTrail.clear();
      ChangeMotion(0);
      m_chaseState = 1;
      return;
    }
  }
  setMoveSpeed(speed);
  setSpeedRate(1.0f);
  m_chaseSpeed = speed;
  if (m_chaseTrail.empty()) m_chaseTrail.push_back(player->getPos());
  Vector3 dir = m_chaseTrail.front() - getPos();
  const float len = dir.length();
  if (len > 0.0f) dir = dir / len;
  movePos(dir, true);
  if ((m_chaseTrail.front() - getPos()).length() < CHASE_MAX_SPEED) {
    m_chaseTrail.pop_front();
    m_chaseTrail.push_back(player->getPos());
  }
}

void FieldNpc::SetNpcSE(uint32_t id, float volume, float pan) {
  for (SeRequest& slot : g_seBuf) {
    if (slot.id == 0 || slot.volume < volume) {
      slot = {id, volume, pan};
      return;
    }
  }
}

const FieldNpc::SeRequest& FieldNpc::GetNpcSE(int slot) { return g_seBuf[slot < 0 || slot >= kSeSlots ? 0 : slot]; }

void FieldNpc::PlayNpcSE(const std::function<void(const SeRequest&)>& play) {
  for (SeRequest& slot : g_seBuf) {
    if (slot.id != 0 && play) play(slot);
    slot = SeRequest();
  }
}

void FieldNpc::ClearNpcSE() {
  for (SeRequest& slot : g_seBuf) slot = SeRequest();
}
