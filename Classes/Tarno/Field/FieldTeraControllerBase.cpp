/*
 * Supplies the shared steps that the per-area state machines are built from: putting a giant
 * monster into the scene and taking it out, loading gimmicks, playing sounds, looking up map
 * points, starting battles and relocating the player. Outside effects mostly go through the hooks
 * of svc(), and a null pointer or unset hook turns a step into nothing or a default value.
 * m_monster is only a borrowed pointer; the object manager owns the monster, so creation and
 * deletion both pass through it. BaseUpdate applies the global visibility flag before it hands
 * control to the area's own Update.
 */
#include "Tarno/Field/FieldTeraControllerBase.h"

#include <cmath>
#include <thread>

#include "Battle/BtlDat.h"
#include "GameData/RecordAccess.h"
#include "Tarno/Field/FieldBattleDlvr.h"
#include "GameData/SynGameFlag.h"
#include "Math/Random.h"
#include "Tarno/Field/FieldGimmick.h"
#include "Tarno/Field/FieldGimmickGenerator.h"
#include "Tarno/Field/FieldObjectManager.h"
#include "Tarno/Field/FieldObjectPosData.h"
#include "Tarno/Field/FieldTeraMonster.h"

using Vop::Mobile::Vector3;

namespace {

constexpr float kDeg2Rad = 0.017453292519943295f;

// Height is ignored and the result stays squared: compare it with r * r, or take the root first.
float horizontalDistSq(const Vector3& a, const Vector3& b) {
  const float dx = a.x - b.x, dz = a.z - b.z;
  return dx * dx + dz * dz;
}

// The ray from the origin along dir against one triangle, both faces.
bool rayHitsTriangle(const Vector3& origin, const Vector3& dir, const Vector3& a, const Vector3& b, const Vector3& c) {
  // Solves origin + t * dir = a + u * e1 + v * e2; the point is inside when u and v are not
  // negative and their sum is at most 1.
  const Vector3 e1 = b - a, e2 = c - a;
  const Vector3 p = dir.cross(e2);
  const float det = e1.dot(p);
  // A determinant near zero means the ray runs parallel to the triangle, and the division below
  // would blow up. Testing the absolute value keeps both signs, which is what lets both faces
  // count.
  if (std::fabs(det) < 1e-8f) return false;
  const float inv = 1.0f / det;
  const Vector3 s = origin - a;
  const float u = s.dot(p) * inv;
  if (u < 0.0f || u > 1.0f) return false;
  const Vector3 q = s.cross(e1);
  const float v = dir.dot(q) * inv;
  if (v < 0.0f || u + v > 1.0f) return false;
  // This is t, the distance along dir; a negative one puts the triangle behind the origin.
  return e2.dot(q) * inv >= 0.0f;
}

}  // namespace

// Before C++17 a static constexpr array indexed at run time needs this definition outside the
// class as well.
constexpr int FieldTeraControllerBase::kEffectIds[5];
constexpr uint32_t FieldTeraControllerBase::kSoundCues[4];

// svc() dereferences the services pointer without a test, so it must not be null and must outlive
// the controller: the destructor still uses it. The data pointer may be null; the methods here
// test it before reading.
FieldTeraControllerBase::FieldTeraControllerBase(FieldTeraMonsterData* data, const FieldTeraServices* services)
    : m_data(data), m_services(services) {}

FieldTeraControllerBase::~FieldTeraControllerBase() { DeleteTeraMonster(); }

bool FieldTeraControllerBase::ReturnScene(int) { return true; }

Vector3 FieldTeraControllerBase::GetTeraPos() const { return m_monster != nullptr ? m_monster->getPos() : Vector3(); }

bool FieldTeraControllerBase::IsHitTeraMonster(const Vector3&, bool) const { return false; }

// Stands the monster in as an upright rectangle along its heading and returns true when the sight
// line misses it. With w = 10, h = 5, heading 0 and the monster at the origin, the corners are a =
// (0, 5, 10) and b = (0, 0, -10).
bool FieldTeraControllerBase::IsLensFlare(const Vector3& eye, const Vector3& to) const {
  if (m_monster == nullptr || m_data == nullptr) return true;
  const Vector3 p = m_monster->getPos();
  const float heading = m_monster->getRot().y;
  const Vector3 f(std::sin(heading), 0.0f, std::cos(heading));
  const float w = m_data->value[5], h = m_data->value[6];
  const Vector3 a = p + f * w + Vector3(0.0f, h, 0.0f);
  const Vector3 b = p - f * w;
  const Vector3 bTop(b.x, a.y, b.z), aBottom(a.x, b.y, a.z);
  Vector3 dir = to - eye;
  if (dir.length() <= 0.0f) return true;
  dir = dir / dir.length();
  // The two triangles share the diagonal from bTop to aBottom and together fill the rectangle.
  const bool hit = rayHitsTriangle(eye, dir, a, bTop, aBottom) || rayHitsTriangle(eye, dir, bTop, aBottom, b);
  return !hit;
}

void FieldTeraControllerBase::BaseUpdate() {
  // Hiding comes before Update, so an Update that calls SetActiveTera(true) shows the monster
  // again in the same call. Nothing here brings it back once the flag returns; that is left to the
  // area.
  if (!SynGame_GetTeraVisible() && m_monster != nullptr && m_monster->hasModel()) {
    m_monster->setActive(false);
    m_monster->setDisp(false);
  }
  Update();
}

// --- monster and resources ---

bool FieldTeraControllerBase::LoadMonster(int kind) { return svc().loadMonster && svc().loadMonster(kind, false); }
bool FieldTeraControllerBase::LoadMonsterAsync(int kind) { return svc().loadMonster && svc().loadMonster(kind, true); }
bool FieldTeraControllerBase::IsLoadMonster(int kind) const { return svc().isLoadMonster && svc().isLoadMonster(kind); }

void FieldTeraControllerBase::CreateTeraMonster(std::unique_ptr<FieldTeraMonster> monster) {
  if (!monster) return;
  const int id = svc().resourceId ? svc().resourceId(monster->GetKind()) : -1;
  if (svc().objects == nullptr) return;  // nowhere to live: the monster is not kept
  // The raw pointer must be taken before the move, which leaves the unique_ptr empty.
  FieldTeraMonster* raw = monster.get();
  // The model is made from the scene's resources: the monster joins the scene first.
  svc().objects->AddTera(std::move(monster));
  raw->init(id);
  m_monster = raw;
}

// Works on whatever giant the object manager holds, not on m_monster, which is cleared on both
// paths so that it can't dangle.
void FieldTeraControllerBase::DeleteTeraMonster() {
  if (svc().objects == nullptr || svc().objects->GetTera() == nullptr) {
    m_monster = nullptr;
    return;
  }
  const auto* tera = dynamic_cast<const FieldTeraMonster*>(svc().objects->GetTera());
  // The kind has to be read while the object still exists; its resources are freed only after the
  // object that uses them is gone.
  const int kind = tera != nullptr ? tera->GetKind() : 0;
  svc().objects->DeleteTera();
  if (svc().deleteResource && tera != nullptr) svc().deleteResource(kind);
  m_monster = nullptr;
}

void FieldTeraControllerBase::SetActiveTera(bool on) {
  if (m_monster == nullptr || !m_monster->hasModel()) return;
  m_monster->setActive(on);
  // Full alpha is restored before display, so a monster that was faded out does not come back
  // transparent.
  if (on) m_monster->setAlpha(1.0f, true, false);
  m_monster->setDisp(on);
}

bool FieldTeraControllerBase::LoadGimmick(int definition, int placement) {
  if (svc().gimmicks == nullptr || !svc().gimmicks->LoadGimmickModel(definition, placement)) return false;
  // Bounded: a load that never finishes leaves the area inert instead of the game hanging.
  for (int poll = 0; poll < kLoadPollLimit; ++poll) {
    if (svc().gimmicks->IsLoadGimmickModel(definition, placement)) return true;
    // Gives loading threads a chance to run. The limit counts polls, not time, so the longest wait
    // depends on the scheduler.
    std::this_thread::yield();
  }
  return false;
}

bool FieldTeraControllerBase::LoadGimmickAsync(int definition, int placement) {
  return svc().gimmicks != nullptr && svc().gimmicks->LoadGimmickModel(definition, placement);
}

bool FieldTeraControllerBase::IsLoadGimmick(int definition, int placement) const {
  return svc().gimmicks != nullptr && svc().gimmicks->IsLoadGimmickModel(definition, placement);
}

FieldGimmick* FieldTeraControllerBase::CreateGimmick(int definition, int placement) {
  if (svc().gimmicks == nullptr) return nullptr;
  svc().gimmicks->CreateGimmickObject(definition, placement);
  return svc().gimmicks->GetGimmickObject(definition, placement);
}

void FieldTeraControllerBase::DestroyGimmick(int definition, int placement) {
  if (svc().gimmicks != nullptr) svc().gimmicks->DestroyGimmickObject(definition, placement);
}

// --- sound ---

int FieldTeraControllerBase::PlaySe(int index, float volume, float pan) {
  // Sound indexes come from the data: one outside the table plays nothing.
  if (index < 0 || index > 3) return kNoSound;
  if (svc().playSe) svc().playSe(kSoundCues[index], volume, pan, index == kLoopSound);
  // The index doubles as the handle for SetVolume and StopSe. kNoSound is 18, outside 0 to 3, so
  // both ignore it and callers can pass it on untested.
  return index;
}

int FieldTeraControllerBase::PlaySe(int index, const Vector3& pos, float range, const FieldObject* obj) {
  float volume = 0.0f, pan = 0.0f;
  if (obj == nullptr || !obj->getSeVolume(pos, range, &volume, &pan)) return kNoSound;
  return PlaySe(index, volume, pan);
}

// Takes a raw cue instead of a table index and returns no handle, so SetVolume and StopSe can't
// reach this sound. Cue 0 means no sound.
void FieldTeraControllerBase::PlayFootSe(uint32_t cue, const Vector3& pos, float range, const FieldObject* obj) {
  float volume = 0.0f, pan = 0.0f;
  if (obj == nullptr || cue == 0 || !obj->getSeVolume(pos, range, &volume, &pan)) return;
  if (svc().playSe) svc().playSe(cue, volume, pan, false);
}

void FieldTeraControllerBase::SetVolume(int handle, const Vector3& pos, float range, const FieldObject* obj) {
  if (handle < 0 || handle > 3) return;
  float volume = 0.0f, pan = 0.0f;
  // When no volume can be worked out, the voice keeps its last volume and pan; it is not muted.
  if (obj == nullptr || !obj->getSeVolume(pos, range, &volume, &pan)) return;
  if (svc().setSeVolume) svc().setSeVolume(kSoundCues[handle], volume, pan);
}

void FieldTeraControllerBase::StopSe(int index) {
  if (index < 0 || index > 3) return;
  // The loop flag must be derived as in PlaySe, so that the looping sound is stopped on the loop
  // handle it was started on.
  if (svc().stopSe) svc().stopSe(kSoundCues[index], index == kLoopSound, kStopFade);
}

void FieldTeraControllerBase::ResetBGM() {
  if (svc().resetBgm) svc().resetBgm();
}

// --- points and time ---

int FieldTeraControllerBase::GetNextAppearPoint(int point, int count) { return point + 1 < count ? point + 1 : 0; }

bool FieldTeraControllerBase::IsTargetReach(const Vector3& from, const Vector3& to, float step) {
  // Strictly less: with a step of 5, a target 4.9 away is reached and one exactly 5 away is not.
  return std::sqrt(horizontalDistSq(from, to)) < step;
}

bool FieldTeraControllerBase::Point(int index, FieldTeraPoint* out) const {
  const FieldObjectPosData::OBJECT_POS_DATA* d =
      svc().posData != nullptr && index >= 0 ? svc().posData->GetTeraNullData(index) : nullptr;
  if (d == nullptr) return false;
  out->pos = d->pos;
  out->angle = d->rot.y;
  // The radius of a giant point is stored in the x scale of its placement record.
  out->radius = d->scale.x;
  return true;
}

bool FieldTeraControllerBase::IsAppearPointCamView(int point, float radius) const {
  FieldTeraPoint p;
  return Point(point, &p) && svc().visibleSphere && svc().visibleSphere(p.pos, radius);
}

// Returns the first match in index order, not the nearest, so the order of the points decides
// overlaps. First 4 and count 3 test points 4, 5 and 6; missing points are skipped, and a distance
// equal to the radius still counts.
int FieldTeraControllerBase::GetInRangeNullIdx(int first, int count, float radius, const Vector3& pos) const {
  for (int i = first; count > 0 && i < first + count; ++i) {
    FieldTeraPoint p;
    if (!Point(i, &p)) continue;
    const float r = radius == -1.0f ? p.radius : radius;
    if (horizontalDistSq(p.pos, pos) <= r * r) return i;
  }
  return -1;
}

float FieldTeraControllerBase::ScheduleTime() const { return svc().scheduleTime ? svc().scheduleTime() : 0.0f; }

float FieldTeraControllerBase::ElapsedTime(float now, float start) {
  // Handles one pass over the end of the day: start 21000 and now 600 give 600 + 21600 - 21000 =
  // 1200.
  return now < start ? now + kDayFrames - start : now - start;
}

bool FieldTeraControllerBase::IsElapsedTime(float start, float duration) const {
  // Elapsed time never exceeds one day, so a duration of 21600 or more is never reported as over.
  return duration < ElapsedTime(ScheduleTime(), start);
}

void FieldTeraControllerBase::SetMoveAnimInfo(int moveCount) {
  SynGame_SetTeraMoveCnt(moveCount);
  // A count of 0 is stored but leaves the saved animation frame as it was.
  if (moveCount != 0 && m_monster != nullptr) UpdateAnimInfo();
}

void FieldTeraControllerBase::UpdateAnimInfo() {
  if (m_monster == nullptr) return;
  SynGame_SetTeraAnimFrame(m_monster->hasModel() ? static_cast<float>(m_monster->getAnimFrame()) : 0.0f);
}

void FieldTeraControllerBase::ResetAnimInfo() {
  if (m_monster != nullptr) SynGame_SetTeraAnimFrame(0.0f);
}

Vector3 FieldTeraControllerBase::PlayerPos() const {
  const FieldObject* p = svc().player ? svc().player() : nullptr;
  return p != nullptr ? p->getPos() : Vector3();
}

int FieldTeraControllerBase::RandInt(int n) const { return svc().randInt ? svc().randInt(n) : Vop::Random::RandInt(n); }

// --- events and battle ---

bool FieldTeraControllerBase::IsChangeEvent() const { return svc().changeEventAllowed && svc().changeEventAllowed(); }

void FieldTeraControllerBase::ReadEnemyParam() {
  // Both parties are passed on, because flag 477 picks between them only when the battle starts.
  if (m_data != nullptr && svc().readEnemyParam) svc().readEnemyParam({m_data->enemyParty[0], m_data->enemyParty[1]});
}

void FieldTeraControllerBase::ChangeBattle(int enemyParty, bool second) {
  if (svc().closeMessage) svc().closeMessage();
  const BTLDAT_PARTY party{{enemyParty, -1, -1, -1}};
  const BTLDAT_PARTY standby{{-1, -1, -1, -1}};
  if (FieldBattleDlvr* dlvr = svc().battle) {
    dlvr->mBgm = kBattleBgm;
    dlvr->mTransitionKind = 2;
  }
  if (svc().normalEncount) svc().normalEncount(party, standby);
  if (!second && svc().battle != nullptr) {
    // No scouting, no escape, and the enemy counted as a boss.
    svc().battle->mBossFlg = 1;
    for (uint64_t rule : {0u, 3u, 30u}) svc().battle->AddBtlRule(rule);
  }
  // The hand-over record must be complete by now. A second battle skips the boss flag and the
  // rules above, and also allows auto battle.
  if (svc().fieldChangeBattle) svc().fieldChangeBattle(false, second);
}

void FieldTeraControllerBase::ChangeBattleByFlag() {
  const bool second = SynGame_GetEvtBitFlg(477) != 0;
  ChangeBattle(m_data != nullptr ? m_data->enemyParty[second ? 1 : 0] : -1, second);
}

void FieldTeraControllerBase::CoopEffect(EFC_INFO* infos, const TeraMonsDataDefs::EFC_COOP* records, int count,
                                         int level) {
  // infos runs parallel to records and must hold at least count entries.
  if (m_monster == nullptr || infos == nullptr || records == nullptr) return;
  const float f = static_cast<float>(m_monster->getAnimFrame());
  for (int i = 0; i < count; ++i) {
    const TeraMonsDataDefs::EFC_COOP& r = records[i];
    // The frame must equal the start exactly, so a record fires only if this runs on that very
    // frame. A higher level thins the effects out: level 2 drops records of level 0 and 1.
    if (r.level < level || f != r.start) continue;
    // Effect indexes come from the data: one outside the table starts nothing.
    if (r.effect < 0 || r.effect > 4) continue;
    // The offset is added along the world axes and does not turn with the monster.
    const Vector3 at = m_monster->getPos() + Vector3(r.x, r.y, r.z);
    infos[i].handle = svc().worldEffect ? svc().worldEffect(kEffectIds[r.effect], at, r.scale, r.rotY * kDeg2Rad) : -1;
  }
}

// Has two modes: with toStartPos it rewrites the stored map-start position, otherwise it moves the
// live player. Either way it does nothing unless a valid target point is found.
void FieldTeraControllerBase::PlayerPositionCorrect(const CORRECT_INFO& info) {
  if (info.toStartPos) {
    if (svc().startKind && svc().startKind() == 2) return;
    const Vector3 s = svc().startPos ? svc().startPos() : Vector3();
    // An all-zero position counts as no start position at all.
    if (s.x == 0.0f && s.y == 0.0f && s.z == 0.0f) return;
  }
  int target = -1;
  if (info.pointRange == -1.0f) {
    // Without a distance limit the first candidate is taken directly; count and range are not
    // looked at.
    target = info.first;
  } else {
    const Vector3 at = info.toStartPos ? (svc().startPos ? svc().startPos() : Vector3()) : PlayerPos();
    FieldTeraPoint p;
    if (info.point < 0 || !Point(info.point, &p) || info.count < 1) return;
    // The distance to the central point is checked before any candidate: with pointRange 100, a
    // player 80 away passes, since 6400 is not above 10000.
    if (horizontalDistSq(at, p.pos) > info.pointRange * info.pointRange) return;
    target = GetInRangeNullIdx(info.first, info.count, info.range, at);
  }
  FieldTeraPoint t;
  if (target < 0 || !Point(target, &t)) return;
  // Set only once the target is known, so a failed correction leaves the player's ride mark alone.
  if (info.ride && svc().setPlayerRide) svc().setPlayerRide();
  if (info.toStartPos) {
    if (svc().setStartPos) svc().setStartPos(t.pos);
    return;
  }
  // The player is moved first because the later steps depend on the new place, above all the
  // removal of monsters near the player, which would otherwise clear the old surroundings.
  if (svc().placePlayer) svc().placePlayer(t.pos);
  FieldObject* player = svc().player ? svc().player() : nullptr;
  if (player != nullptr && m_monster != nullptr) player->setDirTarget(m_monster->getPos());
  if (svc().moveCameraDirect) svc().moveCameraDirect();
  if (svc().naviTargetPos) svc().naviTargetPos(t.pos);
  if (svc().playerNearMonsterDelete) svc().playerNearMonsterDelete();
}
