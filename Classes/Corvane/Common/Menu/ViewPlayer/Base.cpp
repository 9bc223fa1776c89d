/*
 * Runs an interactive player figure: a 3D scene of its own is rendered to a texture whose sprite
 * is a child of this node. setup builds the root, lights, fog, camera, effect and texture in the
 * order in which they depend on one another. changeCharacter only records a request; update then
 * carries it through m_loadState, one step per call, dropping the old model, loading the new one
 * and attaching it. m_figureReady marks the time in which turns, motions and visibility calls
 * apply. releaseModel takes the scene down again, and the destructor relies on it.
 */
#include "Corvane/Common/Menu/ViewPlayer/Base.h"

#include <stdexcept>

#include "App/StaticInstance.h"
#include "Base/DataFileReport.h"
#include "Corvane/Common/Menu/ViewPlayer/TouchController.h"
#include "Corvane/System/SceneRenderTree.h"
#include "GameData/CharacterID.h"
#include "Graphics/EffectManager.h"
#include "Graphics/GfxRenderRoot.h"
#include "Math/Angle.h"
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
namespace Common {
namespace Menu {
namespace ViewPlayer {
namespace {

constexpr const char* kHeroNames[] = {"eyo", "vuse"};
constexpr const char* kPlayerRoot = "3D/chara/player/";
// Indexed by eAnimType: kind 0 is motion 0, kind 2 is motion 62.
constexpr int kMotions[Base::eAnimType_Num] = {0, 45, 62, 46, 48, 47};
constexpr float kDegrees = 57.29578f;
constexpr float kRadians = 0.017453292f;
constexpr float kFovDegrees = 45.0f;
constexpr float kNear = 0.5f;
constexpr float kFar = 500.0f;

}  // namespace

// An entry the model's list lacks would throw out of the model: the figure keeps its pose.
void playFigureMotion(Vop::Mobile::ModelBasic& model, int motion, int blendFrames) {
  if (motion < 0 || !model.getAnimListIndex(motion)) {
    Vop::ReportDataFile(model.getFolderName(), "has no motion " + std::to_string(motion));
    return;
  }
  model.attachAnim(motion, blendFrames);
}

// Doubles as the range check for heroes; callers use it for the exception alone.
const char* heroName(AVATARID hero) {
  if (hero < 0 || hero > 1) throw std::out_of_range("hero " + std::to_string(hero));
  return kHeroNames[hero];
}

// Outfit 0 has a fixed id per hero, other outfits are offset from a base: hero 0 with outfit 1
// gives 76, hero 1 with outfit 1 gives 56.
int figureModelId(AVATARID hero, unsigned char outfit) {
  heroName(hero);
  if (outfit == 0) return hero == 0 ? 3 : 2;
  return outfit + (hero == 0 ? 75 : 55);
}

tovix2d::RefPtr<Vop::Mobile::ModelBasic> loadFigure(Resource::Manager* manager, AVATARID hero, unsigned char outfit) {
  // The names are built before the manager is checked, so a bad hero throws even without a
  // manager.
  const std::string folder = std::string(kPlayerRoot) + heroName(hero);
  const std::string name = CharacterID::ModelName(figureModelId(hero, outfit));
  if (manager == nullptr) return nullptr;
  const auto setting = std::dynamic_pointer_cast<const Resource::ModelSettingAnalysis>(
      manager->loadSetting(Resource::PLAYER, folder.c_str(), name.c_str(), ".json"));
  // Without a model setting no motions are loaded here, but the model is still tried.
  if (setting) manager->loadAnimationsFromModelSetting(*setting);
  tovix2d::RefPtr<Vop::Mobile::ModelBasic> model =
      Vop::Mobile::ModelBasic::create(manager, Resource::PLAYER, folder.c_str(), name.c_str());
  if (!model) Vop::ReportDataFile(folder + "/" + name + ".c3b", "gives no player figure");
  return model;
}

int Base::motionOf(int32_t kind) {
  if (kind < 0 || kind >= eAnimType_Num) throw std::out_of_range("player motion kind " + std::to_string(kind));
  return kMotions[kind];
}

Base::Base() = default;

// releaseModel comes first because it detaches the model and the lights from m_root, which must
// still exist then.
Base::~Base() {
  releaseModel();
  if (m_root && m_root->getParent() != nullptr) m_root->removeFromParent();
  m_root = nullptr;
  m_touch.reset();
  // The callback captures this, so the listener must not outlive the node.
  if (m_listener) m_listener->removeFromEventDispatcher();
}

void Base::setup(tovix2d::Node& frame, const std::string& environment) {
  m_environment = environment;
  m_modelReleased = false;
  setContentSize(frame.getContentSize());
  scheduleUpdateWithPriority(0);
  createEnvironment(environment);
  const tovix2d::Size size = frame.getContentSize();
  // The effect and the texture both use m_camera, and the camera is handed to m_root, so
  // createEnvironment must run before this and the other two after. A frame of 300 by 400 gives an
  // aspect of 0.75; one without height gives 1.
  createCamera(size.height > 0.0f ? size.width / size.height : 1.0f);
  createEffect();
  if (StaticInstance::mSceneRenderTree) {
    StaticInstance::mSceneRenderTree->attach(System::SceneRenderTree::eLAYER_FRONT_3D, m_root.get());
  }
  createRenderTexture(size);
  m_touch = TouchController::create(frame, TouchController::getDefaultShortTouchLimit());
  // setup may run again after releaseModel; the earlier listener is removed so that only one
  // reports taps.
  if (m_listener) m_listener->removeFromEventDispatcher();
  m_listener = Tovix2dEx::EventListenerTouchOneByOne::create(frame, 0);
  m_listener->setUnique(false);
  m_listener->setCallbackEnded([this](tovix2d::Touch*, tovix2d::Node*) { m_tapped = true; });
}

void Base::createEnvironment(const std::string& environment) {
  m_root = Tovix2dEx::createNode<GfxRenderRoot>();
  if (Resource::Manager* res = StaticInstance::mResourceMgr.get()) {
    res->loadSetting(Resource::ENV, environment);
    m_env = std::dynamic_pointer_cast<Resource::EnvSettingAnalysis>(res->searchSettingAnalysisPtr(Resource::ENV, environment));
  }
  // Without environment settings the figure has neither lights nor fog, and m_fog stays null for
  // later users.
  if (!m_env) return;
  // Light and fog are created from addresses inside m_env, which the member keeps alive.
  m_lightSet = Vop::Mobile::Base::LightSet::Create(&m_env->light);
  if (m_lightSet) Vop::Mobile::Base::AttachLightsAsLight1(*m_lightSet, *m_root, kCameraMask, m_attached);
  m_fog = Vop::Mobile::Base::FogBase::create(&m_env->fog, 0);
  if (!m_fog) return;
  m_fog->fieldOfView = 30.0f;
  m_fog->endOffset = 2.0f;
  m_fog->cameraMask = kCameraMask;
  m_fog->setCameraMask(kCameraMask);
  m_root->addChild(m_fog.get());
  // Nodes listed here are taken out of the scene by releaseModel.
  m_attached.emplace_back(m_fog.get());
}

void Base::createCamera(float aspect) {
  m_camera = std::make_unique<Vop::Mobile::CameraStereo>();
  Vop::Mobile::Base::CameraBase* c = m_camera->GetCamera();
  c->SetPerspective(kFovDegrees * kRadians, aspect, kNear, kFar);
  c->SetPosition(m_cameraPosition);
  c->SetTarget(m_cameraTarget);
  c->lightMask = static_cast<unsigned int>(tovix2d::LightFlag::LIGHT1);
  // The camera, fog and model share one mask, so this camera draws the figure's scene and not the
  // rest of the 3D layer.
  if (tovix2d::Camera* engine = c->GetEngineCamera()) engine->setCameraFlagBits(kCameraMask);
  m_root->SetCamera(c);
  m_camera->SetDepthLevel(20.0f);
  m_camera->SetDepthRange(0.1f);
}

void Base::createEffect() {
  m_effects = std::make_unique<EffectManager>();
  if (!m_effects->loadRes(kEffect)) return;
  m_effectHandle = m_effects->setWorldEffect(kEffect, m_root.get(), 0.0f, 0.0f, 0.0f, m_camera->GetCamera());
  if (!m_effects->isValidHandle(m_effectHandle)) return;
  m_effects->setEffectScale(m_effectHandle, m_effectScale);
  m_effects->setEffectRotateY(m_effectHandle, 0.0f);
  // Starts hidden; updateEffect shows it only while a visible model exists.
  m_effects->setEffectVisible(m_effectHandle, false);
}

void Base::createRenderTexture(const tovix2d::Size& size) {
  tovix2d::Camera* engine = m_camera->GetCamera()->GetEngineCamera();
  const int w = static_cast<int>(size.width);
  const int h = static_cast<int>(size.height);
  // Sizes are cut to whole pixels, so a frame under one pixel wide or high gets no texture.
  if (engine == nullptr || w <= 0 || h <= 0) return;
  m_texture = Tovix2dEx::RenderTextureHistory::create(w, h, *engine, 1, tovix2d::Texture2D::PixelFormat::RGB888,
                                                      tovix2d::Color4F(0.0f, 0.0f, 0.0f, 1.0f));
  // The texture node hangs in the running scene while its sprite is a child of this node, which is
  // why releaseModel removes the two separately.
  if (tovix2d::Scene* running = tovix2d::Director::getInstance()->getRunningScene()) running->addChild(m_texture.get());
  tovix2d::Sprite* sprite = m_texture->sprite(0);
  sprite->setPosition(tovix2d::Vec2(size.width / 2.0f, size.height / 2.0f));
  addChild(sprite);
}

// Replaces an earlier request and restarts the steps, even in the middle of a load. The old figure
// stays until the second update. The hero must be 0 or 1; it is not checked until loadFigure runs
// in that update.
bool Base::changeCharacter(AVATARID avatar, unsigned char outfit) {
  m_pending.clear();
  m_pending.emplace_back(avatar, outfit);
  m_figureRotation.y = 0.0f;
  m_loadState = 1;
  return true;
}

void Base::changeCharacterAnimaiton(int32_t kind) {
  if (!m_figureReady) return;
  // Looked up before anything is stored, so a bad kind throws and leaves m_animType and the list
  // as they were.
  const int motion = motionOf(kind);
  m_animType = kind;
  m_animations.push_back(kind);
  playFigureMotion(*m_model, motion, kBlendFrames);
}

void Base::placeModel() {
  if (!m_model) return;
  // The figure's rotation is kept in radians but the node takes degrees: a y of 1.5708 becomes 90.
  m_model->setRotation3D(tovix2d::Vec3(m_figureRotation.x * kDegrees, m_figureRotation.y * kDegrees,
                                       m_figureRotation.z * kDegrees));
  m_model->setPosition3D(m_figurePosition);
}

void Base::addRotY(float radians) {
  if (!m_figureReady) return;
  m_figureRotation.y = Vop::AdjustAngle(m_figureRotation.y + radians);
  placeModel();
}

void Base::setVisibleCharacter(bool visible) {
  if (m_figureReady) m_model->setVisible(visible);
}

// Clears the ready flag first, so turns, motions and visibility calls do nothing from here on. The
// request in m_pending stays, and getAvatar and getOutfit still report it.
void Base::dropModel() {
  m_figureReady = false;
  if (!m_model) return;
  if (m_root && m_model->getParent() == m_root.get()) m_root->Detach(m_model.get());
  if (m_model->getParent() != nullptr) m_model->removeFromParent();
  // Detached, it has no parent to clean it up: its running motion would keep it alive.
  m_model->cleanup();
  m_model = nullptr;
}

void Base::releaseCharacter() { dropModel(); }

void Base::releaseModel() {
  m_effects.reset();
  m_effectHandle = -1;
  m_fog = nullptr;
  m_lightSet.reset();
  for (const tovix2d::RefPtr<tovix2d::Node>& n : m_attached) {
    if (n->getParent() != nullptr) n->removeFromParent();
  }
  m_attached.clear();
  m_camera.reset();
  dropModel();
  if (m_texture) {
    if (tovix2d::Sprite* sprite = m_texture->sprite(0); sprite != nullptr && sprite->getParent() != nullptr) {
      sprite->removeFromParent();
    }
    if (m_texture->getParent() != nullptr) m_texture->removeFromParent();
    m_texture = nullptr;
  }
  // Stops update from loading a model into the released scene; setup clears it.
  m_modelReleased = true;
}

// Reading clears the flag, so several taps between two calls count as one.
bool Base::takeTap() {
  const bool tapped = m_tapped;
  m_tapped = false;
  return tapped;
}

void Base::updateInput(float dt) {
  if (!m_touch) return;
  const float turn = m_touch->getTurnDelta().x;
  if (turn != 0.0f) addRotY(turn);
  m_touch->update(dt);
}

void Base::updateEffect() {
  if (!m_effects || !m_effects->isValidHandle(m_effectHandle)) return;
  // Follows the model's visibility, so setVisibleCharacter hides the effect too.
  m_effects->setEffectVisible(m_effectHandle, m_model && m_model->isVisible());
}

void Base::updateCamera(float dt) {
  if (m_root) m_root->Update();
  if (!m_camera) return;
  Vop::Mobile::Base::CameraBase* c = m_camera->GetCamera();
  // Eye and target are copied on each update, so changes to the public fields take effect without
  // a new setup. They must be set before the matrix is updated.
  c->SetPosition(m_cameraPosition);
  c->SetTarget(m_cameraTarget);
  m_camera->UpdateMatrix();
  m_camera->Update(dt);
}

void Base::update(float dt) {
  updateInput(dt);
  switch (m_loadState) {
    // One step per update: after changeCharacter the first call only moves on, the second loads
    // and the third attaches and shows the figure.
    case 1:
      m_loadState = 2;
      break;
    case 2:
      dropModel();
      // After releaseModel nothing is loaded, and the next step then finds no model and just ends
      // the sequence.
      if (!m_pending.empty() && !m_modelReleased) {
        m_model = loadFigure(StaticInstance::mResourceMgr.get(), m_pending.front().first, m_pending.front().second);
      }
      m_loadState = 3;
      break;
    case 3:
      // A figure that could not be made leaves the view empty.
      if (!m_pending.empty() && m_model && m_root) {
        m_model->setCameraMask(kCameraMask);
        m_root->Attach(m_model.get());
        m_model->attachEnv(m_fog.get(), m_camera->GetCamera());
        // The position returns to the origin for a new figure, so one set before this step is
        // lost; the x and z rotation are kept.
        m_figurePosition = Vop::Mobile::Vector3();
        placeModel();
        m_animType = eAnimType_00;
        // The starting motion is played directly and so does not appear in m_animations.
        playFigureMotion(*m_model, kMotions[eAnimType_00], kBlendFrames);
        m_model->setVisible(true);
        // Set last, once the model is attached, placed and posed.
        m_figureReady = true;
      }
      m_loadState = 0;
      break;
    case 4:
      m_loadState = 5;
      break;
    case 5:
      dropModel();
      m_loadState = 0;
      break;
    default:
      break;
  }
  updateEffect();
  // Runs after the load step, so the effect is updated in the same call that shows a new figure.
  // The fog may be null here.
  if (m_effects && m_camera) m_effects->update(dt, m_camera->GetCamera(), m_fog.get());
  updateCamera(dt);
  // Comes last, so a subclass sees the state after loading, effect and camera have been updated.
  updateCallback(dt);
}

void Base::updateCallback(float) {}

}  // namespace ViewPlayer
}  // namespace Menu
}  // namespace Common
}  // namespace Corvane
