#pragma once

#include <cstddef>
#include <vector>

#include "Graphics/EffectManager.h"
#include "Mobile/MathType.h"

class FieldParam;

// The field's effect manager: the shared effect manager with the effects every map preloads,
// the extra effects of some maps and the per-kind offsets of monster bone effects.
class FieldEffectManager : public EffectManager {
public:
  static constexpr int kMonsterKinds = 2048;
  static constexpr std::size_t kOffsetBytes = kMonsterKinds * 12;

  FieldEffectManager();

  // Copies "FieldEffect.bin" into the offset block; a shorter member fills only what it holds.
  void Init(const FieldParam& param);
  void Exit();
  void LoadMapEffect(const char* mapKey);
  void ReleaseMapEffect();

  // The effect ids a map preloads: the common ones, then the map's own (keys compared whole).
  static std::vector<int> GetMapEffectIds(const char* mapKey);
  const std::vector<int>& GetLoadedEffects() const { return m_loaded; }

  // The offset of a monster kind's bone effects; zero outside the kinds.
  Vop::Mobile::Vector3 GetMonsterEffectOffset(int kind) const;
  // The offset a bone effect on the attach point gets: the kind's only at attach point 1.
  const Vop::Mobile::Vector3* BoneEffectOffset(int attachIndex, int kind) const;
  int SetMonsterBoneEffect(int effectId, Vop::Mobile::ModelBasic* model, int attachIndex, int kind,
                           Vop::Mobile::Base::CameraBase* camera);
  // The raw offset block; empty before Init.
  const std::vector<unsigned char>& GetMonsterEffect() const { return m_monsterEffect; }

private:
  std::vector<int> m_loaded;
  std::vector<unsigned char> m_monsterEffect;
  std::vector<Vop::Mobile::Vector3> m_offsets;
  Vop::Mobile::Vector3 m_zero;
};
