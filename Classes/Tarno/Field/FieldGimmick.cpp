/*
 * Runs a stage gimmick: its model, collision, locator nodes and child gimmicks. init loads these
 * from one base resource, where the following slots hold collision (+1), camera collision (+2) and
 * locators (+3), and exit takes them back out. In between, update shows or hides the gimmick by
 * view mode, and Enable and Disable keep drawing, collision and locators in step through
 * m_inScene. Everything is placed by m_world, so the matrix has to be set before init. The map
 * collision, place and resource manager are reached through the generator's links, and the steps
 * that need a missing one are skipped.
 */
#include "Tarno/Field/FieldGimmick.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "GameData/SynGameFlag.h"
#include "Graphics/NullModel.h"
#include "Math/Angle.h"
#include "Mobile/MathAngle.h"
#include "Mobile/ResModel.h"
#include "Tarno/Field/FieldGimmickGenerator.h"
#include "Tarno/Field/FieldMapHit.h"
#include "Tarno/Field/FieldObjectManager.h"
#include "Tarno/Field/FieldPlace.h"
#include "Tarno/Field/FieldResManager.h"
#include "Tarno/Field/GimmickUtil.h"
#include "Tovix2dEx/Bundle3DFile.h"

using Vop::Mobile::Matrix34;
using Vop::Mobile::Matrix44;
using Vop::Mobile::Vector3;

// This is the tolerance to either side, so the default allows a 120 degree span in total before
// any adjustment.
const float FieldGimmick::GIMMICK_SEARCH_ANGLE = Vop::Deg2Rad(60.0f);

namespace {

constexpr int kIconFlag = FieldObjectManager::kObjectIconFlag;

bool startsWith(const char* name, const char* prefix) {
  return name != nullptr && std::strncmp(name, prefix, std::strlen(prefix)) == 0;
}

float squared(const Vector3& a, const Vector3& b) {
  const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
  return dx * dx + dy * dy + dz * dz;
}

}  // namespace

FieldGimmick::FieldGimmick(uint8_t hitType, uint8_t viewMode)
    : FieldObject(OBJECT_TYPE_GIMMICK), m_actionAngle(GIMMICK_SEARCH_ANGLE), m_viewMode(viewMode), m_hitType(hitType) {}

FieldGimmick::~FieldGimmick() = default;

FieldObject* FieldGimmick::player() const {
  FieldObjectScene* s = scene();
  return s != nullptr && s->GetObjectCount(FieldObjectScene::LIST_PLAYER) > 0 ? s->GetObject(FieldObjectScene::LIST_PLAYER, 0)
                                                                              : nullptr;
}

// A value above 6 is reset to 0, which has no collision, and the correction is written back to the
// member.
uint8_t FieldGimmick::hitType() {
  if (m_hitType > 6) m_hitType = 0;
  return m_hitType;
}

void FieldGimmick::attachGfxScene() {
  FieldObject::attachGfxScene();
  m_inScene = true;
}

void FieldGimmick::detachGfxScene() {
  FieldObject::detachGfxScene();
  m_inScene = false;
}

void FieldGimmick::setActive(bool on) {
  const bool was = isActive();
  FieldObject::setActive(on);
  // Attaching happens only on a real change, so a repeated call does not add the model to the
  // scene twice.
  if (was == on) return;
  if (on)
    attachGfxScene();
  else
    detachGfxScene();
}

// Makes the object active while its model stays out of the scene. It calls the base setActive
// because the override here would attach the model. In view mode 0 the gimmick then stays hidden
// until Enable is called, since that mode keeps the current state.
void FieldGimmick::setActiveFlagOnly() {
  FieldObject::setActive(true);
  detachGfxScene();
}

void FieldGimmick::init(int resource) {
  // SetUp comes first because it stores m_resource, from which the children, collision and
  // locators below find their files.
  SetUp(resource);
  setActive(true);
  SetUpChild();
  AddToMapHit(true);
  AddNullInfo();
  SetUpNullInfo();
  UpdatePos();
}

// Reports true even when no model could be cloned, so a caller has to check getModel rather than
// the result.
bool FieldGimmick::createModel(int resource, bool) {
  if (!cloneModel(resource, 0)) return true;
  Vop::Mobile::ModelBasic* m = getModel();
  for (int i = 0;; ++i) {
    const bool s = m->isSkeletalAnim(i), ma = m->isMaterialAnim(i), v = m->isVisibilityAnim(i);
    // Motions are numbered without gaps: the first index with no animation of any kind ends the
    // list. An index with only a material animation, say 1, becomes {0, 1, -1}, as the skeletal
    // part falls back to 0 and the others to -1.
    if (!s && !ma && !v) break;
    addMotion(Motion{s ? i : 0, ma ? i : -1, v ? i : -1});
  }
  if (getMotionCount() > 0) setMotion(0);
  return true;
}

bool FieldGimmick::SetUp(int resource) {
  const bool made = createModel(resource, false);
  m_resource = resource;
  if (scene() != nullptr) scene()->SetShadowReceiver(*this, true);
  // Looks up which definition belongs to the loaded resource slot. If several entries share the
  // slot, the last one wins.
  if (m_gen != nullptr && m_gen->links().res != nullptr) {
    const FieldResManager& res = *m_gen->links().res;
    for (int e = 0; e < FieldResManager::kGimmickEntryNum; ++e) {
      const FieldResManager::GimmickInfo& info = res.GetGimmickInfo(e);
      // A model loaded by file name has no definition; the arranged one is kept then.
      if (info.slot >= 0 && info.slot == resource && info.index >= 0) m_definition = info.index;
    }
  }
  m_nearRadius = CalcRadius();
  return made;
}

// Returns the square of half the larger x or y extent, ignoring z. A box 4 wide and 6 high gives 3
// * 3 = 9. Without a model the result is 0.
float FieldGimmick::CalcRadius() const {
  Vop::Mobile::ModelBasic* m = getModel();
  if (m == nullptr) return 0.0f;
  const tovix2d::AABB box = m->getAABB();
  const float half = std::max(box.max.x - box.min.x, box.max.y - box.min.y) * 0.5f;
  return half * half;
}

void FieldGimmick::exit() {
  RemoveNullInfo();
  CleanUpChild();
  // Blanks this gimmick's entry in its parent's list, so the parent does not later delete an
  // object that is already gone.
  RemoveParent();
  RemoveToMapHit(true);
  destroyModel();
  m_inScene = false;
}

void FieldGimmick::update() {
  attachEnv();
  if (PreUpdate_Visible()) UpdateEnable();
}

void FieldGimmick::initPos(const Vector3& p, bool ground) {
  FieldObject::initPos(p, ground);
  // The position is read back instead of using p, so the matrix takes what the base class settled
  // on. Only the translation is written; a rotation set earlier stays.
  const Vector3 at = getPos();
  m_world.m[12] = at.x;
  m_world.m[13] = at.y;
  m_world.m[14] = at.z;
}

void FieldGimmick::SetMatrix(const Vector3& position, float angle) {
  // Rotates about the gimmick's own origin first and then moves it into place. The matrix is built
  // anew, so nothing of the previous one survives.
  m_world = Matrix44(tovix2d::Mat4::translation(position) * tovix2d::Mat4::rotationY(angle));
  setPos(position);
  // The base version is named explicitly because this class's setDir calls SetMatrix and would
  // recurse without end.
  FieldObject::setDir(angle);
}

// Turning the gimmick also means placing its locators again, since they were registered with the
// old matrix. Children are deleted and created anew from their nodes rather than turned.
void FieldGimmick::setDir(float angle) {
  SetMatrix(getPos(), angle);
  UpdatePos();
  RemoveNullInfo();
  AddNullInfo();
  SetUpNullInfo();
  RemoveToMapHit(false);
  AddToMapHit(false);
  CleanUpChild();
  SetUpChild();
}

void FieldGimmick::UpdatePos() {
  if (Vop::Mobile::ModelBasic* m = getModel()) m->setTransformMatrix(m_world);
  setPos(m_world.getTranslation());
}

// --- show and hide ---

bool FieldGimmick::IsViewModel() const {
  // Mode 0 returns the present state, so UpdateEnable changes nothing. Mode 1 always shows, mode 2
  // goes by distance to the player, and mode 3 needs the model in the camera's view and near its
  // eye. Distances are squared on both sides: a view distance of 30 is compared as 900. With no
  // player the distance counts as 0, so mode 2 shows the gimmick.
  switch (m_viewMode) {
    case 0: return m_inScene;
    case 1: return true;
    case 2: return GetPlayerLength() <= m_viewDistance * m_viewDistance;
    case 3: {
      Vop::Mobile::ModelBasic* m = getModel();
      if (m == nullptr || scene() == nullptr || !scene()->IsVisibleModel(*m)) return false;
      return squared(scene()->GetCameraEye(), getPos()) <= m_viewDistance * m_viewDistance;
    }
    default: return false;
  }
}

void FieldGimmick::Enable() {
  // UpdateEnable may call this on every update; the check keeps locators from being registered
  // again while the gimmick is already shown. After init the flag is already set, so the first
  // call does nothing.
  if (m_inScene) return;
  attachEnv();
  if (Vop::Mobile::ModelBasic* m = getModel()) m->setTransformMatrix(m_world);
  attachGfxScene();
  AddToMapHit(false);
  AddNullInfo();
  SetUpNullInfo();
}

void FieldGimmick::Disable() {
  if (!m_inScene) return;
  RemoveNullInfo();
  RemoveToMapHit(false);
  detachGfxScene();
}

void FieldGimmick::UpdateEnable() {
  if (IsViewModel())
    Enable();
  else
    Disable();
}

// In view mode 0 the choice lasts, as that mode keeps whatever state it finds. In the other modes
// the next UpdateEnable decides again.
void FieldGimmick::SetDemoVisible(bool visible) {
  if (visible)
    Enable();
  else
    Disable();
  m_visible = visible ? 1 : 0;
}

void FieldGimmick::attachEnv() {
  if (Vop::Mobile::ModelBasic* m = getModel()) {
    if (scene() != nullptr) scene()->AttachModelEnv(*m);
  }
}

// --- collision ---

void FieldGimmick::AddToMapHit(bool atInit) {
  // Kinds 1 to 3 use the keep-out list and 4 to 6 the additional list. Within each group the first
  // is removed whenever the gimmick hides, the second stays until exit, and the third is
  // registered once at init and then only switched on and off. Adding kinds 2 and 5 again on show
  // is harmless, because an index already held is not registered twice.
  switch (hitType()) {
    case 1:
    case 2:
      AddKeepOutMapHit();
      break;
    case 3:
      if (atInit)
        AddKeepOutMapHit();
      else
        KeepOutMapHitEnable(true);
      break;
    case 4:
    case 5:
      AddAdditionalMapHit();
      break;
    case 6:
      if (atInit)
        AddAdditionalMapHit();
      else
        AdditionalMapHitEnable(true);
      break;
    default: break;
  }
}

// Mirrors AddToMapHit and must treat each kind to match. For example, hiding a kind 2 gimmick
// leaves its collision in place, while exit removes it; kind 3 is switched off on hiding and
// removed on exit.
void FieldGimmick::RemoveToMapHit(bool atExit) {
  switch (hitType()) {
    case 1:
    case 4:
      if (hitType() == 1)
        RemoveKeepOutMapHit();
      else
        RemoveAdditionalMapHit();
      break;
    case 2:
    case 5:
      if (!atExit) break;
      if (hitType() == 2)
        RemoveKeepOutMapHit();
      else
        RemoveAdditionalMapHit();
      break;
    case 3:
      if (atExit)
        RemoveKeepOutMapHit();
      else
        KeepOutMapHitEnable(false);
      break;
    case 6:
      if (atExit)
        RemoveAdditionalMapHit();
      else
        AdditionalMapHitEnable(false);
      break;
    default: break;
  }
}

namespace {

struct HitContext {
  FieldMapHit* hit = nullptr;
  FieldResManager* res = nullptr;
};

// Both pointers may come back null, and the collision map is asked for anew on each call instead
// of being stored.
HitContext hitContext(const FieldGimmickGenerator* gen) {
  HitContext c;
  if (gen == nullptr) return c;
  c.hit = gen->links().mapHit ? gen->links().mapHit() : nullptr;
  c.res = gen->links().res;
  return c;
}

bool resModel(const HitContext& c, int resource, Vop::Mobile::ResModel* out) {
  return c.hit != nullptr && c.res != nullptr && resource >= 0 && FieldMapHit::ResID2ResModel(*c.res, resource, out);
}

}  // namespace

void FieldGimmick::AddKeepOutMapHit() {
  const HitContext c = hitContext(m_gen);
  Vop::Mobile::ResModel model;
  if (m_resource < 0) return;
  // An index of -1 means not registered. The check makes repeated calls harmless, and a resource
  // without a collision model leaves the index at -1.
  if (m_hitIndex == -1 && resModel(c, m_resource + 1, &model)) m_hitIndex = c.hit->AddKeepOutList(model, Matrix34(m_world), -1);
  if (m_camHitIndex == -1 && resModel(c, m_resource + 2, &model)) m_camHitIndex = c.hit->AddCamHitList(model, Matrix34(m_world), -1);
}

void FieldGimmick::RemoveKeepOutMapHit() {
  const HitContext c = hitContext(m_gen);
  if (c.hit == nullptr) return;
  if (m_hitIndex != -1) c.hit->RemoveKeepOutList(m_hitIndex);
  if (m_camHitIndex != -1) c.hit->RemoveCamHitList(m_camHitIndex);
  m_hitIndex = -1;
  m_camHitIndex = -1;
}

void FieldGimmick::KeepOutMapHitEnable(bool on) {
  const HitContext c = hitContext(m_gen);
  if (c.hit == nullptr) return;
  if (m_hitIndex != -1) c.hit->KeepOutListEnable(m_hitIndex, on);
  if (m_camHitIndex != -1) c.hit->CamHitListEnable(m_camHitIndex, on);
}

void FieldGimmick::AddAdditionalMapHit() { AddAdditionalMapHit(m_resource, &m_hitIndex, &m_camHitIndex); }

void FieldGimmick::AddAdditionalMapHit(int resource, int* hitSlot, int* camSlot) {
  if (resource == -1) return;
  const HitContext c = hitContext(m_gen);
  Vop::Mobile::ResModel model;
  if (hitSlot != nullptr && *hitSlot == -1 && resModel(c, resource + 1, &model)) {
    *hitSlot = c.hit->AddAdditionalFieldHitList(model, Matrix34(m_world), -1);
  }
  if (camSlot != nullptr && *camSlot == -1 && resModel(c, resource + 2, &model)) {
    *camSlot = c.hit->AddCamHitList(model, Matrix34(m_world), -1);
  }
}

void FieldGimmick::RemoveAdditionalMapHit() { RemoveAdditionalMapHit(&m_hitIndex, &m_camHitIndex); }

void FieldGimmick::RemoveAdditionalMapHit(int* hitSlot, int* camSlot) {
  const HitContext c = hitContext(m_gen);
  // The slot is cleared even when there is no collision map, whereas RemoveKeepOutMapHit returns
  // early then and keeps its indices.
  if (hitSlot != nullptr && *hitSlot != -1) {
    if (c.hit != nullptr) c.hit->RemoveAdditionalFieldHitList(*hitSlot);
    *hitSlot = -1;
  }
  if (camSlot != nullptr && *camSlot != -1) {
    if (c.hit != nullptr) c.hit->RemoveCamHitList(*camSlot);
    *camSlot = -1;
  }
}

void FieldGimmick::AdditionalMapHitEnable(bool on) {
  const HitContext c = hitContext(m_gen);
  if (c.hit == nullptr) return;
  if (m_hitIndex != -1) c.hit->AdditionalFieldHitListEnable(m_hitIndex, on);
  if (m_camHitIndex != -1) c.hit->CamHitListEnable(m_camHitIndex, on);
}

void FieldGimmick::SetBlankKeepOutIdx() {
  const HitContext c = hitContext(m_gen);
  if (c.hit != nullptr) m_keepOutSlot = c.hit->GetBlankKeepOutIndex(1000);
}

// Gives -1 both when there is no collision map and when no ground is found at the position, and
// CopyGroundAttr then leaves the attribute alone.
int FieldGimmick::GetGroundAttrNo() const {
  const HitContext c = hitContext(m_gen);
  if (c.hit == nullptr) return -1;
  FieldMapHitDefs::HIT_PRIM_ID id;
  if (!c.hit->CheckStandPos(getPos(), 255u, &id, false)) return -1;
  return c.hit->GetAttr(id);
}

void FieldGimmick::CopyGroundAttr() {
  const HitContext c = hitContext(m_gen);
  const int attr = GetGroundAttrNo();
  if (c.hit != nullptr && attr != -1 && m_hitIndex != -1) c.hit->SetAdditionalAttr(m_hitIndex, attr);
}

// --- locator nodes ---

bool FieldGimmick::GetNullModel(NullModel* out) const {
  if (out == nullptr || m_gen == nullptr || m_gen->links().res == nullptr || m_resource < 0) return false;
  const auto file = m_gen->links().res->getResGraphicsFile(m_resource + 3).file();
  if (!file) return false;
  return out->Create(file.get());
}

// Compares only the first length characters, so the caller chooses how much of the prefix counts.
// Without a locator file the count is 0.
int FieldGimmick::GetNullNum(const char* prefix, std::size_t length) const {
  NullModel nodes;
  if (!GetNullModel(&nodes)) return 0;
  int n = 0;
  for (int i = NULL_INDEX_START; i < nodes.GetCount(); ++i) {
    const char* name = nodes.GetName(i);
    if (name != nullptr && std::strncmp(name, prefix, length) == 0) ++n;
  }
  return n;
}

void FieldGimmick::AddNullInfo() {
  FieldPlace* place = m_gen != nullptr && m_gen->links().place ? m_gen->links().place() : nullptr;
  NullModel nodes;
  if (place == nullptr || !GetNullModel(&nodes)) return;
  for (int i = NULL_INDEX_START; i < nodes.GetCount(); ++i) {
    const char* name = nodes.GetName(i);
    const Matrix44* local = nodes.GetMatrix(i);
    if (name == nullptr || local == nullptr) continue;
    // Node matrices are relative to the gimmick, so they are brought into world space before being
    // registered.
    const Matrix44 m(m_world * *local);
    if (startsWith(name, "w_")) {
      place->AddMapChangeInfo(name, &m);
    } else if (startsWith(name, "b_")) {
      place->AddDragonBridge(name, &m);
    } else if (startsWith(name, "d_")) {
      place->AddLadderInfo(name, &m, false);
    } else if (startsWith(name, "u_")) {
      // Both ladder prefixes share one list; the flag is true for "u_" and false for "d_".
      place->AddLadderInfo(name, &m, true);
    } else if (name[0] == 's' || name[0] == 'a' || name[0] == 'j' || name[0] == 'e') {
      // The first letter alone picks the slider type: s is 0, a is 1, j is 2 and e is 3. The
      // two-character prefixes are tested before this, and "g_" nodes match nothing here because
      // SetUpChild handles them.
      const int type = name[0] == 's' ? 0 : name[0] == 'a' ? 1 : name[0] == 'j' ? 2 : 3;
      place->AddSliderInfo(name, &m, type, 0.0f);
    }
  }
}

// Entries are removed by name alone, with names read again from the locator file, so m_resource
// must still be the one used when adding. A prefix added to AddNullInfo needs its counterpart
// here.
void FieldGimmick::RemoveNullInfo() {
  FieldPlace* place = m_gen != nullptr && m_gen->links().place ? m_gen->links().place() : nullptr;
  NullModel nodes;
  if (place == nullptr || !GetNullModel(&nodes)) return;
  for (int i = NULL_INDEX_START; i < nodes.GetCount(); ++i) {
    const char* name = nodes.GetName(i);
    if (name == nullptr) continue;
    if (startsWith(name, "w_")) {
      place->RemoveMapChangeInfo(name);
    } else if (startsWith(name, "b_")) {
      place->RemoveDragonBridge(name);
    } else if (startsWith(name, "d_") || startsWith(name, "u_")) {
      place->RemoveLadderInfo(name);
    } else if (name[0] == 's' || name[0] == 'a' || name[0] == 'j' || name[0] == 'e') {
      place->RemoveSliderInfo(name);
    }
  }
}

// Runs after AddNullInfo, so that the pair checks see the nodes just registered.
void FieldGimmick::SetUpNullInfo() {
  FieldPlace* place = m_gen != nullptr && m_gen->links().place ? m_gen->links().place() : nullptr;
  if (place == nullptr) return;
  place->CheckSliderPair();
  place->CheckLadderPair();
}

// --- children ---

void FieldGimmick::SetUpChild() {
  if (m_gen == nullptr || m_gen->links().res == nullptr) return;
  NullModel nodes;
  if (!GetNullModel(&nodes)) return;
  FieldResManager& res = *m_gen->links().res;
  for (int i = NULL_INDEX_START; i < nodes.GetCount(); ++i) {
    const char* name = nodes.GetName(i);
    const Matrix44* local = nodes.GetMatrix(i);
    // The name must hold "g_" and four characters of model name; "g_a123_01" gives "a123". The
    // prefix test also rejects a null name before strlen can read it.
    if (!startsWith(name, "g_") || local == nullptr || std::strlen(name) < 6) continue;
    const std::string model(name + 2, 4);
    const int resource = res.LoadGimmickObjectModel(model.c_str());
    // A failed load makes no child (the wait had no way out).
    if (resource == -1) continue;
    // Waits for the load to end, because the child is created from this resource right away.
    res.WaitLoadGimmickObjectModel(resource);
    FieldGimmick* child = m_gen->ArrangeCreate(res.GetGimId(model.c_str()), resource, Vector3(), 0.0f, false);
    if (child == nullptr) continue;
    child->m_parent = this;
    // The child is created at the origin and gets its real place here, from the parent's matrix
    // and the node's own. UpdatePos then carries it to the model and the stored position.
    child->m_world = Matrix44(m_world * *local);
    child->UpdatePos();
    m_children.push_back(child);
  }
}

void FieldGimmick::CleanUpChild() {
  std::vector<FieldGimmick*> children;
  // The list is emptied before anything is deleted, and each child's parent link is cut. A child
  // that runs RemoveParent on its way out then finds no parent and cannot alter the list being
  // walked.
  children.swap(m_children);
  FieldObjectManager* objects = m_gen != nullptr ? m_gen->links().objects : nullptr;
  for (FieldGimmick* child : children) {
    if (child == nullptr) continue;
    child->m_parent = nullptr;
    if (objects != nullptr) objects->DeleteGimmick(child->m_objectIndex);
  }
}

void FieldGimmick::RemoveParent() {
  if (m_parent == nullptr) return;
  m_parent->RemoveChild(this);
  m_parent = nullptr;
}

// The entry is set to null rather than erased, so the vector keeps its size; CleanUpChild skips
// such entries.
void FieldGimmick::RemoveChild(FieldGimmick* child) {
  for (FieldGimmick*& c : m_children) {
    if (c == child) c = nullptr;
  }
}

// --- reaction, motion and state ---

bool FieldGimmick::IsActionArea(const FieldObject* p) const {
  if (p == nullptr) return false;
  const Vector3 centre = getPos() + m_actionOffset;
  // Height counts in this distance too, and the radius is squared before it is adjusted, to match
  // the squared distance.
  if (squared(centre, p->getPos()) > checkAreaLengthAdujst(m_actionRadius * m_actionRadius)) return false;
  const Vector3 d = p->getPos() - centre;
  // The signs are flipped to get the direction from the object to the centre. For an object at z
  // -5 from the centre, d.z is -5 and the angle is 0, so a yaw of 0 faces the gimmick.
  const float towards = Vop::Mobile::Math::Atan2Rad(-d.x, -d.z);
  const float diff = GimmickUtil::GetAngleSub(towards, p->getRot().y);
  return std::fabs(diff) <= checkAreaDegAdujst(m_actionAngle);
}

// Asking for the current motion again does not reach setMotion, so callers may repeat the request.
void FieldGimmick::ChangeMotion(int motion) {
  if (motion == m_motion) return;
  setMotion(motion);
  m_motion = motion;
}

// Does nothing when the state is unchanged; SetState always stores it and refreshes the icon flag.
void FieldGimmick::ChangeState(uint8_t state) {
  if (state != m_state) SetState(state);
}

void FieldGimmick::SetState(uint8_t state) {
  m_state = state;
  UpdateIcon();
}

void FieldGimmick::UpdateIcon() {
  // The flag is only ever raised here, never cleared, so leaving a state with an icon does not
  // lower it.
  if (GimmickUtil::IsGimIcon(this)) SynGame_SetEvtBitFlg(kIconFlag, 1);
}

// --- distances ---

float FieldGimmick::GetLength(const Vector3& p) const { return squared(getPos(), p); }

// Like GetLength, this is a squared distance. It is 0 without a player, which distance checks take
// as right beside the gimmick.
float FieldGimmick::GetPlayerLength() const {
  const FieldObject* p = player();
  return p != nullptr ? GetLength(p->getPos()) : 0.0f;
}

float FieldGimmick::GetLengthXZ(const Vector3& p) const {
  const float dx = getPos().x - p.x, dz = getPos().z - p.z;
  return dx * dx + dz * dz;
}

float FieldGimmick::GetPlayerLengthXZ() const {
  const FieldObject* p = player();
  return p != nullptr ? GetLengthXZ(p->getPos()) : 0.0f;
}

namespace {

bool anyNear(const FieldGimmick& g, const FieldObjectScene* s, FieldObjectScene::ObjectList list) {
  if (s == nullptr) return false;
  const auto near = [&g](const FieldObject* o, std::size_t) { return o != nullptr && g.IsNear(o->getPos()); };
  return s->FindObject(list, near) != nullptr;
}

}  // namespace

bool FieldGimmick::IsNearMonster() const {
  if (anyNear(*this, scene(), FieldObjectScene::LIST_MONSTER)) return true;
  Vector3 tera;
  // Besides the listed monsters, one more position counts when the teraPos link is set and reports
  // one.
  return m_gen != nullptr && m_gen->links().teraPos && m_gen->links().teraPos(&tera) && IsNear(tera);
}

bool FieldGimmick::IsNearItem() const { return anyNear(*this, scene(), FieldObjectScene::LIST_ITEM); }
bool FieldGimmick::IsNearNpc() const { return anyNear(*this, scene(), FieldObjectScene::LIST_NPC); }
