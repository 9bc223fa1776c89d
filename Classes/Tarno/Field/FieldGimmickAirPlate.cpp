/*
 * Runs the player's flight between two paired plates, the distance-switched floor of the mammoth
 * platform and the bone lookups of the dragon bridge. A plate is a step machine in m_actionStep:
 * steps 0 and 1 watch for the player, DoAction moves 1 to 2, and update then takes the ride (3 to
 * 6) or the message (7 and 8), both ending in step 9. The departing plate also writes its
 * partner's step, parking it at 10 and freeing it after landing. The stop taken in step 2 is given
 * back in step 9, or in step 3 when the ride is refused.
 */
#include "Tarno/Field/FieldGimmickAirPlate.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Graphics/NullModel.h"
#include "Mobile/ModelBasic.h"
#include "Tarno/Field/FieldFloorData.h"
#include "Tarno/Field/FieldGimmickGenerator.h"
#include "Tarno/Field/FieldPlace.h"

using Vop::Mobile::Vector3;

namespace {

constexpr uint32_t kTakeOffSe = 16778029;
constexpr int kPlateBattleBack = 600;

float lengthOf(const Vector3& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

}  // namespace

int FieldGimmickAirPlate::FieldGimmickGenerator_ReadNumber(const char* name, std::size_t at) {
  return FieldGimmickGenerator::ReadNumber(name, at);
}

FieldGimmickAirPlate::FieldGimmickAirPlate(uint8_t plateType) : FieldGimmickEvent(0, true, 6), m_plateType(plateType) {
  // update has no case for the field's default of -1, so the plate has to start at 0 to react to
  // the player.
  m_actionStep = 0;
  m_path.reserve(2);
}

// Patterns 1 to 5 are multiples of the player's run speed, so with a run speed of 6 pattern 2
// gives 12. Other patterns give a fixed 5, whatever the run speed.
float FieldGimmickAirPlate::GetSpeed(int pattern) const {
  const FieldGimmickGenerator* gen = GetGenerator();
  const float run = gen != nullptr && gen->links().playerRunSpeed ? gen->links().playerRunSpeed() : 0.0f;
  if (pattern >= 1 && pattern <= 5) return run * static_cast<float>(pattern);
  return 5.0f;
}

void FieldGimmickAirPlate::init(int resource) {
  FieldGimmick::init(resource);
  m_flag = m_plateType == 0 ? 5 : 6;
  m_actionRadius = ACTION_SIZE;
  const FieldGimmickGenerator* gen = GetGenerator();
  const FieldGimmickGenerator::ObjectPosInfo* own =
      gen != nullptr ? gen->GetObjectPosInfo(m_plateType == 0 ? "904a" : "904b", GetPlacementNumber()) : nullptr;
  // The plate's own placement name carries the partner number and the speed pattern. Without a
  // placement entry both speeds stay 0 and m_next stays 0.
  if (own != nullptr) {
    m_next = static_cast<int16_t>(GetNextId(own->name));
    m_topSpeed = GetSpeed(own->name);
    // Adding this once per update brings a ride from rest to top speed in 15 updates: a top speed
    // of 12 gives 0.8 each time.
    m_accel = m_topSpeed / HIGHANDLOW_FRAME;
  }
  ChangeMotion(0);
  m_groundAttr = GetGroundAttrNo();
}

bool FieldGimmickAirPlate::IsActionArea(const FieldObject* player) const {
  // GetLength is a squared distance, so the radius is squared too: 15 becomes 225. Facing plays no
  // part here.
  return player != nullptr && GetLength(player->getPos()) <= ACTION_SIZE * ACTION_SIZE;
}

bool FieldGimmickAirPlate::DoAction(FieldObject*) {
  // Step 1 is set by UpdateReaction while the player is in the area, so a ride in progress or a
  // parked partner cannot be started again.
  if (m_actionStep != 1) return false;
  const FieldGimmickGenerator* gen = GetGenerator();
  if (gen == nullptr || !gen->links().actionTarget || gen->links().actionTarget() != this) return false;
  // For 60 updates after disableAutoRunAccess the wide search is withheld, and only the narrow one
  // can start a ride.
  const bool wide = m_searchBlock == 0 && CheckFlag();
  if (!gen->links().searchInput || !gen->links().searchInput(*this, wide)) return false;
  m_actionStep = 2;
  return true;
}

void FieldGimmickAirPlate::ChangeMotion(int kind) {
  if (kind != 1 && kind != 2) kind = 0;
  // UpdateReaction asks for a motion on each call; returning on an unchanged kind keeps the
  // running animation from being restarted.
  if (kind == GetCurrentMotion()) return;
  FieldGimmick::ChangeMotion(kind);
  // Kind 0 holds its pose with a frame step of 0, and only kind 2 loops.
  setAnimStepFrame(kind == 0 ? 0.0f : 1.0f);
  setLoop(kind == 2);
}

void FieldGimmickAirPlate::CopyGroundBtlBack() {
  const FieldGimmickGenerator* gen = GetGenerator();
  FieldFloorData* floor = gen != nullptr && gen->links().floor ? gen->links().floor() : nullptr;
  if (m_groundAttr == -1 || floor == nullptr) return;
  // The value stored under the ground attribute is copied to attribute 600 in slots 0 to 4.
  for (int slot = 0; slot < 5; ++slot) floor->SetBattleBack(slot, kPlateBattleBack, floor->GetBattleBack(slot, m_groundAttr));
}

FieldGimmickAirPlate* FieldGimmickAirPlate::partner() const {
  const FieldGimmickGenerator* gen = GetGenerator();
  if (gen == nullptr) return nullptr;
  // The cast turns a gimmick of another kind under that number into null, which step 3 treats as
  // no partner.
  return dynamic_cast<FieldGimmickAirPlate*>(gen->GetGimmickObject(m_plateType == 0 ? "904a" : "904b", m_next));
}

void FieldGimmickAirPlate::UpdateReaction(FieldObject* p) {
  // The step is rebuilt from the player's position on each call, so leaving the area takes back
  // the permission that DoAction needs.
  m_actionStep = 0;
  const bool inArea = IsActionArea(p);
  ChangeMotion(CheckFlag() && inArea ? 1 : 0);
  if (!inArea) {
    m_groundCopied = 0;
    return;
  }
  m_actionStep = 1;
  // The copy is made once per visit; leaving the area clears the mark.
  if (m_groundCopied == 0) {
    CopyGroundBtlBack();
    m_groundCopied = 1;
  }
}

void FieldGimmickAirPlate::update() {
  // Counted before the visibility test, so the block also runs out while the plate is hidden.
  if (m_searchBlock > 0) --m_searchBlock;
  attachEnv();
  if (!PreUpdate_Visible()) return;
  UpdateEnable();
  FieldGimmickGenerator* gen = GetGenerator();
  const FieldGimmickGenerator::Links* l = gen != nullptr ? &gen->links() : nullptr;
  FieldObject* p = player();
  switch (m_actionStep) {
    case 0:
    case 1:
      UpdateReaction(p);
      break;
    case 2:
      if (l != nullptr && l->stop) l->stop(1);
      if (l != nullptr && l->resetPlayerAction) l->resetPlayerAction();
      m_actionStep = CheckFlag() ? 3 : 7;
      break;
    case 3: {
      FieldGimmickAirPlate* other = partner();
      // A ride with no partner would fly to no point: it is refused.
      if (other == nullptr || p == nullptr) {
        if (l != nullptr && l->stop) l->stop(-1);
        if (l != nullptr && l->inputState) l->inputState(0);
        if (l != nullptr && l->resetPlayerAction) l->resetPlayerAction();
        m_actionStep = 0;
        break;
      }
      const Vector3 a = getPos(), b = other->getPos();
      m_path.clear();
      // The route rises to the higher of the two plates halfway across, then goes to the partner.
      // From (0, 10, 0) to (100, 40, 0) the points are (50, 40, 0) and (100, 40, 0).
      m_path.emplace_back((a.x + b.x) * 0.5f, std::max(a.y, b.y), (a.z + b.z) * 0.5f);
      m_path.push_back(b);
      p->setDirTarget(b);
      // Step 10 keeps the partner out of UpdateReaction, so it cannot offer a ride of its own
      // while the player flies towards it.
      other->SetActionStep(10);
      if (l != nullptr && l->playerState) l->playerState(20);
      p->setPos(a);
      p->setLoop(false);
      p->setMotion(28);
      p->update();
      // The ride is seen from behind the player, whatever the camera faced before.
      if (l != nullptr && l->cameraDir) l->cameraDir(p->getRot().y);
      ChangeMotion(2);
      if (l != nullptr && l->playSe) l->playSe(kTakeOffSe);
      m_speed = 0.0f;
      m_pathIndex = 0;
      m_actionStep = 4;
      break;
    }
    case 4:
      if (p == nullptr || p->isMotionEnd()) {
        if (p != nullptr) {
          p->setMotion(29);
          p->setAnimStepFrame(1.0f);
          p->setLoop(true);
        }
        if (l != nullptr && l->cameraMode) l->cameraMode(5);
        m_actionStep = 5;
      }
      break;
    case 5: {
      if (p == nullptr || m_pathIndex < 0 || static_cast<std::size_t>(m_pathIndex) >= m_path.size()) {
        m_actionStep = 6;
        break;
      }
      const Vector3 target = m_path[static_cast<std::size_t>(m_pathIndex)];
      const Vector3 to = target - p->getPos();
      const bool last = static_cast<std::size_t>(m_pathIndex) + 1 == m_path.size();
      if (last) {
        const float run = l != nullptr && l->playerRunSpeed ? l->playerRunSpeed() : 0.0f;
        const float minimum = run * 0.5f;
        const float step = (m_topSpeed - minimum) / HIGHANDLOW_FRAME;
        // This is the distance covered by 15 updates that each lose one step, since 0 + 1 + ... +
        // 14 is 105. With a run speed of 6 and a top speed of 12, the minimum is 3, the step 0.6
        // and the braking distance 180 - 63 = 117.
        const float brake = HIGHANDLOW_FRAME * m_topSpeed - 105.0f * step;
        if (to.x * to.x + to.y * to.y + to.z * to.z < brake * brake) m_speed = std::max(m_speed - step, minimum);
      } else {
        m_speed = std::min(m_speed + m_accel, m_topSpeed);
      }
      const float len = lengthOf(to);
      // On the exact target the direction becomes zero instead of dividing by zero, and the test
      // below then counts the point as reached.
      const Vector3 dir = len > 0.0f ? to * (1.0f / len) : Vector3();
      const Vector3 now = p->getPos() + dir * m_speed;
      p->setPos(now);
      const Vector3 rest = target - dir * 10.0f - now;
      // A point is reached 10 units early, or once it is passed, so a fast step cannot miss it.
      // With the target at 100 on a straight line, 88 leaves 2 and flies on, while 92 leaves -2
      // and moves to the next point.
      if (rest.x * dir.x + rest.y * dir.y + rest.z * dir.z <= 0.0f) {
        ++m_pathIndex;
        if (static_cast<std::size_t>(m_pathIndex) >= m_path.size()) {
          if (l != nullptr && l->cameraMode) l->cameraMode(0);
          p->setLoop(false);
          p->setMotion(30);
          p->setAnimStepFrame(1.0f);
          m_actionStep = 6;
        }
      }
      p->update();
      break;
    }
    case 6: {
      FieldGimmickAirPlate* other = partner();
      if (p == nullptr || p->isMotionEnd()) {
        // The player now stands on the partner, so it is freed together with a search block that
        // holds back its wide search.
        if (other != nullptr) {
          other->SetActionStep(0);
          other->disableAutoRunAccess();
        }
        ChangeMotion(0);
        m_path.clear();
        m_pathIndex = 0;
        m_speed = 0.0f;
        // The ride joins the message path here, because step 9 gives back the stop and the input
        // state.
        m_actionStep = 9;
        break;
      }
      const int frame = p->getAnimFrame();
      if (frame <= 15 && other != nullptr) {
        const Vector3 d = other->getPos() - p->getPos();
        // The landing motion drives the position: frames 0 to 2 close a fifteenth of the remaining
        // gap per update, 3 to 12 call initPos on the current point, and 13 to 15 put the player
        // exactly on the partner.
        if (frame < 3) {
          p->setPos(p->getPos() + d * (1.0f / 15.0f));
        } else if (frame < 13) {
          p->initPos(p->getPos(), false);
        } else {
          p->setPos(p->getPos() + d);
        }
        p->update();
      }
      break;
    }
    case 7:
      if (l != nullptr && l->inputState) l->inputState(3);
      if (p != nullptr) p->setDirTarget(getPos());
      if (l != nullptr && l->openMessage) l->openMessage(12, 2, m_plateType == 0 ? 6 : 8);
      m_actionStep = 8;
      break;
    case 8:
      // An absent link counts as an answer, so the sequence cannot hang with the field stopped.
      if (l == nullptr || !l->messageKey || l->messageKey()) m_actionStep = 9;
      break;
    case 9:
      if (l == nullptr || !l->messageClosed || l->messageClosed()) {
        if (l != nullptr && l->stop) l->stop(-1);
        if (l != nullptr && l->inputState) l->inputState(0);
        if (l != nullptr && l->resetPlayerAction) l->resetPlayerAction();
        m_actionStep = 0;
      }
      break;
    case 10:
      // Nothing here leaves this step; the departing plate resets it to 0 after landing.
      ChangeMotion(1);
      break;
    default: break;
  }
}

// --- mammoth platform ---

void FieldGimmickYukiyaMammoth::init(int resource) {
  SetUp(resource);
  setActive(true);
  SetUpChild();
  AddAdditionalMapHit();
  AddNullInfo();
  SetUpNullInfo();
  UpdatePos();
}

void FieldGimmickYukiyaMammoth::exit() {
  RemoveAdditionalMapHit();
  FieldGimmick::exit();
}

void FieldGimmickYukiyaMammoth::update() {
  attachEnv();
  if (!PreUpdate_Visible()) return;
  // The distance is squared and ignores height, so the floor is on within 650 units on the ground
  // plane, and only while the platform is in the scene.
  const bool on = IsEnable() && GetPlayerLengthXZ() < m_floorDistance * m_floorDistance;
  AdditionalMapHitEnable(on);
  m_floorOn = on;
}

void FieldGimmickYukiyaMammoth::SetUpNullInfo() {
  const FieldGimmickGenerator* gen = GetGenerator();
  FieldPlace* place = gen != nullptr && gen->links().place ? gen->links().place() : nullptr;
  if (place == nullptr) return;
  place->SetYukiyaMammothSliderPair(SLIDER_GROUP_ID, GetPlacementNumber());
  FieldGimmick::SetUpNullInfo();
}

void FieldGimmickYukiyaMammoth::RemoveNullInfo() {
  const FieldGimmickGenerator* gen = GetGenerator();
  FieldPlace* place = gen != nullptr && gen->links().place ? gen->links().place() : nullptr;
  NullModel nodes;
  if (place == nullptr || !GetNullModel(&nodes)) return;
  for (int i = NULL_INDEX_START; i < nodes.GetCount(); ++i) {
    const char* name = nodes.GetName(i);
    // The length test comes first so that name[1] can be read. The letter before the underscore
    // picks the registry: "d_01" is removed as a ladder, and a "g_" node is left alone.
    if (name == nullptr || std::strlen(name) < 2 || name[1] != '_') continue;
    if (name[0] == 'w') place->RemoveMapChangeInfo(name);
    if (name[0] == 'b') place->RemoveDragonBridge(name);
    if (name[0] == 'd' || name[0] == 'u') place->RemoveLadderInfo(name);
  }
}

bool FieldGimmickDragonBridge::GetBoneWorld(const char* bone, Vop::Mobile::Matrix44* out) const {
  const Vop::Mobile::ModelBasic* model = getModel();
  if (model == nullptr || bone == nullptr || out == nullptr) return false;
  const int index = model->getBonesIndex(bone);
  // A missing bone leaves the output untouched, so callers must test the result before using it.
  if (index < 0) return false;
  *out = Vop::Mobile::Matrix44(model->getNodeToParentTransform() * model->getBoneWorldMtrixFromIndex(index));
  return true;
}

bool FieldGimmickDragonBridge::GetRidePoint(Vector3* pos, float* dir) const {
  Vop::Mobile::Matrix44 m;
  if (!GetBoneWorld(kRideBone, &m)) return false;
  if (pos != nullptr) *pos = m.getTranslation();
  // The heading comes from the x and z of the third axis: an axis of (0, 0, 1) gives 0 and (1, 0,
  // 0) gives a quarter turn.
  if (dir != nullptr) *dir = std::atan2(m.m[8], m.m[10]);
  return true;
}

bool FieldGimmickDragonBridge::GetCameraPoint(Vector3* eye, Vector3* target) const {
  Vop::Mobile::Matrix44 m;
  if (!GetBoneWorld(kCameraBone, &m)) return false;
  const Vector3 at = m.getTranslation();
  if (eye != nullptr) *eye = at;
  if (target != nullptr) *target = at + Vector3(m.m[8], m.m[9], m.m[10]);
  return true;
}
