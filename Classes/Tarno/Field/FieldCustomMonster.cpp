/*
 * Runs a field NPC whose body is a multi-part model, handling shadows, visibility and render
 * priority part by part. Init builds the model first because the later steps look up its parts,
 * and it ends by setting up a priority offset for each part found. Those offsets then switch
 * between a given value and the default until they are cleaned up ahead of the base exit.
 */
#include "Tarno/Field/FieldCustomMonster.h"

#include "Graphics/GfxRenderRoot.h"
#include "Graphics/MultiModel.h"
#include "Tovix2dEx/ShadowMapping.h"

using Vop::Mobile::Vector3;

FieldCustomMonster::FieldCustomMonster() : FieldNpc(-1) { SetRole(ROLE_CUSTOM); }

FieldCustomMonster::~FieldCustomMonster() { cleanupPartOffsets(); }

bool FieldCustomMonster::createCustomModel(const int* parts, const Vop::Mobile::FloatColor* colours) {
  // The ids are recorded before the model is built, so they remain even if that fails; a null list
  // records -1 for each.
  for (int i = 0; i < kPartIdNum; ++i) m_partIds[i] = parts != nullptr ? parts[i] : -1;
  if (parts == nullptr) return false;
  return FieldObject::createCustomModel(parts[0], parts[1], parts[2], parts[3], parts[4], parts[5], colours);
}

bool FieldCustomMonster::isPartVisible(int part) const {
  const Vop::Mobile::ModelBasic* model = getPartModel(part);
  return model != nullptr && scene() != nullptr && scene()->IsVisibleModel(*model);
}

bool FieldCustomMonster::hasSkeletalAnim(int motion) const {
  if (getModelKind() != 2) return FieldNpc::hasSkeletalAnim(motion);
  return getModel() != nullptr && getModel()->isSkeletalAnim(motion);
}

void FieldCustomMonster::attachGfxScene() {
  auto* multi = dynamic_cast<Corvane::MultiModel*>(getCustomModel());
  auto* root = dynamic_cast<GfxRenderRoot*>(scene() != nullptr ? scene()->GetRenderRoot() : nullptr);
  // A model or root of another kind goes in as any object's model does.
  if (multi == nullptr || root == nullptr) {
    FieldNpc::attachGfxScene();
    return;
  }
  // Keeps a repeated call from adding the same model to the render root twice.
  if (isAttached()) return;
  root->AttachMulti(multi);
  setAttached(true);
  Tovix2dEx::ShadowMapping* shadow = Tovix2dEx::ShadowMapping::s_shadow_mapping.get();
  if (shadow == nullptr || !isShadowCaster()) return;
  for (int i = 0; i < kPartNum; ++i) {
    if (Vop::Mobile::ModelBasic* part = getPartModel(i)) shadow->clearCameraMask(*part, isShadowMesh);
  }
}

// Switching off masks the parts and leaves their caster technique in place. The flag is stored
// even when there is no shadow mapping or no part to change.
void FieldCustomMonster::setShadowCaster(bool on) {
  if (Tovix2dEx::ShadowMapping* shadow = Tovix2dEx::ShadowMapping::s_shadow_mapping.get()) {
    for (int i = 0; i < kPartNum; ++i) {
      Vop::Mobile::ModelBasic* part = getPartModel(i);
      if (part == nullptr) continue;
      if (on)
        shadow->addCasterTechnique(*part, isShadowMesh);
      else
        shadow->setCameraMask(*part, isShadowMesh, false);
    }
  }
  setShadowCasterFlag(on);
}

bool FieldCustomMonster::Init(const int* parts, const Vop::Mobile::FloatColor* colours) {
  const bool made = createCustomModel(parts, colours);
  if (made) {
    setMotion(GetCurrentMotion());
    setShadowCaster(true);
    CalcCameraOffset();
    if (Vop::Mobile::ModelBasic* model = getModel()) model->enableUserFlags(4, false);
  }
  // From here the set-up also runs when no model was made, so a failed Init still leaves the masks
  // and hit sphere in place.
  setFloorHitMask(1);
  setHitTargetMask(27);
  setHitSphere(0, Vector3(), DEFAULT_MOVE_HIT_SIZE);
  updateMoveHit();
  SetupPriorityOffset();
  return made;
}

bool FieldCustomMonster::Init(int p0, int p1, int p2, int p3, int p4, int p5, const Vop::Mobile::FloatColor* colours) {
  const int parts[kPartIdNum] = {p0, p1, p2, p3, p4, p5};
  return Init(parts, colours);
}

// An offset is cleaned up only while its part model can still be found; otherwise it is just
// reset. With the flags cleared, a second call, such as the destructor's after exit, has nothing
// left to release.
void FieldCustomMonster::cleanupPartOffsets() {
  for (int i = 0; i < kPartNum; ++i) {
    if (m_partOffsetMade[i] && getPartModel(i) != nullptr) m_partPriority[i].Cleanup();
    m_partPriority[i] = ModelUtil::PriorityOffset();
    m_partOffsetMade[i] = false;
    m_partOffset[i] = -1;
  }
}

void FieldCustomMonster::exit() {
  cleanupPartOffsets();
  FieldNpc::exit();
}

void FieldCustomMonster::ChangeMotion(int motion) {
  // Motion 3 becomes the walk and any other number the stand. Asking for the motion already
  // playing restarts it only once it has ended, so repeated calls don't keep throwing it back to
  // the start.
  const int mapped = motion == 3 ? kModelWalk : kModelStand;
  if (!hasSkeletalAnim(mapped)) return;
  if (GetCurrentMotion() != mapped) {
    FieldNpc::ChangeMotion(mapped);
  } else if (motionEnded()) {
    setMotion(mapped);
    SetMotionEnded(false);
  }
  setLoop(true);
}

bool FieldCustomMonster::CheckInsideCamView(bool useSphere) {
  FieldObjectScene* s = scene();
  if (!hasModel() || s == nullptr) return false;
  if (useSphere) {
    // A third of the hit radius is tested, so 1.5 becomes 0.5, at the feet position and at the
    // camera target. Only when both miss is the object rejected before the parts are checked.
    const float r = getHitSphereRadius(0) / 3.0f;
    if (!s->IsVisibleSphere(getPos(), r) && !s->IsVisibleSphere(getPos() + getCameraOfsTarget(), r)) return false;
  }
  for (int i = 0; i < kPartNum; ++i) {
    if (hasPart(i) && isPartVisible(i)) return true;
  }
  return false;
}

void FieldCustomMonster::SetupPriorityOffset() {
  // Every part gets a new offset; only the parts the model has are set up with theirs.
  cleanupPartOffsets();
  for (int i = 0; i < kPartNum; ++i) {
    m_partOffsetMade[i] = hasPart(i);
    if (Vop::Mobile::ModelBasic* part = getPartModel(i)) m_partPriority[i].Setup(part, 0, 128, 169);
  }
}

void FieldCustomMonster::SetOfsRenderPriority() {
  // Two above an ordinary NPC so the parts keep their own order over the crowd.
  const int offset = GetLenPrioOffset(5);
  // A negative offset means there is none to apply, so the parts return to their default priority.
  if (offset < 0) {
    SetDefRenderPriority();
    return;
  }
  for (int i = 0; i < kPartNum; ++i) {
    if (!m_partOffsetMade[i]) continue;
    m_partOffset[i] = offset;
    if (getPartModel(i) != nullptr) m_partPriority[i].ChangeToOfs(offset);
  }
  setPriorityOffsetValue(offset);
}

void FieldCustomMonster::SetDefRenderPriority() {
  for (int i = 0; i < kPartNum; ++i) {
    m_partOffset[i] = -1;
    if (m_partOffsetMade[i] && getPartModel(i) != nullptr) m_partPriority[i].ChangeToDef();
  }
  setPriorityOffsetValue(-1);
}

// Returns -2 for a part that is out of range or has no offset set up, -1 for one at default
// priority, and otherwise the offset in use.
int FieldCustomMonster::GetPartPriorityOffset(int part) const {
  if (part < 0 || part >= kPartNum || !m_partOffsetMade[part]) return -2;
  return m_partOffset[part];
}
