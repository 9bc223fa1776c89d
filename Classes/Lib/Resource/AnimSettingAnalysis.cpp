/*
 * Turns the material and visibility animation lists of a JSON document into curves with times in
 * seconds. Each reader drops its old curves, then for each element creates a curve, fills its keys
 * with setFrames and its range with readRange, and moves it into animSettings, which owns it. The
 * static setFrames also serves the light, fog and camera readers.
 */
#include "Resource/AnimSettingAnalysis.h"

#include <algorithm>

namespace Resource {

namespace Json = Vop::Mobile::Base::Json;

AnimSettingBase::~AnimSettingBase() = default;
MaterialAnimSettingBase::~MaterialAnimSettingBase() = default;
UVMatrixAnimSetting::~UVMatrixAnimSetting() = default;
MaterialColorAnimSetting::~MaterialColorAnimSetting() = default;
UVScrollAnimSetting::~UVScrollAnimSetting() = default;
VisibilityAnimSetting::~VisibilityAnimSetting() = default;
CameraAnimSetting::~CameraAnimSetting() = default;
FogColorAnimSetting::~FogColorAnimSetting() = default;
LightColorAnimSetting::~LightColorAnimSetting() = default;
AnimSettingAnalysisBase::~AnimSettingAnalysisBase() { clearAnimSetting(); }
MaterialAnimSettingAnalysis::~MaterialAnimSettingAnalysis() = default;
VisibilityAnimSettingAnalysis::~VisibilityAnimSettingAnalysis() = default;

// pop_back fixes the order of destruction, which std::vector::clear() leaves open.
void AnimSettingAnalysisBase::clearAnimSetting() {
  while (!animSettings.empty()) animSettings.pop_back();
}

bool AnimSettingAnalysisBase::setFrames(AnimSettingBase& curve, const rapidjson::Value& value) {
  const int n = Json::count(value, "Frames");
  // Without frames the curve simply has no keys, and that still counts as success.
  if (n <= 0) return true;
  // Type and slopes carry over from the keys before within one array.
  std::int32_t interpolation = 0;
  float inSlope = 0.0f;
  float outSlope = 0.0f;
  for (int i = 0; i < n; ++i) {
    const rapidjson::Value& key = Json::at(value, "Frames", i);
    AnimKeyFrame frame;
    // Frame 15 becomes about 0.5 seconds.
    frame.time = static_cast<float>(Json::number(key, "Frame")) * kFrameToSecond;
    frame.value = Json::number(key, "Value");
    const std::string type = Json::string(key, "Type");
    // A key whose Type is none of the three texts repeats the previous one: after a Hermite key
    // with slopes 1 and 2 it is Hermite with 1 and 2 again. A Linear or Step key changes only the
    // interpolation and still stores those slopes.
    if (type == "Hermite") {
      interpolation = 2;
      inSlope = Json::number(key, "InSlope");
      outSlope = Json::number(key, "OutSlope");
    } else if (type == "Linear") {
      interpolation = 1;
    } else if (type == "Step") {
      interpolation = 0;
    }
    frame.interpolation = interpolation;
    frame.inSlope = inSlope;
    frame.outSlope = outSlope;
    curve.keys.push_back(frame);
  }
  // Sorting comes after the carry-over, which therefore follows file order: with frame 30 listed
  // before an untyped frame 0, the key at 0 inherits from the one at 30. std::sort is not stable,
  // so keys with equal times may end up in either order.
  std::sort(curve.keys.begin(), curve.keys.end(),
            [](const AnimKeyFrame& a, const AnimKeyFrame& b) { return a.time < b.time; });
  return true;
}

namespace {

// The range is read from the element itself and not derived from the keys, so the two need not
// agree.
void readRange(AnimSettingBase& curve, const rapidjson::Value& value) {
  curve.startTime = Json::number(value, "StartFrame") * kFrameToSecond;
  curve.endTime = Json::number(value, "EndFrame") * kFrameToSecond;
}

// Only one-letter texts are told apart; anything else keeps the fallback.
int letterIndex(const std::string& text, const char* letters, int fallback) {
  // With the letters "XY", the text "Y" gives 1, while "Z", "XY" and an empty text give the
  // fallback.
  if (text.size() != 1) return fallback;
  for (int i = 0; letters[i] != '\0'; ++i) {
    if (text[0] == letters[i]) return i;
  }
  return fallback;
}

// Returns null for an unknown Type, which makes the caller give up on the document.
std::unique_ptr<MaterialAnimSettingBase> makeMaterialCurve(const rapidjson::Value& value) {
  const std::string type = Json::string(value, "Type");
  if (type == "UVScroll" || type == "UVRotate" || type == "UVMatrix") {
    auto curve = std::make_unique<UVMatrixAnimSetting>();
    curve->materialAnimKind = MaterialAnimSettingBase::kUV;
    curve->param = Json::integer(value, "Pram");
    // UVRotate has no branch here and keeps the start value 2 of subType, the rotation.
    if (type == "UVScroll") {
      curve->subType = letterIndex(Json::string(value, "FloatCurve"), "XY", 2);
    } else if (type == "UVMatrix") {
      const std::string srt = Json::string(value, "SRT");
      curve->subType = srt == "Rotate" ? 2 : letterIndex(srt, "XY", 2);
    }
    return curve;
  }
  if (type == "MaterialColor") {
    auto curve = std::make_unique<MaterialColorAnimSetting>();
    curve->materialAnimKind = MaterialAnimSettingBase::kColor;
    curve->subType = letterIndex(Json::string(value, "FloatCurve"), "RGBA", 3);
    const std::string pram = Json::string(value, "Pram");
    // Pram is a text for colours but an integer for the UV types; any text other than these two
    // selects 0, the diffuse colour.
    curve->param = pram == "Constant0" ? 1 : pram == "Constant1" ? 2 : 0;
    return curve;
  }
  return nullptr;
}

}  // namespace

std::shared_ptr<MaterialAnimSettingAnalysis> MaterialAnimSettingAnalysis::create() {
  return std::make_shared<MaterialAnimSettingAnalysis>();
}

bool MaterialAnimSettingAnalysis::analysisFromJson(const rapidjson::Document& document) {
  const int n = Json::count(document, "MaterialAnimations");
  // Returning before the clear leaves earlier curves untouched when the document has no such list.
  if (n <= 0) return false;
  clearAnimSetting();
  for (int i = 0; i < n; ++i) {
    const rapidjson::Value& value = Json::at(document, "MaterialAnimations", i);
    std::unique_ptr<MaterialAnimSettingBase> curve = makeMaterialCurve(value);
    // The curves read before the unknown one remain in animSettings, so the return value decides
    // whether the list is complete.
    if (!curve) return false;
    curve->classType = 0;
    setFrames(*curve, value);
    curve->name = Json::string(value, "Name");
    readRange(*curve, value);
    animSettings.push_back(std::move(curve));
  }
  return true;
}

std::shared_ptr<VisibilityAnimSettingAnalysis> VisibilityAnimSettingAnalysis::create() {
  return std::make_shared<VisibilityAnimSettingAnalysis>();
}

bool VisibilityAnimSettingAnalysis::analysisFromJson(const rapidjson::Document& document) {
  const int n = Json::count(document, "VisibilityAnimations");
  // As with materials, an empty list fails and keeps the curves already held.
  if (n <= 0) return false;
  clearAnimSetting();
  for (int i = 0; i < n; ++i) {
    const rapidjson::Value& value = Json::at(document, "VisibilityAnimations", i);
    auto curve = std::make_unique<VisibilityAnimSetting>();
    setFrames(*curve, value);
    curve->name = Json::string(value, "Name");
    readRange(*curve, value);
    animSettings.push_back(std::move(curve));
  }
  return true;
}

}  // namespace Resource
