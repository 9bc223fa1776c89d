#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Mobile/Base/SettingAnalysis.h"

namespace Resource {

// Frame numbers of the settings files become seconds with this factor (1/30 in float).
constexpr float kFrameToSecond = 0.033333335f;

// One key of a curve; the interpolation runs towards the next key.
struct AnimKeyFrame {
  float time = 0.0f;           // seconds
  std::int32_t interpolation = 0;  // 0 step, 1 linear, 2 Hermite
  float value = 0.0f;
  float inSlope = 0.0f;   // value change per frame arriving at this key
  float outSlope = 0.0f;  // value change per frame leaving this key
};
static_assert(sizeof(AnimKeyFrame) == 20, "key frame: five 32-bit fields");
static_assert(offsetof(AnimKeyFrame, interpolation) == 4 && offsetof(AnimKeyFrame, value) == 8 &&
                  offsetof(AnimKeyFrame, inSlope) == 12 && offsetof(AnimKeyFrame, outSlope) == 16,
              "key frame fields");

// One curve of an animation file.
class AnimSettingBase {
public:
  AnimSettingBase() = default;
  virtual ~AnimSettingBase();

  std::string name;
  std::int32_t classType = 0;  // 2 camera curves, 0 the others
  std::vector<AnimKeyFrame> keys;  // ascending by time
  float startTime = 0.0f;
  float endTime = 0.0f;  // the players take it as the curve's length
};

class MaterialAnimSettingBase : public AnimSettingBase {
public:
  enum Kind : std::int32_t { kUV = 1, kColor = 2 };
  ~MaterialAnimSettingBase() override;
  virtual std::int32_t getSubType() const { return 0; }
  virtual std::int32_t getParam() const { return 0; }

  std::int32_t materialAnimKind = 0;
};

// Sub type 0 translation S, 1 translation T, 2 rotation; the parameter is the sampler index.
class UVMatrixAnimSetting : public MaterialAnimSettingBase {
public:
  ~UVMatrixAnimSetting() override;
  std::int32_t getSubType() const override { return subType; }
  std::int32_t getParam() const override { return param; }

  std::int32_t subType = 2;
  std::int32_t param = 0;
};

// Sub type is the channel 0 red .. 3 alpha; the parameter 0 diffuse, 1 constant 0, 2 constant 1.
class MaterialColorAnimSetting : public MaterialAnimSettingBase {
public:
  ~MaterialColorAnimSetting() override;
  std::int32_t getSubType() const override { return subType; }
  std::int32_t getParam() const override { return param; }

  std::int32_t subType = 3;
  std::int32_t param = 0;
};

class UVScrollAnimSetting : public MaterialAnimSettingBase {
public:
  ~UVScrollAnimSetting() override;
  std::int32_t getSubType() const override { return subType; }
  std::int32_t getParam() const override { return param; }

  std::int32_t subType = 0;
  std::int32_t param = 0;
};

class VisibilityAnimSetting : public AnimSettingBase {
public:
  ~VisibilityAnimSetting() override;
};

class CameraAnimSetting : public AnimSettingBase {
public:
  ~CameraAnimSetting() override;

  std::int32_t target = 0;     // 1 the aim target, 0 the camera
  std::int32_t component = 0;  // 0 X, 1 Y, 2 Z
};

// A colour channel curve of fog or light: 0 red, 1 green, 2 blue.
class FogColorAnimSetting : public AnimSettingBase {
public:
  ~FogColorAnimSetting() override;
  std::int32_t getSubType() const { return subType; }
  bool isLoop() const { return loop; }

  std::int32_t subType = 0;
  bool loop = false;
};

class LightColorAnimSetting : public AnimSettingBase {
public:
  ~LightColorAnimSetting() override;
  std::int32_t getSubType() const { return subType; }
  bool isLoop() const { return loop; }

  std::int32_t subType = 0;
  bool loop = false;
};

// The common reader of curve files.
class AnimSettingAnalysisBase : public Vop::Mobile::Base::SettingAnalysis {
public:
  ~AnimSettingAnalysisBase() override;

  // Destroys the curves from the last to the first.
  void clearAnimSetting();
  // The "Frames" of value into the curve's keys, sorted by time; always true.
  static bool setFrames(AnimSettingBase& curve, const rapidjson::Value& value);

  std::string name;
  bool loop = false;
  std::vector<std::unique_ptr<AnimSettingBase>> animSettings;
};

// Kind 10: "MaterialAnimations".
class MaterialAnimSettingAnalysis : public AnimSettingAnalysisBase {
public:
  static std::shared_ptr<MaterialAnimSettingAnalysis> create();
  ~MaterialAnimSettingAnalysis() override;
  using AnimSettingAnalysisBase::analysisFromJson;
  bool analysisFromJson(const rapidjson::Document& document) override;
};

// Kind 11: "VisibilityAnimations".
class VisibilityAnimSettingAnalysis : public AnimSettingAnalysisBase {
public:
  static std::shared_ptr<VisibilityAnimSettingAnalysis> create();
  ~VisibilityAnimSettingAnalysis() override;
  using AnimSettingAnalysisBase::analysisFromJson;
  bool analysisFromJson(const rapidjson::Document& document) override;
};

}  // namespace Resource
