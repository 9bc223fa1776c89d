/*
 * Turns the JSON document of a model's settings file into lists of plain records, with one section
 * class for each top-level array. ModelSettingAnalysis insists on the model id, then hands the
 * same document to each section in turn and ignores their results, so every section is optional. A
 * section counts its entries before it clears its list, so a document without that section leaves
 * the list untouched. The animation sets are sorted after reading, and the lookups by animation
 * name return positions in that list.
 */
#include "Resource/ModelSettingAnalysis.h"

#include <algorithm>

namespace Resource {

namespace Json = Vop::Mobile::Base::Json;
using Vop::Mobile::Base::SettingAnalysis;

ModelMeshAndMaterialSettingAnalysis::~ModelMeshAndMaterialSettingAnalysis() = default;
ModelAnimSettingAnalysisBase::~ModelAnimSettingAnalysisBase() = default;
ModelSkeletalAnimSettingAnalysis::~ModelSkeletalAnimSettingAnalysis() = default;
ModelMaterialAnimSettingAnalysis::~ModelMaterialAnimSettingAnalysis() = default;
ModelVisibilityAnimSettingAnalysis::~ModelVisibilityAnimSettingAnalysis() = default;
ModelAnimListSettingAnalysis::~ModelAnimListSettingAnalysis() = default;
ModelBillboardSettingAnalysis::~ModelBillboardSettingAnalysis() = default;
ModelSettingAnalysis::~ModelSettingAnalysis() = default;

namespace {

// Once the sampler object exists every absent number reads 0, the scales too.
void readSampler(ModelMeshAndMaterialSettingAnalysis::SamplerInfo& sampler, const rapidjson::Value& value) {
  sampler.matrixMode = Json::string(value, "MatrixMode") == "DccMaya" ? 1 : 0;
  sampler.translateS = Json::number(value, "TranslateS");
  sampler.translateT = Json::number(value, "TranslateT");
  sampler.rotate = Json::number(value, "Rotate");
  sampler.scaleS = Json::number(value, "ScaleS");
  sampler.scaleT = Json::number(value, "ScaleT");
}

}  // namespace

// Returns false, with infos untouched, when the document has no "Material" entry. Otherwise the
// new entries replace the old ones.
bool ModelMeshAndMaterialSettingAnalysis::analysisFromJson(const rapidjson::Document& document) {
  static const char* const kSamplerKeys[kSamplerNum] = {"sampler0", "sampler1", "sampler2"};
  const int n = Json::count(document, "Material");
  if (n <= 0) return false;
  infos.clear();
  for (int i = 0; i < n; ++i) {
    const rapidjson::Value& value = Json::at(document, "Material", i);
    MeshAndMaterialInfo info;
    info.meshName = Json::string(value, "mesh");
    info.objectMaterialName = Json::string(value, "ObjectMaterial");
    info.materialFileName = Json::string(value, "MaterialFile");
    info.transparent = isJsonBoolString(value, "Transparent");
    info.renderPriority = Json::integer(value, "RenderPriority", 0);
    // This flag and ShadowCaster start out true, so they are read only when their key is present;
    // an entry that leaves them out keeps true. Transparent starts out false and needs no such
    // test.
    if (Json::member(value, "InheritTransform") != nullptr) {
      info.inheritTransform = isJsonBoolString(value, "InheritTransform");
    }
    if (Json::member(value, "ShadowCaster") != nullptr) info.shadowCaster = isJsonBoolString(value, "ShadowCaster");
    info.commonTexture = Json::string(value, "CommonTexture");
    // A later sampler is read only after all earlier ones.
    for (int s = 0; s < kSamplerNum; ++s) {
      const rapidjson::Value* sampler = Json::member(value, kSamplerKeys[s]);
      // Stopping at the first gap means an entry with sampler0 and sampler2 but no sampler1 fills
      // only samplers[0]. The slots not reached keep their defaults, with scales of 1.
      if (sampler == nullptr) break;
      readSampler(info.samplers[s], *sampler);
    }
    infos.push_back(std::move(info));
  }
  return true;
}

bool ModelMeshAndMaterialSettingAnalysis::shadowCasterOf(const MeshAndMaterialInfo& info,
                                                          const std::string& modelName) {
  // The comparison covers at most the first four characters, so short names are fine: "efc_fire"
  // gives false whatever the flag, while "efc" does not match the prefix and the flag decides.
  return modelName.compare(0, 4, "efc_") != 0 && info.shadowCaster;
}

// The three animation sections differ only in the key they pass here. A section with entries
// replaces the whole list, including anything added through addInfo, so additions belong after the
// read.
bool ModelAnimSettingAnalysisBase::analysis(const rapidjson::Document& document, const char* key) {
  const int n = Json::count(document, key);
  if (n <= 0) return false;
  infos.clear();
  for (int i = 0; i < n; ++i) {
    const rapidjson::Value& value = Json::at(document, key, i);
    AnimInfo info;
    info.animName = Json::string(value, "AnimeName");
    // For material and visibility animations the manager puts the model's folder before this name
    // and ".json" after it to find the file.
    info.animFile = Json::string(value, "AnimeFile");
    // Both frames are stored as read, with no check that the end comes after the start.
    info.startFrame = Json::integer(value, "StartFrame");
    info.endFrame = Json::integer(value, "EndFrame");
    info.loop = isJsonBoolString(value, "LoopMode");
    infos.push_back(std::move(info));
  }
  return true;
}

// The manager's loadAnimationsFromModelSetting walks only the material and visibility lists, so
// entries read here cause no file to be loaded there.
bool ModelSkeletalAnimSettingAnalysis::analysisFromJson(const rapidjson::Document& document) {
  return analysis(document, "SkeletalAnime");
}

bool ModelMaterialAnimSettingAnalysis::analysisFromJson(const rapidjson::Document& document) {
  return analysis(document, "MaterialAnime");
}

bool ModelVisibilityAnimSettingAnalysis::analysisFromJson(const rapidjson::Document& document) {
  return analysis(document, "VisibilityAnime");
}

bool ModelAnimListSettingAnalysis::analysisFromJson(const rapidjson::Document& document) {
  const int n = Json::count(document, "AnimeList");
  if (n <= 0) return false;
  lists.clear();
  for (int i = 0; i < n; ++i) {
    const rapidjson::Value& value = Json::at(document, "AnimeList", i);
    AnimList list;
    list.index = Json::integer(value, "Index");
    // The set's key is spelled "SkeltalAnime" while the section's is "SkeletalAnime".
    list.skeletalAnimName = Json::string(value, "SkeltalAnime");
    list.materialAnimName = Json::string(value, "MaterialAnime");
    list.visibilityAnimName = Json::string(value, "VisibilityAnime");
    list.name = Json::string(value, "Name");
    lists.push_back(std::move(list));
  }
  // Positions follow the index but need not equal it: sets with indices 10, 0 and 5 end up at
  // positions 2, 0 and 1. The sort is not stable, so sets sharing an index may come out in either
  // order.
  std::sort(lists.begin(), lists.end(), [](const AnimList& a, const AnimList& b) { return a.index < b.index; });
  return true;
}

namespace {

// The member pointer chooses which name is compared, so one loop serves all three lookups. The
// result is a position in lists, not the set's own index field: with indices 0, 5 and 10, a match
// in the set of index 5 returns 1. An empty name matches the first set whose field is empty.
template <class Field>
int firstIndexOf(const std::vector<ModelAnimListSettingAnalysis::AnimList>& lists, const std::string& name,
                 Field field) {
  for (std::size_t i = 0; i < lists.size(); ++i) {
    if (lists[i].*field == name) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

int ModelAnimListSettingAnalysis::getIndexFromSkeletalAnimName(const std::string& name) const {
  return firstIndexOf(lists, name, &AnimList::skeletalAnimName);
}

int ModelAnimListSettingAnalysis::getIndexFromMateriallAnimName(const std::string& name) const {
  return firstIndexOf(lists, name, &AnimList::materialAnimName);
}

int ModelAnimListSettingAnalysis::getIndexFromVisibilityAnimName(const std::string& name) const {
  return firstIndexOf(lists, name, &AnimList::visibilityAnimName);
}

// The mode is the text's place in the table plus one, so the order of the table fixes the numbers:
// "Screen" is third and gives 3. The match is exact, including case. The loop bound must change
// along with the table.
std::int32_t ModelBillboardSettingAnalysis::modeOf(const std::string& text) {
  static const char* const kModes[] = {"World", "WorldViewpoint", "Screen", "ScreenViewpoint", "YAxial",
                                       "YAxialViewpoint"};
  for (int i = 0; i < 6; ++i) {
    if (text == kModes[i]) return i + 1;
  }
  return 0;
}

bool ModelBillboardSettingAnalysis::analysisFromJson(const rapidjson::Document& document) {
  const int n = Json::count(document, "Billboard");
  if (n <= 0) return false;
  billboards.clear();
  for (int i = 0; i < n; ++i) {
    const rapidjson::Value& value = Json::at(document, "Billboard", i);
    Billboard b;
    b.nodeName = Json::string(value, "NodeName");
    // An unknown mode text does not reject the entry; it is kept with mode 0.
    b.mode = modeOf(Json::string(value, "BillboardMode"));
    b.scale = {Json::number(value, "ScaleX"), Json::number(value, "ScaleY"), Json::number(value, "ScaleZ")};
    b.rotate = {Json::number(value, "RotateX"), Json::number(value, "RotateY"), Json::number(value, "RotateZ")};
    b.translate = {Json::number(value, "TranslateX"), Json::number(value, "TranslateY"),
                   Json::number(value, "TranslateZ")};
    billboards.push_back(std::move(b));
  }
  return true;
}

// The manager's factory table calls this for all nine model kinds.
std::shared_ptr<ModelSettingAnalysis> ModelSettingAnalysis::create() { return std::make_shared<ModelSettingAnalysis>(); }

bool ModelSettingAnalysis::analysisFromJson(const rapidjson::Document& document) {
  // Without its model id a file is no model settings file; the manager then keeps nothing.
  if (!Json::hasString(document, "ModelID")) return false;
  modelID = Json::string(document, "ModelID");
  // The sections read independently of each other, so their order is free. Their results are
  // ignored because a model may well have no billboards or no animations; a section that is absent
  // keeps the list it had, which is empty in a new reader.
  meshAndMaterial.analysisFromJson(document);
  skeletalAnim.analysisFromJson(document);
  materialAnim.analysisFromJson(document);
  visibilityAnim.analysisFromJson(document);
  animList.analysisFromJson(document);
  billboard.analysisFromJson(document);
  return true;
}

}  // namespace Resource
