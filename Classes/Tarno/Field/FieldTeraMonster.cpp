#include "Tarno/Field/FieldTeraMonster.h"

#include <cctype>
#include <cmath>

#include "Graphics/HitObj.h"
#include "Mobile/ModelBasic.h"

using Vop::Mobile::Vector3;

FieldTeraMonster::FieldTeraMonster(int kind, int motion)
    : FieldObject(OBJECT_TYPE_MONSTER), m_motion(motion), m_kind(kind) {
  // Giants fade between their motions over longer than the other field objects.
  setMotionBlendFrame(MOTION_BLEND_FRAME);
}

FieldTeraMonster::~FieldTeraMonster() = default;

void FieldTeraMonster::init(int resourceId) {
  m_resourceId = resourceId;
  SetModel();
}

void FieldTeraMonster::exit() { destroyModel(); }

bool FieldTeraMonster::SetModel() {
  const bool made = m_resourceId >= 0 && createModel(m_resourceId + RESOURCE_SLOT_BASE, true);
  if (made) {
    setMotion(m_motion);
    setShadowCaster(true);
  }
  setDisp(false);
  return made;
}

void FieldTeraMonster::ResourceBackUp() {
  m_backupAnimFrame = static_cast<float>(getAnimFrame());
  m_backupPos = getPos();
  m_backupAlpha = getAlpha();
  // Shown and active are one flag here.
  m_backupActive = isActive();
  destroyModel();
}

void FieldTeraMonster::ResourceRestoration() {
  SetModel();
  setAnimFrame(m_backupAnimFrame);
  setAlpha(m_backupAlpha, true, false);
  setPos(m_backupPos);
  setActive(m_backupActive);
}

void FieldTeraMonster::update() {
  FieldObject::update();
  // The controllers' skip flags thin out the model's animation only here.
  if (hasModel()) updateAnimationSkip();
  UpdateHitBone();
  updateMoveHit();
  m_touching = false;
  if (scene() == nullptr || scene()->GetObjectCount(FieldObjectScene::LIST_PLAYER) == 0) return;
  const FieldObject* player = scene()->GetObject(FieldObjectScene::LIST_PLAYER, 0);
  if (player != nullptr && player != this && isActive()) {
    m_touching = HitObj::IsHit(getMoveHit(), player->getMoveHit(), nullptr);
  }
}

void FieldTeraMonster::initPos(const Vector3& p, bool ground) {
  FieldObject::initPos(p, m_heightOffset, ground);
}

int FieldTeraMonster::MotionNumberOfName(const std::string& name) {
  if (name.size() < 8) return 0;
  int n = 0;
  for (std::size_t i = 7; i < name.size() && std::isdigit(static_cast<unsigned char>(name[i])) != 0 && n < 100000; ++i) {
    n = n * 10 + (name[i] - '0');
  }
  return n;
}

int FieldTeraMonster::FindMotionIndex(const std::vector<std::string>& names, int motion) {
  int found = -1;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (MotionNumberOfName(names[i]) == motion) found = static_cast<int>(i);
  }
  return found;
}

std::vector<std::string> FieldTeraMonster::animationNames() const {
  std::vector<std::string> names;
  const Vop::Mobile::ModelBasic* model = getModel();
  if (model == nullptr) return names;
  for (std::size_t i = 0; i < getMotionCount(); ++i) {
    const Motion* m = getMotion(static_cast<int>(i));
    names.push_back(m != nullptr && model->isSkeletalAnim(m->skeletal) ? model->getSkeletalAnimName(m->skeletal)
                                                                     : std::string());
  }
  return names;
}

void FieldTeraMonster::setMotion(int motion) {
  const int index = FindMotionIndex(animationNames(), motion);
  if (index < 0) return;
  m_motion = motion;
  FieldObject::setMotion(index);
}

// The number is taken even when no animation carries it: the controllers pick effects by it,
// and a model made later starts it.
void FieldTeraMonster::ChangeMotion(int motion) {
  if (motion == m_motion) return;
  setMotion(motion);
  m_motion = motion;
}

void FieldTeraMonster::SetHitBoneName(int sphere, const std::string& bone) {
  if (sphere < 0 || static_cast<std::size_t>(sphere) >= getHitSphereCount()) return;
  if (m_hitBones.size() <= static_cast<std::size_t>(sphere)) m_hitBones.resize(static_cast<std::size_t>(sphere) + 1);
  m_hitBones[static_cast<std::size_t>(sphere)] = bone;
}

// Where the bone stands in the field (the model's placement included); the object's own
// position when the model has no such bone.
Vector3 FieldTeraMonster::GetBoneWorldPos(const char* bone) const {
  const Vop::Mobile::ModelBasic* model = getModel();
  const int i = model != nullptr && bone != nullptr ? model->getBonesIndex(bone) : -1;
  if (i < 0) return getPos();
  return model->getBonePos(i);
}

Vector3 FieldTeraMonster::GetBoneLocalPos(const char* bone) const { return GetBoneWorldPos(bone) - getPos(); }

// A sphere's offset turns with the object, so the bone's offset is taken back out of the turn.
void FieldTeraMonster::UpdateHitBone() {
  const float c = std::cos(-getRot().y), s = std::sin(-getRot().y);
  for (std::size_t i = 0; i < m_hitBones.size() && i < getHitSphereCount(); ++i) {
    if (m_hitBones[i].empty()) continue;
    const Vector3 l = GetBoneLocalPos(m_hitBones[i].c_str());
    setHitSphere(static_cast<int>(i), Vector3(l.x * c + l.z * s, l.y, -l.x * s + l.z * c), getHitSphereRadius(i));
  }
}

bool FieldTeraMonster::IsHitSphere(const Vector3& pos, float radius) const {
  HitObj probe;
  const HitObj::SphereParam s{pos.x, pos.y, pos.z, radius};
  probe.SetSpheres(1, &s);
  return HitObj::IsHit(&probe, getMoveHit(), nullptr);
}
