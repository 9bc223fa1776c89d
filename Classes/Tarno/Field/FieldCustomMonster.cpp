#include "Tarno/Field/FieldCustomMonster.h"

using Vop::Mobile::Vector3;

FieldCustomMonster::FieldCustomMonster() : FieldNpc(-1) { SetRole(ROLE_CUSTOM); }

FieldCustomMonster::~FieldCustomMonster() = default;

bool FieldCustomMonster::createCustomModel(const int* parts, const Vop::Mobile::FloatColor*) {
  for (int i = 0; i < kPartIdNum; ++i) m_partIds[i] = parts != nullptr ? parts[i] : -1;
  return false;
}

bool FieldCustomMonster::Init(const int* parts, const Vop::Mobile::FloatColor* colours) {
  const bool made = createCustomModel(parts, colours);
  if (made) {
    setMotion(GetCurrentMotion());
    setShadowCaster(true);
  }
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

void FieldCustomMonster::exit() {
  for (int i = 0; i < kPartNum; ++i) {
    m_partOffsetMade[i] = false;
    m_partOffset[i] = -1;
  }
  FieldNpc::exit();
}

void FieldCustomMonster::ChangeMotion(int motion) {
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
    const float r = getHitSphereRadius(0) / 3.0f;
    if (!s->IsVisibleSphere(getPos(), r) && !s->IsVisibleSphere(getPos() + getCameraOfsTarget(), r)) return false;
  }
  for (int i = 0; i < kPartNum; ++i) {
    if (hasPart(i) && isPartVisible(i)) return true;
  }
  return false;
}

void FieldCustomMonster::SetupPriorityOffset() {
  // Every part gets its offset; only the parts the model has are set up with one.
  for (int i = 0; i < kPartNum; ++i) {
    m_partOffsetMade[i] = hasPart(i);
    m_partOffset[i] = -1;
  }
}

void FieldCustomMonster::SetOfsRenderPriority() {
  const float x = GetLenPrioOfs();
  if (!(x > 0.0f && x < 1.0f)) {
    SetDefRenderPriority();
    return;
  }
  // Two above an ordinary NPC so the parts keep their own order over the crowd.
  const int offset = static_cast<int>(10.0f * (1.0f - x) + 5.0f);
  for (int i = 0; i < kPartNum; ++i) {
    if (m_partOffsetMade[i]) m_partOffset[i] = offset;
  }
  setPriorityOffsetValue(offset);
}

void FieldCustomMonster::SetDefRenderPriority() {
  for (int& o : m_partOffset) o = -1;
  setPriorityOffsetValue(-1);
}

int FieldCustomMonster::GetPartPriorityOffset(int part) const {
  if (part < 0 || part >= kPartNum || !m_partOffsetMade[part]) return -2;
  return m_partOffset[part];
}
