/*
 * Sets up the lights and fog of a field from two resource slots, one for fine and one for bad
 * weather. Only the fine set enters the scene; the bad one is attached to it as a blend partner
 * with weight 0. The first fog is the main one, and the setters at the end change it directly.
 * CreateEnv appends to the member lists, so DestroyEnv has to run before it is called again.
 */
#include "Tarno/Field/FieldGraphicsEnv.h"

#include "Graphics/ResGraphicsManager.h"
#include "Mobile/Animation/Fog.h"
#include "Mobile/Animation/Light.h"

using Vop::Mobile::Base::FogBase;
using Vop::Mobile::Base::LightSet;

FieldGraphicsEnv::FieldGraphicsEnv(tovix2d::Node* root, unsigned short cameraMask)
    : m_root(root), m_cameraMask(cameraMask) {
  // Room to avoid early reallocation, not a limit.
  m_lights.reserve(10);
  m_animLightSets.reserve(10);
  m_fogs.reserve(10);
  m_animFogs.reserve(10);
  m_fogParams.reserve(20);
}

FieldGraphicsEnv::~FieldGraphicsEnv() { DestroyEnv(); }

// Without a resource manager nothing is created, and the fog setters then return 0. The bool
// argument has no effect.
void FieldGraphicsEnv::CreateEnv(ResGraphicsManager* res, bool) {
  if (res == nullptr) return;
  m_fineSet = res->getLight(kSlotFine);
  m_badSet = res->getLight(kSlotBad);
  CreateLight(m_fineSet.get(), m_badSet.get());
  CreateFog(res->getFog(kSlotFine, 0), res->getFog(kSlotBad, 0));
}

void FieldGraphicsEnv::CreateLight(LightSet* fine, LightSet* bad) {
  if (fine == nullptr) return;
  const auto add = [this](tovix2d::BaseLight* light) {
    if (light == nullptr) return;
    // A light that already has a parent stays where it is; it is still listed, so DestroyLight
    // will detach it.
    if (m_root != nullptr && light->getParent() == nullptr) m_root->addChild(light);
    m_lights.emplace_back(light);
  };
  add(fine->GetAmbient());
  for (int i = 0; i < fine->GetDirectionNum(); ++i) add(fine->GetDirection(i));
  if (fine->IsAnim()) {
    fine->SetStepFrame(0.0f);
    fine->SetBlendRate(1.0f);
    m_animLightSets.push_back(fine);
  } else {
    // The null keeps index 0 for the fine set, so an animated bad set lands at index 1 even when
    // the fine one has no animation.
    m_animLightSets.push_back(nullptr);
  }
  // The bad set's lights are never shown: they only blend into the fine ones.
  if (bad != nullptr && bad->IsAnim()) {
    bad->SetStepFrame(0.0f);
    bad->SetBlendRate(0.0f);
    fine->SetBlendLightSet(bad);
    m_animLightSets.push_back(bad);
  }
}

void FieldGraphicsEnv::CreateFog(FogBase* fine, FogBase* bad) {
  if (fine == nullptr) return;
  fine->fieldOfView = 45.0f;
  fine->farOverride = FARCLIP;
  fine->cameraMask = m_cameraMask;
  m_fogs.emplace_back(fine);
  if (m_root != nullptr && fine->getParent() == nullptr) m_root->addChild(fine);
  FieldFogParameter p;
  SetFogParameter(fine, &p);
  // The parameters go in as a pair, fine at index 0 and bad at 1.
  m_fogParams.push_back(p);
  // SetFogParameter leaves its output alone for a null fog, so a missing bad fog is replaced by
  // the fine one and both entries end up equal.
  SetFogParameter(bad != nullptr ? bad : fine, &p);
  m_fogParams.push_back(p);
  if (fine->GetAnimNum() > 0) {
    fine->SetStepFrame(0.0f);
    fine->weight = 1.0f;
    m_animFogs.emplace_back(fine);
  } else {
    m_animFogs.emplace_back(nullptr);
  }
  if (bad != nullptr && bad->GetAnimNum() > 0) {
    bad->SetStepFrame(0.0f);
    // Weight 0 against the fine fog's 1 means that fine weather shows at first.
    bad->weight = 0.0f;
    bad->AttachAnim(0);
    fine->SetBlendFog(bad);
    m_animFogs.emplace_back(bad);
  }
  fine->AttachAnim(0);
}

void FieldGraphicsEnv::DestroyEnv() {
  DestroyFog();
  DestroyLight();
}

// Detaches the lights from the scene before dropping the references, and lets go of the two light
// sets last.
void FieldGraphicsEnv::DestroyLight() {
  m_animLightSets.clear();
  for (auto& light : m_lights) {
    if (light->getParent() != nullptr) light->removeFromParent();
  }
  m_lights.clear();
  m_fineSet.reset();
  m_badSet.reset();
}

void FieldGraphicsEnv::DestroyFog() {
  m_animFogs.clear();
  for (auto& fog : m_fogs) {
    if (fog->getParent() != nullptr) fog->removeFromParent();
  }
  m_fogs.clear();
  m_fogParams.clear();
}

FogBase* FieldGraphicsEnv::GetMainFogUpdater() const { return m_fogs.empty() ? nullptr : m_fogs.front().get(); }

// Returns the old density so that a caller can put it back later. The 0 returned without a fog
// looks the same as a real old value of 0. The stored fog parameters are not touched and keep the
// values from creation.
float FieldGraphicsEnv::SetFogDensity(float v) {
  FogBase* fog = GetMainFogUpdater();
  if (fog == nullptr) return 0.0f;
  const float old = fog->density;
  fog->density = v;
  return old;
}

float FieldGraphicsEnv::SetFogMinDepth(float v) {
  FogBase* fog = GetMainFogUpdater();
  if (fog == nullptr) return 0.0f;
  const float old = fog->start;
  fog->start = v;
  return old;
}

float FieldGraphicsEnv::SetFogMaxDepth(float v) {
  FogBase* fog = GetMainFogUpdater();
  if (fog == nullptr) return 0.0f;
  const float old = fog->end;
  fog->end = v;
  return old;
}

// Copies start, end and density; the start distance becomes minDepth and the end distance
// maxDepth.
void FieldGraphicsEnv::SetFogParameter(const FogBase* fog, FieldFogParameter* out) {
  if (fog == nullptr || out == nullptr) return;
  out->minDepth = fog->start;
  out->maxDepth = fog->end;
  out->density = fog->density;
}
