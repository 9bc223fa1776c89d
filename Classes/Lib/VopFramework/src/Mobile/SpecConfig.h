#pragma once

namespace Vop {

// The switches that lower the graphics load: class-level operations over two process-wide
// flags and the engine's list of extra shader definitions.
class SpecConfig {
public:
  SpecConfig() = delete;

  static void AddOrDeleteDefine(const char* name, bool add);
  // "FOG_OFF", "LIGHT_OFF", "SHADOW_OFF" and "RIM_LIGHT_OFF" added or deleted, the mip-map
  // bias 10 or 0, then the low-spec flag.
  static void SetLowSpecMode(bool on);
  static void FogOff(bool on);
  static void LightOff(bool on);
  static void ShadowOff(bool on);
  static void RimLightOff(bool on);
  static void ShadowLimitOff(bool on);
  static void MipmapLowMode(bool on);
  // "MIPMAP_BIAS_OFS" with tenths / 10 as its value, present only for 1 to 9 tenths.
  static void MipmapBiasOfs(int tenths);
  static bool IsEnableLowSpecMode();
  // Whether 3D sprites made from now on are culled against the view; on at start.
  static void EnableCullingSprite3D(bool on);
  static bool IsEnableCullingSprite3D();
  // The share of the full resolution the 3D view renders at: 1 unless the low-spec mode is
  // on, then falling with the engine device's screen density down to 0.65.
  static float CalcLowModeResolutionRate();
};

}  // namespace Vop
