/*
 * Builds a drawable 3D model from a model file and a JSON settings file, plays its skeletal,
 * material and visibility animations, and feeds values to its shaders. The model file must be
 * loaded first, because createModel matches the settings' entries against the loaded meshes; it
 * keeps one record for each match, and shader senders and material animations point into those
 * records. An animation id is a position in the settings' animation list, whose entry names the
 * skeletal, material and visibility parts played together. A running action advances the material
 * and visibility parts, while an interpolator child plays the skeletal one. On a visit the current
 * values go to the shaders before the engine draws.
 */
#include "Mobile/ModelBasic.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "Base/DataFileReport.h"
#include "Mobile/Animation/Camera.h"
#include "Mobile/Animation/Fog.h"
#include "Mobile/Animation/VisibilityAnim.h"
#include "Mobile/ModelBasicBillboard.h"
#include "Mobile/ResModel.h"
#include "Mobile/SpecConfig.h"
#include "Tovix2dEx/Animate3D.h"
#include "Tovix2dEx/Bundle3DFile.h"
#include "Tovix2dEx/Sprite3DHelper.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Camera.h"
#include "tovix2d/3d/Animation3D.h"
#include "tovix2d/platform/DataFileReport.h"
#include "tovix2d/platform/FileUtils.h"
#include "tovix2d/renderer/Material.h"
#include "tovix2d/renderer/TextureCache.h"

namespace Vop {
namespace Mobile {

namespace {

// The terminating zero takes one place, so at most 255 characters of a path survive.
constexpr std::size_t kPathBuffer = 256;
// Converts between the settings' frames and the engine's seconds: frame 45 is 1.5 seconds.
constexpr float kFrameRate = 30.0f;
constexpr int kAnimActionTag = 0x4d42;  // the model's own animation action
constexpr const char* kExtMotionFolder = "3D/chara/ExtMotion";
constexpr const char* kCommonTextureFolder = "3D/chara/commonTexture";

// snprintf into a 256-byte buffer: longer paths are cut, as the buffers of the model cut them.
template <class... Args>
std::string format(const char* fmt, Args... args) {
  char buffer[kPathBuffer];
  std::snprintf(buffer, sizeof buffer, fmt, args...);
  return buffer;
}

// Ties a uniform's name to the kind number that sendValues switches on.
struct UniformRow {
  const char* name;
  TYPE_SEND kind;
};
// Kinds here need no data beyond the model, its camera or its fog. Kinds 10 to 13 are missing
// because their senders carry a pointer into a mesh record and are made separately in createModel.
// A number changed here must change in the cases of sendValues too.
constexpr UniformRow kUniformTable[] = {
    {"u_camera_direction", 0}, {"u_camera_position", 1},     {"u_camera_near", 2},
    {"u_camera_far", 3},       {"u_fogFactorTable", 4},      {"u_fogColor", 6},
    {"u_fogStart", 7},         {"u_fogEnd", 8},              {"u_constant_color4", 14},
    {"u_user_diffuse", 15},    {"u_constant_color1", 18},    {"u_sphere_mapping_scale", 16},
    {"u_color_tone", 17},
};
constexpr TYPE_SEND kSendDiffuseAlpha = 13;
// Sampler i sends its matrix as kind 10 + i, so the three samplers take 10, 11 and 12.
constexpr TYPE_SEND kSendTextureMtx0 = 10;

// These kinds are sent while a fog is attached; sendValues leaves them alone otherwise.
bool isFogKind(TYPE_SEND k) { return k == 4 || k == 6 || k == 7 || k == 8; }

tovix2d::Mesh* meshOf(const Tovix2dEx::MeshInfo& info) {
  return info.sprite != nullptr ? info.sprite->getMeshByIndex(info.mesh_index) : nullptr;
}

// A settings file the manager read and kept: one that is missing or does not parse is never
// cached, so the manager's fresh empty reader is not taken for the file.
template <class T>
std::shared_ptr<T> loadedSetting(Resource::Manager& manager, Resource::eResourceSetting kind,
                                 const std::string& path) {
  manager.loadSetting(kind, path);
  // The cast also gives null for an entry that is held under this path but is of another type, so
  // callers have one test for every failure.
  return std::dynamic_pointer_cast<T>(manager.searchSettingAnalysisPtr(kind, path));
}

// An animation range the engine can play; a range outside the file is skipped as a file that
// does not load is.
Tovix2dEx::Animate3D* skeletalAction(const std::string& path, const Resource::ModelAnimSettingAnalysisBase::AnimInfo& e) {
  tovix2d::Animation3D* animation = tovix2d::Animation3D::create(path, "");
  if (animation == nullptr) return nullptr;
  const float from = static_cast<float>(e.startFrame) / kFrameRate;
  // Start 30 and end 60 begin at 1.0 second and need a file longer than that. A negative start, an
  // empty or reversed range and a start at or past the end are refused; an end frame beyond the
  // file is not checked here.
  if (e.startFrame < 0 || e.endFrame <= e.startFrame || from >= animation->getDuration()) return nullptr;
  Tovix2dEx::Animate3D* a = Tovix2dEx::Animate3D::createWithFrames(animation, e.startFrame, e.endFrame, kFrameRate);
  a->setLoop(e.loop);
  return a;
}

// An animation the model's settings name is part of the model: without it the model is not
// made, so the file is said. One that is there but does not read was said by the manager.
bool missingAnimation(const std::string& path, const std::string& settingsFile) {
  ReportDataFile(path, WhyUnread(path) + " (an animation " + tovix2d::dataFileName(settingsFile) +
                           " names; the model is not made)");
  // The constant result lets createModel report and fail in one return statement.
  return false;
}

}  // namespace

ModelBasic::ModelBasic() = default;

// The order follows who points at whom. The current animations are raw pointers into the manager
// maps, so they are cleared before the maps. Senders and material animations were given addresses
// inside m_meshInfos, and the animations were built from raw pointers into the settings files, so
// records and settings go last.
ModelBasic::~ModelBasic() {
  m_fog = nullptr;
  m_nonInheriting.clear();
  m_meshes.clear();
  m_preCallback.reset();
  m_postCallback.reset();
  m_currentMaterial = m_currentVisibility = nullptr;
  m_materialManagers.clear();
  m_visibilityManagers.clear();
  m_senders.clear();
  m_skeletal.clear();
  m_meshInfos.clear();
  m_materialSettings.clear();
  m_visibilitySettings.clear();
  m_settings.reset();
}

// The variant number goes in after the fifth character: name "c0001_body" with tex 1 gives
// "c0001_01_body", and tex 12 gives "c0001_12_body". A tex below 1 means no variant. The extension
// is added after formatting, so cutting a long path cannot remove it.
std::string ModelBasic::settingsPath(const char* folder, const char* name, eAddTex tex) {
  const std::string n = name != nullptr ? name : "";
  // A name shorter than five characters has no place for the variant and takes none.
  if (tex < 1 || n.size() < 5) return format("%s/%s", folder, n.c_str()) + ".json";
  const std::string variant = n.substr(0, 5) + "_" + format("%02d", tex) + n.substr(5);
  return format("%s/%s", folder, variant.c_str()) + ".json";
}

// Null folder or name counts as empty. On failure the result is false, and a report is made when
// the file exists with some content.
bool ModelBasic::loadModelFile(const char* folder, const char* name) {
  const std::string folderCopy = format("%s", folder != nullptr ? folder : "");
  const std::string path = format("%s/%s%s", folderCopy.c_str(), name != nullptr ? name : "", ".c3b");
  if (!initWithFile(path)) {
    // A missing model is its caller's to judge; one that is there must load.
    if (tovix2d::FileUtils::getInstance()->getFileSize(path) > 0) {
      ReportDataFile(path, "is no model (cut short or damaged)");
    }
    return false;
  }
  // The content size is the width and height of the box as loaded; depth has no place in it, and
  // later changes to the box do not update it here.
  const tovix2d::AABB box = getAABB();
  setContentSize({box.max.x - box.min.x, box.max.y - box.min.y});
  return true;
}

// Loads the model file, then applies the settings. A file that does not load returns before the
// retain, so the local reference frees the model. After that the extra retain is balanced by
// autorelease, which keeps the returned pointer alive beyond this function; the caller must retain
// it to keep it longer.
ModelBasic* ModelBasic::create(Resource::Manager& manager, Resource::eResourceSetting kind, const char* folder,
                               const char* name, eAddTex tex, bool) {
  tovix2d::RefPtr<ModelBasic> model = tovix2d::adoptRef(new ModelBasic());
  if (!model->loadModelFile(folder, name)) return nullptr;
  model->retain();
  model->autorelease();
  const std::string folderCopy = format("%s", folder);
  const bool made = model->createModel(manager, kind, folderCopy.c_str(), name, tex);
  // init follows whether or not the settings were applied. When they were not, the caller gets
  // null and the pool frees the model.
  model->init();
  return made ? model.get() : nullptr;
}

// Same as the overload taking a reference, with a null manager giving null.
ModelBasic* ModelBasic::create(Resource::Manager* manager, Resource::eResourceSetting kind, const char* folder,
                               const char* name, eAddTex tex, bool unused) {
  return manager != nullptr ? create(*manager, kind, folder, name, tex, unused) : nullptr;
}

// Splits one path into folder and name: "3D/chara/a/b.c3b" becomes "3D/chara/a" and "b".
ModelBasic* ModelBasic::create(Resource::Manager& manager, Resource::eResourceSetting kind, const char* path,
                               eAddTex tex, bool unused) {
  const std::string p = path != nullptr ? path : "";
  const std::size_t slash = p.find_last_of('/');
  const std::string folder = slash == std::string::npos ? "" : p.substr(0, slash);
  std::string file = slash == std::string::npos ? p : p.substr(slash + 1);
  // The extension is dropped because the loader and the settings path add their own. The last dot
  // of the file part is the one searched, so dots in folder names do no harm and "a.b.c3b" keeps
  // "a.b".
  if (const std::size_t dot = file.find_last_of('.'); dot != std::string::npos) file.resize(dot);
  return create(manager, kind, folder.c_str(), file.c_str(), tex, unused);
}

ModelBasic* ModelBasic::create(Resource::Manager* manager, Resource::eResourceSetting kind, const char* path,
                               eAddTex tex, bool unused) {
  return manager != nullptr ? create(*manager, kind, path, tex, unused) : nullptr;
}

// First half of a two-step creation: only the model file is loaded, and create_fix applies the
// settings later. The result is not null even when the file fails to load.
ModelBasic* ModelBasic::create_setup(const char* folder, const char* name) {
  // Autoreleased whether or not its file loaded: its caller holds it by a counted reference,
  // so one left to the caller's own reference would never be freed.
  tovix2d::RefPtr<ModelBasic> model = tovix2d::adoptRef(new ModelBasic());
  model->loadModelFile(folder, name);
  model->retain();
  model->autorelease();
  return model.get();
}

// Second half, for a model from create_setup: it does what create does after loading. False means
// a null argument or settings that could not be applied; in the latter case init has still run.
bool ModelBasic::create_fix(ModelBasic* model, Resource::Manager* manager, Resource::eResourceSetting kind,
                            const char* folder, const char* name, eAddTex tex) {
  if (model == nullptr || manager == nullptr) return false;
  const bool made = model->createModel(*manager, kind, folder, name, tex);
  model->init();
  return made;
}

bool ModelBasic::init() {
  if (!tovix2d::Sprite3D::init()) return false;
  // The scheduled update is what re-points sprites that do not inherit the transform and counts
  // down to the new bounding boxes.
  scheduleUpdateWithPriority(0);
  setVisibleSelfGuard(true);
  return true;
}

std::string ModelBasic::getFolderName() const { return m_settings ? m_settings->folderName : std::string(); }

// Finds how long the skeletal part of a list entry lasts, so that its material or visibility part
// can be matched to it. The result is -1 when the id is outside the list, the entry has no
// skeletal part or that part was not loaded. The list is a parameter because getExtAnimId looks in
// the list of an external motion.
float ModelBasic::syncDurationOf(int listId, const Resource::ModelAnimListSettingAnalysis& list) const {
  if (listId < 0 || static_cast<std::size_t>(listId) >= list.lists.size()) return -1.0f;
  const std::string& skeletal = list.lists[static_cast<std::size_t>(listId)].skeletalAnimName;
  if (skeletal.empty()) return -1.0f;
  const auto it = m_skeletal.find(skeletal);
  return it != m_skeletal.end() ? it->second.action->getDuration() : -1.0f;
}

// Makes one animation for each target of the file and attaches it to every mesh record with the
// target's material name. The records must already be complete, as their addresses are handed
// over.
void ModelBasic::buildMaterialManager(const Resource::ModelAnimSettingAnalysisBase::AnimInfo& entry,
                                      Resource::MaterialAnimSettingAnalysis& file, float sync) {
  auto manager = std::make_unique<MaterialAnimManager>();
  for (const auto& target : file.animSettings) {
    if (target == nullptr) continue;
    // A target whose end time differs from the skeletal duration gets -1, and so do those after
    // it: with sync 2.0 and end times 2.0, 1.5, 2.0 the values passed are 2.0, -1, -1.
    if (std::fabs(target->endTime - sync) >= 1e-5f) sync = -1.0f;
    auto anim = std::make_unique<MaterialAnim>(target.get(), entry.loop, sync);
    for (MeshInfoFromMaterialName& r : m_meshInfos) {
      if (r.materialName != target->name) continue;
      tovix2d::Mesh* mesh = r.sprite->getMeshByIndex(r.mesh_index);
      // The animation gets the address of the same texture matrices that the record's senders
      // read, which is how the two meet.
      if (mesh != nullptr) anim->pushBack(mesh->getMaterial(), &r.textureMtx);
    }
    manager->pushBack(std::move(anim));
  }
  // m_currentMaterial points at a manager in this map, so replacing the one in use would leave it
  // dangling. createModel clears both beforehand, and getExtAnimId first checks that the key is
  // absent.
  m_materialManagers[entry.animFile] = std::move(manager);
}

// Works like buildMaterialManager, but finds its targets by mesh name in the model and attaches
// whole sprites.
void ModelBasic::buildVisibilityManager(const Resource::ModelAnimSettingAnalysisBase::AnimInfo& entry,
                                        Resource::VisibilityAnimSettingAnalysis& file, float sync) {
  auto manager = std::make_unique<VisibilityAnimManager>();
  for (const auto& target : file.animSettings) {
    if (target == nullptr) continue;
    if (std::fabs(target->endTime - sync) >= 1e-5f) sync = -1.0f;
    auto anim = std::make_unique<VisibilityAnim>(target.get(), entry.loop, sync);
    std::vector<Tovix2dEx::MeshInfo> meshes;
    Tovix2dEx::GetMeshInfoFromSprite3D(meshes, this, target->name.c_str());
    for (const Tovix2dEx::MeshInfo& m : meshes) anim->pushBack(m.sprite);
    manager->pushBack(std::move(anim));
  }
  // The key is animName, not the file name as for materials, because setVisibilityAnim looks up
  // the list's visibility name.
  m_visibilityManagers[entry.animName] = std::move(manager);
}

// Applies a settings file to the loaded meshes. Null arguments or unreadable settings return false
// before the model is changed. An animation file that fails further down also returns false, but
// by then the meshes and materials are already set up.
bool ModelBasic::createModel(Resource::Manager& manager, Resource::eResourceSetting kind, const char* folder,
                             const char* name, eAddTex tex) {
  if (folder == nullptr || name == nullptr) return false;
  const std::string settingsFile = settingsPath(folder, name, tex);
  auto settings = loadedSetting<Resource::ModelSettingAnalysis>(manager, kind, settingsFile);
  if (!settings) {
    // A settings file that is absent fails without a report, as a caller may be trying for one; a
    // file with content that does not parse is reported.
    if (tovix2d::FileUtils::getInstance()->getFileSize(settingsFile) > 0) {
      ReportDataFile(settingsFile, "is no model setting (cut short or damaged)");
    }
    return false;
  }

  // Starting from empty lists lets a second call replace the first result instead of adding to it.
  m_meshInfos.clear();
  m_senders.clear();
  m_meshes.clear();
  m_nonInheriting.clear();
  const std::string modelName = name;
  const bool culling = SpecConfig::IsEnableCullingSprite3D();
  const auto& materials = settings->meshAndMaterial.infos;
  // Records point into this list (senders, material animations): it must not move later.
  std::size_t recordCount = 0;
  // The matches are gathered in a first pass just to count them; the second pass uses the same
  // lists.
  std::vector<std::vector<Tovix2dEx::MeshInfo>> matched(materials.size());
  for (std::size_t e = 0; e < materials.size(); ++e) {
    Tovix2dEx::GetMeshInfoFromSprite3D(matched[e], this, materials[e].meshName.c_str(),
                                       materials[e].objectMaterialName.c_str());
    recordCount += matched[e].size();
  }
  // With room for every match the emplace_back calls below cannot reallocate. Entries matching 3,
  // 0 and 2 meshes reserve 5 records. A record added beyond this count could move them all and
  // break the stored addresses.
  m_meshInfos.reserve(recordCount);

  for (std::size_t e = 0; e < materials.size(); ++e) {
    const auto& entry = materials[e];
    const std::vector<Tovix2dEx::MeshInfo>& meshes = matched[e];
    tovix2d::Material* material =
        tovix2d::Material::createWithFilename(format("%s/%s", folder, entry.materialFileName.c_str()));
    Tovix2dEx::SetMeshInfoMaterialClone(meshes, material);
    // rfind from position 0 is a prefix test: models named "efc_..." cast no shadow whatever their
    // settings say.
    const bool shadow = modelName.rfind("efc_", 0) == 0 ? false : entry.shadowCaster;
    for (const Tovix2dEx::MeshInfo& m : meshes) {
      m.sprite->setCullingEnabled(culling);
      m.sprite->setRenderPriority(entry.renderPriority);
      tovix2d::Mesh* mesh = meshOf(m);
      mesh->setTransparent(entry.transparent);
      mesh->setShadowCaster(shadow);
      // Kept so that visit_base can hand these meshes the camera's view matrix and
      // addRenderPriority can recognise the model's sprites.
      m_meshes.emplace_back(mesh);
      // The model's own meshes already draw with the model's transform; holding the model
      // here would also keep it alive through itself.
      if (!entry.inheritTransform && m.sprite != this) m_nonInheriting.emplace_back(m.sprite);
    }
    // A billboard can be a sprite of its own or follow a bone. The first mesh of this entry that
    // fits gets the updater, and the break moves on to the next billboard.
    for (const auto& bb : settings->billboard.billboards) {
      for (const Tovix2dEx::MeshInfo& m : meshes) {
        if (m.sprite->getName() == bb.nodeName) {
          m.sprite->connectBillboardUpater(std::make_unique<ModelBasicBillboardUpadater>(bb.mode));
          break;
        }
        // A node name with the suffix refers to the bone without it: "hair_mesh" looks for bone
        // "hair". A name without the suffix is used as it is.
        const std::size_t cut = bb.nodeName.rfind("_mesh");
        const std::string bone = cut == std::string::npos ? bb.nodeName : bb.nodeName.substr(0, cut);
        // Sharing a model with the bone is not enough; the mesh's own skin must use it, or an
        // unrelated mesh would be turned.
        const tovix2d::MeshSkin* skin = meshOf(m)->getSkin();
        bool skinHasBone = false;
        for (std::size_t b = 0; skin != nullptr && b < skin->getBoneCount(); ++b) {
          skinHasBone = skinHasBone || skin->getBoneByIndex(b)->getName() == bone;
        }
        // The position in the skin is not passed on, since the updater needs the index within the
        // model's bones. The name links the two.
        const int index = skinHasBone ? Tovix2dEx::GetBoneIndexFromSprite3D(this, bone.c_str()) : -1;
        if (index >= 0) {
          m.sprite->connectBillboardUpater(
              std::make_unique<ModelBasicBillboardUpadater_BoneTrace>(bb.mode, this, index));
          break;
        }
      }
    }
    // The shared texture is put in before bindAlphaTextures runs at the end, so the alpha image is
    // chosen for the texture finally in place. If it does not load, the material keeps its own.
    if (!entry.commonTexture.empty()) {
      tovix2d::Texture2D* texture = tovix2d::TextureCache::getInstance()->addImage(
          format("%s/%s", kCommonTextureFolder, entry.commonTexture.c_str()));
      if (texture != nullptr) {
        Tovix2dEx::SetSprite3DTexture(this, entry.meshName.c_str(), entry.objectMaterialName.c_str(), texture);
      }
    }
    for (const Tovix2dEx::MeshInfo& m : meshes) {
      m_meshInfos.emplace_back();
      MeshInfoFromMaterialName& r = m_meshInfos.back();
      r.materialName = entry.objectMaterialName;
      r.sprite = m.sprite;
      r.mesh_index = m.mesh_index;
      tovix2d::Material* own = meshOf(m)->getMaterial();
      // Senders are made just for uniforms that the first pass of technique "normal" has, so
      // sendValues has nothing to look up for the rest.
      auto present = [&](const char* uniform) { return Tovix2dEx::IsGLProgramUniform(own, "normal", 0, uniform); };
      for (const UniformRow& row : kUniformTable) {
        if (present(row.name)) setShaderSendFromMeshInfo(m_senders, row.kind, m);
      }
      if (present("u_diffuse_alpha")) {
        // The sender keeps the address of the record's alpha; a later setDiffuseAlpha reaches the
        // shader without touching the sender.
        setShaderSendFromMeshInfoFloatPtr(m_senders, kSendDiffuseAlpha, m, &r.diffuseAlpha);
      }
      // The transform is filled in for all three samplers even if the shader lacks the matrix
      // uniform, since material animations receive the whole array.
      for (int i = 0; i < 3; ++i) {
        const auto& s = entry.samplers[i];
        TextureMtx& t = r.textureMtx[static_cast<std::size_t>(i)];
        t.mode = s.matrixMode;
        t.translation = Vector3(s.translateS, s.translateT, 0.0f);
        t.rotation = s.rotate;
        t.scale = Vector3(s.scaleS, s.scaleT, 1.0f);
        setMatrixFromTextureMatrixMode(t.mode, &t.matrix, t.scale.x, t.scale.y, t.rotation, t.translation.x,
                                       t.translation.y);
        if (present(getUniformNameTextureCoordMatrix(i))) {
          setShaderSendFromMeshInfoAndTextureMtx(m_senders, kSendTextureMtx0 + i, m, &t);
        }
      }
    }
  }

  // Skeletal animations come before the material and visibility ones because syncDurationOf reads
  // their durations from m_skeletal.
  m_skeletal.clear();
  for (const auto& e : settings->skeletalAnim.infos) {
    // Entries marked as external were added by getExtAnimId, perhaps for another model sharing
    // these settings. Their files are in another folder and are loaded on request.
    if (e.extraMotion) continue;
    Tovix2dEx::Animate3D* action = skeletalAction(format("%s/%s%s", folder, e.animFile.c_str(), ".c3b"), e);
    // A missing or unplayable skeletal animation is left out and the model is still made, unlike a
    // material or visibility file below.
    if (action == nullptr) continue;
    m_skeletal[e.animFile] = SkeletalAnim{e.loop, e.loop, tovix2d::RefPtr<Tovix2dEx::Animate3D>(action)};
  }

  // The current pointers are dropped before the managers they point to are destroyed.
  m_currentMaterial = m_currentVisibility = nullptr;
  m_materialManagers.clear();
  m_visibilityManagers.clear();
  // These lists hold a counted reference to each file, because the animations are built from raw
  // pointers to its targets.
  m_materialSettings.assign(settings->materialAnim.infos.size(), nullptr);
  m_visibilitySettings.assign(settings->visibilityAnim.infos.size(), nullptr);
  m_settings = settings;
  for (std::size_t l = 0; l < settings->materialAnim.infos.size(); ++l) {
    const auto& e = settings->materialAnim.infos[l];
    const std::string path = format("%s/%s%s", folder, e.animFile.c_str(), ".json");
    auto file = loadedSetting<Resource::MaterialAnimSettingAnalysis>(manager, Resource::MATERIAL_ANIM, path);
    if (!file) return missingAnimation(path, settingsFile);
    m_materialSettings[l] = file;
    buildMaterialManager(e, *file, syncDurationOf(settings->animList.getIndexFromMateriallAnimName(e.animFile),
                                                  settings->animList));
  }
  for (std::size_t l = 0; l < settings->visibilityAnim.infos.size(); ++l) {
    const auto& e = settings->visibilityAnim.infos[l];
    const std::string path = format("%s/%s%s", folder, e.animFile.c_str(), ".json");
    auto file = loadedSetting<Resource::VisibilityAnimSettingAnalysis>(manager, Resource::VISIBILITY_ANIM, path);
    if (!file) return missingAnimation(path, settingsFile);
    m_visibilitySettings[l] = file;
    buildVisibilityManager(e, *file, syncDurationOf(settings->animList.getIndexFromVisibilityAnimName(e.animName),
                                                    settings->animList));
  }

  // Removing an action from an earlier call keeps a single one running; two would advance the
  // material and visibility animations twice per frame.
  stopAllActionsByTag(kAnimActionTag);
  ModeBasicAnimAction* action = ModeBasicAnimAction::create();
  action->setTag(kAnimActionTag);
  runAction(action);
  bindAlphaTextures();
  // Clears bit 0 of the mask and leaves the others: 5 becomes 4. The second argument passes the
  // new mask on to the children.
  setCameraMask(static_cast<unsigned short>(getCameraMask() & ~1u), true);
  // An interpolator from an earlier call is taken out first, so that one child plays the skeletal
  // animations.
  if (m_interpolator != nullptr) removeChild(m_interpolator, true);
  m_interpolator = Tovix2dEx::Animate3DInterpolator::create(this, 4);
  addChild(m_interpolator);
  return true;
}

// The texture a material gives a sampler uniform: the one bound to it in the first pass's
// program, or for sampler 0 the pass's own texture, which the engine draws through it.
static tovix2d::Texture2D* samplerTexture(const tovix2d::Material& material, const std::string& sampler) {
  const tovix2d::Technique* technique = material.getTechnique();
  const tovix2d::Pass* pass = technique != nullptr ? technique->getPassByIndex(0) : nullptr;
  if (pass == nullptr) return nullptr;
  if (const tovix2d::GLProgramState* state = pass->getGLProgramState()) {
    // A uniform that has a texture entry settles the matter, even if that entry holds null; the
    // pass's own texture is not tried then.
    if (const auto* bound = state->getUniform<tovix2d::RefPtr<tovix2d::Texture2D>>(sampler)) return bound->get();
  }
  // With nothing bound, "u_sampler1" gives null and the caller moves on.
  return sampler == "u_sampler0" ? pass->getTexture() : nullptr;
}

// Some images keep their transparency in a second texture. For each mesh this finds the colour
// texture of samplers 0 and 1 and binds its alpha partner to the matching alpha uniform. It has to
// run after the materials and common textures are set, because later texture changes are not
// followed.
void ModelBasic::bindAlphaTextures() {
  static const char* const kPairs[2][2] = {{"u_sampler0", "u_alpha_sampler0"}, {"u_sampler1", "u_alpha_sampler1"}};
  Tovix2dEx::foreachMeshAll(*this, [](tovix2d::Mesh& mesh) {
    tovix2d::Material* material = mesh.getMaterial();
    if (material == nullptr) return;
    for (const auto& pair : kPairs) {
      tovix2d::Texture2D* texture = samplerTexture(*material, pair[0]);
      tovix2d::Texture2D* alpha = texture != nullptr ? texture->getAlphaTexture() : nullptr;
      if (alpha == nullptr || material->getTechnique() == nullptr) continue;
      for (const auto& pass : material->getTechnique()->getPasses()) {
        tovix2d::GLProgramState* state = pass->getGLProgramState();
        // A pass whose program does not declare the alpha sampler is left as it is.
        if (state == nullptr || !state->hasUniform(pair[1])) continue;
        // Both halves of the image must sample alike.
        if (const tovix2d::Texture2D::TexParams* params = material->getTexParameters(pair[0])) {
          // The material's own parameters for the colour sampler win and go to the alpha texture.
          alpha->setTexParameters(*params);
        } else {
          // Without such parameters the copying runs the other way: the colour texture takes those
          // of the alpha texture.
          texture->setTexParameters(alpha->getTexParameters());
        }
        state->setUniformTexture(pair[1], alpha);
      }
    }
  });
}

// --- animation list ---

std::size_t ModelBasic::listCount() const { return m_settings ? m_settings->animList.lists.size() : 0; }

// Throws out_of_range without settings or for an id outside the list. A negative id becomes a huge
// unsigned number in the cast and so fails the same check.
const Resource::ModelAnimListSettingAnalysis::AnimList& ModelBasic::listEntry(int id) const {
  if (!m_settings) throw std::out_of_range("vector::_M_range_check");
  return m_settings->animList.lists.at(static_cast<std::size_t>(id));
}

// The caller must make sure that m_settings is not null. Other models sharing the settings then
// see entries for which they have loaded no animation; the setters cope by looking in the model's
// own maps and giving up when nothing is there.
Resource::ModelSettingAnalysis& ModelBasic::mutableSettings() {
  // External motions extend the shared settings, as every model of these settings sees them.
  return const_cast<Resource::ModelSettingAnalysis&>(*m_settings);
}

// Gives the id in the animation list, or -1 for a null name or a model without settings.
int ModelBasic::getSkeletalAnimId(const char* name) const {
  return m_settings && name ? m_settings->animList.getIndexFromSkeletalAnimName(name) : -1;
}
int ModelBasic::getMaterialAnimId(const char* name) const {
  return m_settings && name ? m_settings->animList.getIndexFromMateriallAnimName(name) : -1;
}
int ModelBasic::getVisibilityAnimId(const char* name) const {
  return m_settings && name ? m_settings->animList.getIndexFromVisibilityAnimName(name) : -1;
}
// The first kind that knows the name wins, in the order skeletal, material, visibility.
int ModelBasic::getAnimId(const char* name) const {
  int id = getSkeletalAnimId(name);
  if (id < 0) id = getMaterialAnimId(name);
  if (id < 0) id = getVisibilityAnimId(name);
  return id;
}

// An id is a position in the list, an index the number stored in that entry. With three entries,
// id 3 gives an empty result, while a negative id skips this test and throws in listEntry. The
// other queries by id below share this rule.
std::optional<int> ModelBasic::getAnimListIndex(int id) const {
  if (id >= 0 && static_cast<std::size_t>(id) >= listCount()) return std::nullopt;
  return listEntry(id).index;
}
// Reverse of getAnimListIndex: if several entries store the same index, the first one's id is
// returned.
std::optional<int> ModelBasic::getAnimListId(int index) const {
  for (std::size_t i = 0; i < listCount(); ++i) {
    if (m_settings->animList.lists[i].index == index) return static_cast<int>(i);
  }
  return std::nullopt;
}
std::optional<std::string> ModelBasic::getAnimListNameFromId(int id) const {
  if (id >= 0 && static_cast<std::size_t>(id) >= listCount()) return std::nullopt;
  return listEntry(id).name;
}
bool ModelBasic::isSkeletalAnim(int id) const {
  if (id >= 0 && static_cast<std::size_t>(id) >= listCount()) return false;
  return !listEntry(id).skeletalAnimName.empty();
}
bool ModelBasic::isMaterialAnim(int id) const {
  if (id >= 0 && static_cast<std::size_t>(id) >= listCount()) return false;
  return !listEntry(id).materialAnimName.empty();
}
bool ModelBasic::isVisibilityAnim(int id) const {
  if (id >= 0 && static_cast<std::size_t>(id) >= listCount()) return false;
  return !listEntry(id).visibilityAnimName.empty();
}
int ModelBasic::getSkeletalAnimsCount() const {
  int n = 0;
  for (std::size_t i = 0; i < listCount(); ++i) n += m_settings->animList.lists[i].skeletalAnimName.empty() ? 0 : 1;
  return n;
}
// The reference points into the shared settings, whose list getExtAnimId can extend; copy the
// string before such a call.
const std::string& ModelBasic::getSkeletalAnimName(int id) const { return listEntry(id).skeletalAnimName; }
// Here i counts the skeletal entries of the settings, not the animation list, so an animation id
// does not fit. Out of range throws.
bool ModelBasic::isSkeletalAnimIsExtMotion(int i) const {
  if (!m_settings) throw std::out_of_range("vector::_M_range_check");
  return m_settings->skeletalAnim.infos.at(static_cast<std::size_t>(i)).extraMotion;
}

// Makes a motion from another settings file usable on this model and returns its animation id. It
// first adds a list entry if the name is unknown, then loads the skeletal, material and visibility
// parts this model does not hold yet. The result is -1 for a null name, a model without settings
// or a name found nowhere.
int ModelBasic::getExtAnimId(const char* name,
                             const std::shared_ptr<const Vop::Mobile::Base::SettingAnalysis>& extSetting,
                             Resource::Manager& manager) {
  if (name == nullptr || !m_settings) return -1;
  const std::string n = name;
  auto ext = std::dynamic_pointer_cast<const Resource::ModelSettingAnalysis>(extSetting);
  static const Resource::ModelSettingAnalysis kEmpty;
  // Null or another type of settings is treated as empty settings, which turns the call into a
  // plain lookup. The empty object is static so that the reference stays valid.
  const Resource::ModelSettingAnalysis& x = ext ? *ext : kEmpty;
  Resource::ModelAnimListSettingAnalysis::AnimList added;
  bool hasNew = false;
  if (getAnimId(name) < 0) {
    for (const auto& l : x.animList.lists) {
      const bool s = l.skeletalAnimName == n, m = l.materialAnimName == n, v = l.visibilityAnimName == n;
      if (!s && !m && !v) continue;
      added.index = l.index;
      added.name = l.name;
      // Just the parts with the requested name are copied. If an entry pairs skeletal "run" with
      // material "run_fx", asking for "run" adds the skeletal part alone.
      if (s) added.skeletalAnimName = n;
      if (m) added.materialAnimName = n;
      if (v) added.visibilityAnimName = n;
      mutableSettings().addAnimList(added);
      hasNew = true;
      break;
    }
  }
  // The test looks at this model's own map as well as at the new entry, because the name may
  // already be in the shared settings through another model while the action is missing here.
  if ((hasNew && !added.skeletalAnimName.empty()) || m_skeletal.count(n) == 0) {
    for (const auto& e : x.skeletalAnim.infos) {
      if (e.animFile != n) continue;
      if (m_skeletal.count(n) != 0) break;
      if (Tovix2dEx::Animate3D* a = skeletalAction(format("%s/%s%s", kExtMotionFolder, e.animFile.c_str(), ".c3b"), e)) {
        m_skeletal[e.animFile] = SkeletalAnim{e.loop, e.loop, tovix2d::RefPtr<Tovix2dEx::Animate3D>(a)};
      }
      if (getSkeletalAnimId(name) < 0) {
        Resource::ModelAnimSettingAnalysisBase::AnimInfo copy = e;
        // The mark makes createModel skip this entry for models built later from the same
        // settings, which would look in the wrong folder.
        copy.extraMotion = true;
        mutableSettings().addSkeletalAnim(copy);
      }
      break;
    }
  }
  if ((hasNew && !added.materialAnimName.empty()) || m_materialManagers.count(n) == 0) {
    for (const auto& e : x.materialAnim.infos) {
      if (e.animFile != n) continue;
      if (m_materialManagers.count(n) != 0) break;
      auto file = loadedSetting<Resource::MaterialAnimSettingAnalysis>(
          manager, Resource::MATERIAL_ANIM, format("%s/%s%s", kExtMotionFolder, e.animFile.c_str(), ".json"));
      if (!file) return 0;
      // Kept for the life of the model because the animations are built from pointers into the
      // file.
      m_materialSettings.push_back(file);
      // The duration to match comes from the external list, since the material name and its
      // skeletal partner are paired there.
      buildMaterialManager(e, *file, syncDurationOf(x.animList.getIndexFromMateriallAnimName(n), x.animList));
      break;
    }
  }
  if ((hasNew && !added.visibilityAnimName.empty()) || m_visibilityManagers.count(n) == 0) {
    for (const auto& e : x.visibilityAnim.infos) {
      if (e.animFile != n) continue;
      if (m_visibilityManagers.count(n) != 0) break;
      auto file = loadedSetting<Resource::VisibilityAnimSettingAnalysis>(
          manager, Resource::VISIBILITY_ANIM, format("%s/%s%s", kExtMotionFolder, e.animFile.c_str(), ".json"));
      if (!file) return 0;
      m_visibilitySettings.push_back(file);
      buildVisibilityManager(e, *file, syncDurationOf(x.animList.getIndexFromVisibilityAnimName(e.animName),
                                                      x.animList));
      break;
    }
  }
  return getAnimId(name);
}

// --- skeletal animation ---

Tovix2dEx::Animate3D* ModelBasic::currentAction() const {
  // Null until createModel has made the interpolator, and whenever that reports no current action.
  // The skeletal methods below answer null with a neutral value or do nothing.
  return m_interpolator != nullptr ? m_interpolator->current() : nullptr;
}

// Starts the skeletal part of a list entry, blending over blendFrames: 6 frames are 0.2 seconds.
// If the entry has no such part, or it was not loaded, the animation already playing goes on.
void ModelBasic::setSkeletalAnimBlend(int id, int blendFrames, int) {
  if (listCount() == 0) return;
  const std::string& skeletal = listEntry(id).skeletalAnimName;
  if (skeletal.empty()) return;
  const auto it = m_skeletal.find(skeletal);
  if (it == m_skeletal.end() || m_interpolator == nullptr) return;
  // setLoop changes the flag on the action itself, which stays in the map and is reused, so the
  // stored choice is put back before each start.
  it->second.action->setLoop(it->second.loopNext);
  m_interpolator->play(it->second.action.get(), 0.0f, static_cast<float>(blendFrames) / kFrameRate, 0.0f);
  if (SpecConfig::IsEnableCullingSprite3D() && blendFrames >= 0) {
    // While poses blend, the old bounding boxes may not fit. A blend of 6 frames schedules a
    // recalculation on the tenth update from now; a longer wait already running is kept. Negative
    // values were excluded above because the unsigned cast would turn them into an enormous wait.
    m_aabbCountdown = std::max(m_aabbCountdown, static_cast<uint32_t>(blendFrames) + 4u);
  }
}

void ModelBasic::setSkeletalAnim(int id, int x) { setSkeletalAnimBlend(id, 0, x); }
// True while some skeletal animation is current; the id is not compared.
bool ModelBasic::isCurrentSkeletalAnim(int) const { return currentAction() != nullptr; }

void ModelBasic::setSkeletalAnimFrame(float frame, int) {
  // Starts the current action over with its own duration and the given time as the elapsed part:
  // frame 15 passes 0.5 seconds.
  if (Tovix2dEx::Animate3D* a = currentAction()) a->initWithDurationAndStep(a->getDuration(), frame / kFrameRate);
}

void ModelBasic::setSkeletalAnimStepFrame(float step, int) {
  // The step is a speed factor, and 1 is what the getter reports when nothing plays.
  if (Tovix2dEx::Animate3D* a = currentAction()) a->setSpeed(step);
}
void ModelBasic::setCurrentSkeletalAnimStepFrame(float step) {
  if (Tovix2dEx::Animate3D* a = currentAction()) a->setSpeed(step);
}
float ModelBasic::getCurrentSkeletalAnimStepFrame() const {
  const Tovix2dEx::Animate3D* a = currentAction();
  return a != nullptr ? a->getSpeed() : 1.0f;
}
void ModelBasic::setLoopCurrentSkeletalAnim(bool loop) {
  if (Tovix2dEx::Animate3D* a = currentAction()) a->setLoop(loop);
}

// Reaches all three kinds that are current. For the skeletal part this lasts until its next start,
// when setSkeletalAnimBlend restores the stored flag.
void ModelBasic::setLoop(bool loop) {
  setLoopCurrentSkeletalAnim(loop);
  if (m_currentMaterial != nullptr) m_currentMaterial->setLoop(loop);
  if (m_currentVisibility != nullptr) m_currentVisibility->setLoop(loop);
}

// The skeletal animation decides if there is one, then the material one, then the visibility one.
// The three can differ, and just the first found is asked.
bool ModelBasic::isLoop() const {
  if (const Tovix2dEx::Animate3D* a = currentAction()) return a->isLoop();
  if (m_currentMaterial != nullptr) return m_currentMaterial->isLoop();
  return m_currentVisibility != nullptr && m_currentVisibility->isLoop();
}

int ModelBasic::getCurrentSkeletalAnimTotalFrame() const {
  const Tovix2dEx::Animate3D* a = currentAction();
  // The cast drops fractions: 1.0 second gives 30 frames.
  return a != nullptr ? static_cast<int>(a->getDuration() * kFrameRate) : 0;
}

int ModelBasic::getCurrentSkeletalAnimProgressFrame() const {
  const Tovix2dEx::Animate3D* a = currentAction();
  return a != nullptr ? progressFrameOf(a->getProgressTime()) : 0;
}

int ModelBasic::progressFrameOf(float seconds) {
  // The small offset, 2 to the power -23, lifts times that rounding left just under a frame.
  // 0.0333333 seconds times 30 is 0.999999, which would be cut to frame 0; with the offset it
  // becomes frame 1.
  return static_cast<int>((seconds + 1.0f / 8388608.0f) * kFrameRate);
}

// No animation counts as ended, so code waiting for the end does not hang. A looping one does not
// end, and otherwise the progress frame must have reached the total.
bool ModelBasic::isCurrentSkeletalAnimEnd() const {
  const Tovix2dEx::Animate3D* a = currentAction();
  if (a == nullptr) return true;
  if (a->isLoop()) return false;
  return getCurrentSkeletalAnimProgressFrame() >= getCurrentSkeletalAnimTotalFrame();
}

// Tells whether the last step passed the point p, given on the same scale as getProgress.
bool ModelBasic::isUpdatedCurrentSkeletalAnim(float p) const {
  const Tovix2dEx::Animate3D* a = currentAction();
  if (a == nullptr) return false;
  const float prog = a->getProgress(), pre = a->getPreviousProgress();
  // Forward, the step covers pre up to but not including prog, so adjoining steps do not both
  // report one point. From 0.48 to 0.52 it includes 0.5. When prog is below pre the animation
  // wrapped: from 0.95 to 0.03 both 0.98 and 0.01 count.
  if (a->getSpeed() >= 0.0f) return pre <= prog ? (pre <= p && p < prog) : (p >= pre || p < prog);
  // Backward is the mirror image: pre is included and prog is not, and a prog above pre means a
  // wrap past the start.
  return pre >= prog ? (prog < p && p <= pre) : (p <= pre || p > prog);
}

void ModelBasic::pauseCurrentSkeletalAnim(bool pause) {
  // m_paused remembers the last request, so repeated calls do not pause or resume the node again.
  // The pause is the node's own, not one of the skeletal action.
  if (pause == m_paused) return;
  if (pause) {
    this->pause();
  } else {
    resume();
  }
  m_paused = pause;
}

void ModelBasic::setCurrentSkeletalAnimQuality(bool high) {
  if (Tovix2dEx::Animate3D* a = currentAction()) {
    a->setQuality(high ? tovix2d::Animate3DQuality::QUALITY_HIGH : tovix2d::Animate3DQuality::QUALITY_LOW);
  }
}
bool ModelBasic::isCurrentSkeletalAnimQualityHigh() const {
  const Tovix2dEx::Animate3D* a = currentAction();
  return a != nullptr && a->getQuality() == tovix2d::Animate3DQuality::QUALITY_HIGH;
}

// --- material animation ---

void ModelBasic::setMaterialAnim(int id, int, bool apply) {
  // Dropped first, so an id without a material part ends the material animation. This differs from
  // the skeletal setter, which lets the old one go on.
  m_currentMaterial = nullptr;
  if (listCount() == 0) return;
  const auto it = m_materialManagers.find(listEntry(id).materialAnimName);
  if (it == m_materialManagers.end()) return;
  // The manager is kept between uses and must be rewound, or it would continue where it last
  // stopped.
  it->second->reset();
  m_currentMaterial = it->second.get();
  // A zero step applies the first values at once; without it the materials keep their look until
  // the next step.
  if (apply) m_currentMaterial->update(0.0f);
}
// As for the skeletal query, the id is not compared.
bool ModelBasic::isCurrentMaterialAnim(int) const { return m_currentMaterial != nullptr; }
void ModelBasic::setMaterialAnimFrame(float frame, int index) {
  if (m_currentMaterial == nullptr) return;
  // A negative index addresses the whole manager, any other a single animation in it.
  if (index < 0) {
    m_currentMaterial->setFrame(frame);
  } else {
    m_currentMaterial->setFrame(frame, index);
  }
}
void ModelBasic::setMaterialAnimStepFrame(float step, int index) {
  if (m_currentMaterial == nullptr) return;
  if (index < 0) {
    m_currentMaterial->setSpeed(step);
  } else {
    m_currentMaterial->setSpeed(step, index);
  }
}
void ModelBasic::setCurrentMaterialAnimStepFrame(float step) {
  if (m_currentMaterial != nullptr) m_currentMaterial->setSpeed(step);
}
float ModelBasic::getCurrentMaterialAnimStepFrame() const {
  return m_currentMaterial != nullptr ? m_currentMaterial->getSpeed() : 1.0f;
}
int ModelBasic::getCurrentMaterialAnimTypeNum() const {
  return m_currentMaterial != nullptr ? m_currentMaterial->typeNum() : 0;
}
bool ModelBasic::isCurrentMaterialAnimEnd() const {
  // Nothing playing counts as ended, as with the skeletal animation.
  return m_currentMaterial != nullptr ? m_currentMaterial->isEnd() : true;
}
int ModelBasic::getCurrentMaterialAnimTotalFrame() const {
  return m_currentMaterial != nullptr ? m_currentMaterial->getTotalFrame() : 0;
}
int ModelBasic::getCurrentMaterialAnimProgressFrame() const {
  return m_currentMaterial != nullptr ? m_currentMaterial->getProgressFrame() : 0;
}
void ModelBasic::pauseCurrentMaterialAnim(bool pause) {
  if (m_currentMaterial != nullptr) m_currentMaterial->setPause(pause);
}
bool ModelBasic::isPauseCurrentMaterialAnim() const {
  return m_currentMaterial != nullptr && m_currentMaterial->isPause();
}
void ModelBasic::setMaterialAnimObject(void* object, int) {
  // Passing null drops the current animation while its manager stays loaded; any other pointer
  // changes nothing.
  if (object == nullptr) m_currentMaterial = nullptr;
}

// --- visibility animation ---

void ModelBasic::setVisibilityAnim(int id, int) {
  // Same sequence as setMaterialAnim: drop, look up, rewind, then take over. An id without a
  // visibility part therefore ends the current one.
  m_currentVisibility = nullptr;
  if (listCount() == 0) return;
  const auto it = m_visibilityManagers.find(listEntry(id).visibilityAnimName);
  if (it == m_visibilityManagers.end()) return;
  it->second->reset();
  m_currentVisibility = it->second.get();
  // The first state is applied right away, so that parts meant to be hidden do not show until the
  // next step.
  m_currentVisibility->update(0.0f);
}
bool ModelBasic::isCurrentVisibilityAnim(int) const { return m_currentVisibility != nullptr; }
void ModelBasic::setVisibilityAnimFrame(float frame, int) {
  if (m_currentVisibility != nullptr) m_currentVisibility->setFrame(frame);
}
void ModelBasic::setVisibilityAnimStepFrame(float step, int) {
  if (m_currentVisibility != nullptr) m_currentVisibility->setSpeed(step);
}
void ModelBasic::setCurrentVisibilityAnimStepFrame(float step) {
  if (m_currentVisibility != nullptr) m_currentVisibility->setSpeed(step);
}
float ModelBasic::getCurrentVisibilityAnimStepFrame() const {
  return m_currentVisibility != nullptr ? m_currentVisibility->getSpeed() : 1.0f;
}
bool ModelBasic::isCurrentVisibilityAnimEnd() const {
  return m_currentVisibility != nullptr ? m_currentVisibility->isEnd() : true;
}
int ModelBasic::getCurrentVisibilityAnimTotalFrame() const {
  return m_currentVisibility != nullptr ? m_currentVisibility->getTotalFrame() : 0;
}
int ModelBasic::getCurrentVisibilityAnimProgressFrame() const {
  return m_currentVisibility != nullptr ? m_currentVisibility->getProgressFrame() : 0;
}
void ModelBasic::pauseCurrentVisibilityAnim(bool pause) {
  if (m_currentVisibility != nullptr) m_currentVisibility->setPause(pause);
}
bool ModelBasic::isPauseCurrentVisibilityAnim() const {
  return m_currentVisibility != nullptr && m_currentVisibility->isPause();
}
void ModelBasic::setVisibilityAnimObject(void* object, int) {
  // Behaves like its material counterpart: null detaches, anything else is ignored.
  if (object == nullptr) m_currentVisibility = nullptr;
}

// Starts the three parts of one list entry together. Blending applies to the skeleton alone;
// materials and visibility switch at once. The result is true even if the entry has none of the
// parts.
bool ModelBasic::attachAnim(int id, int blendFrames) {
  setSkeletalAnimBlend(id, blendFrames, 0);
  setMaterialAnim(id, 0, true);
  setVisibilityAnim(id, 0);
  return true;
}

// Called by the tagged action that createModel runs; skeletal animation is advanced elsewhere, by
// the interpolator.
void ModelBasic::updateAnimMaterialAndVisibility(float dt) {
  if (m_currentMaterial != nullptr) m_currentMaterial->update(dt);
  if (m_currentVisibility != nullptr) m_currentVisibility->update(dt);
}

ModeBasicAnimAction* ModeBasicAnimAction::create() {
  return tovix2d::createAutoreleasedBy<ModeBasicAnimAction>([](ModeBasicAnimAction&) { return true; });
}
void ModeBasicAnimAction::step(float dt) {
  // The cast makes the action harmless on a node that is not a ModelBasic.
  if (auto* model = dynamic_cast<ModelBasic*>(getTarget())) model->updateAnimMaterialAndVisibility(dt);
}
void ModeBasicAnimAction::update(float dt) { step(dt); }
// The action keeps no state of its own, so a new one is as good as a copy.
ModeBasicAnimAction* ModeBasicAnimAction::clone() const { return create(); }

// --- drawing ---

const Base::FogBase* ModelBasic::getFog() const { return static_cast<const Base::FogBase*>(m_fog.get()); }

// The values must be in the program states before the base class visits the meshes, or the draw
// would use those of the last visit.
void ModelBasic::visit(tovix2d::Renderer* renderer, const tovix2d::Mat4& parentTransform, uint32_t parentFlags) {
  visit_base(renderer, parentTransform, parentFlags);
  tovix2d::Sprite3D::visit(renderer, parentTransform, parentFlags);
}

void ModelBasic::visit_base(tovix2d::Renderer*, const tovix2d::Mat4&, uint32_t) {
  // A camera that does not see this node causes no uniform updates and no change of order.
  if (!isVisitableByVisitingCamera()) return;
  if (m_camera != nullptr) {
    // The meshes get the address of the camera's matrix, not a copy, so the camera must stay alive
    // as long as they use it.
    for (const auto& mesh : m_meshes) mesh->setCameraViewMatrix(&m_camera->GetViewMatrix());
    if (isReWriteZorder()) {
      // Sorts by depth in camera space, to a hundredth of a unit. A model at z = -12.5 gets order
      // -1250 and a nearer one at -2 gets -200, so the nearer one is drawn later.
      const tovix2d::Vec3 p = m_camera->GetViewMatrix().transformPoint(getNodeToWorldTransform().getTranslation());
      setLocalZOrder(static_cast<int>(-p.z * -100.0f));
    }
  }
  sendValues();
}

// Writes the present value of each uniform that createModel found in the shaders. Without a camera
// or fog the matching uniforms keep what they last held, except the colour tone.
void ModelBasic::sendValues() {
  const Base::FogBase* fog = getFog();
  for (const auto& sender : m_senders) {
    tovix2d::GLProgramState* s = sender->getGLProgramState();
    // A mesh without a usable material gave its sender no state.
    if (s == nullptr) continue;
    const TYPE_SEND kind = sender->getKind();
    switch (kind) {
      case 0:
        if (m_camera != nullptr) s->setUniformVec3(sender->slot("u_camera_direction"), m_camera->GetDirection());
        break;
      case 1:
        if (m_camera != nullptr) s->setUniformVec3(sender->slot("u_camera_position"), m_camera->GetPosition());
        break;
      case 2:
        if (m_camera != nullptr) s->setUniformFloat(sender->slot("u_camera_near"), m_camera->GetNear());
        break;
      case 3:
        if (m_camera != nullptr) s->setUniformFloat(sender->slot("u_camera_far"), m_camera->GetFar());
        break;
      case 10:
      case 11:
      case 12: {
        // The casts here and in case 13 trust the kind number: createModel makes kinds 10 to 12 as
        // SendTextureMtx and 13 as SendFloatPtr. A plain sender with one of these numbers would be
        // read as the wrong type.
        auto* t = static_cast<SendTextureMtx*>(sender.get())->getTextureMtx();
        // Recomputed on every visit because the scale, rotation and translation may have changed
        // since the last one.
        setMatrixFromTextureMatrixMode(t->mode, &t->matrix, t->scale.x, t->scale.y, t->rotation, t->translation.x,
                                       t->translation.y);
        s->setUniformMat4(sender->slot(getUniformNameTextureCoordMatrix(kind - kSendTextureMtx0)), t->matrix);
        break;
      }
      case 13:
        s->setUniformFloat(sender->slot("u_diffuse_alpha"), *static_cast<SendFloatPtr*>(sender.get())->getValue());
        break;
      case 14:
        s->setUniformVec4(sender->slot("u_constant_color4"), constantColor4);
        break;
      case 15:
        s->setUniformVec4(sender->slot("u_user_diffuse"), m_userDiffuse);
        break;
      case 16:
        // The node's own scale is sent, so setScale takes effect here on the next visit.
        s->setUniformVec3(sender->slot("u_sphere_mapping_scale"), tovix2d::Vec3(getScaleX(), getScaleY(), getScaleZ()));
        break;
      case 17:
        // Without a camera zero is sent, so no tone remains from an earlier camera.
        s->setUniformVec3(sender->slot("u_color_tone"),
                          m_camera != nullptr ? m_camera->colorTone : Vector3(0.0f, 0.0f, 0.0f));
        break;
      case 18:
        // While disabled nothing is written, so the uniform keeps its last value.
        if (constantColor1Enabled) s->setUniformVec4(sender->slot("u_constant_color1"), constantColor1);
        break;
      default:
        break;
    }
    // Fog kinds pass through the default case above and are handled here, when a fog is attached.
    if (fog == nullptr || !isFogKind(kind)) continue;
    switch (kind) {
      case 4:
        // The table is sent as one run of floats, two per entry, starting at the first entry's x;
        // its entries must lie side by side in memory.
        s->setUniformFloatv(sender->slot("u_fogFactorTable"), &fog->GetFactorTable()[0].x,
                            2 * Base::FogBase::kTableSize);
        break;
      case 6:
        s->setUniformVec4(sender->slot("u_fogColor"), fog->color);
        break;
      case 7:
        s->setUniformFloat(sender->slot("u_fogStart"), fog->start);
        break;
      // Just kind 8 can arrive here, as isFogKind let through 4, 6, 7 and 8.
      default:
        s->setUniformFloat(sender->slot("u_fogEnd"), fog->end);
        break;
    }
  }
}

void ModelBasic::update(float) {
  // The override is set anew on every update for the sprites whose settings say not to inherit the
  // transform.
  for (const auto& sprite : m_nonInheriting) sprite->setOverrideParentTransform(this);
  // Set to 10, the counter calls calculateAabb on the tenth update and then rests at 0, where the
  // first test stops it from wrapping.
  if (m_aabbCountdown > 0 && --m_aabbCountdown == 0) calculateAabb();
}

void ModelBasic::calculateAabb() {
  Tovix2dEx::foreachChildAll<tovix2d::Sprite3D>(*this, [](tovix2d::Sprite3D& s) {
    s.calculateAABB();
    // The flag is set along with the new box so that users of the old one notice the change.
    s.setAABBChanged(true);
  });
}

void ModelBasic::setReWriteZorder(bool on) {
  Tovix2dEx::foreachChildAll<tovix2d::Sprite3D>(*this, [on](tovix2d::Sprite3D& s) { s.setReWriteZorder(on); });
}

void ModelBasic::setMergeAABB(const tovix2d::AABB& box) {
  Tovix2dEx::foreachChildAll<tovix2d::Sprite3D>(*this, [&box](tovix2d::Sprite3D& s) {
    // Sprites without meshes have no extent to merge and are passed over.
    if (s.getMeshCount() == 0) return;
    // The qualified name calls the base version directly; dispatched to a ModelBasic, the call
    // could come back to this method.
    s.tovix2d::Sprite3D::setMergeAABB(box);
    s.setAABBChanged(true);
  });
}

tovix2d::AABB ModelBasic::getAABBForIndex(int i) const {
  // The index counts mesh records, ordered by settings entry and then by match. The box is that of
  // the whole sprite, and an index outside the records throws.
  return m_meshInfos.at(static_cast<std::size_t>(i)).sprite->getAABB();
}

void ModelBasic::addRenderPriority(int v) {
  Tovix2dEx::foreachChildAll<tovix2d::Sprite3D>(*this, [&](tovix2d::Sprite3D& s) {
    for (const auto& mesh : s.getMeshes()) {
      if (std::find(m_meshes.begin(), m_meshes.end(), mesh) != m_meshes.end()) {
        s.setRenderPriority(s.getRenderPriority() + v);
        // Leaving at the first match raises a sprite by v once, however many of its meshes belong
        // to the model.
        return;
      }
    }
  });
}

void ModelBasic::setCulling(const char* meshName, const char* materialName, bool on) {
  if (meshName == nullptr || materialName == nullptr) return;
  Tovix2dEx::foreachChildAll<tovix2d::Sprite3D>(*this, [&](tovix2d::Sprite3D& s) {
    for (const auto& mesh : s.getMeshes()) {
      // Both names must fit the same mesh, but the flag then applies to the whole sprite.
      if (mesh->getName() == meshName && mesh->getMaterialId() == materialName) {
        s.setCullingEnabled(on);
        return;
      }
    }
  });
}

// A mesh receives shadows if the program of its first pass has the light matrix uniform. Any link
// of the chain may be null, which means no.
bool ModelBasic::isShadowReceiver(const tovix2d::Mesh& mesh) {
  tovix2d::Material* m = mesh.getMaterial();
  tovix2d::Technique* t = m != nullptr ? m->getTechnique() : nullptr;
  tovix2d::Pass* p = t != nullptr ? t->getPassByIndex(0) : nullptr;
  tovix2d::GLProgramState* s = p != nullptr ? p->getGLProgramState() : nullptr;
  return s != nullptr && s->getGLProgram() != nullptr && s->getGLProgram()->hasUniform("u_light_vpmatrix");
}

// A null name changes every record. The count returned is of mesh records, not distinct materials,
// and 0 means that the name matched nothing. The shader sees the value at the next sendValues.
int ModelBasic::setDiffuseAlpha(float a, const char* name) {
  int n = 0;
  for (MeshInfoFromMaterialName& r : m_meshInfos) {
    if (name != nullptr && r.materialName != name) continue;
    r.diffuseAlpha = a;
    ++n;
  }
  return n;
}

// Stored here and sent as kind 15 on the next visit.
void ModelBasic::setUserDiffuse(Vector4& c) { m_userDiffuse = c; }

void ModelBasic::enableUserFlags(UserFlags bits, bool on) {
  if (on) {
    m_userFlags |= bits;
  } else {
    // Clears the given bits and keeps the rest: flags 5 with bits 4 switched off leave 1.
    m_userFlags &= ~bits;
  }
}

// Null detaches the fog or the camera, and sendValues then skips their uniforms.
void ModelBasic::attachEnv(const Base::FogBase* fog, Base::CameraBase* camera) {
  m_fog = const_cast<Base::FogBase*>(fog);
  m_camera = camera;
  // The model's own light mask stands for all its sprites: if it equals the camera's, the walk
  // over them is saved.
  if (camera == nullptr || camera->lightMask == getLightMask()) return;
  const unsigned int mask = camera->lightMask;
  Tovix2dEx::foreachChildAll<tovix2d::Sprite3D>(*this, [mask](tovix2d::Sprite3D& s) { s.setLightMask(mask); });
}

void ModelBasic::setRotateAndTranslate(const Vector3& rotate, const Vector3& translate) {
  constexpr float kDegrees = 57.29578f;
  // Angles come in radians and the node takes degrees. The z angle changes sign: a quarter turn of
  // 1.5708 becomes -90.
  setRotation3D(tovix2d::Vec3(rotate.x * kDegrees, rotate.y * kDegrees, rotate.z * -kDegrees));
  setPosition3D(translate);
}

void ModelBasic::setTransformMatrix(const Matrix44& m) {
  // The node keeps angles, not a quaternion: the rotation part (columns normalised, so the
  // scale is ignored) is split into the node's angles, which it applies as Rx Ry Rz of
  // their negatives.
  auto column = [&m](int c) {
    tovix2d::Vec3 v(m.m[c * 4], m.m[c * 4 + 1], m.m[c * 4 + 2]);
    const float n = v.length();
    // A column of zero length is returned as it is, which avoids a division by zero.
    return n > 0.0f ? v * (1.0f / n) : v;
  };
  const tovix2d::Vec3 c0 = column(0), c1 = column(1), c2 = column(2);
  // r(row, col) of the rotation.
  const float r02 = std::clamp(c2.x, -1.0f, 1.0f), r12 = c2.y, r22 = c2.z, r01 = c1.x, r00 = c0.x;
  float a, c;
  // r02 was clamped because rounding can carry it slightly past 1, where asin gives no number.
  const float b = std::asin(r02);
  if (std::fabs(r02) < 0.99999f) {
    a = std::atan2(-r12, r22);
    // With a turn of 30 degrees about z, r00 is 0.866 and r01 is -0.5, so c is 30 degrees and the
    // node gets -30.
    c = std::atan2(-r01, r00);
  } else {
    // Close to 90 degrees about y the four elements used above shrink to zero, and a and c
    // describe the same turn. c is set to 0 and the whole turn is read from the second column,
    // which then holds the cosine and sine of a.
    a = std::atan2(c1.z, c1.y);
    c = 0.0f;
  }
  constexpr float kDegrees = 57.29578f;
  setRotation3D(tovix2d::Vec3(-a * kDegrees, -b * kDegrees, -c * kDegrees));
  setPosition3D(m.getTranslation());
}

void ModelBasic::setScale(float x, float y, float z) {
  setScaleX(x);
  setScaleY(y);
  setScaleZ(z);
}

// Turns scale, rotation in radians and translation into a texture coordinate matrix. The new u is
// e[0]*u + e[4]*v + e[12], the new v is e[1]*u + e[5]*v + e[13]. A null matrix or a mode outside 0
// to 2 leaves the target unchanged.
void ModelBasic::setMatrixFromTextureMatrixMode(TEXTURE_MATRIX_MODE mode, Matrix44* m, float sS, float sT,
                                                float rotate, float tS, float tT) {
  if (m == nullptr || mode < 0 || mode > 2) return;
  const float c = std::cos(rotate), s = std::sin(rotate);
  float* e = m->m;
  // These elements are the same for all modes; writing them here lets the matrix be reused or
  // start out as zeros.
  e[2] = e[3] = e[6] = e[7] = e[8] = e[9] = e[14] = 0.0f;
  e[10] = e[15] = 1.0f;
  e[0] = c * sS;
  e[5] = c * sT;
  // Mode 0 subtracts the translation, rotates about the origin and then scales. Without rotation,
  // scale 2 and translation 0.25 take u 0.5 to (0.5 - 0.25) * 2 = 0.5.
  if (mode == 0) {
    e[1] = -s * sT;
    e[4] = s * sS;
    e[12] = (-c * tS - s * tT) * sS;
    e[13] = (s * tS - c * tT) * sT;
  } else if (mode == 1) {
    e[1] = s * sT;
    e[4] = -s * sS;
    e[12] = (0.5f * s - 0.5f * c + 0.5f - tS) * sS;
    e[13] = (-0.5f * s - 0.5f * c + 0.5f - tT) * sT;
  } else {
    // Mode 2 both rotates and scales about the centre: scale 2 alone keeps u 0.5 in place and
    // takes 0 to -0.5. The S translation is subtracted while the T translation is added.
    e[1] = s * sT;
    e[4] = -s * sS;
    e[12] = c * sS * (-0.5f - tS) - s * sS * (tT - 0.5f) + 0.5f;
    e[13] = s * sT * (-0.5f - tS) + c * sT * (tT - 0.5f) + 0.5f;
  }
}

namespace {
// A null result is accepted by the senders and skipped in sendValues.
tovix2d::GLProgramState* stateOf(const Tovix2dEx::MeshInfo& info) {
  tovix2d::Mesh* mesh = meshOf(info);
  return mesh != nullptr ? getGLProgramStateFromMaterial(mesh->getMaterial()) : nullptr;
}
}  // namespace

// Adds a sender without data of its own. It must not be used for kinds 10 to 13, which sendValues
// casts to the types made below.
bool ModelBasic::setShaderSendFromMeshInfo(std::vector<std::unique_ptr<SendBase>>& senders, TYPE_SEND kind,
                                           const Tovix2dEx::MeshInfo& mesh) {
  senders.push_back(std::make_unique<SendBase>(kind, stateOf(mesh)));
  return true;
}
// The value is read through the pointer at each send, so it has to outlive the sender.
bool ModelBasic::setShaderSendFromMeshInfoFloatPtr(std::vector<std::unique_ptr<SendBase>>& senders, TYPE_SEND kind,
                                                   const Tovix2dEx::MeshInfo& mesh, float* value) {
  senders.push_back(std::make_unique<SendFloatPtr>(kind, stateOf(mesh), value));
  return true;
}
// Keeps the address of the transform, as the float version does, and sendValues also writes the
// computed matrix back into it.
bool ModelBasic::setShaderSendFromMeshInfoAndTextureMtx(std::vector<std::unique_ptr<SendBase>>& senders,
                                                        TYPE_SEND kind, const Tovix2dEx::MeshInfo& mesh,
                                                        TextureMtx* mtx) {
  senders.push_back(std::make_unique<SendTextureMtx>(kind, stateOf(mesh), mtx));
  return true;
}
bool ModelBasic::setShaderSendsFromMeshInfos(std::vector<std::unique_ptr<SendBase>>& senders, TYPE_SEND kind,
                                             const std::vector<Tovix2dEx::MeshInfo>& meshes) {
  // Adds one sender for each mesh, so meshes with the same material each get theirs.
  for (const auto& m : meshes) setShaderSendFromMeshInfo(senders, kind, m);
  return true;
}

// --- bones ---

int ModelBasic::getBonesIndex(const char* name) const { return Tovix2dEx::GetBoneIndexFromSprite3D(this, name); }

bool ModelBasic::isSkeletalModel() const { return getSkeleton() != nullptr && getSkeleton()->getBoneCount() > 0; }

Matrix44 ModelBasic::getBoneWorldMtrixFromIndex(int i) const {
  // A negative index is sorted out before the cast, which would turn it into a huge position.
  const tovix2d::Bone3D* bone = i >= 0 && getSkeleton() ? getSkeleton()->getBoneByIndex(static_cast<std::size_t>(i)) : nullptr;
  return bone != nullptr ? Matrix44(bone->getWorldMat()) : Matrix44(getWorldToNodeTransform());
}

Matrix44 ModelBasic::getBoneLocalMtrixFromIndex(int i) const {
  const tovix2d::Bone3D* bone = i >= 0 && getSkeleton() ? getSkeleton()->getBoneByIndex(static_cast<std::size_t>(i)) : nullptr;
  return bone != nullptr ? Matrix44(bone->getLocalMat()) : Matrix44(getWorldToNodeTransform());
}

Vector3 ModelBasic::getBonePos(int i) const {
  // The result is in the space of the model's parent, not the world: the bone's matrix is carried
  // through the model's own transform and no further.
  return (getNodeToParentTransform() * getBoneWorldMtrixFromIndex(i)).getTranslation();
}

void ModelBasic::clearBoneBlendState() {
  tovix2d::Skeleton3D* s = getSkeleton();
  for (std::size_t b = 0; s != nullptr && b < s->getBoneCount(); ++b) s->getBoneByIndex(b)->clearBoneBlendState();
}

tovix2d::Node* ModelBasic::getNode(const char* name) {
  return name != nullptr ? Tovix2dEx::findChild(*this, name) : nullptr;
}

namespace {
tovix2d::Bone3D* boneOf(const tovix2d::Skeleton3D* s, uint32_t index) {
  return s != nullptr ? s->getBoneByIndex(index) : nullptr;
}
}  // namespace

// Hooks a value into one bone: kind 1 as an offset, kind 0 as a height. The bone is handed the
// pointer itself, so the value must stay alive until removeCalcMatrixCallback has run.
bool ModelBasic::setCalcMatrixCallback(CalcMatrixCallback* cb) {
  if (cb == nullptr || cb->kind > 1) return false;
  // An index outside this skeleton, or for kind 0 outside the reference, installs nothing.
  tovix2d::Bone3D* bone = boneOf(getSkeleton(), cb->boneIndex);
  if (bone == nullptr) return false;
  if (cb->kind == 1) {
    // For an offset the caller's value is used as it stands and can be changed while hooked in.
    bone->setOffsetHook(cb->value);
    return true;
  }
  // Kind 0 looks up the same bone index in the reference skeleton and overwrites the value with
  // that bone's local height: a reference y of 1.2 gives (0, 1.2, 0).
  const tovix2d::Bone3D* ref = boneOf(cb->reference, cb->boneIndex);
  if (ref == nullptr) return false;
  *cb->value = Vector3(0.0f, ref->getLocalMat().getTranslation().y, 0.0f);
  bone->setHeightHook(cb->value);
  return true;
}

// Undoes setCalcMatrixCallback by index and kind. Null is accepted, which the two setters below
// rely on when no callback was set before.
void ModelBasic::removeCalcMatrixCallback(CalcMatrixCallback* cb) {
  if (cb == nullptr || cb->kind > 1) return;
  tovix2d::Bone3D* bone = boneOf(getSkeleton(), cb->boneIndex);
  if (bone == nullptr) return;
  if (cb->kind == 1) {
    bone->setOffsetHook(nullptr);
  } else {
    bone->setHeightHook(nullptr);
  }
  // Without the reset the bone could keep the pose that the hook gave it.
  bone->resetPose();
}

// Takes ownership of cb. The old callback must be unhooked while it still exists, since its bone
// holds a pointer from it; then it is freed and the new one installed. Null just removes the old
// one.
void ModelBasic::setPreCalcMatrixCallback(CalcMatrixCallback* cb) {
  removeCalcMatrixCallback(m_preCallback.get());
  m_preCallback.reset(cb);
  setCalcMatrixCallback(cb);
}

// Same order and ownership as setPreCalcMatrixCallback. Both go through the same bone hooks, so
// pre and post callbacks of one kind on one bone would compete for it.
void ModelBasic::setPostCalcMatrixCallback(CalcMatrixCallback* cb) {
  removeCalcMatrixCallback(m_postCallback.get());
  m_postCallback.reset(cb);
  setCalcMatrixCallback(cb);
}

}  // namespace Mobile
}  // namespace Vop
