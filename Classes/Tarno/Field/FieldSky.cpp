/*
 * Drives the sky from one clock: the shown time becomes a sky time, which gives both an animation
 * frame and a rotation of the sun and moon. InitArea clones the model, reads the rig's rest
 * positions and picks up the two lights; Update then feeds the frame to materials, lights and
 * fogs, and turns the rig with its lights. ExitArea drops what InitArea took and also serves the
 * destructor.
 */
#include "Tarno/Field/FieldSky.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Graphics/ResGraphicsManager.h"
#include "Mobile/ModelBasic.h"
#include "Mobile/RenderNodeMobile.h"
#include "Tarno/Field/FieldGraphicsEnv.h"
#include "tovix2d/3d/Light.h"

namespace {

constexpr float kDay = 21600.0f;
constexpr float kDusk = 15120.0f;
// Night lasts 6480, the remaining 30 percent of the day.
constexpr float kNight = kDay - kDusk;
constexpr float kSkyOffset = 300.0f;

}  // namespace

// Wraps into 0 up to but not including 21600: a time of 100 gives -200, then 21400.
float FieldSky::ConvSkyTime(float time) {
  float b = std::fmod(time - kSkyOffset, kDay);
  if (b < 0.0f) b += kDay;
  // Adding a full day to a tiny negative value can round up to exactly 21600, which must count as
  // 0.
  return b >= kDay ? b - kDay : b;
}

// With a total of 200, h is 100: the frame stays 0 until 15020, is 50 at 15070 and holds 100 from
// dusk. The night half starts at 21500, so 21550 gives 150.
float FieldSky::ConvAnimFrame(float b, float animTotal) {
  const float h = animTotal * 0.5f;
  if (b < kDusk) return std::min(h, std::max(0.0f, b - (kDusk - h)));
  return h + std::min(h, std::max(0.0f, (b - kDusk) - (kNight - h)));
}

// Each part covers half a turn at its own speed: 7560 gives 0, 18360 gives pi. The night ends at
// 3pi/2, the same angle as the start of the day, so the wrap shows no jump.
float FieldSky::CalcSunMoonRot(float b) {
  if (b < kDusk) return -PI / 2.0f + b * PI / kDusk;
  return PI / 2.0f + (b - kDusk) * PI / kNight;
}

FieldSky::FieldSky() = default;
FieldSky::~FieldSky() { ExitArea(); }

void FieldSky::InitArea(ResGraphicsManager* res, Vop::Mobile::RenderNodeMobile* layer, FieldGraphicsEnv* env) {
  m_layer = layer;
  m_env = env;
  m_model = res != nullptr ? res->cloneModel(kSlotSky) : nullptr;
  if (m_model != nullptr) {
    m_model->setMaterialAnim(0, 0, true);
    // Kinds 4 to 6 follow the clock, not the frame time.
    if (m_model->getCurrentMaterialAnimTypeNum() > 1) {
      for (int kind = 4; kind <= 6; ++kind) m_model->setMaterialAnimStepFrame(0.0f, kind);
      m_animTotal = static_cast<float>(m_model->getCurrentMaterialAnimTotalFrame());
    }
    m_animIndex = 0;
    if (layer != nullptr) layer->Attach(m_model);
    m_rig = m_model->getNode("sun_moon1");
    // The rest positions must be read before the first rotation, since UpdateRotLight turns them
    // by the whole angle each time rather than by a step.
    if (m_rig != nullptr) SetRotBonePos();
  }
  if (env != nullptr) {
    for (const auto& light : env->GetLights()) {
      auto* direction = dynamic_cast<tovix2d::DirectionLight*>(light.get());
      if (direction == nullptr) continue;
      // The first light of each name wins, and one already held is kept until ExitArea clears it.
      if (m_sunLight == nullptr && direction->getName() == "sun1") m_sunLight = direction;
      if (m_moonLight == nullptr && direction->getName() == "moon1") m_moonLight = direction;
    }
  }
  m_sunMoonRot = Vop::Mobile::Vector3(0.0f, 0.0f, 0.0f);
  m_sunWorld = m_sunLocal;
  m_moonWorld = m_moonLocal;
}

void FieldSky::Detach() {
  if (m_model == nullptr || m_model->getParent() == nullptr) return;
  if (m_layer != nullptr && m_model->getParent() == m_layer) {
    m_layer->Detach(m_model);
  } else {
    m_model->removeFromParent();
  }
}

void FieldSky::ExitArea() {
  // Detaching comes first because it needs the model and its parent still in place.
  Detach();
  if (m_model != nullptr) m_model->cleanup();
  m_model = nullptr;
  m_rig = nullptr;
  m_sunLight = nullptr;
  m_moonLight = nullptr;
  m_env = nullptr;
  m_animIndex = -1;
}

bool FieldSky::GetBonePos(const char* name, Vop::Mobile::Vector3* out) const {
  if (m_rig == nullptr || m_model == nullptr || out == nullptr) return false;
  // A skeleton bone is preferred; otherwise a child node of that name supplies its world
  // translation.
  const int bone = m_model->getBonesIndex(name);
  if (bone >= 0) {
    *out = m_model->getBonePos(bone);
    return true;
  }
  tovix2d::Node* node = m_model->getNode(name);
  if (node == nullptr) return false;
  *out = node->getNodeToWorldTransform().getTranslation();
  return true;
}

void FieldSky::SetRotBonePos() {
  if (!GetBonePos("sun1", &m_sunLocal)) m_sunLocal = Vop::Mobile::Vector3(0.0f, 2000.0f, 0.0f);
  if (!GetBonePos("moon1", &m_moonLocal)) m_moonLocal = Vop::Mobile::Vector3(0.0f, -2000.0f, 0.0f);
}

void FieldSky::Update(float time, const Vop::Mobile::Base::FogBase* fog, Vop::Mobile::Base::CameraBase* camera) {
  const bool withModel = m_model != nullptr;
  if (withModel && fog != nullptr) m_model->attachEnv(fog, camera);
  // Even without a model, a set animation length or rig flag keeps the lights and fogs moving.
  if (!withModel && !m_hasRig && m_animTotal <= 0.0f) return;
  const float b = ConvSkyTime(time);
  if (m_animTotal > 0.0f) {
    m_animFrame = ConvAnimFrame(b, m_animTotal);
    UpdateAnim(m_animFrame);
  }
  if (m_hasRig || m_rig != nullptr) {
    m_sunMoonRot = Vop::Mobile::Vector3(0.0f, 0.0f, CalcSunMoonRot(b));
    UpdateRotLight();
  }
}

// Materials, light sets and fogs receive the same frame, which keeps their colours in step.
void FieldSky::UpdateAnim(float frame) {
  if (m_animTotal <= 0.0f) return;
  if (m_model != nullptr) {
    for (int kind = 4; kind <= 6; ++kind) m_model->setMaterialAnimFrame(frame, kind);
  }
  if (m_env == nullptr) return;
  for (Vop::Mobile::Base::LightSet* set : m_env->GetAnimLightSets()) {
    if (set != nullptr) set->SetFrame(frame);
  }
  for (const auto& fog : m_env->GetAnimFogs()) {
    if (fog != nullptr) fog->SetFrame(frame);
  }
}

void FieldSky::UpdateRotLight() {
  constexpr float kDeg = 180.0f / PI;
  // The node takes degrees, while the angle is kept in radians for the sine and cosine below.
  if (m_rig != nullptr) m_rig->setRotation3D(tovix2d::Vec3(m_sunMoonRot.x * kDeg, m_sunMoonRot.y * kDeg, m_sunMoonRot.z * kDeg));
  const float c = std::cos(m_sunMoonRot.z);
  const float s = std::sin(m_sunMoonRot.z);
  const Vop::Mobile::Vector3 t =
      m_model != nullptr ? Vop::Mobile::Vector3(m_model->getNodeToWorldTransform().getTranslation()) : Vop::Mobile::Vector3();
  // Rotates about z, then adds the model's translation. At -pi/2 a sun resting at (0, 2000, 0)
  // lands at (2000, 0, 0), and at pi/2 on the opposite side.
  const auto place = [&](const Vop::Mobile::Vector3& p) {
    return Vop::Mobile::Vector3(c * p.x - s * p.y + t.x, s * p.x + c * p.y + t.y, p.z + t.z);
  };
  m_sunWorld = place(m_sunLocal);
  m_moonWorld = place(m_moonLocal);
  const auto point = [](tovix2d::DirectionLight* light, const Vop::Mobile::Vector3& at) {
    if (light == nullptr) return;
    const float len = std::sqrt(at.x * at.x + at.y * at.y + at.z * at.z);
    // The light shines from the body toward the world origin; a body exactly at the origin has no
    // direction, so the old one stays.
    if (len > 0.0f) light->setDirection(tovix2d::Vec3(-at.x / len, -at.y / len, -at.z / len));
  };
  point(m_sunLight, m_sunWorld);
  point(m_moonLight, m_moonWorld);
}

void FieldSky::Pause(bool pause) {
  m_paused = pause;
  // Index -1 means no sky model was set up; the pause flag is recorded even then.
  if (m_animIndex != -1 && m_model != nullptr) m_model->setMaterialAnimStepFrame(pause ? 0.0f : 1.0f, m_animIndex);
}

void FieldSky::SetSkyPos(const Vop::Mobile::Vector3& pos) {
  m_skyPos = pos;
  if (m_model == nullptr) return;
  m_model->setPosition3D(pos);
  // Moving the model shifts the sun and moon, so the lights are aimed again at once instead of at
  // the next Update.
  UpdateRotLight();
}

void FieldSky::SetSkyRadRot(float rad) {
  m_skyRot = rad;
  if (m_model == nullptr) return;
  m_model->setRotation3D(tovix2d::Vec3(0.0f, rad * 180.0f / PI, 0.0f));
  UpdateRotLight();
}
