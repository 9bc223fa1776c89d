/*
 * Runs the serpent as a numbered state machine over a saved appear value. InitMap maps that value
 * to a state and places a sleeping gimmick, an active monster or a bridge; InitArea saves a first
 * draw and sets out spat monsters. Update moves between sleep (0), the two looping motions (2 and
 * 9), dive, jump and rise (5, 4, 6), the blend between loops (10), absence (7) and the bridge
 * (11), while 13 and 14 swap the two forms after an event. State 15 means nothing is there.
 * BattleReturn leaves values for the next InitMap and InitArea.
 */
#include "Tarno/Field/FieldTeraControllerBWA01.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "GameData/RecordAccess.h"
#include "GameData/SynGameFlag.h"
#include "Graphics/HitObj.h"
#include "Math/Random.h"
#include "Mobile/ModelBasic.h"
#include "tovix2d/2d/NodeSlots.h"
#include "tovix2d/3d/Skeleton3D.h"
#include "Tarno/Field/FieldGimmick.h"
#include "Tarno/Field/FieldObjectPosData.h"
#include "Tarno/Field/FieldTeraMonster.h"

using Vop::Mobile::Vector3;

namespace {

constexpr float kDeg2Rad = 0.017453292519943295f;

Vector3 translation(const FieldGimmick& g) {
  const auto t = g.GetWorldMatrix().getTranslation();
  return Vector3(t.x, t.y, t.z);
}

// The inverse of the turn the move hit gives its sphere offsets.
Vector3 unturn(const Vector3& v, float heading) {
  // For a heading of 90 degrees c is 0 and s is -1, so an offset of (1, 0, 0) becomes (0, 0, 1).
  const float c = std::cos(-heading), s = std::sin(-heading);
  return Vector3(v.x * c + v.z * s, v.y, -v.x * s + v.z * c);
}

// The full serpent's bloated look: applied on every update of the model until it goes.
class SatietyCallback : public tovix2d::UpdateSlot {
public:
  static constexpr int kBones = 8;
  SatietyCallback(const int (&bones)[kBones]) {
    for (int i = 0; i < kBones; ++i) {
      m_bones[i] = bones[i];
      // Each scale is a shared vector that the bone's hook also refers to. It starts at zero and
      // must be filled in before the model is drawn; SetSatietyScale does that right after
      // connecting the slot.
      m_scales[i] = std::make_shared<tovix2d::Vec3>(0.0f, 0.0f, 0.0f);
    }
    mode = MODE_NONE;
  }
  void Invoke() override { Apply(); }
  void Apply() {
    const tovix2d::Skeleton3D* skeleton = m_model != nullptr ? m_model->getSkeleton() : nullptr;
    if (skeleton == nullptr) return;
    for (int i = 0; i < kBones; ++i) {
      // A negative index marks a bone the model does not have. It must be skipped before the cast,
      // which would turn it into a huge index.
      if (m_bones[i] < 0) continue;
      tovix2d::Bone3D* bone = skeleton->getBoneByIndex(static_cast<std::size_t>(m_bones[i]));
      const std::shared_ptr<tovix2d::Vec3>* scale = Scale(i);
      if (bone != nullptr && scale != nullptr) bone->setScaleHook(*scale);
    }
  }
  // Indexes above the last bone give none.
  const std::shared_ptr<tovix2d::Vec3>* Scale(int i) const { return i >= 0 && i < kBones ? &m_scales[i] : nullptr; }
  void SetModel(Vop::Mobile::ModelBasic* model) { m_model = model; }

  const int kind = 2;

private:
  Vop::Mobile::ModelBasic* m_model = nullptr;
  int m_bones[kBones];
  std::shared_ptr<tovix2d::Vec3> m_scales[kBones];
};

bool setFlag(int flag, bool on) { return SynGame_SetEvtBitFlg(flag, on ? 1 : 0) != 0; }
bool flag(int f) { return SynGame_GetEvtBitFlg(f) != 0; }

}  // namespace

// The monster takes precedence over the gimmick, so during a swap to sleep the monster has to be
// deleted before hit data is set, or the gimmick would not receive it.
FieldObject* FieldTeraControllerBWA01::hitObject() const {
  if (m_monster != nullptr) return m_monster;
  return m_sleepGimmick;
}

Vector3 FieldTeraControllerBWA01::GetTeraPos() const {
  if (m_monster != nullptr) return m_monster->getPos();
  if (m_sleepGimmick != nullptr) return translation(*m_sleepGimmick);
  return Vector3();
}

// Fixes how the area's points are used: 1 is the contact centre while asleep, with correction
// points 3 to 6, and 2 is the centre while active, with correction points 7 to 11. Other states
// get a count left at its default, and PlayerPositionCorrect does nothing unless the count is
// above zero.
FieldTeraControllerBase::CORRECT_INFO FieldTeraControllerBWA01::GetCorrectInfo(int state) const {
  CORRECT_INFO info;
  info.point = 0;
  info.pointRange = 0.0f;
  info.range = 0.0f;
  const auto* a = area();
  float contact = 0.0f;
  if (a != nullptr && (state == 2 || state == 4 || state == 5 || state == 6 || state == 9 || state == 10)) {
    info.point = 2, contact = a->walkEncountRadius, info.first = 7, info.count = 5, info.range = a->walkCorrectDist;
  } else if (a != nullptr && state == 0) {
    info.point = 1, contact = a->sleepEncountRadius, info.first = 3, info.count = 4, info.range = a->sleepCorrectDist;
  }
  // pointRange is the contact radius widened by correctAddDist. IsPlayerPositionCorrect and
  // SetTeraHitInfo subtract the same amount to get the bare radius back, so the three must change
  // together. A radius of 50 with 10 added gives 60 here and 50 there.
  info.pointRange = contact + (a != nullptr && info.count > 0 ? a->correctAddDist : 0.0f);
  info.ride = state == 2 || (svc().playerRideMark && svc().playerRideMark());
  return info;
}

void FieldTeraControllerBWA01::PlayerPositionCorrect(int state, bool toStart) {
  CORRECT_INFO info = GetCorrectInfo(state);
  info.toStartPos = toStart;
  if (info.count > 0) FieldTeraControllerBase::PlayerPositionCorrect(info);
}

bool FieldTeraControllerBWA01::IsPlayerPositionCorrect(int state) const {
  const CORRECT_INFO info = GetCorrectInfo(state);
  const float contact = info.count > 0 && area() != nullptr ? info.pointRange - area()->correctAddDist : 0.0f;
  return GetInRangeNullIdx(info.point, 1, contact, PlayerPos()) >= 0;
}

void FieldTeraControllerBWA01::SetTeraHitInfo(const CORRECT_INFO& info) {
  FieldObject* o = hitObject();
  FieldTeraPoint p;
  if (o == nullptr || !Point(info.point, &p)) return;
  const float contact = info.count > 0 && area() != nullptr ? info.pointRange - area()->correctAddDist : 0.0f;
  // The contact centre is a map point, while the sphere takes an offset that turns with the
  // object. Undoing the turn first makes the sphere land on the point whatever way the object
  // faces.
  o->setHitSphere(0, unturn(p.pos - o->getPos(), o->getRot().y), contact);
  o->updateMoveHit();
}

bool FieldTeraControllerBWA01::PlacementTera(int point, int motion, bool active, bool full) {
  // An existing monster counts as success and keeps its current motion and place; the arguments
  // are then ignored.
  if (m_monster != nullptr) return true;
  FieldTeraPoint p;
  if (!IsLoadMonster(kind()) || m_data == nullptr || !Point(point, &p)) return false;
  CreateTeraMonster(std::make_unique<FieldTeraMonster>(kind(), motion));
  if (m_monster == nullptr) return false;
  m_monster->SetHeightOffset(m_data->value[4]);
  m_monster->initPos(p.pos, false);
  m_monster->setDir(p.angle * kDeg2Rad);
  m_monster->setActive(active);
  m_monster->setAlpha(active ? 1.0f : 0.0f, true, false);
  m_monster->setDisp(active);
  m_monster->setMoveSpeed(m_data->value[3]);
  m_monster->setSpeedRate(1.0f);
  m_monster->setAnimFrame(0.0f);
  if (full) SetTeraSatietyScale();
  return true;
}

bool FieldTeraControllerBWA01::createSleepGimmick() {
  m_sleepGimmick = CreateGimmick(GIMMICK_SERPENT, SLEEP_GIMMICK_POINT);
  if (m_sleepGimmick == nullptr) return false;
  m_sleepGimmick->setDisp(true);
  return true;
}

// Tests whichever form is present and starts the battle on contact. A full serpent uses its own
// enemy party. Several states stop on a true result, so a battle holds back their next transition.
bool FieldTeraControllerBWA01::CheckEncount() {
  bool contact = false;
  if (m_monster != nullptr) {
    contact = m_monster->IsTouching();
  } else if (m_sleepGimmick != nullptr) {
    const FieldObject* player = svc().player ? svc().player() : nullptr;
    contact = player != nullptr && HitObj::IsHit(m_sleepGimmick->getMoveHit(), player->getMoveHit(), nullptr);
  }
  if (!contact) return false;
  m_battleStarted = true;
  if (m_full && area() != nullptr) {
    ChangeBattle(area()->satietyEnemyId, false);
  } else {
    ChangeBattleByFlag();
  }
  return true;
}

bool FieldTeraControllerBWA01::InitMap() {
  m_bridgePlacement = NO_BRIDGE;
  m_appearPoint = 0;
  m_full = false;
  int a = SynGame_GetGigaSerpentAppear();
  // Value 8 falls to the default case, so a serpent marked gone stays away whatever else was
  // saved.
  if (flag(FLAG_GONE)) a = 8;
  const float t = ScheduleTime();
  bool out = true;
  int motion = 10;
  switch (a) {
    case 0:
      // Nothing has been decided yet: the time chooses between sleeping and active, and weather 1
      // makes the active serpent start out full. InitArea saves the outcome later.
      if (!IsAppearTime(t)) {
        m_state = 0;
      } else if (svc().weather && svc().weather() == 1) {
        m_state = 9, motion = 15, m_full = true;
        setFlag(FLAG_EAT_DECIDED, true);
      } else {
        m_state = 2;
      }
      break;
    case 1: m_state = 0; break;
    case 2: m_state = 2; break;
    case 3: m_state = 9, motion = 15; break;
    case 4: m_state = 5, motion = 11; break;
    case 5: m_state = 6, motion = 12; break;
    case 6: out = false, m_state = 7; break;
    // The saved point selects the bridge, offset by 2: a saved 0 gives placement 2 and a saved 1
    // gives placement 3.
    case 7: out = false, m_state = 11, m_bridgePlacement = SynGame_GetGigaSerpentPoint() + 2; break;
    case 9: m_state = 9, motion = 15, m_full = true; break;
    default: out = false, m_state = 15; break;
  }
  m_out = out && m_state != 0;
  if (out && area() != nullptr) {
    bool placed = false;
    if (m_state == 0) {
      placed = LoadGimmick(GIMMICK_SERPENT, SLEEP_GIMMICK_POINT) && createSleepGimmick();
    } else {
      if (kind() != 0) LoadMonster(kind());
      placed = PlacementTera(0, motion, true, m_full);
    }
    if (!placed) {
      m_state = 15;
      m_out = false;
    }
    // Has to come after placement, since it writes to the object just created; when placement
    // failed there is no object and it does nothing.
    SetTeraHitInfo(GetCorrectInfo(m_state));
    PlayerPositionCorrect(m_state, true);
  } else if (out) {
    m_state = 15;
    m_out = false;
  }
  if (m_bridgePlacement != NO_BRIDGE) {
    if (!LoadGimmick(GIMMICK_BRIDGE, m_bridgePlacement)) {
      m_state = 15;
    } else {
      FieldGimmick* g = CreateGimmick(GIMMICK_BRIDGE, m_bridgePlacement);
      m_bridge = g != nullptr && g->GetClassType() == FieldGimmick::CLASS_DRAGON_BRIDGE ? g : nullptr;
      // Zero means the bridge's time has not started. Setting it only then lets the time keep
      // running across visits.
      if (SynGame_GetGigaSerpentBridgeTime() == 0.0f) SynGame_SetGigaSerpentBridgeTime(t);
    }
  }
  // The two flags are kept as opposites here, so absence and the bridge also count as awake.
  setFlag(FLAG_ASLEEP, m_state == 0);
  setFlag(FLAG_AWAKE, m_state != 0);
  ReadEnemyParam();
  if (area() != nullptr && svc().readEnemyParam && m_data != nullptr) {
    svc().readEnemyParam({m_data->enemyParty[0], m_data->enemyParty[1], area()->satietyEnemyId});
  }
  return true;
}

bool FieldTeraControllerBWA01::InitArea() {
  if (svc().stopWait && svc().stopWait()) return true;
  // BattleReturn raises FLAG_SPIT and this consumes it, so the monsters are set out once. Clearing
  // FLAG_SPIT_DONE marks them as present until something removes them.
  if (flag(FLAG_SPIT)) {
    setFlag(FLAG_SPIT, false);
    setFlag(FLAG_SPIT_DONE, false);
    PlacementSpitMonster();
  } else if (!flag(FLAG_SPIT_KEEP)) {
    setFlag(FLAG_SPIT_DONE, true);
  }
  // Turns a fresh draw into a lasting one: 1 for asleep, 9 for full, 2 otherwise. It reads m_state
  // and m_full, so InitMap must have run first.
  if (SynGame_GetGigaSerpentAppear() == 0) SynGame_SetGigaSerpentAppear(m_state == 0 ? 1 : (m_full ? 9 : 2));
  return true;
}

void FieldTeraControllerBWA01::ExitMap() {
  if (!flag(FLAG_SPIT_KEEP) && !flag(FLAG_SPIT_DONE)) setFlag(FLAG_SPIT_DONE, true);
  DestroyGimmick(GIMMICK_SERPENT, SLEEP_GIMMICK_POINT);
  if (m_bridgePlacement != NO_BRIDGE) DestroyGimmick(GIMMICK_BRIDGE, m_bridgePlacement);
  // Both pointers refer to gimmicks destroyed just above and have to be cleared with them, or
  // later calls would still use them.
  m_sleepGimmick = nullptr;
  m_bridge = nullptr;
  DeleteTeraMonster();
}

void FieldTeraControllerBWA01::ExitArea() {
  if (area() != nullptr) StopSe(area()->diveSeId);
  m_swimSe = kNoSound;
}

void FieldTeraControllerBWA01::startTransition(int sinkStart, int sinkEnd, int sinkOffset, int motionAfter,
                                               int floatFrames, int floatOffset) {
  m_transition = 0;
  m_sinkStart = sinkStart;
  m_sinkEnd = sinkEnd;
  m_sinkOffset = static_cast<float>(sinkOffset);
  m_motionAfterSink = motionAfter;
  m_floatFrames = floatFrames;
  m_floatOffset = static_cast<float>(floatOffset);
  m_transitionCounter = 0;
}

void FieldTeraControllerBWA01::CalcTearAction(int state) {
  const auto* a = area();
  if (a == nullptr || m_monster == nullptr) return;
  // One draw serves both decisions below. With jumpRand 30 and walkRand 50 in state 9, a distant
  // player and no dive just before, 20 starts a dive, 40 starts the blend to state 2, and 60
  // changes nothing.
  const int r = RandInt(100);
  if (!flag(FLAG_EAT_DECIDED)) {
    // The choice to eat is made once, under weather 1, and FLAG_EAT_DECIDED keeps it from being
    // made again. m_willEat then forces the dive whatever the distance or draw.
    m_willEat = !m_full && svc().weather && svc().weather() == 1;
    setFlag(FLAG_EAT_DECIDED, true);
  }
  if (!m_full) {
    const float d = (PlayerPos() - m_monster->getPos()).length();
    if (m_willEat || (d > static_cast<float>(a->jumpDist) && !m_divedLast && r < a->jumpRand)) {
      setMotion(11, false);
      // Blocks a second dive by chance at the next decision, which clears the mark again. The dive
      // in state 5 leads to the jump in state 4 and then the rise in state 6.
      m_divedLast = true;
      m_state = 5;
      m_nextState = 4;
      return;
    }
  }
  m_divedLast = false;
  if (state == 9 && !m_full && r < a->walkRand) {
    startTransition(a->diviToWalkSinkStart, a->diviToWalkSinkFrame, a->diviToWalkSinkOffset, 10,
                    a->diviToWalkFloatFrame, a->diviToWalkFloatOffset);
    m_state = 10;
    m_nextState = 2;
  } else if (state == 2 && !m_willEat && (m_full || r < a->diviWalkRand)) {
    // A full serpent takes this branch whatever the draw and, once in state 9, has no way back to
    // state 2 here, so it keeps motion 15 while full.
    startTransition(a->walkToDiviSinkStart, a->walkToDiviSinkFrame, a->walkToDiviSinkOffset, 15,
                    a->walkToDiviFloatFrame, a->walkToDiviFloatOffset);
    m_state = 10;
    m_nextState = 9;
  }
}

// Blends two motions by moving the serpent in height: wait, move by m_sinkOffset, change motion,
// move by m_floatOffset. With start 10, end 20 and 5 float frames, the first offset is applied on
// counts 11 to 20, ten times, and the second on counts 0 to 5, six times. The height ends where it
// began only if those two sums cancel out.
bool FieldTeraControllerBWA01::UpdateSinkFloat() {
  if (m_monster == nullptr || area() == nullptr) return true;
  const Vector3 at = m_monster->getPos();
  switch (m_transition) {
    case 0:
      if (m_transitionCounter == m_sinkStart) m_transition = 1;
      break;
    case 1:
      m_monster->setPos(Vector3(at.x, at.y + m_sinkOffset, at.z));
      if (m_transitionCounter == m_sinkEnd) {
        m_transition = 2;
        m_monster->ChangeMotion(m_motionAfterSink);
        m_transitionCounter = 0;
        return false;
      }
      break;
    default:
      m_monster->setPos(Vector3(at.x, at.y + m_floatOffset, at.z));
      if (m_transitionCounter == m_floatFrames) {
        m_transitionCounter = 0;
        return true;
      }
      break;
  }
  // The counter wraps at motionFrame, so a start, end or float frame above that value would never
  // be matched and the blend would not finish.
  m_transitionCounter = m_transitionCounter >= area()->motionFrame ? 0 : m_transitionCounter + 1;
  return false;
}

void FieldTeraControllerBWA01::setMotion(int motion, bool loop) {
  if (m_monster == nullptr) return;
  m_monster->ChangeMotion(motion);
  m_monster->setLoop(loop);
}

bool FieldTeraControllerBWA01::motionEnded() const { return m_monster == nullptr || m_monster->isMotionEnd(); }

void FieldTeraControllerBWA01::Update() {
  const auto* a = area();
  const int before = m_state;
  bool gotOff = false;
  // Saved value 0 means undecided, so the next InitMap chooses again from time and weather.
  if (m_state == 11 && svc().playerMotion && svc().playerMotion() == PLAYER_MOTION_DODOZ) SynGame_SetGigaSerpentAppear(0);
  if (m_state == 11 && svc().playerActionKind) {
    // Getting off counts only after riding has been seen once; otherwise the bridge would end
    // before the player had stepped on it.
    const bool riding = svc().playerActionKind() == 19;
    if (m_onBridge) {
      gotOff = !riding;
    } else {
      m_onBridge = riding;
    }
  }
  // Placed above the stop check so that the looping sound also ends while updates are held during
  // a map change.
  if (m_swimSe != kNoSound && a != nullptr && svc().playerChangingMap && svc().playerChangingMap()) {
    StopSe(a->diveSeId);
    m_swimSe = kNoSound;
  }
  if ((svc().stopWait && svc().stopWait()) || a == nullptr) return;
  const float t = ScheduleTime();
  switch (m_state) {
    case 0:
      CheckEncount();
      if (IsAppearTime(t)) {
        if (kind() != 0) LoadMonsterAsync(kind());
        m_state = 1;
      }
      break;
    case 1:
      if (CheckEncount() || !IsLoadMonster(kind()) || !IsChangeEvent()) break;
      // The condition joins both tests: having the point in view or standing close to it selects
      // FLAG_WAKE, anything else FLAG_UNSEEN.
      setFlag(IsAppearPointCamView(0, a->appearRadius) || IsPlayerPositionCorrect(2) ? FLAG_WAKE : FLAG_UNSEEN, true);
      m_state = 14;
      SynGame_SetGigaSerpentAppear(2);
      SynGame_SetGigaSerpentPoint(0);
      setFlag(FLAG_ASLEEP, false);
      setFlag(FLAG_AWAKE, true);
      if (svc().startFlagEvent) svc().startFlagEvent();
      break;
    case 2:
    case 9:
      if (m_monster == nullptr) break;
      setMotion(m_state == 2 ? 10 : 15, true);
      if (CheckEncount()) break;
      // Once its time is over the serpent goes to sleep if the gimmick load can be started.
      // Otherwise a new action is chosen, and only at frame 0, so a change of motion falls on the
      // start of a cycle.
      if (!IsAppearTime(t) && LoadGimmickAsync(GIMMICK_SERPENT, SLEEP_GIMMICK_POINT)) {
        m_state = 3;
      } else if (m_monster->getAnimFrame() == 0) {
        CalcTearAction(m_state);
      }
      break;
    case 3:
      if (CheckEncount() || !IsLoadGimmick(GIMMICK_SERPENT, SLEEP_GIMMICK_POINT) || !IsChangeEvent()) break;
      if (IsAppearPointCamView(0, a->appearRadius) || IsPlayerPositionCorrect(0)) {
        setFlag(FLAG_SLEEP, true);
      } else {
        setFlag(FLAG_UNSEEN, true);
        SetActiveTera(false);
      }
      m_state = 13;
      SynGame_SetGigaSerpentAppear(1);
      SynGame_SetGigaSerpentPoint(0);
      setFlag(FLAG_ASLEEP, true);
      setFlag(FLAG_AWAKE, false);
      StopSe(a->diveSeId);
      m_swimSe = kNoSound;
      if (svc().startFlagEvent) svc().startFlagEvent();
      break;
    case 4:
      setMotion(13, false);
      CheckEncount();
      // Compared for equality with a whole frame number, so jumpEventFrame must be whole for the
      // event to start.
      if (m_monster != nullptr && static_cast<float>(m_monster->getAnimFrame()) == a->jumpEventFrame && IsChangeEvent()) {
        setFlag(FLAG_EAT, true);
        if (svc().startFlagEvent) svc().startFlagEvent();
      } else if (motionEnded()) {
        m_state = 6;
        // The serpent becomes full only when the jump has played out, and value 9 is saved so that
        // it is still full on the next visit.
        if (m_willEat) {
          SetTeraSatietyScale();
          m_full = true;
          m_willEat = false;
          SynGame_SetGigaSerpentAppear(9);
        }
      }
      break;
    case 5:
      setMotion(11, false);
      CheckEncount();
      if (motionEnded()) m_state = m_nextState;
      break;
    case 6:
      setMotion(12, false);
      CheckEncount();
      if (motionEnded()) {
        setMotion(10, true);
        m_state = 2;
      }
      break;
    case 7:
      // A levitationTime of 2 gives a span of 3600, counted from the time BattleReturn saved, so
      // the wait goes on across map changes.
      if (IsElapsedTime(SynGame_GetGigaSerpentLevitationTime(), a->levitationTime * 1800.0f)) {
        if (kind() != 0) LoadMonsterAsync(kind());
        m_state = 8;
      }
      break;
    case 8:
      if (!IsLoadMonster(kind())) break;
      // Returns with the rising motion that state 6 plays, which then leads into state 2.
      if (PlacementTera(0, 12, true, m_full)) {
        m_out = true;
        m_state = 6;
        SetTeraHitInfo(GetCorrectInfo(6));
        SynGame_SetGigaSerpentAppear(5);
        SynGame_SetGigaSerpentPoint(0);
        SynGame_SetGigaSerpentLevitationTime(0.0f);
        // What it spat out goes once the serpent is back.
        if (!flag(FLAG_SPIT_DONE)) {
          setFlag(FLAG_SPIT_DONE, true);
          DeleteSpitMonster(true);
        }
      } else {
        m_state = 15;
      }
      break;
    case 10:
      CheckEncount();
      if (UpdateSinkFloat()) m_state = m_nextState;
      break;
    case 11:
      if (gotOff || IsElapsedTime(SynGame_GetGigaSerpentBridgeTime(), a->bridgeTime * 1800.0f)) m_state = 12;
      break;
    case 12:
      if (!IsChangeEvent()) break;
      setFlag(FLAG_BRIDGE_END, true);
      if (!IsAppearTime(t)) {
        m_state = 0;
        SynGame_SetGigaSerpentAppear(1);
      } else {
        m_state = 2;
        SynGame_SetGigaSerpentAppear(m_full ? 3 : 2);
      }
      if (svc().startFlagEvent) svc().startFlagEvent();
      break;
    case 13:
      // The monster goes first: with it still there, the hit data set below would be written to it
      // instead of the gimmick.
      DeleteTeraMonster();
      m_full = false;
      m_out = false;
      if (m_sleepGimmick == nullptr && !createSleepGimmick()) {
        m_state = 15;
        break;
      }
      PlayerPositionCorrect(0, false);
      SetTeraHitInfo(GetCorrectInfo(0));
      m_state = 0;
      break;
    case 14:
      DestroyGimmick(GIMMICK_SERPENT, SLEEP_GIMMICK_POINT);
      m_sleepGimmick = nullptr;
      if (PlacementTera(0, m_full ? 15 : 10, true, m_full)) {
        m_out = true;
        PlayerPositionCorrect(2, false);
        SetTeraHitInfo(GetCorrectInfo(2));
        m_state = 2;
      } else {
        m_state = 15;
      }
      break;
    default: break;
  }
  // Worked out after the state step, so the skip flags and effects apply to the monster as it is
  // now, including one just created or removed.
  const int q = GetQualityLevel();
  if (m_state != 11 && m_state != 12) CheckAnimationSkip(q);
  MotionEffect(q);
  MotionSE();
  UpdateAnimInfo();
  if (m_state != before) ResetAnimInfo();
}

int FieldTeraControllerBWA01::GetQualityLevel() const {
  const auto* a = area();
  if (m_monster == nullptr || a == nullptr) return 3;
  const Vector3 pos = m_monster->getPos();
  if (!svc().visibleSphere || !svc().visibleSphere(pos, a->animSkipRadius)) return 3;
  const float d = (PlayerPos() - pos).length();
  // animSkipDist[0] is the larger limit. With {100, 50}, a distance of 120 gives level 2, 70 gives
  // 1 and 30 gives 0. Level 3 is for no monster or one out of sight.
  if (d > a->animSkipDist[0]) return 2;
  return d > a->animSkipDist[1] ? 1 : 0;
}

void FieldTeraControllerBWA01::CheckAnimationSkip(int level) {
  if (m_monster == nullptr) return;
  m_monster->setAnimationSkipFlag(1, level == 1);
  m_monster->setAnimationSkipFlag(2, level >= 2);
  m_monster->setShadowCaster(false);
}

void FieldTeraControllerBWA01::MotionEffect(int level) {
  const auto* a = area();
  if (m_monster == nullptr || a == nullptr || level >= 2) return;
  switch (m_monster->GetMotion()) {
    case 10: CoopEffect(m_walkFx, a->walk, 8, level); break;
    case 11: CoopEffect(m_diveFx, a->dive, 3, level); break;
    case 12: CoopEffect(m_leviFx, a->levi, 13, level); break;
    case 13: CoopEffect(m_jumpFx, a->jump, 4, level); break;
    case 15: break;
    // A motion with no effects of its own is treated as level 1, which stops a new ripple from
    // starting and lets a looping one end.
    default: level = 1; break;
  }
  ripple(level);
}

// Grows once, loops while the serpent is near and in sight, then plays out to its end.
void FieldTeraControllerBWA01::ripple(int level) {
  const auto* a = area();
  if (level == 0 && m_ripplePhase == RIPPLE_NONE) {
    if (m_ripple == -1 && svc().worldEffect) {
      const Vector3 p = m_monster->getPos();
      m_ripple = svc().worldEffect(RIPPLE_EFFECT, Vector3(p.x + a->rippleX, a->rippleY, p.z + a->rippleZ), a->rippleScale, 0.0f);
    }
    m_ripplePhase = RIPPLE_START;
  }
  if (level != 0) {
    if (m_ripplePhase == RIPPLE_NONE) return;
    // A ripple still growing is not cut short: it first reaches the loop, and a later call with a
    // nonzero level then moves it to its end.
    if (m_ripplePhase == RIPPLE_LOOP) m_ripplePhase = RIPPLE_END;
  }
  const int f = svc().effectFrame && m_ripple != -1 ? svc().effectFrame(m_ripple) : -1;
  switch (m_ripplePhase) {
    case RIPPLE_END:
      if (m_ripple == -1 || !svc().effectEnded || svc().effectEnded(m_ripple)) {
        m_ripple = -1;
        m_ripplePhase = RIPPLE_NONE;
      }
      break;
    case RIPPLE_LOOP:
      // Jumping back from the loop's last frame to its first keeps the effect alive; once the
      // phase is RIPPLE_END, the jump stops and the effect runs out.
      if (f == RIPPLE_LOOP_END && svc().setEffectFrame) svc().setEffectFrame(m_ripple, static_cast<float>(RIPPLE_LOOP_START));
      break;
    case RIPPLE_START:
      if (f == RIPPLE_LOOP_START) m_ripplePhase = RIPPLE_LOOP;
      break;
    default: break;
  }
}

void FieldTeraControllerBWA01::MotionSE() {
  const auto* a = area();
  if (m_monster == nullptr || a == nullptr) return;
  const Vector3 pos = m_monster->getPos();
  const int f = m_monster->getAnimFrame();
  // The splash sound comes with every splash effect (effect index 1).
  switch (m_monster->GetMotion()) {
    case 10: MotionEffect_PlaySE(a->walk, 8, a->headSeId, 1, a->headSeDist); break;
    case 11: MotionEffect_PlaySE(a->dive, 3, a->headSeId, 1, a->headSeDist); break;
    case 12: MotionEffect_PlaySE(a->levi, 13, a->headSeId, 1, a->headSeDist); break;
    case 13:
      if (a->jump[0].start == static_cast<float>(f)) PlaySe(a->jumpSeId, pos, static_cast<float>(a->jumpSeDist), m_monster);
      break;
    case 15:
      // Motion 15 has one continuous sound, started once and then only adjusted in volume. The
      // return below skips the code that stops it, which other motions reach.
      if (m_swimSe == kNoSound) {
        m_swimSe = PlaySe(a->diveSeId, pos, static_cast<float>(a->diveSeDist), m_monster);
      } else if (IsSwimSeUpdateFrame(a->diveSeUpdateRate, f)) {
        SetVolume(m_swimSe, pos, static_cast<float>(a->diveSeDist), m_monster);
      }
      return;
    default: break;
  }
  if (m_swimSe != kNoSound) {
    StopSe(a->diveSeId);
    m_swimSe = kNoSound;
  }
}

void FieldTeraControllerBWA01::MotionEffect_PlaySE(const TeraMonsDataDefs::EFC_COOP* records, int count, int sound,
                                                   int effectIndex, int range) {
  if (m_monster == nullptr || records == nullptr) return;
  const float f = static_cast<float>(m_monster->getAnimFrame());
  for (int i = 0; i < count; ++i) {
    // The start frame must equal the current frame exactly, and each matching record plays its own
    // sound.
    if (records[i].effect == effectIndex && records[i].start == f) {
      PlaySe(sound, m_monster->getPos(), static_cast<float>(range), m_monster);
    }
  }
}

// Removes both forms and saves value 8, which InitMap reads as absent. That covers mode 4, where
// FLAG_GONE is not set.
void FieldTeraControllerBWA01::SetCrushTeraMonster() {
  m_out = false;
  m_state = 15;
  DestroyGimmick(GIMMICK_SERPENT, SLEEP_GIMMICK_POINT);
  m_sleepGimmick = nullptr;
  DeleteTeraMonster();
  SynGame_SetGigaSerpentAppear(8);
  SynGame_SetGigaSerpentPoint(0);
  setFlag(FLAG_ASLEEP, false);
  setFlag(FLAG_AWAKE, true);
  setFlag(FLAG_SPIT_DONE, true);
}

// The player leaves the water before being put on a random eddy point, and the navigation target
// is read afterwards so that it matches the new position. With no eddy points the player stays
// put.
void FieldTeraControllerBWA01::playerBattleCorrect() {
  const std::vector<Vector3> eddies = svc().eddyPoints ? svc().eddyPoints() : std::vector<Vector3>();
  if (svc().playerLeaveWater) svc().playerLeaveWater();
  if (!eddies.empty() && svc().placePlayer) {
    svc().placePlayer(eddies[static_cast<std::size_t>(RandInt(static_cast<int>(eddies.size())))]);
  }
  if (svc().moveCameraDirect) svc().moveCameraDirect();
  if (svc().naviTargetPos) svc().naviTargetPos(PlayerPos());
  if (svc().playerLandMotion) svc().playerLandMotion();
  if (svc().playerNearMonsterDelete) svc().playerNearMonsterDelete();
}

void FieldTeraControllerBWA01::BattleReturn() {
  // Done before the battle check, so a return from some other battle also removes spat monsters
  // that are still present.
  if (!flag(FLAG_SPIT_KEEP) && !flag(FLAG_SPIT_DONE)) {
    DeleteSpitMonster(false);
    setFlag(FLAG_SPIT_DONE, true);
  }
  if (!m_battleStarted) return;
  const int mode = svc().finishMode ? svc().finishMode() : 0;
  switch (mode) {
    case 1:
      setFlag(FLAG_GONE, true);
      setFlag(FLAG_WON, true);
      if (svc().stopBgm) svc().stopBgm();
      SetCrushTeraMonster();
      break;
    case 4:
      setFlag(FLAG_MODE4, true);
      ResetBGM();
      SetCrushTeraMonster();
      break;
    case 3:
      playerBattleCorrect();
      break;
    case 5:
      if (m_full && svc().battleEndReason && svc().battleEndReason() == 2) {
        m_full = false;
        // Value 6 makes the next InitMap start in state 7 with no serpent, and the saved time
        // starts its absence. FLAG_SPIT tells the next InitArea to place the spat monsters.
        SynGame_SetGigaSerpentAppear(6);
        SynGame_SetGigaSerpentPoint(0);
        SynGame_SetGigaSerpentLevitationTime(ScheduleTime());
        setFlag(FLAG_SPIT, true);
        bool leader;
        // FLAG_NEXT_LEADER guarantees the leader once and is then cleared; otherwise it is an even
        // chance. PlacementSpitMonster reads the result from FLAG_LEADER.
        if (flag(FLAG_NEXT_LEADER)) {
          setFlag(FLAG_NEXT_LEADER, false);
          leader = true;
        } else {
          leader = RandInt(2) != 0;
        }
        setFlag(FLAG_LEADER, leader);
        setFlag(FLAG_LEADER_A, leader);
        setFlag(FLAG_LEADER_B, !leader);
        PlayerPositionCorrect(m_state, false);
        break;
      }
      if (m_full) SetTeraSatietyScale();
      playerBattleCorrect();
      ResetBGM();
      break;
    default: return;  // a defeat leaves the serpent and the battle flag
  }
  m_battleStarted = false;
}

bool FieldTeraControllerBWA01::ReturnScene(int kind) {
  if (kind == 0) BattleReturn();
  return true;
}

bool FieldTeraControllerBWA01::IsHitTeraMonster(const Vector3& pos, bool) const {
  const auto* a = area();
  if (a == nullptr) return false;
  if (m_monster != nullptr) return (pos - m_monster->getPos()).length() < a->walkMnsHitRadius + 1.0f;
  if (m_sleepGimmick != nullptr) return (pos - translation(*m_sleepGimmick)).length() < a->sleepMnsHitRadius + 1.0f;
  return false;
}

void FieldTeraControllerBWA01::PlacementSpitMonster() {
  const auto* a = area();
  FieldObjectPosData* pos = svc().posData;
  m_spitPoints.clear();
  if (a == nullptr || pos == nullptr) return;
  const FieldObject* player = svc().player ? svc().player() : nullptr;
  const Vector3 at = PlayerPos();
  const float angle = player != nullptr ? player->getRot().y : 0.0f;
  const float c = std::cos(angle), s = std::sin(angle);
  for (int i = 0; i < 11; ++i) {
    FieldTeraPoint p;
    if (!Point(12 + i, &p)) return;  // the map lacks the spit points: nothing is placed
    FieldObjectPosData::OBJECT_POS_DATA d;
    // Turns the point, stored as an offset from the player, by the player's heading. At 90
    // degrees, an offset of (0, 0, 1) becomes (1, 0, 0).
    d.pos = at + Vector3(p.pos.x * c + p.pos.z * s, p.pos.y, -p.pos.x * s + p.pos.z * c);
    m_spitPoints.push_back(pos->AddNullData(d));
  }
  // The request's own schedule block faces the group and gives it plain waiting in every weather.
  const auto request = [&](int index, int group, float dirDeg) {
    FieldMonsterGenerator::GENERATE_DATA g;
    g.pointIndex = m_spitPoints[static_cast<std::size_t>(index)];
    g.groupMonsterId = group;
    g.weatherState = svc().weather ? svc().weather() : 0;
    g.hpRate = a->hpOfs;
    g.schedule.appearType = 1;
    g.schedule.direction = dirDeg;
    g.schedule.mainAIFine = 1;
    g.schedule.mainAIBad = 1;
    if (svc().addGenerateData) svc().addGenerateData(g);
  };
  request(0, a->gGrpId[flag(FLAG_LEADER) ? 1 : 0], angle / kDeg2Rad + 180.0f);
  // The upper bound is not reached: sGrpMin 3 and sGrpMax 6 give 3 to 5 groups. The clamp to 10
  // protects the order array, which has ten entries.
  const int n = std::clamp(a->sGrpMin + RandInt(a->sGrpMax - a->sGrpMin), 0, 10);
  int order[10];
  for (int k = 0; k < 10; ++k) order[k] = k;
  for (int k = 0; k < 9; ++k) {
    std::uniform_int_distribution<int> pick(0, 9 - k);
    // Swaps each place with a random one from itself onward, so the ten spots are shuffled evenly
    // and no two groups share one.
    std::swap(order[k], order[k + pick(Vop::Random::Corvane::engine())]);
  }
  for (int j = 0; j < n; ++j) {
    // Drawn one after the other: the order of a call's arguments is the compiler's.
    const int group = a->sGrpId[RandInt(10)];
    const float dir = static_cast<float>(RandInt(360));
    // Index 0 belongs to the group requested first, so the shuffled spots are shifted to 1 to 10.
    request(order[j] + 1, group, dir);
  }
}

void FieldTeraControllerBWA01::DeleteSpitMonster(bool fade) {
  for (int id : m_spitPoints) {
    if (svc().deleteGenerateData) svc().deleteGenerateData(id, fade);
  }
}

// Gives the model its bloated bones and returns true only when it had to connect a new slot. A
// second call finds the existing slot and only rewrites the scales.
bool FieldTeraControllerBWA01::SetSatietyScale(Vop::Mobile::ModelBasic& model, const TeraMonsDataDefs::BWA01_DATA& a) {
  bool made = false;
  auto* hook = dynamic_cast<SatietyCallback*>(model.getUpdateSlot());
  if (model.getUpdateSlot() == nullptr) {
    int bones[SatietyCallback::kBones];
    for (int i = 0; i < SatietyCallback::kBones; ++i) bones[i] = model.getBonesIndex(a.satietyBoneName[i].c_str());
    auto made_hook = std::make_unique<SatietyCallback>(bones);
    // The plain pointer is taken before the model becomes the owner, because the unique_ptr is
    // empty after the move.
    hook = made_hook.get();
    model.connectUpdateSlot(std::move(made_hook));
    made = true;
  }
  if (hook == nullptr) return false;  // another hook owns the node
  hook->SetModel(&model);
  for (int i = 0; i < SatietyCallback::kBones; ++i) {
    // Widens x and y and leaves z at 1. Writing into the shared vectors changes the values the
    // bones already refer to, so no new hook is needed.
    const float w = a.satietyScale[i];
    **hook->Scale(i) = tovix2d::Vec3(w, w, 1.0f);
  }
  return made;
}

void FieldTeraControllerBWA01::SetTeraSatietyScale() {
  if (m_monster == nullptr || m_monster->getModel() == nullptr || area() == nullptr) return;
  SetSatietyScale(*m_monster->getModel(), *area());
}
