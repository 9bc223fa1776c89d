/*
 * Carries a field object from its model to the screen: it holds a cloned or custom-built model,
 * keeps it attached to the scene's render root while the object is active, and feeds it place,
 * motion, alpha and shadow flags. A move is searched against other objects and the map, and the
 * hit volume is then rebuilt at the new place, so position and volume have to change together.
 * Motion numbers go through a table that pairs skeletal, material and visibility animations,
 * except on custom models. Fading follows the camera distance and reaches the model through a
 * dirty flag. The scene may be null, and the code that uses it checks first.
 */
#include "Tarno/Field/FieldObject.h"

#include <algorithm>
#include <cmath>

#include "Base/Exception.h"
#include "Graphics/GfxRenderRoot.h"
#include "Graphics/ModelUtil.h"
#include "Graphics/MultiModel.h"
#include "Graphics/ResGraphicsManager.h"
#include "Math/Angle.h"
#include "Mobile/RenderNodeMobile.h"
#include "Tovix2dEx/ShadowMapping.h"
#include "tovix2d/3d/Mesh.h"

using Vop::Mobile::Vector3;

namespace {

constexpr float kPi = 3.14159265358979323846f;

// Turns (x, z) by the heading; a heading of 0 faces +z.
Vector3 rotY(const Vector3& v, float heading) {
  // At a heading of pi/2, (0, 0, 1) becomes (1, 0, 0). This agrees with the atan2(x, z) from which
  // headings are taken in the rest of the code.
  const float s = std::sin(heading), c = std::cos(heading);
  return Vector3(v.x * c + v.z * s, v.y, -v.x * s + v.z * c);
}

float dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

bool isZero(const Vector3& v) { return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f; }

// Model user flags: 1 shadow caster, 16 animation skipped this frame.
constexpr uint32_t kFlagShadowCaster = 1;
constexpr uint32_t kFlagAnimSkip = 16;

}  // namespace

FieldObject::FieldObject(eOBJECT_TYPE type)
    : m_objectType(type), m_moveHit(std::make_unique<HitObj>()), m_hitSpheres(DEFAULT_HIT_SPHERE_NUM) {
  // An unassigned slot holds -1, which setMotion refuses, so setting an empty slot leaves the
  // current motion running.
  for (int32_t& m : m_extMotion) m = -1;
}

FieldObject::~FieldObject() {
  // Detaching needs the model pointer to find the node under the render root, so it has to come
  // before the release.
  detachModel();
  releaseModel();
}

void FieldObject::releaseModel() {
  // The model's running actions hold it until it is cleaned up.
  if (m_model) m_model->cleanup();
  m_model = nullptr;
}

// The new model is fetched before the old one is destroyed, so a failed clone leaves the object as
// it was. On success the object ends up inactive with an empty motion table: the caller fills the
// table and activates it again. Kind 0 switches motions hard, 1 may blend them, and 2 is kept for
// custom models.
bool FieldObject::cloneModel(int resourceId, int kind) {
  ResGraphicsManager* res = m_scene != nullptr ? m_scene->GetResGraphics() : nullptr;
  Vop::Mobile::ModelBasic* model = res != nullptr ? res->cloneModel(resourceId) : nullptr;
  if (model == nullptr) return false;
  destroyModel();
  m_model = model;
  m_modelKind = kind;
  model->attachAnim(0, 0);
  return true;
}

bool FieldObject::createModel(int resourceId, bool blend) {
  if (!cloneModel(resourceId, blend ? 1 : 0)) return false;
  // The count stops at the first number without a skeletal animation, so animations behind a gap
  // are not registered here.
  for (int i = 0; m_model->isSkeletalAnim(i); ++i) addMotion(i);
  return true;
}

// No motions are registered: kind 2 makes setMotion, the alpha update and the part lookup go
// through the scene instead of the motion table and the single model.
bool FieldObject::createCustomModel(int p0, int p1, int p2, int p3, int p4, int p5,
                                    const Vop::Mobile::FloatColor* colours) {
  const int parts[6] = {p0, p1, p2, p3, p4, p5};
  tovix2d::RefPtr<Vop::Mobile::ModelBasic> model =
      m_scene != nullptr ? m_scene->CreateCustomModel(parts, colours) : tovix2d::RefPtr<Vop::Mobile::ModelBasic>();
  if (!model) return false;
  destroyModel();
  m_model = model;
  m_modelKind = 2;
  return true;
}

Vop::Mobile::ModelBasic* FieldObject::getPartModel(int part) const {
  if (!m_model || part < 0 || part > 3) return nullptr;
  if (m_modelKind == 2) return m_scene != nullptr ? m_scene->GetCustomModelPart(*m_model, part) : nullptr;
  return part == 0 ? m_model.get() : nullptr;
}

void FieldObject::destroyModel() {
  // setActive returns early on an object that is already inactive, so the separate detach covers a
  // model that was attached directly through attachGfxScene.
  setActive(false);
  detachModel();
  m_motions.clear();
  releaseModel();
}

// Pushes the object's state to the model once per call. An object hidden by distance, or one
// without a model, is left alone entirely, its attachment included. The position offset turns with
// the heading, so it stays on the same side of the body.
void FieldObject::update() {
  if (!m_lodVisible || !m_model) return;
  Vector3 at = m_pos;
  if (!isZero(m_posOffset)) at += rotY(m_posOffset, m_rot.y);
  m_model->setRotateAndTranslate(m_rot, at);
  m_model->setScale(m_scale.x, m_scale.y, m_scale.z);
  if (m_scene != nullptr) m_scene->AttachModelEnv(*m_model);
  // Each model update draws one of the frames forced by a fade-in.
  if (m_forcedUpdate > 0) --m_forcedUpdate;
  if (m_active)
    attachGfxScene();
  else if (m_attached)
    detachModel();
}

void FieldObject::pause(bool on) {
  // Only the model's step is set to zero. The stored step stays untouched, which is how resuming
  // finds the old speed again.
  if (m_model) ModelUtil::SetAnimStepFrame(m_model.get(), on ? 0.0f : m_animStepFrame);
}

void FieldObject::setActive(bool on) {
  if ((m_active != 0) == on) return;
  if (hasModel()) {
    if (on)
      attachGfxScene();
    else if (m_attached)
      detachModel();
  }
  m_active = on ? 1 : 0;
}

void FieldObject::attachGfxScene() {
  if (m_attached || !hasModel()) return;
  Vop::Mobile::RenderNodeMobile* root = m_scene != nullptr ? m_scene->GetRenderRoot() : nullptr;
  if (root != nullptr && m_model) root->Attach(m_model.get());
  m_attached = 1;
  // A caster joins the scene without the shadow camera's flag on meshes that cast nothing.
  Tovix2dEx::ShadowMapping* shadow = Tovix2dEx::ShadowMapping::s_shadow_mapping.get();
  if (shadow != nullptr && m_model && isShadowCaster()) shadow->clearCameraMask(*m_model, isShadowMesh);
}

void FieldObject::detachGfxScene() { detachModel(); }

void FieldObject::detachModel() {
  if (!m_attached) return;
  Vop::Mobile::RenderNodeMobile* root = m_scene != nullptr ? m_scene->GetRenderRoot() : nullptr;
  if (root != nullptr && m_model) {
    // A custom monster's multi-part model leaves the field's root the way it came in.
    auto* gfx = m_modelKind == 2 ? dynamic_cast<GfxRenderRoot*>(root) : nullptr;
    auto* multi = gfx != nullptr ? dynamic_cast<Corvane::MultiModel*>(m_model.get()) : nullptr;
    if (multi != nullptr)
      gfx->DetachMulti(multi);
    else
      root->Detach(m_model.get());
  }
  m_attached = 0;
}

bool FieldObject::isShadowMesh(const tovix2d::Mesh& mesh) { return mesh.isVisible(); }

// With shadow mapping present a model is required, and its meshes are added as casters or masked
// from the shadow camera. Without shadow mapping only the flag is recorded.
void FieldObject::setShadowCaster(bool on) {
  if (Tovix2dEx::ShadowMapping* shadow = Tovix2dEx::ShadowMapping::s_shadow_mapping.get()) {
    Vop::Mobile::ModelBasic& model = refOfThrow(m_model.get(), "getModel()", __FILE__, __LINE__, "setShadowCaster");
    if (on)
      shadow->addCasterTechnique(model, isShadowMesh);
    else
      shadow->setCameraMask(model, isShadowMesh, false);
  }
  setShadowCasterFlag(on);
}

void FieldObject::setShadowCasterFlag(bool on) {
  m_shadowCaster = on ? 1 : 0;
  if (m_model) m_model->enableUserFlags(kFlagShadowCaster, on);
}

bool FieldObject::isShadowCaster() const {
  // While there is a model its own flag decides; the object's copy answers only when there is
  // none.
  if (m_model) return (m_model->getUserFlags() & kFlagShadowCaster) != 0;
  return m_shadowCaster != 0;
}

void FieldObject::setAnimStepFrame(float f) {
  m_animStepFrame = f;
  if (m_model) ModelUtil::SetAnimStepFrame(m_model.get(), f);
}

void FieldObject::setLoop(bool on) {
  m_loopFlag = on ? 1 : 0;
  if (m_model) ModelUtil::SetLoop(m_model.get(), on);
}

// Without a model a motion counts as ended, so code waiting for the end is not held up.
bool FieldObject::isMotionEnd() const { return !m_model || m_model->isCurrentSkeletalAnimEnd(); }

int FieldObject::getAnimFrame() const { return m_model ? m_model->getCurrentSkeletalAnimProgressFrame() : 0; }

int FieldObject::getAnimTotalFrame() const { return m_model ? m_model->getCurrentSkeletalAnimTotalFrame() : 0; }

void FieldObject::setAnimFrame(float f) {
  if (!m_model) return;
  // An ended motion is set again before the frame is moved. That also switches its loop flag on
  // and restarts the skip counter.
  if (m_model->isCurrentSkeletalAnimEnd()) setMotion(m_animMotionId);
  m_model->setSkeletalAnimFrame(f, 0);
  m_model->setMaterialAnimFrame(f, -1);
  m_model->setVisibilityAnimFrame(f, 0);
}

float FieldObject::currentSkeletalFrame() const {
  return m_model ? static_cast<float>(m_model->getCurrentSkeletalAnimProgressFrame()) : 0.0f;
}

bool FieldObject::isUpdatedAnimProgress(float rate) const {
  return m_model && m_model->isUpdatedCurrentSkeletalAnim(rate);
}

void FieldObject::initPos(const Vector3& p, float yAdd, bool flag) {
  Vector3 out;
  getInitialPlacement(&out, p, yAdd, flag);
  m_pos = out;
  updateMoveHit();
  playMotionSE();
}

// The answer tells whether the point can be stood on, but a position is written either way: the
// floor found by a zero-length move, or the given point when there is none. The height addition
// applies in both cases. The floor primitive is cleared first so that no earlier floor lingers.
bool FieldObject::getInitialPlacement(Vector3* out, const Vector3& at, float yAdd, bool) {
  m_floorPrimId = FieldMapHitDefs::HIT_PRIM_ID();
  const bool ok = m_scene != nullptr && m_scene->CheckStandPos(at, m_floorHitMask, &m_floorPrimId);
  Vector3 floor;
  if (ok && m_scene->MoveHit(at, Vector3(), m_floorHitMask, &floor, &m_floorPrimId)) {
    *out = floor;
  } else {
    *out = at;
  }
  out->y += yAdd;
  return ok;
}

uint16_t FieldObject::getStatusTrap() const {
  return m_scene != nullptr ? static_cast<uint16_t>(m_scene->GetBadStatus(m_floorPrimId)) : 0;
}

const char* FieldObject::getTypeStrDebug(int type) {
  switch (type) {
    case OBJECT_TYPE_PLAYER: return "Player";
    case OBJECT_TYPE_MONSTER: return "Monster";
    case OBJECT_TYPE_GIMMICK: return "Gimmick";
    case OBJECT_TYPE_NPC: return "NPC";
    case OBJECT_TYPE_ITEM: return "Item";
    case OBJECT_TYPE_SURFACE: return "Surface";
    default: return "Error";
  }
}

const char* FieldObject::getTypeStrDebug() const { return getTypeStrDebug(m_objectType); }

float FieldObject::cameraHeightOffset(int type) {
  switch (type) {
    case OBJECT_TYPE_PLAYER: return 5.0f;
    case OBJECT_TYPE_MONSTER: return 10.0f;
    case OBJECT_TYPE_NPC: return 5.0f;
    default: return 0.0f;
  }
}

// The squared distance to the camera, scaled so that 75 units give 1 (75 * 75 = 5625). Without a
// scene the result is 0.
float FieldObject::GetLenPrioOfs() const {
  if (m_scene == nullptr) return 0.0f;
  const Vop::Mobile::Vector3 v = m_pos - m_scene->GetCameraEye();
  return (v.x * v.x + v.y * v.y + v.z * v.z) / 5625.0f;
}

int32_t FieldObject::GetLenPrioOffset(int32_t base) const {
  const float x = GetLenPrioOfs();
  // Only distances strictly between 0 and 75 units earn an offset, and nearer objects get a larger
  // one. With base 20 at 37.5 units, x is 0.25 and 7.5 + 20 is cut to 27. Everything else, a
  // missing scene included, answers -1.
  if (!(x > 0.0f && x < 1.0f)) return -1;
  return static_cast<int32_t>(10.0f * (1.0f - x) + static_cast<float>(base));
}

// Looks back along the object's heading, folded once: a heading of pi/2 gives 3pi/2 and then
// -pi/2. The single fold is enough for headings within [-pi, pi].
float FieldObject::getCameraDir() const {
  float dir = m_rot.y + kPi;
  if (dir > kPi) dir -= 2.0f * kPi;
  return dir;
}

void FieldObject::setPos(const Vector3& p) {
  m_pos = p;
  updateMoveHit();
  playMotionSE();
}

// Moves with collision. moveNext writes the old position when it is blocked, so the callbacks then
// receive a distance of 0, and the height addition is applied only to a move that succeeded. The
// turn follows the requested direction rather than the slide actually taken, so an object pushing
// against a wall still faces it.
void FieldObject::movePos(const Vector3& move, float yAdd, bool turn) {
  Vector3 next;
  if (moveNext(m_pos, move, &next)) next.y += yAdd;
  const float dist = (next - m_pos).length();
  m_pos = next;
  // The collision search leaves the hit volume at the last point it probed. It has to be rebuilt
  // here even when the object did not move.
  updateMoveHit();
  playMotionSE();
  if (turn) setDir(std::atan2(move.x, move.z));
  for (MoveCallback* callback : m_moveCallbacks) (*callback)(dist);
}

// Takes over a position that was decided elsewhere, without any collision test. The direction
// vector serves only for the heading.
void FieldObject::updatePos(const Vector3& dirVec, const Vector3& newPos, bool turn) {
  const float dist = (newPos - m_pos).length();
  m_pos = newPos;
  updateMoveHit();
  playMotionSE();
  if (turn) setDir(std::atan2(dirVec.x, dirVec.z));
  for (MoveCallback* callback : m_moveCallbacks) (*callback)(dist);
}

// Moves without asking the map or other objects, and without telling the move callbacks. A unit
// vector at speed 2 and rate 0.5 covers 1 unit.
void FieldObject::moveDirect(const Vector3& move, float yAdd, bool turn) {
  m_pos += move * (m_moveSpeed * m_speedRate);
  m_pos.y += yAdd;
  updateMoveHit();
  playMotionSE();
  if (turn) setDir(std::atan2(move.x, move.z));
}

Vector3 FieldObject::getDirection() const { return Vector3(std::sin(m_rot.y), 0.0f, std::cos(m_rot.y)); }

// Step 0 is straight ahead; higher steps open the angle by a fixed width, to the negative side for
// side 1 and to the positive side otherwise.
Vector3 FieldObject::getSlideMove(const Vector3& v, int step, int side) {
  const float degrees = static_cast<float>(MOVE_CHECK_WIDE_DEG * step) * (side == 1 ? -1.0f : 1.0f);
  return getSlideMove(v, degrees);
}

Vector3 FieldObject::getSlideMove(const Vector3& v, float degrees) { return rotY(v, Vop::Deg2Rad(degrees)); }

// Searches a fan of directions, straight ahead first and then wider on alternating sides, and
// takes the first one the map accepts. A candidate stopped by another object is set to zero, which
// skips the map query and lets the search go on. The answer is false, with the blocked mark set,
// when the position stays the same.
bool FieldObject::moveNext(const Vector3& from, const Vector3& move, Vector3* out) {
  const Vector3 step = move * (m_moveSpeed * m_speedRate);
  m_moveBlocked = 0;
  Vector3 result = from;
  // The search works on a copy of the floor primitive, which is stored only after a real move, so
  // a blocked object keeps the floor it stands on.
  FieldMapHitDefs::HIT_PRIM_ID prim = m_floorPrimId;
  bool stop = false;
  for (int i = 0; i <= MOVE_CHECK_WIDE_NUM && !stop; ++i) {
    for (int side = 0; side < 2 && !stop; ++side) {
      Vector3 candidate = getSlideMove(step, i, side);
      const int hit = checkFieldObjHit(from + candidate);
      if (hit == 0 || hit == 1) {
        // An NPC that already overlaps someone may still walk away from them; without this
        // exception two overlapping NPCs could never part. Other kinds of object lose the
        // candidate whichever way it points.
        if (m_objectType != OBJECT_TYPE_NPC || checkMoveObstacle(candidate)) candidate = Vector3();
      } else if (hit == 3 || hit == 4) {
        if (m_objectType == OBJECT_TYPE_PLAYER) {
          // The player does not slide around people: walking straight at one stops the search.
          stop = i == 0 && checkMoveObstacle(candidate);
          candidate = Vector3();
        } else if (m_objectType != OBJECT_TYPE_NPC || checkMoveObstacle(candidate)) {
          candidate = Vector3();
        }
      }
      // The near move refuses a zero move without a failure record: skip the query.
      if (isZero(candidate) || m_scene == nullptr) {
        result = from;
        continue;
      }
      const FieldObjectScene::MoveResult r = m_scene->MoveHitNear(from, candidate, m_floorHitMask, &result, &prim);
      if (r.ok) {
        stop = true;
        continue;
      }
      result = from;
      // Failure bit 4 ends the search with the wider angles untried. Bit 8 matters only for the
      // player, where a key of 1000 or more is handed to the scene as the no-entry code.
      if (r.failureFlags & 4) stop = true;
      if (m_objectType == OBJECT_TYPE_PLAYER && (r.failureFlags & 8) && r.failureKey >= 1000)
        m_scene->SetPlayerNoEntryCode(r.failureKey);
    }
  }
  *out = result;
  // Compares places, not query results: a query that succeeded without changing the position also
  // counts as blocked.
  if (result == from) {
    m_moveBlocked = 1;
    return false;
  }
  m_floorPrimId = prim;
  return true;
}

void FieldObject::setDirTarget(const Vector3& p) {
  const Vector3 v = p - m_pos;
  // With no distance to the target there is no direction, and atan2(0, 0) would turn the object to
  // heading 0, so the heading is kept.
  if (!isZero(v)) setDir(std::atan2(v.x, v.z));
}

// Turns from current towards target the short way round, by at most limit, and answers whether the
// target was reached. From 3.0 to -3.0 with limit 0.2, the difference of -6.0 wraps to about
// 0.283, so the result is 3.2, folded to about -3.083, and the answer is false. A difference of
// exactly limit also answers false.
bool FieldObject::calcDirLimit(float current, float target, float limit, float& out) {
  float e = target - current;
  if (e > 0.0f) {
    while (e > kPi) e -= 2.0f * kPi;
  } else {
    while (e < -kPi) e += 2.0f * kPi;
  }
  const bool ok = std::fabs(e) < limit;
  out = ok ? target : current + (e < 0.0f ? -limit : limit);
  // One adjustment moves by a full turn; repeat for headings wound further.
  for (int guard = 0; guard < 64 && (out > kPi || out < -kPi); ++guard) out = Vop::AdjustAngle(out);
  return ok;
}

bool FieldObject::setDirLimit(float target, float limit) {
  float out = 0.0f;
  const bool ok = calcDirLimit(m_rot.y, target, limit, out);
  setDir(out);
  return ok;
}

bool FieldObject::setDirLimitTarget(const Vector3& p, float limit) {
  const Vector3 v = p - m_pos;
  // Standing on the target counts as facing it, so a caller that turns until this answers true
  // comes to an end.
  if (isZero(v)) return true;
  return setDirLimit(std::atan2(v.x, v.z), limit);
}

// Places the spheres around a given point, which need not be the object's own, so a move can be
// probed before it is made. Offsets turn with the heading, and spheres beyond the maximum of the
// hit object are dropped.
void FieldObject::setHitObjSphere(HitObj* hit, const Vector3& pos) const {
  if (hit == nullptr || m_hitSpheres.empty()) return;
  HitObj::SphereParam params[HitObj::kMaxSpheres];
  const int count = static_cast<int>(std::min<std::size_t>(m_hitSpheres.size(), HitObj::kMaxSpheres));
  for (int i = 0; i < count; ++i) {
    const SphereParam& s = m_hitSpheres[static_cast<std::size_t>(i)];
    const Vector3 c = pos + rotY(s.offset, m_rot.y);
    params[i] = {c.x, c.y, c.z, s.radius};
  }
  hit->SetSpheres(count, params);
}

void FieldObject::updateMoveHit() {
  if (m_hitShape == 0) {
    setHitObjSphere(m_moveHit.get(), m_pos);
  } else if (m_hitShape == 1) {
    // The line reads the first sphere, so the list must not be empty; resetHitSphere leaves one in
    // it for that reason.
    const SphereParam& s = m_hitSpheres.front();
    const Vector3 a = m_pos + rotY(s.offset + m_lineStart, m_rot.y);
    const Vector3 b = m_pos + rotY(s.offset + m_lineEnd, m_rot.y);
    m_moveHit->SetLine(s.radius, {a.x, a.y, a.z, b.x, b.y, b.z});
  }
  boundMoveHit();
}

// Has to follow every change of the hit volume: the cached box serves the quick rejection in
// checkFieldObjHit, and the scene is told so that its own lookups can follow.
void FieldObject::boundMoveHit() {
  m_hasMoveHitBounds = m_moveHit && m_moveHit->GetBounds(&m_moveHitBounds);
  if (m_scene != nullptr) m_scene->MoveHitBoundsChanged(*this);
}

const HitObj* FieldObject::getMoveHit() const { return m_hitEnabled ? m_moveHit.get() : nullptr; }

void FieldObject::setHitObjLine(const Vector3& a, const Vector3& b, float r) {
  m_hitShape = 1;
  m_lineStart = a;
  m_lineEnd = b;
  m_lineRadius = r;
  updateMoveHit();
}

void FieldObject::addHitSphere(int count) {
  for (int i = 0; i < count; ++i) m_hitSpheres.push_back(SphereParam());
}

void FieldObject::setHitSphere(int index, const Vector3& offset, float radius) {
  // An index without a sphere is ignored, so addHitSphere has to come first when more are needed.
  if (index < 0 || static_cast<std::size_t>(index) >= m_hitSpheres.size()) return;
  m_hitSpheres[static_cast<std::size_t>(index)] = {offset, radius};
  updateMoveHit();
}

void FieldObject::resetHitSphere() { m_hitSpheres.assign(1, SphereParam()); }

// Answers the first accepted entry in list order. Entries are passed on unchecked, so the callback
// has to cope with a null object.
FieldObject* FieldObjectScene::FindObject(ObjectList list, FindCallback callback, void* accept) const {
  const std::size_t n = GetObjectCount(list);
  for (std::size_t i = 0; i < n; ++i) {
    FieldObject* o = GetObject(list, i);
    if (callback(accept, o, i)) return o;
  }
  return nullptr;
}

// Probes the object's volume at p and answers what it meets: 0 player, 1 monster, 3 NPC or foreign
// master, 4 item, -1 nothing. Since 0 is a hit, callers must compare with -1. When several
// overlap, the order of the tests decides. The volume stays at p afterwards, so a caller has to
// run updateMoveHit.
int FieldObject::checkFieldObjHit(const Vector3& p) {
  m_lastHitObject = nullptr;
  if (!m_hitEnabled || !m_moveHit) return -1;
  setHitObjSphere(m_moveHit.get(), p);
  boundMoveHit();
  if (m_scene == nullptr) return -1;
  const auto hits = [&](const FieldObject* other) {
    if (other == nullptr || other == this || !other->isActive()) return false;
    // The box test only saves work. When either side has no box, or the other's hits are off, the
    // pair goes on to the exact test.
    if (m_hasMoveHitBounds && other->m_hitEnabled && other->m_hasMoveHitBounds &&
        !HitObj::IsBoundsOverlap(m_moveHitBounds, other->m_moveHitBounds)) {
      return false;
    }
    return HitObj::IsHit(m_moveHit.get(), other->getMoveHit(), nullptr);
  };
  const auto scan = [&](FieldObjectScene::ObjectList list, auto&& accept) -> FieldObject* {
    return m_scene->FindObject(list,
                               [&](FieldObject* other, std::size_t i) { return accept(other, i) && hits(other); });
  };
  const auto any = [](const FieldObject*, std::size_t) { return true; };
  // Whatever was found is kept, so a mover can tell whether it heads towards it.
  const auto found = [this](FieldObject* other, int answer) {
    m_lastHitObject = other;
    return other != nullptr ? answer : -1;
  };
  if (m_hitTargetMask & HIT_NPC) {
    for (FieldObjectScene::ObjectList list : {FieldObjectScene::LIST_NPC, FieldObjectScene::LIST_FOREIGN_MASTER}) {
      if (FieldObject* other = scan(list, any)) return found(other, 3);
    }
  }
  if (m_hitTargetMask & HIT_MONSTER) {
    const auto monster = [&](FieldObject* other, std::size_t) {
      // Monsters block each other by consent: the other one must have the monster bit in its own
      // target mask too.
      return other != nullptr && (other->getHitTargetMask() & HIT_MONSTER) && hits(other);
    };
    // Every pair the box test turns down may be passed over, which a crowded field's index does.
    if (FieldObject* other = m_hasMoveHitBounds
                                 ? m_scene->FindObjectNear(FieldObjectScene::LIST_MONSTER, m_moveHitBounds, monster)
                                 : m_scene->FindObject(FieldObjectScene::LIST_MONSTER, monster))
      return found(other, 1);
  }
  if (m_hitTargetMask & HIT_ITEM) {
    if (FieldObject* other = scan(FieldObjectScene::LIST_ITEM, any)) return found(other, 4);
  }
  if (m_hitTargetMask & HIT_PLAYER) {
    if (FieldObject* other = scan(FieldObjectScene::LIST_PLAYER, any)) return found(other, 0);
  }
  if (m_hitTargetMask & HIT_ITEM_SPECIAL) {
    // The narrower item mask accepts only types 8 and 12. The list index is needed because the
    // type is asked of the scene, not of the object.
    if (FieldObject* other = scan(FieldObjectScene::LIST_ITEM, [this](const FieldObject*, std::size_t i) {
          const int type = m_scene->GetItemType(i);
          return type == 8 || type == 12;
        }))
      return found(other, 4);
  }
  return -1;
}

bool FieldObject::checkMoveObstacle(const Vector3& move) const {
  if (m_lastHitObject == nullptr) return false;
  // True when the move heads towards the object last hit. From the origin with that object at (0,
  // 0, 5), a move of (0, 0, 1) gives -5 and is an obstacle; moving sideways gives 0 and is not. It
  // relies on the latest checkFieldObjHit call.
  return dot(move, m_pos - m_lastHitObject->getPos()) < 0.0f;
}

float FieldObject::getNearFadeStartDist() const {
  return m_nearFadeStartDist == -1.0f ? NEAR_FADE_START_DIST : m_nearFadeStartDist;
}

float FieldObject::calcAlphaByNearCamera(float nearStart, float dist) {
  if (dist >= nearStart) return 1.0f;
  if (dist < NEAR_FADE_END_DIST) return NEAR_FADE_ALPHA_MIN;
  // The two checks above guarantee that the start lies beyond the end distance here, so the
  // divisor is positive. Halfway between them the value is 0.5, before the lower bound is applied.
  const float a = (dist - NEAR_FADE_END_DIST) / (nearStart - NEAR_FADE_END_DIST);
  return a < NEAR_FADE_ALPHA_MIN ? NEAR_FADE_ALPHA_MIN : a;
}

// With a start of 100 and an end of 200, a distance of 150 gives 0.5. Equal start and end never
// reach the division, since one of the two checks has already answered.
float FieldObject::calcAlphaByFarCamera(float farStart, float farEnd, float dist) {
  if (dist <= farStart) return 1.0f;
  if (dist >= farEnd) return 0.0f;
  return (farEnd - dist) / (farEnd - farStart);
}

void FieldObject::SetParamCalcAlphaCamFar(Vector3* pos, float*, Vector3*) const {
  if (pos != nullptr) pos->y += cameraHeightOffset(m_objectType);
}

float FieldObject::GetAlphaObjectCamDist(const Vector3& cam, Vector3* pos, float farStart, float farEnd,
                                         float nearStart) const {
  // Works on a copy, so the height added for the object type does not reach the caller's position.
  Vector3 p = pos != nullptr ? *pos : m_pos;
  SetParamCalcAlphaCamFar(&p, nullptr, nullptr);
  const float d = (p - cam).length();
  if (d < nearStart) return calcAlphaByNearCamera(nearStart, d);
  return calcAlphaByFarCamera(farStart, farEnd, d);
}

// Near and far fading can be switched off separately. An object inside the near distance never
// takes the far branch, even when its near fade is off.
float FieldObject::camDistFade() {
  if (m_scene == nullptr) return 1.0f;
  Vector3 p = m_pos;
  p.y += cameraHeightOffset(m_objectType);
  const float d = (p - m_scene->GetCameraEye()).length();
  const float start = getNearFadeStartDist();
  if (d < start) return m_nearFade ? calcAlphaByNearCamera(start, d) : 1.0f;
  if (m_farFade && d > FAR_FADE_START_DIST) return calcAlphaByFarCamera(FAR_FADE_START_DIST, FAR_FADE_END_DIST, d);
  return 1.0f;
}

// Stores the alpha, marks the material for an update and answers whether the object just rose from
// fully invisible. Going from 0 to 0.1 does, from 0.1 to 1 does not.
bool FieldObject::setAlphaValue(float a) {
  const float previous = m_alpha;
  m_alpha = a;
  m_materialDirty = 1;
  const bool rose = previous == 0.0f && a > 0.0f;
  // Drawn at once for a couple of frames, so it does not pop in with a stale pose.
  if (rose && m_model && m_forcedUpdate < 2) m_forcedUpdate = 2;
  return rose;
}

void FieldObject::updateAlpha() {
  if (!m_lodVisible) return;
  // A locked or frozen alpha is not recalculated, yet a pending material change is still passed to
  // the model below.
  if (!m_alphaLocked && (m_scene == nullptr || !m_scene->IsAlphaFrozen())) {
    setAlphaValue(calculateAlpha());
    if (m_model) m_model->setVisible(m_alpha > 0.0f);
  }
  if (m_model) updateMaterial(true);
}

void FieldObject::setAlpha(float a, bool updateNow, bool selfOnly) {
  setAlphaValue(a);
  if (updateNow) updateMaterial(true);
  if (!m_model) return;
  if (selfOnly)
    m_model->setVisible_selfOnly(a > 0.0f);
  else
    m_model->setVisible(a > 0.0f);
}

void FieldObject::updateMaterial(bool force) {
  if (!m_materialDirty || !m_model) return;
  m_materialDirty = 0;
  if (force && (m_model->getUserFlags() & kFlagAnimSkip)) return;
  // The model's own alpha reaches only its base: a custom model fades its parts too.
  if (m_modelKind == 2 && m_scene != nullptr)
    m_scene->SetCustomModelAlpha(*m_model, m_alpha * m_alphaRate);
  else
    m_model->setDiffuseAlpha(m_alpha * m_alphaRate, nullptr);
}

const FieldObject::Motion* FieldObject::getMotion(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= m_motions.size()) return nullptr;
  return &m_motions[static_cast<std::size_t>(index)];
}

// Volume falls in a straight line from the camera: 25 units away with a range of 100 gives 0.75.
// At or beyond the range the answer is false and the outputs stay untouched, which also keeps a
// range of 0 from dividing.
bool FieldObject::getSeVolume(const Vector3& src, float range, float* volume, float* pan) const {
  if (m_scene == nullptr) return false;
  const Vector3 eye = m_scene->GetCameraEye();
  const Vector3 v = src - eye;
  const float d = v.length();
  if (!(d < range)) return false;
  if (volume != nullptr) *volume = 1.0f - d / range;
  if (pan != nullptr) {
    const Vector3 view = m_scene->GetCameraTarget() - eye;
    // The difference of two angles can reach a full turn and is wrapped first. Looking along +z, a
    // source towards (1, 0, -1) lies at 3pi/4, mirrors to pi/4 and pans to -0.5; one straight
    // along +x pans to -1.
    float a = std::atan2(v.x, v.z) - std::atan2(view.x, view.z);
    while (a > kPi) a -= 2.0f * kPi;
    while (a <= -kPi) a += 2.0f * kPi;
    // A sound behind the listener pans as its mirror in front.
    if (a > kPi / 2.0f)
      a = kPi - a;
    else if (a < -kPi / 2.0f)
      a = -kPi - a;
    *pan = a / (-kPi / 2.0f);
  }
  return true;
}

// Fills the table up to the index so that a motion number equals its skeletal animation number:
// with one entry present, adding 3 creates 1, 2 and 3. The matching material and visibility
// animations are found by the skeletal animation's name. Numbers already in the table are left as
// they are.
void FieldObject::addMotion(int index) {
  if (index < 0) return;
  while (m_motions.size() <= static_cast<std::size_t>(index)) {
    const int i = static_cast<int>(m_motions.size());
    Motion m;
    m.skeletal = i;
    if (m_model && m_model->isSkeletalAnim(i)) {
      const std::string& name = m_model->getSkeletalAnimName(i);
      m.material = m_model->getMaterialAnimId(name.c_str());
      m.visibility = m_model->getVisibilityAnimId(name.c_str());
    }
    m_motions.push_back(m);
  }
}

void FieldObject::setMotion(int motion) {
  if (m_modelKind == 2) {
    // The custom model has no motion table: the number is its animation on every body part.
    if (motion < 0) return;
    m_animMotionId = motion;
    m_loopFlag = 1;
    if (m_model && m_scene != nullptr) m_scene->SetCustomModelMotion(*m_model, motion, m_motionBlendFrame);
    setAnimStepFrame(getAnimStepFrame());
    resetAnimationSkipCnt();
    return;
  }
  if (motion < 0 || static_cast<std::size_t>(motion) >= m_motions.size()) return;
  m_animMotionId = motion;
  m_loopFlag = 1;
  if (m_model) {
    const Motion& e = m_motions[static_cast<std::size_t>(motion)];
    setSkeletalAnim(e.skeletal);
    setMaterialAnim(e.material);
    setVisibilityAnim(e.visibility);
  }
  // The animations were only just set, so the object's step is applied again. Restarting the skip
  // counter keeps interval skipping from swallowing the first frame of the new motion.
  setAnimStepFrame(getAnimStepFrame());
  resetAnimationSkipCnt();
}

void FieldObject::setSkeletalAnim(int id) {
  if (!m_model) return;
  if (m_modelKind != 0 && m_useModelMode) {
    m_model->setSkeletalAnimBlend(id, m_motionBlendFrame, 0);
  } else {
    // A hard switch clears what an earlier blend left on the bones before the new animation is
    // set.
    m_model->clearBoneBlendState();
    m_model->setSkeletalAnim(id, 0);
  }
  m_model->setCurrentSkeletalAnimStepFrame(m_animStepFrame);
}

void FieldObject::setMaterialAnim(int id) {
  if (!m_model) return;
  if (id < 0 || !m_model->isMaterialAnim(id)) {
    // A motion without a material animation removes the previous one, which would otherwise go on
    // playing under the new motion.
    m_model->setMaterialAnimObject(nullptr, 0);
    return;
  }
  m_model->setMaterialAnim(id, 0, true);
  m_model->setCurrentMaterialAnimStepFrame(m_animStepFrame);
}

void FieldObject::setVisibilityAnim(int id) {
  if (!m_model) return;
  if (id < 0 || !m_model->isVisibilityAnim(id)) {
    m_model->setVisibilityAnimObject(nullptr, 0);
    return;
  }
  m_model->setVisibilityAnim(id, 0);
  m_model->setCurrentVisibilityAnimStepFrame(m_animStepFrame);
}

bool FieldObject::getMotionData(int i, Motion* out) const {
  const bool known = m_model && i >= 0;
  const bool skeletal = known && m_model->isSkeletalAnim(i);
  const bool material = known && m_model->isMaterialAnim(i);
  const bool visibility = known && m_model->isVisibilityAnim(i);
  // A missing skeletal animation is given as 0 while the other two use -1. A number that has only
  // a material animation, say 5, yields 0, 5, -1 and still answers true.
  if (out != nullptr) *out = {skeletal ? i : 0, material ? i : -1, visibility ? i : -1};
  return skeletal || material || visibility;
}

// Registers only motion 0 and points all 64 map entries at it. The answer can be false after the
// new model has already replaced the old one, namely when number 0 has no animation.
bool FieldObject::createPlayerModel(int resourceId) {
  if (!cloneModel(resourceId, 1)) return false;
  Motion first;
  if (!getMotionData(0, &first)) return false;
  m_motions.push_back(first);
  m_playerMotionMap.assign(64, 0);
  return true;
}

void FieldObject::setAnimSkipping(bool on) {
  m_animSkipping = on;
  if (m_model) m_model->enableUserFlags(kFlagAnimSkip, on);
}

bool FieldObject::addExtMotion(int slot, int nameIndex) {
  if (slot < 0 || slot >= EXT_MOTION_NUM) return false;
  char name[32];
  if (nameIndex < 0 || nameIndex >= EXT_MOTION_NAME_NUM || !getExtMotionName(nameIndex, name, sizeof(name)))
    return false;
  const int id = m_scene != nullptr ? m_scene->GetExtAnimId(*this, name) : -1;
  if (id < 0) {
    // An animation that cannot be found falls back to motion 0 and still answers true; false is
    // reserved for a bad slot or name.
    m_extMotion[slot] = 0;
  } else {
    m_extMotion[slot] = id;
    // The table has to reach this number, or setMotion would refuse it later.
    addMotion(id);
  }
  return true;
}

void FieldObject::setExtMotion(int slot) {
  if (slot < 0 || slot >= EXT_MOTION_NUM) return;
  setMotion(m_extMotion[slot]);
}

int FieldObject::getExtMotion(int slot) const { return slot >= 0 && slot < EXT_MOTION_NUM ? m_extMotion[slot] : -1; }

void FieldObject::setStepSE(int id, float interval) {
  m_stepSeId = id;
  m_stepSeInterval = static_cast<int32_t>(interval);
}

bool FieldObject::isMotionSeFrame() const {
  const float step = getAnimStepFrame();
  if (step == 0.0f) return false;
  if (m_stepSeId != -1 && m_stepSeInterval != -1) {
    // Counts updates rather than frames: at frame 24 with a step of 2, n is 12, so an interval of
    // 6 fires and one of 5 does not. The check for a step of 0 above keeps a paused object silent
    // and the division valid.
    const int16_t n = static_cast<int16_t>(static_cast<float>(static_cast<int>(currentSkeletalFrame())) / step);
    // An interval of 0 never fires.
    return n != 0 && m_stepSeInterval != 0 && n % m_stepSeInterval == 0;
  }
  // Two steps a cycle.
  return isUpdatedAnimProgress(0.49f) || isUpdatedAnimProgress(0.99f);
}

void FieldObject::setAnimationSkipFlag(int bit, bool on) {
  if (bit < 0 || bit > 2)
    throw std::out_of_range(makeStringForException(String::format("animation skip bit %d out of range", bit), __FILE__,
                                                   __LINE__, __func__));
  if (on) {
    m_animSkipFlags = static_cast<uint8_t>(m_animSkipFlags | (1u << bit));
    // Bits 1 and 2 also give the number of frames to skip in a row; bit 0 skips every frame and
    // has no interval.
    if (bit != 0) m_animSkipInterval = bit;
  } else {
    m_animSkipFlags = static_cast<uint8_t>(m_animSkipFlags & ~(1u << bit));
  }
}

bool FieldObject::isAnimationSkip(int bit) const {
  if (bit < 0 || bit > 2)
    throw std::out_of_range(makeStringForException(String::format("animation skip bit %d out of range", bit), __FILE__,
                                                   __LINE__, __func__));
  return (m_animSkipFlags >> bit) & 1u;
}

void FieldObject::resetAnimationSkipCnt() {
  m_animSkipCounter = 0;
  setAnimSkipping(false);
}

// Decides once per frame whether the animation is skipped. With interval 1 the counter runs 0, 1
// and every other frame is skipped; with interval 2 it runs 0, 1, 2 and one frame in three is
// animated. Count 0 is the animated one, which is why a reset shows the next frame unless bit 0 is
// set.
bool FieldObject::updateAnimationSkip() {
  if (m_animSkipFlags & 1u) {
    setAnimSkipping(true);
    return true;
  }
  setAnimSkipping((m_animSkipFlags & 6u) && m_animSkipCounter != 0 && m_animSkipCounter <= m_animSkipInterval);
  if (m_animSkipCounter >= m_animSkipInterval)
    m_animSkipCounter = 0;
  else
    ++m_animSkipCounter;
  return m_animSkipping;
}
