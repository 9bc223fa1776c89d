/*
 * Reads the lights and fog of an environment document, and camera moves from documents of their
 * own. EnvSettingAnalysis passes the same document to its light and fog members, and each of them
 * creates one sub-reader per colour animation; those share readColorAnimation. The camera reader
 * fills its own curve list directly. Keys go through AnimSettingAnalysisBase::setFrames, and frame
 * numbers become seconds with kFrameToSecond.
 */
#include "Resource/EnvSettingAnalysis.h"

namespace Resource {

namespace Json = Vop::Mobile::Base::Json;

LightAnimSettingAnalysis::~LightAnimSettingAnalysis() = default;
FogAnimSettingAnalysis::~FogAnimSettingAnalysis() = default;
LightSettingAnalysis::~LightSettingAnalysis() = default;
FogSettingAnalysis::~FogSettingAnalysis() = default;
EnvSettingAnalysis::~EnvSettingAnalysis() = default;
CameraAnimSettingAnalysis::~CameraAnimSettingAnalysis() = default;

namespace {

// Only one-letter texts are told apart; anything else keeps the fallback.
int letterIndex(const std::string& text, const char* letters, int fallback) {
  // With "RGB", the text "B" gives 2; "Blue" has more than one letter and gives the fallback.
  if (text.size() != 1) return fallback;
  for (int i = 0; letters[i] != '\0'; ++i) {
    if (text[0] == letters[i]) return i;
  }
  return fallback;
}

// Curve must derive from AnimSettingBase and have subType and loop. An empty "ColorAnimation"
// leaves the reader with its name and loop flag but no curves.
template <class Curve>
void readColorAnimation(AnimSettingAnalysisBase& reader, const rapidjson::Value& value) {
  reader.clearAnimSetting();
  reader.name = Json::string(value, "Name");
  reader.loop = Vop::Mobile::Base::SettingAnalysis::isJsonBoolString(value, "LoopMode");
  const int n = Json::count(value, "ColorAnimation");
  for (int i = 0; i < n; ++i) {
    const rapidjson::Value& element = Json::at(value, "ColorAnimation", i);
    auto curve = std::make_unique<Curve>();
    // An unrecognised channel text counts as red.
    curve->subType = letterIndex(Json::string(element, "FloatCurve"), "RGB", 0);
    curve->startTime = Json::number(element, "StartFrame") * kFrameToSecond;
    curve->endTime = Json::number(element, "EndFrame") * kFrameToSecond;
    // Name and loop flag belong to the whole animation, so each of its curves gets the same copy.
    curve->name = reader.name;
    curve->loop = reader.loop;
    AnimSettingAnalysisBase::setFrames(*curve, element);
    reader.animSettings.push_back(std::move(curve));
  }
}

}  // namespace

bool LightAnimSettingAnalysis::analysisFromJson(const rapidjson::Value& value) {
  readColorAnimation<LightColorAnimSetting>(*this, value);
  return true;
}

bool FogAnimSettingAnalysis::analysisFromJson(const rapidjson::Value& value) {
  readColorAnimation<FogColorAnimSetting>(*this, value);
  return true;
}

// Fills only the fields common to both kinds of light; the direction is left to the caller.
bool LightSettingAnalysis::AnalysisBase(LightInfoBase& info, const rapidjson::Value& object) {
  info.name = Json::string(object, "LightName");
  analysisColor(info.color, object, "LightColor");
  const std::string type = Json::string(object, "LightType");
  // Any other text leaves info.type as it was, which is kDirectional for a fresh info.
  if (type == "AmbientLight") {
    info.type = kAmbient;
  } else if (type == "DirectionalLight") {
    info.type = kDirectional;
  }
  return true;
}

bool LightSettingAnalysis::AnalysisLightDirectinalParameter(const rapidjson::Value& parameters, const char* key) {
  if (Json::count(parameters, key) <= 0) return false;
  const rapidjson::Value& object = Json::at(parameters, key, 0);
  LightDirectional light;
  AnalysisBase(light, object);
  light.direction = Json::vector3(object, "LightDirection");
  directionals.push_back(std::move(light));
  return true;
}

bool LightSettingAnalysis::analysisFromJson(const rapidjson::Document& document) {
  // Fails before the clear, so a document without "Light" keeps the directional lights already
  // held.
  if (Json::count(document, "Light") <= 0) return false;
  directionals.clear();
  // Only the first element of "Light", and the first "LightParameter" in it, are used.
  const rapidjson::Value& first = Json::at(document, "Light", 0);
  if (Json::count(first, "LightParameter") <= 0) return false;
  const rapidjson::Value& parameters = Json::at(first, "LightParameter", 0);
  // Light1 is required; the results of the other three are ignored because they may be absent.
  // Absent lights leave no gap: with only Light1 and Light3 present, Light3 sits at index 1, so an
  // index in directionals is not the light's number.
  if (!AnalysisLightDirectinalParameter(parameters, "Light1")) return false;
  AnalysisLightDirectinalParameter(parameters, "Light2");
  AnalysisLightDirectinalParameter(parameters, "Light3");
  AnalysisLightDirectinalParameter(parameters, "Light4");
  // The ambient light is required by the format; a file without it keeps the start values.
  if (Json::count(parameters, "AmbientLight") > 0) AnalysisBase(ambient, Json::at(parameters, "AmbientLight", 0));
  const int n = Json::count(first, "LightAnimations");
  for (int i = 0; i < n; ++i) {
    auto animation = std::make_unique<LightAnimSettingAnalysis>();
    animation->analysisFromJson(Json::at(first, "LightAnimations", i));
    animations.push_back(std::move(animation));
  }
  return true;
}

std::int32_t FogSettingAnalysis::typeOf(const std::string& text) {
  if (text == "ExponentFogUpdaterCtr") return 1;
  if (text == "ExponentSquareFogUpdaterCtr") return 2;
  return 0;
}

bool FogSettingAnalysis::analysisFromJson(const rapidjson::Document& document) {
  const int groups = Json::count(document, "Fog");
  if (groups < 1) return false;
  // Both lists are emptied only once the document is known to have fog groups.
  fogs.clear();
  animations.clear();
  bool result = false;
  // The groups are flattened into the same two lists in file order, so the lists do not show which
  // group an entry came from.
  for (int g = 0; g < groups; ++g) {
    const rapidjson::Value& group = Json::at(document, "Fog", g);
    const int n = Json::count(group, "FogParameter");
    // One group without parameters fails the whole read, yet entries of earlier groups stay: three
    // fogs in the first group and none in the second gives false with three fogs stored.
    if (n < 1) return false;
    result = true;
    for (int i = 0; i < n; ++i) {
      const rapidjson::Value& p = Json::at(group, "FogParameter", i);
      FogInfo info;
      info.type = typeOf(Json::string(p, "FogType"));
      info.name = Json::string(p, "FogName");
      info.minDepth = Json::number(p, "MinFogDepth");
      info.maxDepth = Json::number(p, "MaxFogDepth");
      info.density = Json::number(p, "Density");
      analysisColor(info.color, p, "FogColor");
      fogs.push_back(std::move(info));
    }
    const int a = Json::count(group, "FogAnimations");
    for (int i = 0; i < a; ++i) {
      auto animation = std::make_unique<FogAnimSettingAnalysis>();
      animation->analysisFromJson(Json::at(group, "FogAnimations", i));
      animations.push_back(std::move(animation));
    }
  }
  // At least one group was visited, and each either returned above or set result, so this is true
  // here.
  return result;
}

std::shared_ptr<EnvSettingAnalysis> EnvSettingAnalysis::create() { return std::make_shared<EnvSettingAnalysis>(); }

bool EnvSettingAnalysis::analysisFromJson(const rapidjson::Document& document) {
  // The results go into separate variables so that the fog is read even when the lights fail;
  // joining the two calls with && would skip it.
  const bool lightRead = light.analysisFromJson(document);
  const bool fogRead = fog.analysisFromJson(document);
  return lightRead && fogRead;
}

std::shared_ptr<CameraAnimSettingAnalysis> CameraAnimSettingAnalysis::create() {
  return std::make_shared<CameraAnimSettingAnalysis>();
}

bool CameraAnimSettingAnalysis::analysisFromJson(const rapidjson::Document& document) {
  const int groups = Json::count(document, "CameraAnimations");
  // Nothing has been changed at this point, so earlier curves, positions and name survive a
  // document without camera animations.
  if (groups <= 0) return false;
  clearAnimSetting();
  // When "Translate" is empty, position keeps its previous value; targetPosition below behaves the
  // same way.
  if (Json::count(document, "Translate") > 0) position = Json::vector3(Json::at(document, "Translate", 0), nullptr);
  if (Json::count(document, "AimTargetPosition") > 0) {
    targetPosition = Json::vector3(Json::at(document, "AimTargetPosition", 0), nullptr);
  }
  cameraName = Json::string(document, "Name");
  // Pairs each JSON key with the target value of its curves. The table order also sets the list
  // order: within a group the aim-target curves come before the camera curves.
  static const struct {
    const char* key;
    std::int32_t target;
  } kSets[] = {{"ViewUpdater.TargetPosition", 1}, {"Transform", 0}};
  for (int g = 0; g < groups; ++g) {
    const rapidjson::Value& group = Json::at(document, "CameraAnimations", g);
    for (const auto& set : kSets) {
      const int n = Json::count(group, set.key);
      for (int i = 0; i < n; ++i) {
        const rapidjson::Value& value = Json::at(group, set.key, i);
        auto curve = std::make_unique<CameraAnimSetting>();
        // Sets camera curves apart from the other kinds, which have 0 here.
        curve->classType = 2;
        curve->name = Json::string(value, "CamName");
        curve->target = set.target;
        // "Z" gives 2; an unrecognised axis text counts as X.
        curve->component = letterIndex(Json::string(value, "FloatCurve"), "XYZ", 0);
        setFrames(*curve, value);
        // StartFrame 30 and EndFrame 90 give about 1 and 3 seconds.
        curve->startTime = Json::number(value, "StartFrame") * kFrameToSecond;
        curve->endTime = Json::number(value, "EndFrame") * kFrameToSecond;
        animSettings.push_back(std::move(curve));
      }
    }
  }
  return true;
}

}  // namespace Resource
