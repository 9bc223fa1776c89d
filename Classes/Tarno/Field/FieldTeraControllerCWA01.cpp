/*
 * Runs the mammoth as a numbered state machine and keeps its outcome in saved game values, so that
 * a later InitMap can resume from them. InitMap turns the saved appearance and place into a state,
 * a placed monster and, for a sleeper, a slider; InitArea then relies on those results. Update
 * steps the state: 2 and 3 alternate sleeping and inhaling, 1 is awake, 6 and 7 go through leave()
 * to 4, and 5 and 8 bring it back to 1. State 9 has no step. CheckEncount marks a battle as
 * started, and BattleReturn settles it when the scene returns.
 */
#include "Tarno/Field/FieldTeraControllerCWA01.h"

#include <cmath>

#include "GameData/RecordAccess.h"
#include "GameData/SynGameFlag.h"
#include "Tarno/Field/FieldGimmick.h"
#include "Tarno/Field/FieldGimmickAirPlate.h"
#include "Tarno/Field/FieldMonster.h"
#include "Tarno/Field/FieldMonsterGroup.h"
#include "Tarno/Field/FieldObjectManager.h"
#include "Tarno/Field/FieldTeraMonster.h"

using Vop::Mobile::Vector3;

namespace {

constexpr float kDeg2Rad = 0.017453292519943295f;

void setFlag(int flag, bool on) { SynGame_SetEvtBitFlg(flag, on ? 1 : 0); }
bool flag(int f) { return SynGame_GetEvtBitFlg(f) != 0; }

// Squared distance with height ignored, so callers compare it with a squared radius: points 3
// apart in x and 4 in z give 25, just within a radius of 5.
float horizontalSq(const Vector3& a, const Vector3& b) {
  const float dx = a.x - b.x, dz = a.z - b.z;
  return dx * dx + dz * dz;
}

}  // namespace

bool FieldTeraControllerCWA01::IsPlayerGimmickRide() const {
  const int attr = svc().groundAttr ? svc().groundAttr() : -1;
  if (attr >= 710 && attr <= 713) return true;
  // An attribute of -1 keeps the previous answer: Update stops time while riding, so stopped time
  // here means the ride was still on. It ends once an attribute other than -1 and 710 to 713 is
  // read.
  return attr == -1 && svc().timeAdvance && !svc().timeAdvance();
}

// Tests startPos() rather than PlayerPos(). If the point or the service is missing the answer is
// false, and InitMap goes on to place the mammoth.
bool FieldTeraControllerCWA01::IsInRangeHide() const {
  FieldTeraPoint hide;
  if (!Point(HIDE_POINT, &hide) || !svc().startPos) return false;
  return horizontalSq(svc().startPos(), hide.pos) <= hide.radius * hide.radius;
}

bool FieldTeraControllerCWA01::PlacementTera(int point, int motion, float frame, bool active) {
  // An existing monster counts as success and keeps its position, motion and visibility, so it
  // must be deleted before it can be placed elsewhere.
  if (m_monster != nullptr) return true;
  FieldTeraPoint p;
  // A non-null area() also proves m_data non-null, which the value[] reads below depend on.
  if (!IsLoadMonster(kind()) || area() == nullptr || !Point(point, &p)) return false;
  CreateTeraMonster(std::make_unique<FieldTeraMonster>(kind(), motion));
  if (m_monster == nullptr) return false;
  m_monster->SetHeightOffset(m_data->value[4]);
  m_monster->initPos(p.pos, false);
  m_monster->setDir(p.angle * kDeg2Rad);
  m_monster->setActive(active);
  // An inactive placement starts fully transparent and undisplayed; state 8 places it this way and
  // state 1 then calls SetActiveTera(true).
  m_monster->setAlpha(active ? 1.0f : 0.0f, true, false);
  m_monster->setMoveSpeed(m_data->value[3]);
  m_monster->setSpeedRate(1.0f);
  m_monster->setDisp(active);
  m_monster->setAnimFrame(frame);
  m_monster->setHitSphere(0, Vector3(), area()->appearRadius);
  m_monster->updateMoveHit();
  return true;
}

void FieldTeraControllerCWA01::PlayerPositionCorrect(bool afterBattle, bool toStart) {
  if (area() == nullptr) return;
  CORRECT_INFO info;
  if (afterBattle) {
    info.pointRange = -1.0f;
    // Place 1 uses point 5, and every other place value uses point 4.
    info.first = 4 + (m_place == 1 ? 1 : 0);
    info.count = 1;
  } else {
    info.point = m_appearPoint;
    info.pointRange = area()->appearRadius;
    info.first = 6;
    info.count = 6;
    info.range = area()->correctDist;
  }
  info.toStartPos = toStart;
  FieldTeraControllerBase::PlayerPositionCorrect(info);
}

// Measures from the appear point, not from the monster, so state 5 can ask about the new place
// before a mammoth stands there. m_appearPoint must already be updated by then.
bool FieldTeraControllerCWA01::IsPlayerPositionCorrect() const {
  FieldTeraPoint p;
  return area() != nullptr && Point(m_appearPoint, &p) &&
         horizontalSq(PlayerPos(), p.pos) <= area()->appearRadius * area()->appearRadius;
}

bool FieldTeraControllerCWA01::seenOrNear() const {
  return (area() != nullptr && IsAppearPointCamView(m_appearPoint, area()->camRadius)) || IsPlayerPositionCorrect();
}

bool FieldTeraControllerCWA01::InitMap() {
  m_state = 1;
  int a = SynGame_GetYukiyaMammothAppear();
  // The gone flag overrides whatever appearance was saved, so a beaten mammoth stays in state 9.
  if (flag(FLAG_GONE)) a = 4;
  bool out = false, asleep = false;
  switch (a) {
    // Cases 0 and 5 pick the place anew from the schedule time, and must save it before m_place is
    // read back below. The other cases keep the place saved earlier.
    case 0: out = true, m_state = 2, asleep = true; SynGame_SetYukiyaMammothPoint(static_cast<unsigned char>(GetPosPoint())); break;
    case 1: out = true, m_state = 1; break;
    case 2: out = true, m_state = 2, asleep = true; break;
    case 3: m_state = 4; break;
    case 4: m_state = 9; break;
    case 5: out = true, m_state = 1; SynGame_SetYukiyaMammothPoint(static_cast<unsigned char>(GetPosPoint())); break;
    case 6: out = true, m_state = 0; break;
    default: break;
  }
  m_place = SynGame_GetYukiyaMammothPoint();
  // Only places 0 and 1 exist; a larger saved value puts no mammoth on the map.
  if (m_place >= 2) out = false;
  // Points are laid out by use: 0-1 awake, 2-3 asleep, 4-5 after battle, 6-11 player correction,
  // 12-17 inhale zones (three per place), 18-19 inhale centres, 20 hide. A sleeper at place 1
  // therefore stands at point 3.
  m_appearPoint = asleep ? m_place + 2 : m_place;
  if (IsInRangeHide()) {
    out = false;
    m_state = 9;
  } else {
    if (out) {
      if (kind() != 0) LoadMonster(kind());
      if (!PlacementTera(m_appearPoint, asleep ? 12 : 15, 0.0f, true)) {
        m_state = 9;
        out = false;
      } else {
        PlayerPositionCorrect(false, true);
      }
    }
    if (out && m_state == 2 && area() != nullptr) {
      const int number = area()->gimmickStart + m_place;
      FieldGimmick* g = LoadGimmick(GIMMICK_SLIDER, number) ? CreateGimmick(GIMMICK_SLIDER, number) : nullptr;
      if (g == nullptr) {
        // The sleeping mammoth needs its slider: without it the area stays empty this visit.
        DeleteTeraMonster();
        out = false;
        m_state = 9;
      } else if (g->GetClassType() == FieldGimmick::CLASS_YUKIYA_MAMMOTH) {
        m_slider = g;
        if (svc().setPlayerSlideGroup) svc().setPlayerSlideGroup(FieldGimmickYukiyaMammoth::SLIDER_GROUP_ID);
      }
    }
  }
  m_out = out;
  // Update increments before it tests, so the first step of a state sees 1, which is
  // START_STATE_FRAME. Code that enters state 2 or 3 must reset this to 0, or the one-time effects
  // are missed.
  m_phase = 0;
  ReadEnemyParam();
  return true;
}

bool FieldTeraControllerCWA01::InitArea() {
  if (m_out) {
    // The flag of the occupied place is cleared and the other one set: at place 0, FLAG_PLACE0 is
    // off and FLAG_PLACE1 on. Both on means the mammoth is at neither place.
    setFlag(FLAG_PLACE0, m_place != 0);
    setFlag(FLAG_PLACE1, m_place != 1);
  }
  // The absence is timed from entering the area, so the wait starts over on each entry in state 4.
  if (m_state == 4) m_awaySince = static_cast<int>(ScheduleTime());
  return true;
}

void FieldTeraControllerCWA01::ExitMap() {
  // m_place is -1 until InitMap has run, and would give a wrong gimmick number.
  if (area() != nullptr && m_place >= 0) DestroyGimmick(GIMMICK_SLIDER, area()->gimmickStart + m_place);
  m_slider = nullptr;
  DeleteHeadEffect();
  DeleteTeraMonster();
}

void FieldTeraControllerCWA01::ExitArea() {
  setFlag(FLAG_RIDE0, false);
  setFlag(FLAG_RIDE1, false);
}

// Takes the first tier whose squared distance is exceeded, so inhaleDist must run from far to
// near. With distances 30, 20 and 10, h = 500 fails against 900 but passes 400, giving
// inhaleSpeed[1].
float FieldTeraControllerCWA01::InhalePull(float h) const {
  const auto* a = area();
  if (a == nullptr) return 0.0f;
  for (int k = 0; k < 3; ++k) {
    if (h > a->inhaleDist[k] * a->inhaleDist[k]) return a->inhaleSpeed[k];
  }
  // Closer than the innermost tier the innermost pull holds.
  return a->inhaleSpeed[2];
}

void FieldTeraControllerCWA01::SetInhalePos(int place) {
  FieldTeraPoint p;
  // If the point is missing, the previous centre and range stay in force.
  if (!Point(18 + place, &p)) return;
  m_inhalePos = p.pos;
  m_inhaleRange = p.radius;
}

void FieldTeraControllerCWA01::setInhaleFlags(int place, bool clearAll) {
  if (svc().objects == nullptr) return;
  for (std::size_t g = 0; g < svc().objects->GetMonsterGroupCount(); ++g) {
    FieldMonsterGroup* group = svc().objects->GetMonsterGroup(static_cast<int>(g));
    if (group == nullptr) continue;
    for (std::size_t i = 0; i < group->GetMonsterCount(); ++i) {
      auto* m = dynamic_cast<FieldMonster*>(group->GetMonster(i));
      if (m == nullptr || !m->isActive()) continue;
      // clearAll short-circuits the zone test, so place has no effect when clearing.
      const bool inside = !clearAll && GetInRangeNullIdx(12 + 3 * place, 3, -1.0f, m->getPos()) >= 0;
      if (inside) {
        m->mFlags |= FieldMonster::FLAG_INHALE;
      } else {
        // The cast comes before the inversion to make the mask 64 bits wide; an unsigned 32-bit
        // mask would be zero-extended and clear the upper flags too.
        m->mFlags &= ~static_cast<uint64_t>(FieldMonster::FLAG_INHALE);
      }
    }
  }
}

// Moves the player one step per call and refreshes the monsters' flags, so it has to run on every
// update of the inhale. SetInhalePos must have set the centre first. The result tells whether the
// player or a flagged monster is affected.
bool FieldTeraControllerCWA01::IsInRangeInhale(int place) {
  bool any = false;
  const Vector3 player = PlayerPos();
  if (GetInRangeNullIdx(12 + 3 * place, 3, -1.0f, player) >= 0) {
    any = true;
    Vector3 dir = m_inhalePos - player;
    dir.y = 0.0f;
    const float len = dir.length();
    // A player exactly on the centre has no direction, and dividing by zero length would spoil the
    // position. Otherwise the step is the pull itself: from (3, 0, 4) towards the origin with pull
    // 0.5, the player moves by (-0.3, 0, -0.4).
    if (len > 0.0f && svc().placePlayer) {
      svc().placePlayer(player + dir / len * InhalePull(horizontalSq(player, m_inhalePos)));
    }
  }
  setInhaleFlags(place, false);
  if (svc().objects != nullptr) {
    for (std::size_t g = 0; g < svc().objects->GetMonsterGroupCount() && !any; ++g) {
      FieldMonsterGroup* group = svc().objects->GetMonsterGroup(static_cast<int>(g));
      for (std::size_t i = 0; group != nullptr && i < group->GetMonsterCount(); ++i) {
        auto* m = dynamic_cast<FieldMonster*>(group->GetMonster(i));
        if (m != nullptr && (m->mFlags & FieldMonster::FLAG_INHALE) != 0) any = true;
      }
    }
  }
  return any;
}

void FieldTeraControllerCWA01::ResetInhaleMonster() { setInhaleFlags(0, true); }

bool FieldTeraControllerCWA01::CheckEncount() {
  if (m_monster == nullptr || !m_monster->IsTouching()) return false;
  // BattleReturn does nothing unless this is set, so other scene returns leave the mammoth alone.
  m_battleStarted = true;
  ChangeBattleByFlag();
  return true;
}

void FieldTeraControllerCWA01::leave() {
  m_state = 4;
  DeleteHeadEffect();
  DeleteTeraMonster();
  PlayerPositionCorrect(false, false);
  m_awaySince = static_cast<int>(ScheduleTime());
  setFlag(FLAG_PLACE0, true);
  setFlag(FLAG_PLACE1, true);
}

void FieldTeraControllerCWA01::Update() {
  const bool riding = IsPlayerGimmickRide();
  if (riding) {
    if (svc().setTimeAdvance) svc().setTimeAdvance(false);
    if (m_state == 2) {
      setFlag(FLAG_RIDE0, m_place == 0);
      setFlag(FLAG_RIDE1, m_place == 1);
    }
  } else {
    if (svc().setTimeAdvance) svc().setTimeAdvance(true);
    setFlag(FLAG_RIDE0, false);
    setFlag(FLAG_RIDE1, false);
  }
  const auto* a = area();
  // The ride handling above runs even while waiting; the phase counter and the states stand still.
  if ((svc().stopWait && svc().stopWait()) || a == nullptr) return;
  ++m_phase;
  // Measured before the switch, so in state 8, where the monster is only created below, the level
  // is still 3 until the next update.
  const int q = GetQualityLevel(true);
  switch (m_state) {
    case 0:
      CheckEncount();
      SetRunawayProduction(q);
      break;
    case 1:
      SetActiveTera(true);
      CheckEncount();
      SetRunawayProduction(q);
      // The time of day must differ from the mammoth's place, and a ride postpones the departure.
      if (riding || !timeChanged() || !IsChangeEvent()) break;
      m_state = 7;
      // Saved value 3 makes InitMap resume in state 4, so a reload during the event finds the
      // mammoth away.
      SynGame_SetYukiyaMammothAppear(3);
      if (seenOrNear()) {
        setFlag(FLAG_LEAVE, true);
      } else {
        setFlag(FLAG_UNSEEN, true);
        SetActiveTera(false);
      }
      if (svc().startFlagEvent) svc().startFlagEvent();
      break;
    case 2:
      if (m_monster != nullptr) {
        m_monster->setMotionBlendFrame(a->waitBlendFrame);
        m_monster->ChangeMotion(12);
        SetSleepHeadEffect(q);
        if (m_phase == START_STATE_FRAME) SetSleepNoseEffect(q);
      }
      if (riding || !timeChanged() || !IsChangeEvent()) {
        // The phase rises by one per update, so equality is met once per sleep; the reset then
        // starts the inhale count.
        if (m_phase == a->sleepFrame) {
          m_state = 3;
          m_phase = 0;
        }
        break;
      }
      m_state = 6;
      SynGame_SetYukiyaMammothAppear(3);
      setFlag(seenOrNear() ? FLAG_LEAVE : FLAG_UNSEEN, true);
      if (svc().startFlagEvent) svc().startFlagEvent();
      break;
    case 3: {
      if (m_monster != nullptr) {
        m_monster->setMotionBlendFrame(a->inhaleBlendFrame);
        m_monster->ChangeMotion(13);
        if (m_phase == START_STATE_FRAME) SetInhaleEffect(q);
      }
      if (m_phase == START_STATE_FRAME) SetInhalePos(m_place);
      const float h = horizontalSq(PlayerPos(), m_inhalePos);
      // Inside the inner range the player is no longer pulled but caught, as soon as an event may
      // start. Saved value 0 makes the next InitMap show the mammoth asleep at the place for the
      // current time.
      if (h < m_inhaleRange * m_inhaleRange) {
        if (IsChangeEvent()) {
          setFlag(FLAG_INHALED, true);
          SynGame_SetYukiyaMammothAppear(0);
          if (svc().startFlagEvent) svc().startFlagEvent();
          break;
        }
      } else {
        IsInRangeInhale(m_place);
      }
      if (m_phase == a->inhaleFrame) {
        ResetInhaleMonster();
        m_state = 2;
        m_phase = 0;
      }
      break;
    }
    case 4:
      if (IsElapsedTime(static_cast<float>(m_awaySince), static_cast<float>(a->breakFrame))) {
        m_state = 5;
        // The new place is fixed before loading starts; if the time changes again meanwhile, state
        // 1 notices it after the return.
        m_place = GetPosPoint();
        if (kind() != 0) LoadMonsterAsync(kind());
      }
      break;
    case 5:
      if (!IsLoadMonster(kind()) || !IsChangeEvent()) break;
      m_state = 8;
      m_appearPoint = m_place;
      SynGame_SetYukiyaMammothAppear(5);
      SynGame_SetYukiyaMammothPoint(static_cast<unsigned char>(m_place));
      setFlag(seenOrNear() ? FLAG_BACK : FLAG_UNSEEN, true);
      if (svc().startFlagEvent) svc().startFlagEvent();
      break;
    case 6:
      // The slider's number comes from m_place, so it must go while m_place still names the old
      // place; state 4 overwrites it.
      DestroyGimmick(GIMMICK_SLIDER, a->gimmickStart + m_place);
      m_slider = nullptr;
      leave();
      break;
    case 7: leave(); break;
    case 8:
      m_state = 1;
      PlacementTera(m_appearPoint, 15, 0.0f, false);
      m_out = m_monster != nullptr;
      PlayerPositionCorrect(false, false);
      m_phase = 0;
      setFlag(FLAG_PLACE0, m_place != 0);
      setFlag(FLAG_PLACE1, m_place != 1);
      break;
    default: break;
  }
  CheckAnimationSkip(q);
}

void FieldTeraControllerCWA01::SetCrushTeraMonster() {
  m_out = false;
  m_state = 9;
  if (area() != nullptr && m_place >= 0) DestroyGimmick(GIMMICK_SLIDER, area()->gimmickStart + m_place);
  m_slider = nullptr;
  DeleteHeadEffect();
  DeleteTeraMonster();
  // Saved value 4 makes InitMap choose state 9, so the removal holds even where FLAG_GONE was not
  // set, as after finish mode 4.
  SynGame_SetYukiyaMammothAppear(4);
  SynGame_SetYukiyaMammothPoint(0);
  setFlag(FLAG_PLACE0, true);
  setFlag(FLAG_PLACE1, true);
}

void FieldTeraControllerCWA01::BattleReturn() {
  if (!m_battleStarted) return;
  m_battleStarted = false;
  switch (svc().finishMode ? svc().finishMode() : 0) {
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
    // Modes 3 and 5 keep the mammoth and its state, and only move the player to the after-battle
    // point of the place.
    case 3:
    case 5:
      PlayerPositionCorrect(true, false);
      ResetBGM();
      break;
    default: break;
  }
}

bool FieldTeraControllerCWA01::ReturnScene(int kind) {
  if (kind == 0) BattleReturn();
  return true;
}

bool FieldTeraControllerCWA01::IsHitTeraMonster(const Vector3& pos, bool) const {
  if (m_monster == nullptr || area() == nullptr) return false;
  // The bool argument is ignored. With a hit radius of 3, a distance of 3.9 is a hit and 4 is not.
  return (pos - m_monster->getPos()).length() < area()->mnsHitRadius + 1.0f;
}

int FieldTeraControllerCWA01::GetQualityLevel(bool visibility) const {
  const auto* a = area();
  if (m_monster == nullptr || a == nullptr) return 3;
  const Vector3 pos = m_monster->getPos();
  // When visibility is asked for but the service is missing, the mammoth counts as out of sight.
  if (visibility && (!svc().visibleSphere || !svc().visibleSphere(pos, a->animSkipRadius))) return 3;
  const float d = (PlayerPos() - pos).length();
  // animSkipDist holds the far limit first: with 60 and 30, a distance of 70 gives 2, 45 gives 1
  // and 30 gives 0.
  if (d > a->animSkipDist[0]) return 2;
  return d > a->animSkipDist[1] ? 1 : 0;
}

void FieldTeraControllerCWA01::SetRunawayProduction(int level) {
  const auto* a = area();
  // Both awake states call this on every update; the exact frame match limits the stomp to one
  // point of the motion.
  if (m_monster == nullptr || a == nullptr || m_monster->getAnimFrame() != a->runawayEffectFrame) return;
  const Vector3 at = m_monster->GetBoneWorldPos(a->runawayBone.c_str()) +
                     Vector3(a->runawayEffectOffset[0], a->runawayEffectOffset[1], a->runawayEffectOffset[2]);
  const float d = (at - PlayerPos()).length();
  if (level == 0 && svc().worldEffect) svc().worldEffect(RUNAWAY_EFFECT, at, 1.0f, 0.0f);
  FieldObject* player = svc().player ? svc().player() : nullptr;
  PlayFootSe(svc().footSe ? svc().footSe(kind()) : 0, at, a->footSeDist, player);
  // Only the first matching tier shakes the camera, so quakeDist must run from near to far: with
  // 10, 20 and 30, a distance of 15 uses entry 1.
  for (int k = 0; k < 3; ++k) {
    if (d < static_cast<float>(a->quakeDist[k])) {
      if (svc().earthQuake) svc().earthQuake(a->quakeTime[k], a->quakeCycle[k], a->quakePower[k]);
      break;
    }
  }
}

void FieldTeraControllerCWA01::SetSleepHeadEffect(int level) {
  const auto* a = area();
  if (level != 1) {
    DeleteHeadEffect();
    return;
  }
  // A handle other than -1 means the loop is already running; without this test each update in
  // state 2 would start another.
  if (m_headEffect != -1 || m_monster == nullptr || a == nullptr || !svc().boneEffectAt) return;
  const Vector3 offset(a->sleepHeadOffset[0], a->sleepHeadOffset[1], a->sleepHeadOffset[2]);
  m_headEffect = svc().boneEffectAt(HEAD_EFFECT, *m_monster, a->sleepHeadBone.c_str(), offset, a->sleepHeadScale, true);
}

void FieldTeraControllerCWA01::DeleteHeadEffect() {
  if (m_headEffect == -1) return;
  if (svc().deleteEffect) svc().deleteEffect(m_headEffect);
  m_headEffect = -1;
}

void FieldTeraControllerCWA01::SetSleepNoseEffect(int level) {
  const auto* a = area();
  // Called only on the first frame of a sleep, so a player too far away at that moment gets no
  // snore until the next one.
  if (level > 1 || m_monster == nullptr || a == nullptr || !svc().boneEffectAt) return;
  const Vector3 offset(a->sleepNoseOffset[0], a->sleepNoseOffset[1], a->sleepNoseOffset[2]);
  svc().boneEffectAt(NOSE_EFFECT, *m_monster, a->sleepNoseBone.c_str(), offset, 1.0f, false);
}

void FieldTeraControllerCWA01::SetInhaleEffect(int level) {
  const auto* a = area();
  if (m_monster == nullptr || a == nullptr || !svc().boneEffectAt) return;
  // Out of sight the breath still shows when the player stands near enough to feel it.
  if (level == 3) level = GetQualityLevel(false);
  if (level > 1) return;
  const Vector3 offset(a->inhaleOffset[0], a->inhaleOffset[1], a->inhaleOffset[2]);
  svc().boneEffectAt(INHALE_EFFECT, *m_monster, a->inhaleBone.c_str(), offset, 1.0f, false);
}

void FieldTeraControllerCWA01::CheckAnimationSkip(int level) {
  if (m_monster == nullptr) return;
  m_monster->setAnimationSkipFlag(1, level == 1);
  m_monster->setAnimationSkipFlag(2, level >= 2);
  // The shadow map is told only of a change, and only of a model.
  const bool shadow = level != 0;
  if (m_monster->hasModel() && m_monster->isShadowCaster() != shadow) m_monster->setShadowCaster(shadow);
}
