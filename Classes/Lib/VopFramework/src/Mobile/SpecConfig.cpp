/*
 * Turns the graphics switches into entries of the engine's extra shader definitions, added or
 * removed by name through one helper. SetLowSpecMode works several switches together and records
 * the flag that CalcLowModeResolutionRate reads; the single switches leave that flag alone. Both
 * flags are plain bools without a lock.
 */
#include "Mobile/SpecConfig.h"

#include <cstdio>

#include "tovix2d/platform/Device.h"
#include "tovix2d/renderer/GLProgramState.h"

namespace Vop {

namespace {
bool g_lowSpec = false;
bool g_cullingSprite3D = true;
}  // namespace

void SpecConfig::AddOrDeleteDefine(const char* name, bool add) {
  if (name == nullptr) return;
  if (add) {
    tovix2d::GLProgram::addExtraDefine(name);
  } else {
    tovix2d::GLProgram::deleteExtraDefine(name);
  }
}

void SpecConfig::SetLowSpecMode(bool on) {
  AddOrDeleteDefine("FOG_OFF", on);
  AddOrDeleteDefine("LIGHT_OFF", on);
  AddOrDeleteDefine("SHADOW_OFF", on);
  AddOrDeleteDefine("RIM_LIGHT_OFF", on);
  MipmapBiasOfs(on ? 10 : 0);
  g_lowSpec = on;
}

void SpecConfig::FogOff(bool on) { AddOrDeleteDefine("FOG_OFF", on); }
void SpecConfig::LightOff(bool on) { AddOrDeleteDefine("LIGHT_OFF", on); }
void SpecConfig::ShadowOff(bool on) { AddOrDeleteDefine("SHADOW_OFF", on); }
void SpecConfig::RimLightOff(bool on) { AddOrDeleteDefine("RIM_LIGHT_OFF", on); }
void SpecConfig::ShadowLimitOff(bool on) { AddOrDeleteDefine("SHADOW_MAP_LIMIT_DISABLE", on); }
void SpecConfig::MipmapLowMode(bool on) { MipmapBiasOfs(on ? 10 : 0); }

void SpecConfig::MipmapBiasOfs(int tenths) {
  // The bare name also removes an earlier entry that carries a value.
  AddOrDeleteDefine("MIPMAP_BIAS_OFS", false);
  if (tenths == 0) return;
  char text[512];
  std::snprintf(text, sizeof text, "%s %f", "MIPMAP_BIAS_OFS", static_cast<double>(static_cast<float>(tenths) / 10.0f));
  // 5 gives "MIPMAP_BIAS_OFS 0.500000" and is added. From 10 up the text goes to the delete branch
  // instead, so the call leaves no bias entry.
  AddOrDeleteDefine(text, tenths < 10);
}

bool SpecConfig::IsEnableLowSpecMode() { return g_lowSpec; }
void SpecConfig::EnableCullingSprite3D(bool on) { g_cullingSprite3D = on; }
bool SpecConfig::IsEnableCullingSprite3D() { return g_cullingSprite3D; }

float SpecConfig::CalcLowModeResolutionRate() {
  if (!g_lowSpec) return 1.0f;
  // At 160 dpi this is 1 - 0.5 * 0.35 = 0.825; 320 dpi gives 0.65, and a denser screen, such as
  // 480 with 0.475, is held at 0.65 by the lower clamp.
  float rate = static_cast<float>(tovix2d::Device::getDPI()) / -320.0f * 0.3500000238418579f + 1.0f;
  if (rate > 1.0f) rate = 1.0f;
  if (rate < 0.6499999761581421f) rate = 0.6499999761581421f;
  return rate;
}

}  // namespace Vop
