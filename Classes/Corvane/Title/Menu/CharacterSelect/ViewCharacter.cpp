/*
 * Builds and drives the 3D room with the two hero figures: camera, lights, fog and models belong
 * to one render root, which goes into the scene's render tree. The constructor sets the scene up,
 * and the owner then calls OnUpdate() regularly. ChangeMode() and SetSelectCursor() leave requests
 * in m_nextState and m_animationDirty that OnUpdate() carries out. A figure, light or fog that
 * cannot be loaded is left out.
 */
#include "Corvane/Title/Menu/CharacterSelect/ViewCharacter.h"

#include <cstdio>
#include <string>

#include "App/StaticInstance.h"
#include "Base/DataFileReport.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/System/SceneRenderTree.h"
#include "Corvane/System/Screen.h"
#include "Graphics/BlurManager.h"
#include "Graphics/GfxRenderRoot.h"
#include "Mobile/Animation/Camera.h"
#include "Mobile/Animation/Fog.h"
#include "Mobile/Animation/Light.h"
#include "Mobile/MathAngle.h"
#include "Mobile/ModelBasic.h"
#include "Resource/EnvSettingAnalysis.h"
#include "Resource/Manager.h"
#include "Resource/ModelSettingAnalysis.h"
#include "Tovix2dEx/RenderTextureHistory.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Title {
namespace Menu {
namespace CharacterSelect {

namespace {

using Vop::Mobile::Vector3;

constexpr const char* kLightSetting = "3D/map/menu/chara_make/MenuBG01_L.json";
constexpr const char* kRoomFolder = "3D/map/menu/chara_make";
constexpr const char* kRoomName = "MenuBG01";
constexpr const char* kHeroFolder = "3D/chara/player";
constexpr const char* kHeroNames[ViewCharacter::SelectNum] = {"vuse", "eyo"};
constexpr unsigned short kCameraMask = 2;
constexpr float kFovDegrees = 25.0f;
constexpr float kFogFovDegrees = 30.0f;
constexpr float kFogEndOffset = 2.0f;
constexpr float kHeroScale = 2.0f;
constexpr float kHeroTurn = 0.157f;
constexpr float kHeroSide = 10.8f;
constexpr float kHeroHeight = -10.0f;

// A model and its animations, or null when the setting or the model cannot be read.
Vop::Mobile::ModelBasic* loadModel(Resource::eResourceSetting kind, const char* folder, const char* name) {
  Resource::Manager* res = StaticInstance::mResourceMgr.get();
  if (res == nullptr) return nullptr;
  auto setting = std::dynamic_pointer_cast<const Resource::ModelSettingAnalysis>(
      res->loadSetting(kind, folder, name, ".json"));
  // A missing setting only costs the animations; the model itself is still tried.
  if (setting) res->loadAnimationsFromModelSetting(*setting);
  return Vop::Mobile::ModelBasic::create(res, kind, folder, name);
}

}  // namespace

bool ViewCharacter::playMotion(Vop::Mobile::ModelBasic& model, int motion, int blendFrames) {
  // A list without the entry would throw out of the model; the figure keeps its motion.
  if (motion < 0 || !model.getAnimListIndex(motion)) {
    Vop::ReportDataFile(model.getFolderName(), "has no motion " + std::to_string(motion));
    return false;
  }
  return model.attachAnim(motion, blendFrames);
}

// The field of view is kept in radians: 25 degrees are about 0.436.
ViewCharacter::ViewCharacter() : m_fov(kFovDegrees * Vop::Mobile::Math::kDeg2Rad), m_aspect(Screen::get3DViewAspect()) {
  OnCreate();
}

ViewCharacter::~ViewCharacter() {
  for (const tovix2d::RefPtr<tovix2d::Node>& node : m_attached) {
    if (node) node->removeFromParent();
  }
  m_attached.clear();
  // The blur's picture of this scene would stay on screen, bound to a camera that goes here.
  if (BlurManager* blur = StaticInstance::mBlurManager.get(); blur != nullptr && m_camera) {
    const Tovix2dEx::RenderTextureHistory* history = blur->GetRenderTextureHistory();
    if (history != nullptr && &history->camera() == m_camera->GetCamera()->GetEngineCamera()) blur->Finalize();
  }
  m_camera.reset();
  // Taken off with their clean-up, so their running motions let them go too.
  if (m_background && m_background->getParent() != nullptr) m_background->removeFromParent();
  m_background = nullptr;
  for (auto& hero : m_heroes) {
    if (hero && hero->getParent() != nullptr) hero->removeFromParent();
    hero = nullptr;
  }
  // remove3DRoot() is not told which root to take, so it is called only while this scene's root
  // hangs in the tree.
  if (StaticInstance::mSceneRenderTree && m_root && m_root->getParent() == StaticInstance::mSceneRenderTree.get()) {
    StaticInstance::mSceneRenderTree->remove3DRoot();
  }
  if (m_root) m_root->removeFromParent();
  m_root = nullptr;
}

// Throws for an index outside the two heroes, and gives null for a figure that was not loaded.
Vop::Mobile::ModelBasic* ViewCharacter::getHero(int index) const {
  return m_heroes.at(static_cast<std::size_t>(index)).get();
}

// The order is needed: the lights hang on the root, and ModelInit() hands the camera and the fog
// made before it to each model. UpdateModels() has the figures placed before the first OnUpdate().
void ViewCharacter::OnCreate() {
  m_root = Tovix2dEx::createNode<GfxRenderRoot>();
  CameraInit();
  LightInit();
  ModelInit();
  m_mode = ModeBoth;
  UpdateModels();
  m_nextState = 3;
  refreshMotions();
  m_animationDirty = false;
  UpdateModels();
}

// A mode change takes two calls. From m_state 1, ChangeMode() sets m_nextState to 2; the next call
// moves that into m_state, and the one after it takes over the requested mode, refreshes the
// motions and places the figures. m_state then goes to 3 and back to 1. An m_nextState of 0 means
// that no change is waiting.
void ViewCharacter::OnUpdate() {
  if (m_state == 3) {
    m_nextState = 1;
  }
  if (m_state == 2) {
    m_nextState = 3;
    m_mode = m_requestedMode;
    refreshMotions();
    m_animationDirty = false;
  } else if (m_animationDirty) {
    refreshMotions();
    m_animationDirty = false;
  }
  UpdateModels();
  if (m_nextState != 0) {
    m_state = m_nextState;
    m_nextState = 0;
  }
}

void ViewCharacter::ChangeMode(eMode mode) {
  m_requestedMode = mode;
  m_nextState = 2;
}

// The sound plays even when the selection is cleared. Without immediate the motions wait for
// OnUpdate(), so several calls before it give one refresh.
void ViewCharacter::SetSelectCursor(int32_t select, bool immediate) {
  ::Corvane::Menu::Se::playSelect();
  m_selected = select;
  m_animationDirty = true;
  if (immediate) {
    refreshMotions();
    m_animationDirty = false;
    UpdateModels();
  }
}

void ViewCharacter::CameraInit() {
  m_camera = std::make_unique<Vop::Mobile::CameraStereo>();
  Vop::Mobile::Base::CameraBase* camera = m_camera->GetCamera();
  camera->SetPerspective(m_fov, m_aspect, m_near, m_far);
  m_camera->SetDepthLevel(100.0f);
  m_camera->SetDepthRange(0.4f);
  camera->SetPosition(m_cameraPosition);
  camera->SetTarget(m_cameraTarget);
  m_root->SetCamera(camera);
  if (StaticInstance::mSceneRenderTree) StaticInstance::mSceneRenderTree->add3DRoot(m_root.get());
  // Ties the blur to this camera, which the destructor looks for before it finalizes the blur.
  if (StaticInstance::mBlurManager) StaticInstance::mBlurManager->Initialize(*camera);
}

// Without the resource manager or the setting there are neither lights nor fog, and ModelInit()
// passes on a null fog.
void ViewCharacter::LightInit() {
  Resource::Manager* res = StaticInstance::mResourceMgr.get();
  if (res == nullptr) return;
  res->loadSetting(Resource::ENV, kLightSetting);
  // Only a file that was read is kept by the manager.
  m_lightSetting =
      std::dynamic_pointer_cast<Resource::EnvSettingAnalysis>(res->searchSettingAnalysisPtr(Resource::ENV, kLightSetting));
  if (!m_lightSetting) return;
  // Gets a pointer into the setting, which is therefore held in a member.
  m_lightSet = Vop::Mobile::Base::LightSet::Create(&m_lightSetting->light);
  const auto add = [this](tovix2d::Node* node) {
    if (node == nullptr) return;
    node->setCameraMask(kCameraMask);
    m_root->addChild(node);
    // Remembered so that the destructor can take the node off again.
    m_attached.emplace_back(node);
  };
  if (m_lightSet) {
    add(m_lightSet->GetAmbient());
    for (int i = 0; i < m_lightSet->GetDirectionNum(); ++i) add(m_lightSet->GetDirection(i));
  }
  m_fog = Vop::Mobile::Base::FogBase::create(&m_lightSetting->fog, 0);
  if (!m_fog) return;
  m_fog->fieldOfView = kFogFovDegrees;
  m_fog->endOffset = kFogEndOffset;
  m_fog->cameraMask = kCameraMask;
  add(m_fog.get());
}

void ViewCharacter::ModelInit() {
  m_background = loadModel(Resource::OBJECT, kRoomFolder, kRoomName);
  if (m_background) {
    m_root->Attach(m_background.get());
    m_background->attachEnv(m_fog.get(), m_camera->GetCamera());
  }
  for (int i = 0; i < SelectNum; ++i) {
    char folder[256];
    // Gives 3D/chara/player/vuse for the first hero.
    std::snprintf(folder, sizeof folder, "%s/%s", kHeroFolder, kHeroNames[i]);
    tovix2d::RefPtr<Vop::Mobile::ModelBasic>& hero = m_heroes[static_cast<std::size_t>(i)];
    hero = loadModel(Resource::PLAYER, folder, kHeroNames[i]);
    // The slot stays null, which users of m_heroes have to check, and the other hero is still
    // tried.
    if (!hero) continue;
    m_root->Attach(hero.get());
    hero->attachEnv(m_fog.get(), m_camera->GetCamera());
  }
}

// The selected hero gets the selected motion, the other the idle one; with none selected both are
// idle. Motion and blend are recorded even for a figure that is not there.
void ViewCharacter::refreshMotions() {
  for (int i = 0; i < SelectNum; ++i) {
    const std::size_t at = static_cast<std::size_t>(i);
    const int motion = m_selected == i ? kMotionSelected : kMotionIdle;
    m_motion[at] = motion;
    m_blend[at] = kBlendFrames;
    if (m_heroes[at]) playMotion(*m_heroes[at], motion, kBlendFrames);
  }
}

// Places the figures anew on each call, so a change of m_mode needs no further step. Together they
// stand at x -10.8 and 10.8, turned by 0.157 in opposite directions; a hero shown alone stands at
// x 0 without a turn.
void ViewCharacter::UpdateModels() {
  if (m_background) {
    m_background->setScale(m_backgroundScale, m_backgroundScale, m_backgroundScale);
    m_background->setPosition3D(tovix2d::Vec3(m_backgroundPosition.x, m_backgroundPosition.y, m_backgroundPosition.z));
  }
  const auto place = [this](int i, float turn, float x) {
    Vop::Mobile::ModelBasic* hero = m_heroes[static_cast<std::size_t>(i)].get();
    if (hero == nullptr) return;
    hero->setScale(kHeroScale, kHeroScale, kHeroScale);
    hero->setVisible(true);
    hero->setRotateAndTranslate(Vector3(0.0f, turn, 0.0f), Vector3(x, kHeroHeight, 0.0f));
  };
  if (m_mode == ModeSelected) {
    // With none selected the figures stay as last placed, so a hero shown alone remains so until
    // the mode changes.
    if (m_selected == SelectVuse || m_selected == SelectEyo) {
      place(m_selected, 0.0f, 0.0f);
      if (Vop::Mobile::ModelBasic* other = m_heroes[static_cast<std::size_t>(1 - m_selected)].get()) {
        other->setVisible(false);
      }
    }
  } else {
    place(SelectVuse, kHeroTurn, -kHeroSide);
    place(SelectEyo, -kHeroTurn, kHeroSide);
  }
  m_root->Update();
  Vop::Mobile::Base::CameraBase* camera = m_camera->GetCamera();
  camera->SetPosition(m_cameraPosition);
  camera->SetTarget(m_cameraTarget);
  m_camera->UpdateMatrix();
  m_camera->Update(0.0f);
}

}  // namespace CharacterSelect
}  // namespace Menu
}  // namespace Title
}  // namespace Corvane
