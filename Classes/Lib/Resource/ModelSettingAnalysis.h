#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Mobile/Base/SettingAnalysis.h"

namespace Resource {

// "Material": the meshes with their materials, textures and texture-coordinate transforms.
class ModelMeshAndMaterialSettingAnalysis : public Vop::Mobile::Base::SettingAnalysis {
public:
  struct SamplerInfo {
    std::int32_t matrixMode = 0;  // 1 "DccMaya", 0 "DccSoftimage" and anything else
    float translateS = 0.0f;
    float translateT = 0.0f;
    float rotate = 0.0f;
    float scaleS = 1.0f;
    float scaleT = 1.0f;
  };
  static constexpr int kSamplerNum = 3;
  struct MeshAndMaterialInfo {
    std::string meshName;
    std::string objectMaterialName;
    std::string materialFileName;
    bool transparent = false;
    bool inheritTransform = true;
    bool shadowCaster = true;
    std::int32_t renderPriority = 0;
    std::string commonTexture;
    SamplerInfo samplers[kSamplerNum];
  };

  ~ModelMeshAndMaterialSettingAnalysis() override;
  using SettingAnalysis::analysisFromJson;
  bool analysisFromJson(const rapidjson::Document& document) override;

  // Models whose name begins with "efc_" (effects) cast no shadow whatever the entry says.
  static bool shadowCasterOf(const MeshAndMaterialInfo& info, const std::string& modelName);

  std::vector<MeshAndMaterialInfo> infos;
};

// The animation sections share one entry shape.
class ModelAnimSettingAnalysisBase : public Vop::Mobile::Base::SettingAnalysis {
public:
  struct AnimInfo {
    std::string animName;
    std::string animFile;  // base name, without folder and extension
    std::int32_t startFrame = 0;
    std::int32_t endFrame = 0;
    bool loop = false;
    bool extraMotion = false;  // set only on entries the 3D runtime appends
  };

  ~ModelAnimSettingAnalysisBase() override;
  // Reads the section under key; false (the list untouched) when it holds no entry.
  bool analysis(const rapidjson::Document& document, const char* key);
  void addInfo(const AnimInfo& info) { infos.push_back(info); }

  std::vector<AnimInfo> infos;
};

class ModelSkeletalAnimSettingAnalysis : public ModelAnimSettingAnalysisBase {
public:
  ~ModelSkeletalAnimSettingAnalysis() override;
  using SettingAnalysis::analysisFromJson;
  bool analysisFromJson(const rapidjson::Document& document) override;
};

class ModelMaterialAnimSettingAnalysis : public ModelAnimSettingAnalysisBase {
public:
  ~ModelMaterialAnimSettingAnalysis() override;
  using SettingAnalysis::analysisFromJson;
  bool analysisFromJson(const rapidjson::Document& document) override;
};

class ModelVisibilityAnimSettingAnalysis : public ModelAnimSettingAnalysisBase {
public:
  ~ModelVisibilityAnimSettingAnalysis() override;
  using SettingAnalysis::analysisFromJson;
  bool analysisFromJson(const rapidjson::Document& document) override;
};

// "AnimeList": named sets of one animation of each sort, sorted by index.
class ModelAnimListSettingAnalysis : public Vop::Mobile::Base::SettingAnalysis {
public:
  struct AnimList {
    std::int32_t index = 0;
    std::string skeletalAnimName;
    std::string materialAnimName;
    std::string visibilityAnimName;
    std::string name;
  };

  ~ModelAnimListSettingAnalysis() override;
  using SettingAnalysis::analysisFromJson;
  bool analysisFromJson(const rapidjson::Document& document) override;

  // The position of the first set naming that animation, -1 when none does.
  int getIndexFromSkeletalAnimName(const std::string& name) const;
  int getIndexFromMateriallAnimName(const std::string& name) const;
  int getIndexFromVisibilityAnimName(const std::string& name) const;

  std::vector<AnimList> lists;
};

// "Billboard": nodes drawn facing the camera.
class ModelBillboardSettingAnalysis : public Vop::Mobile::Base::SettingAnalysis {
public:
  struct Billboard {
    std::string nodeName;
    std::int32_t mode = 0;  // 1 World .. 6 YAxialViewpoint, 0 any other text
    Vop::Mobile::Base::SettingVector3 scale;
    Vop::Mobile::Base::SettingVector3 rotate;
    Vop::Mobile::Base::SettingVector3 translate;
  };

  ~ModelBillboardSettingAnalysis() override;
  using SettingAnalysis::analysisFromJson;
  bool analysisFromJson(const rapidjson::Document& document) override;

  static std::int32_t modeOf(const std::string& text);

  std::vector<Billboard> billboards;
};

// The settings file beside a model file (kinds 1 to 9 of the settings manager).
class ModelSettingAnalysis : public Vop::Mobile::Base::SettingAnalysis {
public:
  static std::shared_ptr<ModelSettingAnalysis> create();
  ~ModelSettingAnalysis() override;
  using SettingAnalysis::analysisFromJson;
  // False only for a document that is no object or has no string "ModelID".
  bool analysisFromJson(const rapidjson::Document& document) override;

  void addSkeletalAnim(const ModelAnimSettingAnalysisBase::AnimInfo& info) { skeletalAnim.addInfo(info); }
  // Appended without sorting again.
  void addAnimList(const ModelAnimListSettingAnalysis::AnimList& list) { animList.lists.push_back(list); }

  std::string modelID;
  ModelMeshAndMaterialSettingAnalysis meshAndMaterial;
  ModelSkeletalAnimSettingAnalysis skeletalAnim;
  ModelMaterialAnimSettingAnalysis materialAnim;
  ModelVisibilityAnimSettingAnalysis visibilityAnim;
  ModelAnimListSettingAnalysis animList;
  ModelBillboardSettingAnalysis billboard;
};

}  // namespace Resource
