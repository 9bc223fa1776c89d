#pragma once

#include <string>
#include <vector>

#include "Mobile/MathType.h"
#include "tovix2d/base/RefPtr.h"

class FieldGraphicsEnv;
struct FieldFogParameter;
namespace Vop::Mobile {
class ModelBasic;
namespace Base {
class FogBase;
class LightSet;
}  // namespace Base
}  // namespace Vop::Mobile

// What the player sees of the weather: a transition between the fine look (blend 0) and the bad
// look (blend 1). It blends the area's fine and bad light sets and fogs, fades the sky's
// bad-weather cloud materials and cross-fades the world's rain or snow on the camera.
class FieldWeather {
public:
  // The camera effects the weather and the clock set; the field's effect manager answers them.
  class EffectPlayer {
  public:
    virtual ~EffectPlayer() = default;
    virtual bool LoadRes(int kind) = 0;
    virtual void ReleaseRes(int kind) = 0;
    // Sets effect `kind` on the field camera; the offset is read every frame, so it must
    // outlive the effect. -1 when nothing could be set.
    virtual int SetCameraEffect(int kind, Vop::Mobile::Vector3* offset) = 0;
    virtual void DeleteEffect(int handle) = 0;
    // The effect's constant colour alpha.
    virtual void SetAlpha(int handle, float alpha) = 0;
    virtual void PauseEffect(int handle, bool pause) = 0;
  };

  struct EffectInfo {
    int kind = 0;
    int handle = -1;
  };

  // The world's rain or snow for bad weather (worlds 0-3 and 5), 0 for none.
  static int GetEffectId(int world, int state);
  // How far along the camera's z axis the effect sits.
  static float GetEffectOffset(int kind);

  explicit FieldWeather(int world = -1, EffectPlayer* effects = nullptr);
  ~FieldWeather();
  FieldWeather(const FieldWeather&) = delete;
  FieldWeather& operator=(const FieldWeather&) = delete;

  // Starts a transition to `state` over `duration` frames and answers the frames already done
  // in it: a reversal continues from the same look, the same target keeps its progress.
  float ChangeWeather(int state, float duration);
  // Nothing moves when `advance` is false.
  void Update(bool advance);
  void UpdateSky(float blend);
  void UpdateEffect(float in, float out);

  // The model whose named materials carry the bad-weather clouds; empty names are skipped.
  void SetSkyModel(Vop::Mobile::ModelBasic* model, const char* const* names, int count);
  void SetSkyResMaterials(Vop::Mobile::ModelBasic* model, const char* const* names, int count);
  // The light sets, fogs and fog values the blend drives (null: none).
  void SetEnv(const FieldGraphicsEnv* env) { m_env = env; }

  // -1 for a kind below 1; `offset` gets the kind's place before the effect is set.
  int SetEffect(int kind, Vop::Mobile::Vector3* offset);
  bool CanEffectRecycle(int state) const;
  void RecycleEffect();
  void ChangeEffect(int state);
  void DeleteEffect(EffectInfo* info);

  int GetTarget() const { return m_target; }
  int GetVisualState() const { return m_visualBad; }
  float GetBlend() const { return m_blend; }
  // 0 at the start of a transition, 1 once it is complete.
  float GetProgress() const { return m_duration > 0.0f ? m_elapsed / m_duration : 1.0f; }
  bool IsChanging() const {
    const float p = GetProgress();
    return p > 0.0f && p < 1.0f;
  }
  void SetUseEffect(bool on) { m_useEffect = on; }
  bool GetUseEffect() const { return m_useEffect; }
  void PauseEffect(bool pause);
  bool IsPaused() const { return m_paused; }
  const EffectInfo& GetOutgoing() const { return m_outgoing; }
  const EffectInfo& GetIncoming() const { return m_incoming; }
  int GetPendingKind() const { return m_pendingKind; }
  const std::vector<std::string>& GetSkyMaterials() const { return m_skyMaterials; }

private:
  int KindOf(int state) const { return GetEffectId(m_world, state); }

  int m_world;
  EffectPlayer* m_effects;
  int m_target = 0;
  int m_visualBad = 0;
  tovix2d::RefPtr<Vop::Mobile::ModelBasic> m_skyModel;
  std::vector<std::string> m_skyMaterials;
  const FieldGraphicsEnv* m_env = nullptr;
  Vop::Mobile::Vector3 m_effectOffset;
  EffectInfo m_outgoing;
  EffectInfo m_incoming;
  int m_pendingKind = 0;
  float m_elapsed = 0.0f;
  float m_duration = 1.0f;
  float m_step = 1.0f;
  bool m_paused = false;
  float m_blend = 0.0f;
  bool m_useEffect = false;
};
