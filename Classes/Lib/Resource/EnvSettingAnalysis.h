#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Resource/AnimSettingAnalysis.h"

namespace Resource {

// A colour animation of the lights ("LightAnimations" element); its curves are LightColorAnimSetting.
class LightAnimSettingAnalysis : public AnimSettingAnalysisBase {
public:
  ~LightAnimSettingAnalysis() override;
  using AnimSettingAnalysisBase::analysisFromJson;
  bool analysisFromJson(const rapidjson::Value& value) override;
};

// A colour animation of the fog ("FogAnimations" element); its curves are FogColorAnimSetting.
class FogAnimSettingAnalysis : public AnimSettingAnalysisBase {
public:
  ~FogAnimSettingAnalysis() override;
  using AnimSettingAnalysisBase::analysisFromJson;
  bool analysisFromJson(const rapidjson::Value& value) override;
};

// The "Light" half of an environment file: up to four directional lights and the ambient one.
class LightSettingAnalysis : public Vop::Mobile::Base::SettingAnalysis {
public:
  enum LightType : std::int32_t { kDirectional = 0, kAmbient = 1 };
  struct LightInfoBase {
    std::int32_t type = kDirectional;
    std::string name;
    Vop::Mobile::Base::SettingVector4 color;  // r, g, b, a in x, y, z, w
  };
  struct LightDirectional : LightInfoBase {
    Vop::Mobile::Base::SettingVector3 direction;
  };

  ~LightSettingAnalysis() override;
  using SettingAnalysis::analysisFromJson;
  bool analysisFromJson(const rapidjson::Document& document) override;

  // The first element of the array key of parameters, appended; false when the array is empty.
  bool AnalysisLightDirectinalParameter(const rapidjson::Value& parameters, const char* key);
  static bool AnalysisBase(LightInfoBase& info, const rapidjson::Value& object);

  LightInfoBase ambient;
  std::vector<LightDirectional> directionals;  // Light1 .. Light4, those present
  std::vector<std::unique_ptr<LightAnimSettingAnalysis>> animations;
};

// The "Fog" half of an environment file.
class FogSettingAnalysis : public Vop::Mobile::Base::SettingAnalysis {
public:
  struct FogInfo {
    std::int32_t type = 0;  // 0 linear, 1 exponent, 2 exponent square
    std::string name;
    float minDepth = 0.0f;
    float maxDepth = 0.0f;
    float density = 0.0f;
    Vop::Mobile::Base::SettingVector4 color;
  };

  ~FogSettingAnalysis() override;
  using SettingAnalysis::analysisFromJson;
  bool analysisFromJson(const rapidjson::Document& document) override;

  // Unknown texts give the linear fog.
  static std::int32_t typeOf(const std::string& text);

  std::vector<FogInfo> fogs;
  std::vector<std::unique_ptr<FogAnimSettingAnalysis>> animations;
};

// Kind 0: an environment file with both "Light" and "Fog".
class EnvSettingAnalysis : public Vop::Mobile::Base::SettingAnalysis {
public:
  static std::shared_ptr<EnvSettingAnalysis> create();
  ~EnvSettingAnalysis() override;
  using SettingAnalysis::analysisFromJson;
  // Both halves are read; true only when both succeeded.
  bool analysisFromJson(const rapidjson::Document& document) override;

  LightSettingAnalysis light;
  FogSettingAnalysis fog;
};

// A camera move: aim-target and camera curves per axis. Read by its users, not cached.
class CameraAnimSettingAnalysis : public AnimSettingAnalysisBase {
public:
  static std::shared_ptr<CameraAnimSettingAnalysis> create();
  ~CameraAnimSettingAnalysis() override;
  using AnimSettingAnalysisBase::analysisFromJson;
  bool analysisFromJson(const rapidjson::Document& document) override;

  Vop::Mobile::Base::SettingVector3 position;
  Vop::Mobile::Base::SettingVector3 targetPosition;
  std::string cameraName;
};

}  // namespace Resource
