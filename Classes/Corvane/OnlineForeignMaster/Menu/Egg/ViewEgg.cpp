/*
 * Renders the altar and the egg models with a camera of its own into a texture, whose sprite other
 * menu code can place in its layout. Construction sets up camera, light and altar; after that
 * OnUpdate has to be called once a frame to move the mode change, the effects, the models and the
 * camera on. Egg models are loaded on request, kept by id and shown or hidden by their height.
 * Animations are picked through tables that map a common animation index to each model's own
 * number.
 */
#include "Corvane/OnlineForeignMaster/Menu/Egg/ViewEgg.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "App/StaticInstance.h"
#include "Corvane/OnlineForeignMaster/Menu/Egg/DirectionFunc.h"
#include "Corvane/System/SceneRenderTree.h"
#include "Corvane/System/Screen.h"
#include "Graphics/EffectManager.h"
#include "Graphics/GfxRenderRoot.h"
#include "Mobile/Animation/Camera.h"
#include "Mobile/Animation/Fog.h"
#include "Mobile/Animation/Light.h"
#include "Mobile/ModelBasic.h"
#include "Resource/EnvSettingAnalysis.h"
#include "Resource/Manager.h"
#include "Resource/ModelSettingAnalysis.h"
#include "Tovix2dEx/RenderTextureHistory.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Camera.h"
#include "tovix2d/2d/Scene.h"
#include "tovix2d/2d/Sprite.h"
#include "tovix2d/3d/Light.h"
#include "tovix2d/base/Director.h"

namespace Corvane {
namespace OnlineForeignMaster {
namespace Menu {
namespace Egg {
namespace {

// The engine camera, the lights and the fog all take this one value; a change to one of them alone
// would separate it from the rest of the view.
constexpr unsigned short kCameraMask = 128;
constexpr const char* kEnvironment = "3D/map/menu/chara_make/MenuBG01_L.json";
constexpr const char* kAltarFolder = "3D/map/menu/memorial";
constexpr const char* kAltar = "RAA02_L1_112_E";
constexpr const char* kEggFolder = "3D/object";
constexpr auto kEggSetting = static_cast<Resource::eResourceSetting>(2);
constexpr int kTextureWidth = 754;
constexpr int kTextureHeight = 642;

// Model number of ids 0 to 14; the file is "o_egg%02u" with the number plus one.
constexpr unsigned kModelNumber[EGG_MODEL_CLOUD] = {0, 11, 12, 13, 14, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
// An animation of -1 marks a move the model does not have; setAnimation refuses it.
constexpr EggAnimationParam kNone{-1, 0, 0.0f};
// Rows follow the animation index, and the first value is the number in the animation's name.
// Index 0 on model id 1 has number 4 and plays "o_egg12_04".
constexpr EggAnimationParam kEggTable[EGG_ANIM_NUM] = {
    {4, 1, 139.0f}, {0, 0, 59.0f}, {1, 0, 9.0f}, {2, 0, 59.0f}, {3, 0, 30.0f}, kNone, kNone,
};
// Index 0 holds -1 as well, so only indices 5 and 6 can be played on this model.
constexpr EggAnimationParam kHatchingTable[EGG_ANIM_NUM] = {
    {-1, 1, 0.0f}, kNone, kNone, kNone, kNone, {0, 0, 60.0f}, {1, 0, 60.0f},
};
constexpr EggAnimationParam kCloudTable[EGG_ANIM_NUM] = {
    {1, 1, 30.0f}, {0, 0, 50.0f}, {2, 0, 14.0f}, kNone, kNone, kNone, kNone,
};

struct ModelNames {
  std::array<std::string, EGG_MODEL_NUM> names;
  ModelNames() {
    for (int id = 0; id < EGG_MODEL_CLOUD; ++id) {
      char name[16];
      // Id 0 has number 0 and becomes "o_egg01"; id 1 has number 11 and becomes "o_egg12".
      std::snprintf(name, sizeof(name), "o_egg%02u", kModelNumber[id] + 1);
      names[static_cast<std::size_t>(id)] = name;
    }
    names[EGG_MODEL_CLOUD] = "o_egg_cloud";
  }
};
// Built at the first call and never changed, so the pointers modelFileName() hands out stay valid
// while the program runs.
const ModelNames& modelNames() {
  static const ModelNames n;
  return n;
}

}  // namespace

ViewEgg::ViewEgg() : m_actors(ActorTools::create()) { OnCreate(); }

// The texture history and the render root were added to parents outside this object, the running
// scene and the render tree, so they are taken out by hand.
ViewEgg::~ViewEgg() {
  m_actors.reset();
  if (m_effects) m_effects->deleteAllEffect();
  if (m_history) m_history->removeFromParent();
  if (m_root) m_root->removeFromParent();
}

void ViewEgg::OnCreate() {
  m_root = Tovix2dEx::createNode<GfxRenderRoot>();
  m_effects = std::make_unique<EffectManager>();
  // The order counts: the camera step hooks up the root, the light step makes the fog, and the
  // models are then attached with both the fog and the camera.
  CameraInit();
  LightInit();
  ModelInit();
  m_mode = MODE_NORMAL;
  OnUpdate();
  OnUpdate();
}

// A mode asked for by ChangeMode is taken over at the next update, which sets m_step to 3; the
// update after that sets it to 1. The else keeps both from happening in one call, so step 3 lasts
// until the following update.
void ViewEgg::OnUpdate() {
  m_actors->update();
  if (m_step == 2) {
    m_mode = m_requestedMode;
    m_step = 3;
  } else if (m_step == 3) {
    m_step = 1;
  }
  UpdateModels();
}

// Writes the altar's scale and position anew on each call, so changing the members is enough to
// move it. The camera comes last: the effects are updated with the camera as the previous update
// left it.
void ViewEgg::UpdateModels() {
  if (m_altar != nullptr) {
    m_altar->setScale(m_altarScale);
    m_altar->setPosition3D(m_altarPosition);
  }
  // A fixed step: the effects advance by a thirtieth of a second per call, however long the frame
  // took.
  const float dt = 1.0f / 30.0f;
  if (m_effects) m_effects->update(dt, getBaseCamera(), m_fog.get());
  if (m_root) m_root->Update();
  ViewCameraUpdate();
}

// Sets the mode at once, without the wait of ChangeMode, and refreshes altar, root and camera on
// the spot. The actors and the effects are not advanced.
void ViewEgg::SetInitMode(eMode mode) {
  m_mode = mode;
  if (m_altar != nullptr) {
    m_altar->setScale(m_altarScale);
    m_altar->setPosition3D(m_altarPosition);
  }
  if (m_root) m_root->Update();
  ViewCameraUpdate();
  m_step = 3;
}

void ViewEgg::ChangeMode(eMode mode) {
  m_requestedMode = mode;
  m_step = 2;
}

void ViewEgg::CameraInit() {
  // Both movers start with equal ends, so they hold the initial view. They need these values
  // because ViewCameraUpdate copies the movers into the camera on every update.
  m_eyeMover.Start(0.0f, m_initEye, m_initEye);
  m_targetMover.Start(0.0f, m_initTarget, m_initTarget);
  m_camera = std::make_unique<Vop::Mobile::CameraStereo>();
  m_camera->SetDepthLevel(100.0f);
  m_camera->SetDepthRange(0.4f);
  Vop::Mobile::Base::CameraBase* c = m_camera->GetCamera();
  c->SetPosition(m_initEye);
  c->SetTarget(m_initTarget);
  // The field of view is 25 degrees, turned into radians: about 0.436.
  c->SetPerspective(25.0f * static_cast<float>(M_PI) / 180.0f, Screen::get3DViewAspect(), 1.0f, 4000.0f);
  // Matches LightInit, which attaches the environment's lights as LIGHT1.
  c->lightMask = static_cast<unsigned int>(tovix2d::LightFlag::LIGHT1);
  if (tovix2d::Camera* engine = c->GetEngineCamera()) engine->setCameraFlagBits(kCameraMask);
  m_root->SetCamera(c);
  if (StaticInstance::mSceneRenderTree) {
    StaticInstance::mSceneRenderTree->attach(System::SceneRenderTree::eLAYER_FRONT_3D, m_root.get());
  }
  // Without an engine camera no history is made, and getSprite() then returns null.
  if (tovix2d::Camera* engine = c->GetEngineCamera()) {
    m_history = Tovix2dEx::RenderTextureHistory::create(kTextureWidth, kTextureHeight, *engine, 1,
                                                        tovix2d::Texture2D::PixelFormat::RGB888,
                                                        tovix2d::Color4F(0.0f, 0.0f, 0.0f, 1.0f));
    if (tovix2d::Scene* running = tovix2d::Director::getInstance()->getRunningScene()) {
      running->addChild(m_history.get());
    }
    // Half the texture's size: 754 / 2 = 377 and 642 / 2 = 321. It has to follow kTextureWidth and
    // kTextureHeight.
    if (tovix2d::Sprite* sprite = m_history->sprite(0)) sprite->setPosition(tovix2d::Vec2(377.0f, 321.0f));
  }
}

void ViewEgg::LightInit() {
  Resource::Manager* res = StaticInstance::mResourceMgr.get();
  std::shared_ptr<Resource::EnvSettingAnalysis> env;
  if (res != nullptr) {
    res->loadSetting(Resource::ENV, kEnvironment);
    env = std::dynamic_pointer_cast<Resource::EnvSettingAnalysis>(res->searchSettingAnalysisPtr(Resource::ENV, kEnvironment));
  }
  if (env) {
    m_lightSet = Vop::Mobile::Base::LightSet::Create(&env->light);
    if (m_lightSet) Vop::Mobile::Base::AttachLightsAsLight1(*m_lightSet, *m_root, kCameraMask, m_attached);
  }
  // Without the environment the view still runs, with a disabled fog.
  m_fog = Vop::Mobile::Base::FogBase::create(env ? &env->fog : nullptr, 0);
  m_fog->fieldOfView = 30.0f;
  m_fog->weight = 2.0f;
  m_fog->cameraMask = kCameraMask;
  m_fog->setCameraMask(kCameraMask);
  m_root->addChild(m_fog.get());
  m_attached.emplace_back(m_fog.get());
}

void ViewEgg::ModelInit() {
  Resource::Manager* res = StaticInstance::mResourceMgr.get();
  // Without a resource manager the view goes on with neither altar nor eggs, which is why the
  // altar is tested for null before each use.
  if (res == nullptr) return;
  const std::string folder = std::string(kAltarFolder) + "/" + kAltar;
  // A setting that can't be loaded only skips the animations; the model is still asked for.
  if (const auto setting = std::dynamic_pointer_cast<Resource::ModelSettingAnalysis>(
          res->loadSetting(Resource::OBJECT, folder.c_str(), kAltar, ".json"))) {
    res->loadAnimationsFromModelSetting(*setting);
  }
  m_altar = Vop::Mobile::ModelBasic::create(res, Resource::OBJECT, folder.c_str(), kAltar, 0);
  if (m_altar != nullptr) {
    m_altar->attachEnv(m_fog.get(), getBaseCamera());
    m_root->Attach(m_altar);
    m_attached.emplace_back(m_altar);
  }
  DirectionFunc::initEggModel(*this, 0);
}

void ViewEgg::createEggModel(int id) {
  // An id out of range or already loaded is ignored, so callers may ask for the same egg again
  // without loading it twice.
  if (id < 0 || id >= EGG_MODEL_NUM || m_eggs[static_cast<std::size_t>(id)] != nullptr) return;
  Resource::Manager* res = StaticInstance::mResourceMgr.get();
  if (res == nullptr) return;
  const char* name = modelFileName(id);
  char folder[64];
  std::snprintf(folder, sizeof(folder), "%s/%s", kEggFolder, name);
  if (const auto setting = std::dynamic_pointer_cast<Resource::ModelSettingAnalysis>(
          res->loadSetting(kEggSetting, folder, name, ".json"))) {
    res->loadAnimationsFromModelSetting(*setting);
  }
  Vop::Mobile::ModelBasic* model = Vop::Mobile::ModelBasic::create(res, kEggSetting, folder, name, 0);
  if (model == nullptr) return;
  model->attachEnv(m_fog.get(), getBaseCamera());
  m_root->Attach(model);
  m_attached.emplace_back(model);
  m_eggs[static_cast<std::size_t>(id)] = model;
  // A new model starts at the hidden height and stays out of sight until setVisible or
  // setSelectEgg brings it to 0.
  placeModel(id, kHiddenY);
}

void ViewEgg::ViewCameraUpdate() {
  m_eyeMover.Update();
  m_targetMover.Update();
  if (!m_camera) return;
  Vop::Mobile::Base::CameraBase* c = m_camera->GetCamera();
  // Overwrites whatever was set on the camera directly, so a lasting change has to go through the
  // movers.
  c->SetPosition(m_eyeMover.CurrentValue());
  c->SetTarget(m_targetMover.CurrentValue());
  c->Update(0.0f);
  m_camera->UpdateMatrix();
}

tovix2d::Sprite* ViewEgg::getSprite() const { return m_history ? m_history->sprite(0) : nullptr; }

Vop::Mobile::ModelBasic* ViewEgg::getEggModel(int id) const {
  return id >= 0 && id < EGG_MODEL_NUM ? m_eggs[static_cast<std::size_t>(id)] : nullptr;
}

const char* ViewEgg::modelFileName(int id) {
  return id >= 0 && id < EGG_MODEL_NUM ? modelNames().names[static_cast<std::size_t>(id)].c_str() : "";
}

// Never fails: an id or index out of range gives the empty entry. The entries are static, so the
// reference may be kept.
const EggAnimationParam& ViewEgg::getAnimationParam(int id, int animation) {
  static constexpr EggAnimationParam none = kNone;
  if (animation < 0 || animation >= EGG_ANIM_NUM || id < 0 || id >= EGG_MODEL_NUM) return none;
  if (id == EGG_MODEL_CLOUD) return kCloudTable[animation];
  if (id == EGG_MODEL_HATCHING) return kHatchingTable[animation];
  return kEggTable[animation];
}

// Builds the animation's name from the model's file name and the table's number. Returns false
// when the model is not loaded, the table has no such move or the model does not know the name.
bool ViewEgg::setAnimation(int id, int animation, int blend) {
  Vop::Mobile::ModelBasic* model = getEggModel(id);
  const EggAnimationParam& p = getAnimationParam(id, animation);
  if (model == nullptr || p.animation < 0) return false;
  char name[32];
  std::snprintf(name, sizeof(name), "%s_%02u", modelFileName(id), static_cast<unsigned>(p.animation));
  const int anim = model->getSkeletalAnimId(name);
  if (anim < 0) return false;
  if (id == EGG_MODEL_TYPE_2 + 6) {
    // This egg's look is a material animation that runs beside its moves.
    model->setSkeletalAnimBlend(anim, blend, 0);
    // Started only when no material animation is set, so changing moves does not restart the look.
    if (model->getCurrentMaterialAnimTypeNum() == 0) {
      const int material = model->getMaterialAnimId("o_eg_09");
      if (material >= 0) model->setMaterialAnim(material, 0, true);
    }
    return true;
  }
  return model->attachAnim(anim, blend);
}

bool ViewEgg::animationIsEnd(int id) const {
  Vop::Mobile::ModelBasic* model = getEggModel(id);
  // A model that is not loaded counts as ended, so code waiting for the end does not hang on it.
  return model == nullptr || model->isCurrentSkeletalAnimEnd();
}

void ViewEgg::setStepFrame(int id, float step) {
  Vop::Mobile::ModelBasic* model = getEggModel(id);
  if (model == nullptr) return;
  // Skeleton, material and visibility get the same step, which keeps them in pace with each other.
  model->setCurrentSkeletalAnimStepFrame(step);
  model->setCurrentMaterialAnimStepFrame(step);
  model->setCurrentVisibilityAnimStepFrame(step);
}

void ViewEgg::placeModel(int id, float y) {
  if (Vop::Mobile::ModelBasic* model = getEggModel(id)) model->setPosition3D(tovix2d::Vec3(0.0f, y, 0.0f));
}

// Only the height changes; the model stays attached to the root.
void ViewEgg::setVisible(int id, bool on) { placeModel(id, on ? 0.0f : kHiddenY); }

bool ViewEgg::isVisible(int id) const {
  Vop::Mobile::ModelBasic* model = getEggModel(id);
  // Shown models stand at 0 and hidden ones at kHiddenY, and halfway is the dividing line. This
  // relies on kHiddenY being negative.
  return model != nullptr && model->getPosition3D().y > kHiddenY / 2.0f;
}

void ViewEgg::setSelectEgg(int id) {
  // The visibility test matters when the egg was chosen before its model was loaded: a second call
  // with the same id then still brings it up.
  if (id == m_selectEgg && isVisible(id)) return;
  m_selectEgg = id;
  // Ids above EGG_MODEL_HIDDEN keep their places and have to be shown or hidden one by one with
  // setVisible.
  for (int m = 0; m <= EGG_MODEL_HIDDEN; ++m) placeModel(m, m == id ? 0.0f : kHiddenY);
}

void ViewEgg::setCameraMoveEye(const Vop::Mobile::Vector3& to, float frames) {
  // Starts from where the camera is now, not from the end of the last move, so a move begun during
  // another one goes on without a jump.
  const Vop::Mobile::Vector3 from = m_camera ? Vop::Mobile::Vector3(m_camera->GetCamera()->GetPosition()) : eye();
  m_eyeMover.Start(frames, from, to);
}

void ViewEgg::setCameraMoveTarget(const Vop::Mobile::Vector3& to, float frames) {
  const Vop::Mobile::Vector3 from = m_camera ? Vop::Mobile::Vector3(m_camera->GetCamera()->GetTarget()) : target();
  m_targetMover.Start(frames, from, to);
}

Vop::Mobile::Base::CameraBase* ViewEgg::getBaseCamera() const { return m_camera ? m_camera->GetCamera() : nullptr; }

}  // namespace Egg
}  // namespace Menu
}  // namespace OnlineForeignMaster
}  // namespace Corvane
