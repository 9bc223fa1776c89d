/*
 * Runs the weather transition and turns its progress into a sky blend and two effect fades.
 * ChangeWeather sets the target and the frames already done, and sorts the camera effects into
 * outgoing, incoming and pending. Each advancing Update adds a step, then passes the blend to
 * UpdateSky and the fades to UpdateEffect, which deletes the old effect and starts the pending
 * one. The EffectPlayer is held as a plain pointer and must outlive the object, whose destructor
 * still uses it.
 */
#include "Tarno/Field/FieldWeather.h"

#include <algorithm>

#include "Mobile/Animation/Fog.h"
#include "Mobile/Animation/Light.h"
#include "Mobile/ModelBasic.h"
#include "Tarno/Field/FieldGraphicsEnv.h"

namespace {

struct WorldEffect {
  int world;
  int kind;
  float offsetZ;
};

constexpr WorldEffect kWorldEffects[] = {
    {0, 540, 0.0f}, {1, 541, -60.0f}, {2, 542, -150.0f}, {3, 543, 0.0f}, {5, 544, 0.0f},
};

// The fades take the first and the last fifth of a transition.
constexpr float kFadeShare = 0.2f;

// Rises from 0 to 1 over a fifth of the duration and stays there: with 100 frames, part 10 gives
// 0.5 and part 20 or more gives 1.
float fadeRatio(float part, float duration) {
  const float r = part / (kFadeShare * duration);
  return r < 0.0f ? 0.0f : std::min(r, 1.0f);
}

}  // namespace

// Gives 0 for state 0 and for a world without a row, such as 4 or the default -1.
int FieldWeather::GetEffectId(int world, int state) {
  if (state == 0) return 0;
  for (const WorldEffect& e : kWorldEffects)
    if (e.world == world) return e.kind;
  return 0;
}

float FieldWeather::GetEffectOffset(int kind) {
  for (const WorldEffect& e : kWorldEffects)
    if (e.kind == kind) return e.offsetZ;
  return 0.0f;
}

FieldWeather::FieldWeather(int world, EffectPlayer* effects) : m_world(world), m_effects(effects) {}

FieldWeather::~FieldWeather() {
  DeleteEffect(&m_outgoing);
  DeleteEffect(&m_incoming);
}

float FieldWeather::ChangeWeather(int state, float duration) {
  if (duration <= 0.0f) duration = 1.0f;  // a zero length would divide the progress by zero
  if (state == m_target) {
    // Keeps the progress and changes only the length: 30 of 60 frames becomes 60 of 120.
    m_elapsed = m_elapsed < m_duration ? m_elapsed * duration / m_duration : duration;
    m_duration = duration;
    return m_elapsed;
  }
  if (CanEffectRecycle(state)) {
    RecycleEffect();
  } else {
    ChangeEffect(state);
  }
  m_target = state;
  // Mirrors the progress so that the look does not jump. Turned back at 25 of 100 frames, the
  // change starts at 75, and the blend is 0.25 either way. The old duration is needed here, so it
  // is replaced afterwards.
  m_elapsed = (1.0f - m_elapsed / m_duration) * duration;
  m_duration = duration;
  return m_elapsed;
}

void FieldWeather::Update(bool advance) {
  if (!advance) return;
  float p = 1.0f;
  float fadeOut = 0.0f;
  float fadeIn = 1.0f;
  if (m_elapsed < m_duration) {
    m_elapsed = std::clamp(m_elapsed + m_step, 0.0f, m_duration);
    p = m_elapsed / m_duration;
    // Over 100 frames the old effect fades out in frames 0 to 20 and the new one fades in from 80
    // to 100, so the two don't overlap.
    fadeOut = 1.0f - fadeRatio(m_elapsed, m_duration);
    fadeIn = 1.0f - fadeRatio(m_duration - m_elapsed, m_duration);
  }
  m_blend = m_target == 1 ? p : 1.0f - p;
  UpdateSky(m_blend);
  UpdateEffect(fadeIn, fadeOut);
  // Switches at the blend where the bad weather's effect begins to show or has just faded out.
  m_visualBad = m_blend > 0.8f ? 1 : 0;
}

void FieldWeather::UpdateSky(float x) {
  if (m_skyModel != nullptr)
    for (const std::string& name : m_skyMaterials) m_skyModel->setDiffuseAlpha(x, name.c_str());
  if (m_env == nullptr) return;
  const auto& sets = m_env->GetAnimLightSets();
  // The sets come in pairs: even indexes are the fine look, odd ones the bad look. The fogs below
  // follow the same order.
  for (std::size_t i = 0; i < sets.size(); ++i)
    if (sets[i] != nullptr) sets[i]->SetBlendRate(i % 2 == 0 ? 1.0f - x : x);
  const auto& fogs = m_env->GetAnimFogs();
  const auto& params = m_env->GetFogParams();
  for (std::size_t i = 0; i < fogs.size(); ++i) {
    Vop::Mobile::Base::FogBase* fog = fogs[i].get();
    if (fog == nullptr) continue;
    if (i % 2 != 0) {
      fog->weight = x;
      continue;
    }
    fog->weight = 1.0f - x;
    // The density leans to the bad fog's late, so light rain keeps the fine view longer.
    if (i + 1 < params.size()) fog->density = (1.0f - x * x) * params[i].density + x * x * params[i + 1].density;
  }
}

void FieldWeather::UpdateEffect(float in, float out) {
  if (m_outgoing.handle != -1) {
    if (in < 1.0f) {
      if (m_effects != nullptr) m_effects->SetAlpha(m_outgoing.handle, out);
    } else {
      // Once the fade-in is complete, the old effect is at alpha 0 and can go.
      DeleteEffect(&m_outgoing);
    }
  }
  if (in > 0.0f && m_pendingKind > 0) {
    m_incoming.kind = m_pendingKind;
    m_incoming.handle = SetEffect(m_pendingKind, &m_effectOffset);
    // Cleared even if nothing could be set, so the start is tried once and not on every frame.
    m_pendingKind = 0;
  }
  if (m_incoming.handle != -1 && m_effects != nullptr) m_effects->SetAlpha(m_incoming.handle, in);
}

void FieldWeather::SetSkyModel(Vop::Mobile::ModelBasic* model, const char* const* names, int count) {
  m_skyModel = model;
  SetSkyResMaterials(model, names, count);
}

void FieldWeather::SetSkyResMaterials(Vop::Mobile::ModelBasic* model, const char* const* names, int count) {
  // A null model keeps the earlier list; UpdateSky does not use it while the sky model is null.
  if (model == nullptr) return;
  m_skyMaterials.clear();
  for (int i = 0; i < count; ++i)
    if (names != nullptr && names[i] != nullptr && names[i][0] != '\0') m_skyMaterials.emplace_back(names[i]);
}

int FieldWeather::SetEffect(int kind, Vop::Mobile::Vector3* offset) {
  if (kind < 1) return -1;
  if (offset != nullptr) *offset = Vop::Mobile::Vector3(0.0f, 0.0f, GetEffectOffset(kind));
  return m_effects != nullptr ? m_effects->SetCameraEffect(kind, offset) : -1;
}

bool FieldWeather::CanEffectRecycle(int state) const {
  return m_outgoing.handle != -1 && m_outgoing.kind == KindOf(state);
}

// Turns the effect that is still fading out into the incoming one instead of starting it anew.
// Since the progress is mirrored, its alpha carries on: 0.5 at frame 10 of 100 is again 0.5 at
// frame 90.
void FieldWeather::RecycleEffect() {
  DeleteEffect(&m_incoming);
  m_incoming = m_outgoing;
  m_outgoing = EffectInfo();
  m_pendingKind = 0;
}

void FieldWeather::ChangeEffect(int state) {
  // Frees the slot first, otherwise the handle in it would be overwritten and its effect left
  // running.
  DeleteEffect(&m_outgoing);
  m_outgoing = m_incoming;
  m_incoming = EffectInfo();
  if (m_useEffect) m_pendingKind = KindOf(state);
}

// Clears the record too, so a second call on it does nothing.
void FieldWeather::DeleteEffect(EffectInfo* info) {
  if (info == nullptr) return;
  if (info->handle != -1 && m_effects != nullptr) m_effects->DeleteEffect(info->handle);
  *info = EffectInfo();
}

// Stops only the live effects; the transition itself is held by Update's advance argument.
void FieldWeather::PauseEffect(bool pause) {
  m_paused = pause;
  if (m_effects == nullptr) return;
  if (m_outgoing.handle != -1) m_effects->PauseEffect(m_outgoing.handle, pause);
  if (m_incoming.handle != -1) m_effects->PauseEffect(m_incoming.handle, pause);
}
