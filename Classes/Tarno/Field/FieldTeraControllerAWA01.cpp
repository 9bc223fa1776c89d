/*
 * Carries the Dedazaduzi through a saved cycle of walking, arriving and sleeping. InitMap turns
 * the saved appear value (0 undecided, 1 walking, 2 asleep, 3 gone) into a state and places either
 * the monster or the gimmick. Update then steps that state: a state that needs a model waits for
 * its load, starts a flag event, and leaves the swap between the two forms to the state after it.
 * Progress is saved along the way, so a later InitMap can resume it. BattleReturn settles only
 * battles that startBattle has marked.
 */
#include "Tarno/Field/FieldTeraControllerAWA01.h"

#include <cmath>
#include <cstdint>

#include "GameData/RecordAccess.h"
#include "GameData/SynGameFlag.h"
#include "Tarno/Field/FieldGimmick.h"
#include "Tarno/Field/FieldTeraMonster.h"

using Vop::Mobile::Vector3;

namespace {

constexpr float kDeg2Rad = 0.017453292519943295f;

Vector3 flat(const Vector3& v) { return Vector3(v.x, 0.0f, v.z); }

}  // namespace

// Stacks the two chances along a single draw. With chances {30, 50}, a draw of 10 gives point 0,
// 30 to 79 give point 1, and 80 or more gives no point, so the chances need not add up to 100.
int FieldTeraControllerAWA01::CalcAppearPoint(int r, const int32_t (&chances)[2]) {
  if (r < chances[0]) return 0;
  // Summed wide: the chances come from the data file and may be anything.
  if (r < static_cast<int64_t>(chances[0]) + chances[1]) return 1;
  return -1;
}

// Both ends count as inside. With appearAddFrame 100 and appearRangeFrame 50, the window runs from
// kNightStart + 100 to kNightStart + 150.
bool FieldTeraControllerAWA01::IsWalkWindow(float t) const {
  if (area() == nullptr) return false;
  const float from = kNightStart + area()->appearAddFrame;
  return from <= t && t <= from + area()->appearRangeFrame;
}

bool FieldTeraControllerAWA01::InitMap() {
  const float t = ScheduleTime();
  int a = SynGame_GetDedazaduziAppear();
  if (SynGame_GetEvtBitFlg(FLAG_GONE) != 0) a = 3;
  bool out = false;
  int point = 0;
  switch (a) {
    case 0: {
      out = IsWalkWindow(t);
      const int r = RandInt(100);
      // The window decides which pair of chances applies. The outcome is saved just below, so
      // later visits read it back instead of drawing again.
      point = area() != nullptr ? CalcAppearPoint(r, out ? area()->appearPoint : area()->sleepPoint) : -1;
      SynGame_SetDedazaduziAppear(out ? 1 : 2);
      // The saved point is a byte, so a failed draw is stored as 255. Read back later, 255 fails
      // the 0-or-1 test below just as -1 does, and the area stays empty.
      SynGame_SetDedazaduziPoint(point < 0 ? kNoPoint : static_cast<unsigned char>(point));
      break;
    }
    case 1: out = true; point = SynGame_GetDedazaduziPoint(); break;
    case 2: point = SynGame_GetDedazaduziPoint(); break;
    default: a = 3; point = 0; break;
  }
  m_out = false;
  m_appearPoint = point;
  FieldTeraPoint p;
  // A point the save holds but the map lacks places nothing, as does a point not drawn.
  if ((point != 0 && point != 1) || a == 3 || area() == nullptr || !Point(point, &p) ||
      !Point(GetNextAppearPoint(point, 2), &p)) {
    m_state = kAbsent;
  } else if (out) {
    if (kind() != 0 && m_monster == nullptr) LoadMonster(kind());
    // The monster is placed at its departure point with the saved animation frame; SetTargetMove
    // below then makes up the ground already covered.
    PlacementTera(point, SynGame_GetTeraAnimFrame(), true);
    PlayerPositionCorrect(point, true, true);
    m_moveCount = SynGame_GetTeraMoveCnt();
    SetTargetMove(m_moveCount);
    // PlacementTera reports nothing, so the state and FLAG_OUT follow whether a monster really
    // exists.
    m_out = m_monster != nullptr;
    m_state = m_monster != nullptr ? kWalk : kAbsent;
  } else {
    // A sleeping gimmick that cannot be loaded leaves the area inert for this visit.
    if (LoadGimmick(GIMMICK_DEDAZADUZI, point)) {
      PlacementObject(point);
      PlayerPositionCorrect(point, true, true);
      SetMoveAnimInfo(0);
      m_state = kAsleep;
    } else {
      m_state = kAbsent;
    }
  }
  SynGame_SetEvtBitFlg(FLAG_OUT, m_out ? 1 : 0);
  ReadEnemyParam();
  return true;
}

void FieldTeraControllerAWA01::ExitMap() {
  if (m_appearPoint == 0 || m_appearPoint == 1) DestroyGimmick(GIMMICK_DEDAZADUZI, m_appearPoint);
  DeleteTeraMonster();
}

void FieldTeraControllerAWA01::PlacementTera(int point, float animFrame, bool active) {
  FieldTeraPoint p;
  if (m_monster != nullptr || area() == nullptr || !IsLoadMonster(kind()) || !Point(point, &p)) return;
  CreateTeraMonster(std::make_unique<FieldTeraMonster>(kind(), 10));
  if (m_monster == nullptr) return;
  m_monster->addHitSphere(8 - FieldObject::DEFAULT_HIT_SPHERE_NUM);
  for (int i = 0; i < 8; ++i) {
    m_monster->SetHitBoneName(i, area()->hitBoneName[i]);
    m_monster->setHitSphere(i, m_monster->GetBoneLocalPos(area()->hitBoneName[i].c_str()), area()->hitRadius[i]);
  }
  // Feet whose landing frame has already passed start out as landed, so resuming in mid-cycle does
  // not replay their steps. At frame 50 with landing frames 10, 40, 70 and 100, the first two are
  // marked.
  for (int i = 0; i < 4; ++i) m_footLanded[i] = animFrame >= area()->footWalkFrame[i];
  m_monster->SetHeightOffset(m_data->value[4]);
  m_monster->initPos(p.pos, false);
  m_monster->setDir(p.angle * kDeg2Rad);
  m_monster->setActive(active);
  m_monster->setAlpha(active ? 1.0f : 0.0f, true, false);
  m_monster->setMoveSpeed(m_data->value[3]);
  m_monster->setSpeedRate(1.0f);
  m_monster->setDisp(active);
  m_monster->setAnimFrame(animFrame);
  m_monster->setAnimStepFrame(m_data->value[7]);
  m_monster->updateMoveHit();
  if (svc().posNearMonsterDelete) svc().posNearMonsterDelete(p.pos, area()->appearDeleteDist);
}

void FieldTeraControllerAWA01::PlacementObject(int point) {
  FieldGimmick* g = CreateGimmick(GIMMICK_DEDAZADUZI, point);
  if (g == nullptr || area() == nullptr) return;
  const auto t = g->GetWorldMatrix().getTranslation();
  if (svc().posNearMonsterDelete) svc().posNearMonsterDelete(Vector3(t.x, t.y, t.z), area()->sleepDeleteDist);
}

// Catches up on a walk in progress: one move by a unit vector times moveCount stands in for the
// single unit moves TargetMove made on earlier updates. The monster must already stand at its
// departure point, so this has to follow PlacementTera.
void FieldTeraControllerAWA01::SetTargetMove(int moveCount) {
  FieldTeraPoint next;
  if (m_monster == nullptr || !Point(GetNextAppearPoint(m_appearPoint, 2), &next)) return;
  Vector3 dir = flat(next.pos - m_monster->getPos());
  if (dir.length() > 0.0f) dir = dir / dir.length();
  m_monster->moveDirect(dir * static_cast<float>(moveCount), true);
  m_monster->ChangeMotion(10);
}

bool FieldTeraControllerAWA01::TargetMove() {
  FieldTeraPoint next;
  if (m_monster == nullptr || !Point(GetNextAppearPoint(m_appearPoint, 2), &next)) return false;
  const Vector3 d = flat(next.pos - m_monster->getPos());
  const float step = m_monster->getMoveSpeed() * m_monster->getSpeedRate();
  // Arrival means less than one step remains, so the monster stops just short of the point instead
  // of overshooting it and turning back.
  const bool reached = d.length() < step;
  if (!reached) m_monster->moveDirect(d / d.length(), true);
  m_monster->ChangeMotion(10);
  return reached;
}

int FieldTeraControllerAWA01::GetPlayerCorrectNum(int point, const Vector3& pos) const {
  FieldTeraPoint p;
  if (area() == nullptr || !Point(point, &p)) return -1;
  const int n = area()->playerPosNum;
  const float dist = area()->playerCorrectDist;
  if (n <= 0 || (p.pos - pos).length() >= dist) return -1;
  int best = -1;
  float bestDist = 2.0f * dist;
  // Points 0 and 1 are the appear points, followed by n correction points for each. With n = 4,
  // point 0 owns indexes 2 to 5 and point 1 owns 6 to 9.
  for (int i = 2 + point * n; i < 2 + point * n + n; ++i) {
    FieldTeraPoint c;
    if (!Point(i, &c)) continue;
    const float d = (c.pos - pos).length();
    if (d < bestDist) {
      bestDist = d;
      best = i;
    }
  }
  return best;
}

// Moves the player off a spot too close to the appear point. With toStart only the stored start
// position changes; otherwise the player is placed directly, and the camera and nearby monsters
// have to be dealt with as well.
void FieldTeraControllerAWA01::PlayerPositionCorrect(int point, bool toStart, bool checkStartKind) {
  if (checkStartKind && svc().startKind && svc().startKind() == 2) return;
  const Vector3 at = toStart ? (svc().startPos ? svc().startPos() : Vector3()) : PlayerPos();
  const int n = GetPlayerCorrectNum(point, at);
  FieldTeraPoint c;
  if (n < 0 || !Point(n, &c)) return;
  if (toStart) {
    if (svc().setStartPos) svc().setStartPos(c.pos);
    return;
  }
  if (svc().placePlayer) svc().placePlayer(c.pos);
  if (svc().moveCameraDirect) svc().moveCameraDirect();
  if (svc().playerNearMonsterDelete) svc().playerNearMonsterDelete();
}

void FieldTeraControllerAWA01::MoveProduction() {
  if (m_monster == nullptr || area() == nullptr) return;
  const auto& a = *area();
  const float f = static_cast<float>(m_monster->getAnimFrame());
  const float total = static_cast<float>(m_monster->getAnimTotalFrame());
  // The last foot is marked and the frame is back before the first landing, so a new walk cycle
  // has begun. Clearing the marks lets the feet land again.
  if (m_footLanded[3] && f < a.footWalkFrame[0]) {
    for (bool& landed : m_footLanded) landed = false;
  }
  FieldObject* player = svc().player ? svc().player() : nullptr;
  for (int i = 0; i < 4; ++i) {
    // A foot may land anywhere between its own frame and the next foot's, so a landing is still
    // caught when the animation steps over the exact frame.
    const float end = i < 3 ? a.footWalkFrame[i + 1] : total;
    if (m_footLanded[i] || f < a.footWalkFrame[i] || f >= end) continue;
    m_footLanded[i] = true;
    const Vector3 foot = m_monster->GetBoneWorldPos(a.footBoneName[i].c_str());
    const float d = (foot - PlayerPos()).length();
    PlayFootSe(svc().footSe ? svc().footSe(kind()) : 0, foot, a.footSeDist, player);
    // The first band that holds the distance wins, so quakeDist must run from near to far. With
    // {10, 20, 30, 40} and a distance of 15, the second band's quake is used.
    for (int k = 0; k < 4; ++k) {
      if (d < static_cast<float>(a.quakeDist[k])) {
        if (svc().earthQuake) svc().earthQuake(a.quakeTime[k], a.quakeCycle[k], a.quakePower[k]);
        break;
      }
    }
    FieldTeraPoint p;
    if (d < a.footEffectDist && svc().boneEffect && Point(m_appearPoint, &p)) {
      svc().boneEffect(FOOT_EFFECT, *m_monster, a.footBoneName[i].c_str(), p.angle * kDeg2Rad);
    }
  }
}

void FieldTeraControllerAWA01::CheckAnimationSkip() {
  if (m_monster == nullptr || area() == nullptr) return;
  m_monster->setAnimationSkipFlag(1, (m_monster->getPos() - PlayerPos()).length() > area()->animSkipDist);
  const bool visible = svc().visibleSphere &&
                       svc().visibleSphere(m_monster->GetBoneWorldPos("Hip"), area()->animSkipRadius);
  m_monster->setAnimationSkipFlag(2, !visible);
  if (m_monster->hasModel() && m_monster->isShadowCaster() != visible) m_monster->setShadowCaster(visible);
}

bool FieldTeraControllerAWA01::nearPoint(int point) const {
  FieldTeraPoint p;
  return area() != nullptr && Point(point, &p) && (p.pos - PlayerPos()).length() < area()->playerCorrectDist;
}

void FieldTeraControllerAWA01::startBattle() {
  m_battleStarted = true;
  ChangeBattleByFlag();
}

void FieldTeraControllerAWA01::Update() {
  if (svc().stopWait && svc().stopWait()) return;
  if (area() == nullptr) return;
  const float t = ScheduleTime();
  const int p = m_appearPoint;
  switch (m_state) {
    case kAsleep:
      if (!IsWalkWindow(t)) break;
      if (m_monster == nullptr && kind() != 0) LoadMonsterAsync(kind());
      // Saved as walking before the monster has loaded, so leaving the map now brings it back
      // awake at this point.
      SynGame_SetDedazaduziAppear(1);
      SynGame_SetDedazaduziPoint(static_cast<unsigned char>(p));
      SetMoveAnimInfo(0);
      m_state = kWake;
      break;
    case kWake:
      if (!IsLoadMonster(kind()) || !IsChangeEvent()) break;
      SynGame_SetEvtBitFlg(IsAppearPointCamView(p, area()->appearRadius) || nearPoint(p) ? FLAG_WAKE : FLAG_UNSEEN, 1);
      // The state advances before the event starts, so the next update that gets past the stop
      // check makes the swap.
      m_state = kWakeEvent;
      if (svc().startFlagEvent) svc().startFlagEvent();
      break;
    case kWakeEvent:
      m_out = true;
      m_moveCount = 0;
      SetMoveAnimInfo(0);
      DestroyGimmick(GIMMICK_DEDAZADUZI, p);
      // Created inactive and fully transparent; the kWalk branch activates it on the next update.
      PlacementTera(p, 0.0f, false);
      PlayerPositionCorrect(p, false, false);
      SynGame_SetEvtBitFlg(FLAG_OUT, 1);
      m_state = kWalk;
      break;
    case kSleepEvent:
      m_out = false;
      m_moveCount = 0;
      SetMoveAnimInfo(0);
      DeleteTeraMonster();
      PlacementObject(p);
      PlayerPositionCorrect(p, false, false);
      SynGame_SetEvtBitFlg(FLAG_OUT, 0);
      m_state = kAsleep;
      break;
    case kWalk:
      SetActiveTera(true);
      if (m_monster != nullptr && m_monster->IsTouching()) startBattle();
      MoveProduction();
      CheckAnimationSkip();
      if (TargetMove()) {
        m_appearPoint = GetNextAppearPoint(p, 2);
        // Arrival is saved as asleep at the new point, although the monster itself stands there
        // until the gimmick is ready.
        SynGame_SetDedazaduziAppear(2);
        SynGame_SetDedazaduziPoint(static_cast<unsigned char>(m_appearPoint));
        m_moveCount = 0;
        SetMoveAnimInfo(0);
        if (LoadGimmickAsync(GIMMICK_DEDAZADUZI, m_appearPoint)) {
          m_state = kArrived;
        } else {
          // With no load under way there is nothing to wait for: the event is left out, the
          // monster is hidden and the next update makes the swap.
          m_state = kSleepEvent;
          SetActiveTera(false);
        }
      } else {
        ++m_moveCount;
      }
      SetMoveAnimInfo(m_moveCount);
      break;
    case kArrived:
      if (m_monster != nullptr && m_monster->IsTouching()) {
        startBattle();
        break;
      }
      if (!IsLoadGimmick(GIMMICK_DEDAZADUZI, p) || !IsChangeEvent()) break;
      if (IsAppearPointCamView(p, area()->appearRadius) || nearPoint(p)) {
        SynGame_SetEvtBitFlg(FLAG_SLEEP, 1);
      } else {
        SynGame_SetEvtBitFlg(FLAG_UNSEEN, 1);
        SetActiveTera(false);
      }
      m_state = kSleepEvent;
      if (svc().startFlagEvent) svc().startFlagEvent();
      break;
    default: break;
  }
}

void FieldTeraControllerAWA01::removeForGood() {
  m_out = false;
  m_state = kAbsent;
  m_moveCount = 0;
  DeleteTeraMonster();
  // Value 3 makes InitMap leave the area empty. Mode 4 depends on it, because that outcome does
  // not set FLAG_GONE.
  SynGame_SetDedazaduziAppear(3);
}

void FieldTeraControllerAWA01::BattleReturn() {
  if (!m_battleStarted) return;
  const int mode = svc().finishMode ? svc().finishMode() : 0;
  // A defeat leaves everything as it was (the player leaves the map).
  if (mode == 1 || mode == 3 || mode == 4 || mode == 5) m_battleStarted = false;
  switch (mode) {
    case 1:
      SynGame_SetEvtBitFlg(FLAG_GONE, 1);
      SynGame_SetEvtBitFlg(FLAG_WON, 1);
      if (svc().stopBgm) svc().stopBgm();
      removeForGood();
      break;
    case 4:
      SynGame_SetEvtBitFlg(FLAG_MODE4, 1);
      ResetBGM();
      removeForGood();
      break;
    case 3:
    case 5:
      if (m_monster != nullptr && svc().placePlayer) {
        svc().placePlayer(Vector3(m_monster->getPos().x, 0.0f, m_monster->getPos().z));
      }
      if (svc().moveCameraDirect) svc().moveCameraDirect();
      if (svc().playerNearMonsterDelete) svc().playerNearMonsterDelete();
      ResetBGM();
      break;
    default: break;
  }
}

bool FieldTeraControllerAWA01::ReturnScene(int kind) {
  if (kind == 0) BattleReturn();
  return true;
}

bool FieldTeraControllerAWA01::IsHitTeraMonster(const Vector3& pos, bool byDistance) const {
  if (m_monster == nullptr) return false;
  if (byDistance) return area() != nullptr && (pos - m_monster->getPos()).length() < area()->appearRadius;
  return m_monster->IsHitSphere(pos, 1.0f);
}
