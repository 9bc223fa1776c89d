/*
 * Drives three kinds of map tied to the Dedazaduzi: one at rest whose event starts in a time
 * window, one where the scenery slides past a fixed back, and one with only shakes and step
 * sounds. Effects outside the controller go through svc() callbacks, which may be unset and are
 * tested before use. InitMap restores state from saved game values and Update advances it frame by
 * frame. ExitMap releases what was created and resets or saves those values, so the two must stay
 * paired.
 */
#include "Tarno/Field/FieldTeraControllerADD.h"

#include <cmath>

#include "GameData/RecordAccess.h"
#include "GameData/SynGameFlag.h"
#include "Tarno/Field/FieldGimmickEnviron.h"

using Vop::Mobile::Vector3;

namespace {

constexpr float kDeg2Rad = 0.017453292519943295f;

// The point's own index while it is 0 or 1; a stored value the map does not know rests at 0.
int storedPoint() {
  const int p = SynGame_GetDedazaduziPoint();
  return p == 1 ? 1 : 0;
}

}  // namespace

// --- the back ---

float FieldTeraControllerBack::GetSceneryRot(int point) const { return PointDir(point) * kDeg2Rad; }

// The land is moved instead of the back, hence the negated point. The angle comes from point and
// the place from target, so a journey can aim at the other point without turning the scenery. With
// an angle of 90 degrees, a target at x 100, z 0 gives x 0, z 100.
Vector3 FieldTeraControllerBack::GetSceneryPos(int point, int target) const {
  FieldTeraPoint q;
  if (!Point(target, &q)) return Vector3(0.0f, m_data != nullptr ? m_data->value[4] : 0.0f, 0.0f);
  const float a = GetSceneryRot(point);
  const float x = -q.pos.x, z = -q.pos.z;
  const float c = std::cos(a), s = std::sin(a);
  return Vector3(x * c + z * s, m_data != nullptr ? m_data->value[4] : 0.0f, -x * s + z * c);
}

Vector3 FieldTeraControllerBack::GetSceneryPos() const {
  Vector3 pos;
  if (svc().sceneryPos && svc().sceneryPos(&pos)) return pos;
  return m_sceneryPos;
}

void FieldTeraControllerBack::SetSceneryPos(const Vector3& pos) {
  // Stored even when a service places the models, as it is the answer GetSceneryPos falls back on.
  m_sceneryPos = pos;
  if (svc().sceneryPlace) svc().sceneryPlace(pos, m_sceneryRot);
  if (svc().skyPos) svc().skyPos(pos);
}

void FieldTeraControllerBack::SetSceneryModel(int point) {
  // Set first, because SetSceneryPos hands this angle on with the position.
  m_sceneryRot = GetSceneryRot(point);
  SetSceneryPos(GetSceneryPos(point, point));
}

void FieldTeraControllerBack::CreateGimmickOasis() {
  m_oasis = nullptr;
  if (!LoadGimmick(GIMMICK_OASIS, 0)) return;
  FieldGimmick* g = CreateGimmick(GIMMICK_OASIS, 0);
  // The class type is checked before the cast; any other gimmick leaves m_oasis null.
  if (g != nullptr && g->GetClassType() == FieldGimmick::CLASS_APPEAR_OASIS) m_oasis = static_cast<FieldGimmickAppearOasis*>(g);
}

void FieldTeraControllerBack::ReleaseScenery() {
  if (svc().sceneryRelease) svc().sceneryRelease();
}

// --- ADD01 ---

float FieldTeraControllerADD01::PointDir(int point) const {
  const auto* a = m_data != nullptr ? m_data->add01.get() : nullptr;
  return a != nullptr && (point == 0 || point == 1) ? a->pointDir[point] : 0.0f;
}

float FieldTeraControllerADD01::OasisWaterLevel(float t) const {
  const auto* a = m_data != nullptr ? m_data->add01.get() : nullptr;
  if (a == nullptr) return 0.0f;
  int minute = static_cast<int>(t / 1800.0f);
  // Keeps the table index within 0 to 11. A time of 5000 gives minute 2 and second 166 % 60 = 46,
  // so the level is (L[2] x 1800 + 1380) x oasisTrans.
  minute = minute < 0 ? 0 : (minute > 11 ? 11 : minute);
  const int second = static_cast<int>(t / 30.0f) % 60;
  return (a->oasisWaterLevel[minute] * 1800.0f + static_cast<float>(second) * 30.0f) * a->oasisTrans;
}

bool FieldTeraControllerADD01::InitMap() {
  const int p = storedPoint();
  // The scenery is created before it is placed.
  if (svc().sceneryCreate) svc().sceneryCreate();
  SetSceneryModel(p);
  CreateGimmickOasis();
  if (m_oasis != nullptr && m_data != nullptr && m_data->add01) {
    m_oasis->mRise = SynGame_GetEvtBitFlg(FLAG_NO_RISE) != 0 ? 0.0f : m_data->add01->oasisTrans;
    m_oasis->SetWaterLevel(OasisWaterLevel(ScheduleTime()));
  }
  SynGame_SetDedazaduziAppear(2);
  SynGame_SetEvtBitFlg(FLAG_OUT, 0);
  return true;
}

void FieldTeraControllerADD01::ExitMap() {
  DestroyGimmick(GIMMICK_OASIS, 0);
  m_oasis = nullptr;
  ReleaseScenery();
}

void FieldTeraControllerADD01::Update() {
  const auto* a = m_data != nullptr ? m_data->add01.get() : nullptr;
  if (!(svc().stopWait && svc().stopWait()) && a != nullptr) {
    // The rise ends once the water surface reaches height 0.
    if (m_oasis != nullptr && m_oasis->GetWaterMatrix().getTranslation().y >= 0.0f) m_oasis->mRise = 0.0f;
    const float t = ScheduleTime();
    const float from = kNightStart + a->appearAddFrame;
    // Both ends of the window count. The event is requested again on each running frame inside it
    // until subPending answers true.
    if (from <= t && t <= from + a->appearRangeFrame && !(svc().subPending && svc().subPending())) {
      SynGame_SetEvtBitFlg(FLAG_WAKE, 1);
      if (svc().startFlagEvent) svc().startFlagEvent();
    }
  }
  if (svc().sceneryUpdate) svc().sceneryUpdate();
}

// --- ADD02 ---

float FieldTeraControllerADD02::PointDir(int point) const {
  return area() != nullptr && (point == 0 || point == 1) ? area()->pointDir[point] : 0.0f;
}

bool FieldTeraControllerADD02::InitMap() {
  m_point = storedPoint();
  if (SynGame_GetTeraArrival()) {
    // The arrival mark works once: it is cleared here, and the fixed count replaces the saved one.
    SynGame_SetTeraArrival(false);
    m_moveCount = ARRIVAL_MOVE_COUNT;
  } else {
    m_moveCount = SynGame_GetTeraMoveCnt();
  }
  if (m_moveCount < 0) m_moveCount = 0;
  if (svc().sceneryCreate) svc().sceneryCreate();
  SetSceneryModel(m_point);
  // Uses the starting point's angle with the other point's place, so the scenery slides there
  // without turning.
  m_sceneryTarget = GetSceneryPos(m_point, GetNextAppearPoint(m_point, 2));
  FieldTeraPoint p;
  if (Point(m_point, &p)) m_naviPos = p.pos;
  CreateGimmickOasis();
  if (m_oasis != nullptr && area() != nullptr) {
    m_oasis->mRise = area()->oasisTrans[m_point];
    m_oasis->SetWaterLevel(area()->oasisTrans[m_point] * static_cast<float>(m_moveCount));
  }
  // The journey so far, replayed at once without shakes or sounds.
  const int quakeFrame = area() != nullptr ? area()->quakeFrame : 0;
  // Speed changes within a step, so the position cannot be had by multiplying and each frame is
  // run again. The calls keep the order of Update, and the counter wraps as in MoveProduction;
  // otherwise the resumed journey would be out of step.
  for (int i = 0; i < m_moveCount && area() != nullptr; ++i) {
    MoveSceneryAction();
    TargetMoveSceneryModel();
    TargetMoveNaviMap();
    m_stepCounter = m_stepCounter >= quakeFrame ? 0 : m_stepCounter + 1;
  }
  SynGame_SetDedazaduziAppear(1);
  SynGame_SetEvtBitFlg(FLAG_BACK, 1);
  SynGame_SetEvtBitFlg(FLAG_OUT, 1);
  return true;
}

void FieldTeraControllerADD02::ExitMap() {
  // Saved so that the next InitMap can replay the journey up to this frame.
  SynGame_SetTeraMoveCnt(m_moveCount);
  DestroyGimmick(GIMMICK_OASIS, 0);
  m_oasis = nullptr;
  SynGame_SetEvtBitFlg(FLAG_BACK, 0);
  ReleaseScenery();
}

bool FieldTeraControllerADD02::MoveSceneryAction() {
  if (area() == nullptr || m_data == nullptr) return false;
  const auto& a = *area();
  Vector3 pos = GetSceneryPos();
  const float v = m_data->value[3];
  // The four limits count frames from the start of the step, so they must ascend. With 10, 25, 40
  // and 60, frame 11 is the first of the down part, and call 61 resets the phase and reports the
  // step complete.
  const float c = static_cast<float>(++m_phase);
  bool complete = false;
  if (c <= a.waitParam[0]) {
    pos.y += a.waitParam[1];
    m_scenerySpeed = v * a.waitParam[2];
  } else if (c <= a.downParam[0]) {
    pos.y -= a.downParam[1];
    // The factor builds up over the down and keep parts and returns to 0 when the step completes.
    m_speedFactor += a.downParam[2];
    m_scenerySpeed = v * m_speedFactor;
  } else if (c <= a.keepParam[0]) {
    pos.y += a.keepParam[1];
    m_speedFactor += a.keepParam[2];
    m_scenerySpeed = v * m_speedFactor;
  } else if (c <= a.upParam[0]) {
    pos.y += a.upParam[1];
    m_scenerySpeed = v * a.upParam[2];
  } else {
    m_phase = 0;
    m_speedFactor = 0.0f;
    m_scenerySpeed = v;
    complete = true;
  }
  SetSceneryPos(pos);
  return complete;
}

bool FieldTeraControllerADD02::MoveProduction(bool playSound) {
  const bool complete = MoveSceneryAction();
  if (area() == nullptr) return complete;
  const auto& a = *area();
  // With a quakeFrame of 3, three calls only count and the fourth shakes, so the period is
  // quakeFrame + 1 calls. The scenery has already moved in either case.
  if (m_stepCounter < a.quakeFrame) {
    ++m_stepCounter;
    return complete;
  }
  if (svc().sceneryQuake) svc().sceneryQuake(a.quakeTime, a.quakeCycle, a.quakePower);
  if (svc().earthQuake) svc().earthQuake(a.camQuakeTime, a.camQuakeCycle, a.camQuakePower);
  if (playSound && svc().playSe && svc().footSe && m_data != nullptr) {
    const uint32_t cue = svc().footSe(m_data->monsterKind);
    if (cue != 0) svc().playSe(cue, a.footSeVolume, 0.0f, false);
  }
  m_stepCounter = 0;
  return complete;
}

bool FieldTeraControllerADD02::TargetMoveSceneryModel() {
  const Vector3 at = GetSceneryPos();
  const Vector3 d = m_sceneryTarget - at;
  const float horizontal = std::sqrt(d.x * d.x + d.z * d.z);
  // Height is left out of the test, so the bobbing of a step cannot delay arrival. The move below
  // does include height and so draws the scenery back towards the target's level.
  if (horizontal < m_scenerySpeed) return true;
  const float len = d.length();
  // At speed 0 the test above cannot succeed, so a zero distance can get here and must not be
  // divided by.
  SetSceneryPos(at + (len > 0.0f ? Vector3(d / len) : d) * m_scenerySpeed);
  return false;
}

void FieldTeraControllerADD02::TargetMoveNaviMap() {
  FieldTeraPoint q;
  if (!Point(GetNextAppearPoint(m_point, 2), &q)) return;
  const Vector3 d = q.pos - m_naviPos;
  const float len = d.length();
  // Uses the speed MoveSceneryAction has just set, so the map marker keeps pace with the scenery.
  if (len > 0.0f) m_naviPos = m_naviPos + d / len * m_scenerySpeed;
}

void FieldTeraControllerADD02::arrive() {
  if (m_oasis != nullptr) m_oasis->mRise = 0.0f;
  // The new point is stored before the event is started, and the count is zeroed so that ExitMap
  // does not save a finished journey.
  m_point = GetNextAppearPoint(m_point, 2);
  SynGame_SetDedazaduziPoint(static_cast<unsigned char>(m_point));
  SynGame_SetDedazaduziAppear(2);
  m_moveCount = 0;
  SynGame_SetEvtBitFlg(FLAG_ARRIVE, 1);
  if (svc().startFlagEvent) svc().startFlagEvent();
  m_state = kArrived;
}

void FieldTeraControllerADD02::Update() {
  const bool stopWait = svc().stopWait && svc().stopWait();
  switch (m_state) {
    case kStart: m_state = kTravel; break;
    case kTravel: {
      const bool stepDone = MoveProduction(SynGame_GetEvtBitFlg(FLAG_SILENT) == 0);
      const bool reached = TargetMoveSceneryModel();
      // Arrival needs the end of a step and the target reached on the same frame, so the scenery
      // does not halt in mid-step. If stopWait holds on that frame, arrival waits for a later step
      // to end.
      if (!(stepDone && reached)) {
        TargetMoveNaviMap();
        ++m_moveCount;
      } else if (!stopWait) {
        arrive();
      }
      break;
    }
    case kArrive: arrive(); break;
    default: break;
  }
  if (svc().naviTeraPos) svc().naviTeraPos(m_naviPos);
  if (svc().sceneryUpdate) svc().sceneryUpdate();
}

// --- ADD03 ---

bool FieldTeraControllerADD03::insideHut() const { return svc().insideHut ? svc().insideHut() : SynGame_IsBibanHutOasisEnter(); }

bool FieldTeraControllerADD03::InitMap() {
  m_appearPoint = 0;
  // The flag is touched only outside the hut, both here and in ExitMap.
  if (!insideHut()) SynGame_SetEvtBitFlg(FLAG_BACK, 1);
  return true;
}

void FieldTeraControllerADD03::ExitMap() {
  if (!insideHut()) SynGame_SetEvtBitFlg(FLAG_BACK, 0);
}

void FieldTeraControllerADD03::Update() {
  const auto* a = m_data != nullptr ? m_data->add03.get() : nullptr;
  if ((svc().stopWait && svc().stopWait()) || insideHut() || a == nullptr) return;
  // Paused frames return before this count, so they do not use up the interval. With a
  // productionFrame of 60, every 60th counted frame shakes and the count restarts at 0.
  if (++m_stepCounter != a->productionFrame) return;
  if (svc().earthQuake) svc().earthQuake(a->quakeTime, a->quakeCycle, a->quakePower);
  if (svc().playSe && svc().footSe && m_data != nullptr) {
    const uint32_t cue = svc().footSe(m_data->monsterKind);
    if (cue != 0) svc().playSe(cue, static_cast<float>(a->footSeVol), static_cast<float>(a->footSePan), false);
  }
  m_stepCounter = 0;
}
