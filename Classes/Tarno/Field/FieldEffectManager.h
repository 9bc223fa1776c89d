#pragma once

#include <string>
#include <vector>

#include "Base/CallRecorder.h"
#include "Graphics/EffectManager.h"
#include "Tarno/Field/FieldParam.h"

// The field's effect manager, kept here until the field map's effects exist: over the shared
// effect manager it copies the effect member of the field parameters (the archive is released
// after the stage build) and records the map effects it is asked to load and release.
class FieldEffectManager : public EffectManager {
public:
  void Init(const FieldParam& param) {
    const FieldParam::File member = param.GetMonsterEffectOffset();
    const auto* bytes = static_cast<const unsigned char*>(member.data);
    m_monsterEffect.assign(bytes, bytes + (bytes != nullptr ? member.size : 0));
  }
  void Exit() { m_monsterEffect.clear(); }
  void LoadMapEffect(const char* mapKey) {
    Vop::CallRecorder::record(std::string("FieldEffectManager::LoadMapEffect ") + (mapKey != nullptr ? mapKey : ""));
  }
  void ReleaseMapEffect() { Vop::CallRecorder::record("FieldEffectManager::ReleaseMapEffect"); }
  // The field monsters' effect records; empty without a parameter archive.
  const std::vector<unsigned char>& GetMonsterEffect() const { return m_monsterEffect; }

private:
  std::vector<unsigned char> m_monsterEffect;
};
