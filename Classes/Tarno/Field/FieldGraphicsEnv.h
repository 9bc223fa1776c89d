#pragma once

#include <memory>
#include <vector>

#include "Mobile/Animation/Fog.h"
#include "Mobile/Animation/Light.h"
#include "tovix2d/base/RefPtr.h"

class ResGraphicsManager;

struct FieldFogParameter {
  float minDepth = 0.0f;
  float maxDepth = 0.0f;
  float density = 0.0f;
};

// The lights and fog of one area, from the map's fine-weather environment (shown) and its
// bad-weather one (only a blend partner; its file may be missing). The sky and the weather
// drive the lists kept here.
class FieldGraphicsEnv {
public:
  static constexpr int kSlotFine = 685;
  static constexpr int kSlotBad = 686;
  // The field camera's far clip.
  static constexpr float FARCLIP = 16000.0f;

  // `root` is the field's 3D root node; `cameraMask` the field camera's.
  FieldGraphicsEnv(tovix2d::Node* root, unsigned short cameraMask);
  virtual ~FieldGraphicsEnv();
  FieldGraphicsEnv(const FieldGraphicsEnv&) = delete;
  FieldGraphicsEnv& operator=(const FieldGraphicsEnv&) = delete;

  // The night argument is not used.
  void CreateEnv(ResGraphicsManager* res, bool night);
  void CreateLight(Vop::Mobile::Base::LightSet* fine, Vop::Mobile::Base::LightSet* bad);
  void CreateFog(Vop::Mobile::Base::FogBase* fine, Vop::Mobile::Base::FogBase* bad);
  void DestroyEnv();
  void DestroyLight();
  void DestroyFog();
  void DestroyLightAnim() { m_animLightSets.clear(); }
  void DestroyFogAnim() { m_animFogs.clear(); }

  // Each sets the value on the first fog and answers the one before (0 without a fog).
  float SetFogDensity(float v);
  float SetFogMinDepth(float v);
  float SetFogMaxDepth(float v);
  Vop::Mobile::Base::FogBase* GetMainFogUpdater() const;
  static void SetFogParameter(const Vop::Mobile::Base::FogBase* fog, FieldFogParameter* out);
  void Update() {}

  const std::vector<tovix2d::RefPtr<tovix2d::BaseLight>>& GetLights() const { return m_lights; }
  // Place 0 the fine set, place 1 the bad one; an empty place where a set has no animation.
  const std::vector<Vop::Mobile::Base::LightSet*>& GetAnimLightSets() const { return m_animLightSets; }
  const std::vector<tovix2d::RefPtr<Vop::Mobile::Base::FogBase>>& GetFogs() const { return m_fogs; }
  const std::vector<tovix2d::RefPtr<Vop::Mobile::Base::FogBase>>& GetAnimFogs() const { return m_animFogs; }
  const std::vector<FieldFogParameter>& GetFogParams() const { return m_fogParams; }

private:
  tovix2d::Node* m_root;
  unsigned short m_cameraMask;
  std::vector<tovix2d::RefPtr<tovix2d::BaseLight>> m_lights;
  std::vector<Vop::Mobile::Base::LightSet*> m_animLightSets;
  std::vector<tovix2d::RefPtr<Vop::Mobile::Base::FogBase>> m_fogs;
  std::vector<tovix2d::RefPtr<Vop::Mobile::Base::FogBase>> m_animFogs;
  std::vector<FieldFogParameter> m_fogParams;
  // The sets stay alive while their lights are shown or blended.
  std::shared_ptr<Vop::Mobile::Base::LightSet> m_fineSet;
  std::shared_ptr<Vop::Mobile::Base::LightSet> m_badSet;
};
