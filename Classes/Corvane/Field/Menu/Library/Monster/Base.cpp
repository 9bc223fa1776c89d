/*
 * Shows one monster in a small 3D scene, drawn to a texture, and lets the player turn it by
 * dragging. setup() builds the scene, reads the placement tables and schedules update(), but loads
 * no monster; changeMonster() requests that, and update() carries it out over three calls. Each
 * update then handles touch, model, camera and effect in that order. A failure recorded in
 * m_failure blocks loading. m_model holds an ordinary monster and m_custom a custom one, and the
 * methods that place, show or release them check which is set.
 */
#include "Corvane/Field/Menu/Library/Monster/Base.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "App/StaticInstance.h"
#include "Corvane/Common/Menu/CharacterMake/CustomModel.h"
#include "Corvane/Common/Menu/ViewPlayer/TouchController.h"
#include "Corvane/System/SceneRenderTree.h"
#include "GameData/EnmyKind.h"
#include "GameData/SynGameMonster.h"
#include "Graphics/EffectManager.h"
#include "Graphics/GfxRenderRoot.h"
#include "Math/Angle.h"
#include "Mobile/Animation/Camera.h"
#include "Mobile/Animation/Fog.h"
#include "Mobile/Animation/Light.h"
#include "Mobile/ModelBasic.h"
#include "Resource/EnvSettingAnalysis.h"
#include "Resource/ModelSettingAnalysis.h"
#include "Resource/Manager.h"
#include "Script/ConstRes.h"
#include "Tovix2dEx/File.h"
#include "Tovix2dEx/RenderTextureHistory.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Camera.h"
#include "tovix2d/2d/Scene.h"
#include "tovix2d/2d/Sprite.h"
#include "tovix2d/3d/Light.h"
#include "tovix2d/base/Director.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Library {
namespace Monster {

namespace {

// Indexed by eAnimType, so the order must follow that enum.
constexpr const char* kAnimSuffix[] = {"_00", "_01", "_03", "_10"};
constexpr const char* kMonsterRoot = "3D/chara/monster";
// The most characters setup() keeps of a model name, after dropping the first.
constexpr std::size_t kModelNameMax = 127;
constexpr float kDegrees = 57.29578f;
constexpr float kRadians = 0.017453292f;
constexpr int kCameraParamWidth = 6;
constexpr int kCameraPosWidth = 11;
constexpr int kSpotLightWidth = 5;
constexpr float kStartRotY = 3.14f;
constexpr int kAnimBlend = 10;

Resource::Manager* resources() { return StaticInstance::mResourceMgr.get(); }

// Rows of a flat number array cut at a fixed width; a remainder is ignored.
int rowsOf(const Vop::ConstRes& table, const char* name, int width) {
  const int size = table.SizeOfArray(name);
  return size > 0 ? size / width : 0;
}

// The integer first value of a row: the table may write it as a whole or a real number.
int intAt(const Vop::ConstRes& table, const char* name, int index) {
  const int i = table.IntFromArray(name, index);
  if (i != 0) return i;
  const float f = table.FloatFromArray(name, index);
  // A real number beyond an int (or not a number) from a damaged table counts as 0.
  return f > -2147483648.0f && f < 2147483648.0f ? static_cast<int>(f) : 0;
}

// A number that may be written with or without a fraction.
float floatAt(const Vop::ConstRes& table, const char* name, int index) {
  const float f = table.FloatFromArray(name, index);
  return f != 0.0f ? f : static_cast<float>(table.IntFromArray(name, index));
}

Vop::Mobile::Vector3 vectorAt(const Vop::ConstRes& table, const char* name, int index) {
  return Vop::Mobile::Vector3(floatAt(table, name, index), floatAt(table, name, index + 1),
                              floatAt(table, name, index + 2));
}

}  // namespace

Base::Base() = default;

// Takes things down before what they depend on: the effect was created with the root and the
// camera, and releaseMonster() detaches models from m_root, so the root goes after both. Nodes are
// removed from their parents explicitly, because clearing a RefPtr does not take a node out of the
// tree.
Base::~Base() {
  m_effects.reset();
  if (m_fog) {
    if (m_fog->getParent() != nullptr) m_fog->removeFromParent();
    m_fog = nullptr;
  }
  m_lightSet.reset();
  for (const tovix2d::RefPtr<tovix2d::Node>& n : m_lightNodes) {
    if (n->getParent() != nullptr) n->removeFromParent();
  }
  m_lightNodes.clear();
  m_camera.reset();
  releaseMonster();
  if (m_root) {
    if (m_root->getParent() != nullptr) m_root->removeFromParent();
    m_root = nullptr;
  }
  if (m_texture) {
    if (m_texture->getParent() != nullptr) m_texture->removeFromParent();
    m_texture = nullptr;
  }
}

// Only the first reason is kept in m_failure; later ones are just printed. Nothing here clears it,
// so after one failure loadMonster() returns at once on each later request.
void Base::fail(const std::string& why) {
  if (m_failure.empty()) m_failure = why;
  std::fprintf(stderr, "monster viewer: %s\n", why.c_str());
}

void Base::setup(tovix2d::Node& host, const std::string& environment, const std::string& modelName,
                 const MONSTER_INFO* monster, bool) {
  // Without a record, m_kind and m_feat keep the values they have.
  if (monster != nullptr) {
    m_kind = monster->kind;
    m_feat = monster->optional_feat;
  }
  m_modelPosition = Vop::Mobile::Vector3();
  scheduleUpdateWithPriority(0);
  // The order of these steps matters: SetParamater() picks from the tables just read, initCamera()
  // uses the lens it picked, initEffect() needs the root, the spot row and the camera, and
  // initRenderTexture() needs the camera.
  createScnEnv(environment);
  LoadTable();
  SetParamater();
  const tovix2d::Size size = host.getContentSize();
  initCamera(size.height > 0.0f ? size.width / size.height : 1.0f);
  // Drops the first character, so "xabc" becomes "abc". The empty test is needed because substr(1)
  // throws on an empty string.
  m_modelName = modelName.empty() ? std::string() : modelName.substr(1, kModelNameMax);
  initEffect();
  if (StaticInstance::mSceneRenderTree) {
    StaticInstance::mSceneRenderTree->attach(System::SceneRenderTree::eLAYER_FRONT_3D, m_root.get());
  }
  initRenderTexture(size);
  m_touch = Common::Menu::ViewPlayer::TouchController::create(
      host, Common::Menu::ViewPlayer::TouchController::getDefaultShortTouchLimit());
}

void Base::createScnEnv(const std::string& environment) {
  m_root = Tovix2dEx::createNode<GfxRenderRoot>();
  Resource::Manager* res = resources();
  if (res != nullptr) {
    res->loadSetting(Resource::ENV, environment);
    m_env = std::dynamic_pointer_cast<Resource::EnvSettingAnalysis>(res->searchSettingAnalysisPtr(Resource::ENV, environment));
  }
  // The cast also gives null for a setting of another type. The scene then has neither lights nor
  // fog, but m_root exists, so setup() can go on.
  if (!m_env) {
    fail("no environment setting \"" + environment + "\"");
    return;
  }
  m_lightSet = Vop::Mobile::Base::LightSet::Create(&m_env->light);
  if (m_lightSet) Vop::Mobile::Base::AttachLightsAsLight1(*m_lightSet, *m_root, kCameraMask, m_lightNodes);
  m_fog = Vop::Mobile::Base::FogBase::create(nullptr, 0);
  m_fog->cameraMask = kCameraMask;
  m_fog->setCameraMask(kCameraMask);
  m_root->addChild(m_fog.get());
}

void Base::LoadTable() {
  std::unique_ptr<Tovix2dEx::FileR> file = Tovix2dEx::fileReadSync(kTablePath, 0);
  Vop::ConstRes table;
  if (file && file->result() == Tovix2dEx::FileR::kSucceeded && file->buf() != nullptr && file->bufSize() > 0 &&
      table.Load(file->buf(), static_cast<std::size_t>(file->bufSize()))) {
    LoadCameraParamTable(&table);
    LoadCameraPosTable(&table);
    LoadSpotEffectTable(&table);
  }
  // Each table must hold at least one row: loadMonster() relies on this when it dereferences
  // spotLight() without a check.
  if (m_cameraParams.empty() || m_cameraPos.empty() || m_spotLights.empty()) {
    fail(std::string("table \"") + kTablePath + "\" lacks a row");
    return;
  }
  // The first row is the default lens, kept when no row names the monster's kind.
  m_lens = m_cameraParams.front();
}

void Base::LoadCameraParamTable(const void* from) {
  const Vop::ConstRes& t = *static_cast<const Vop::ConstRes*>(from);
  const char* name = "camera_param_table";
  const int rows = rowsOf(t, name, kCameraParamWidth);
  for (int r = 0; r < rows; ++r) {
    // The flat index of the row's first number: with a width of 6, row 2 starts at 12.
    const int i = r * kCameraParamWidth;
    CameraParam p;
    p.kind = intAt(t, name, i);
    p.fov = floatAt(t, name, i + 1);
    p.nearClip = floatAt(t, name, i + 2);
    p.farClip = floatAt(t, name, i + 3);
    p.extra[0] = floatAt(t, name, i + 4);
    p.extra[1] = floatAt(t, name, i + 5);
    m_cameraParams.push_back(p);
  }
}

void Base::LoadCameraPosTable(const void* from) {
  const Vop::ConstRes& t = *static_cast<const Vop::ConstRes*>(from);
  const char* name = "camera_pos_table";
  const int rows = rowsOf(t, name, kCameraPosWidth);
  for (int r = 0; r < rows; ++r) {
    const int i = r * kCameraPosWidth;
    CameraPos p;
    p.kind = intAt(t, name, i);
    p.scale = floatAt(t, name, i + 1);
    p.model = vectorAt(t, name, i + 2);
    p.target = vectorAt(t, name, i + 5);
    p.offset = vectorAt(t, name, i + 8);
    m_cameraPos.push_back(p);
  }
}

void Base::LoadSpotEffectTable(const void* from) {
  const Vop::ConstRes& t = *static_cast<const Vop::ConstRes*>(from);
  const char* name = "special_spot_light_table";
  const int rows = rowsOf(t, name, kSpotLightWidth);
  for (int r = 0; r < rows; ++r) {
    const int i = r * kSpotLightWidth;
    SpotLight s;
    s.kind = intAt(t, name, i);
    s.scale = floatAt(t, name, i + 1);
    s.position = vectorAt(t, name, i + 2);
    m_spotLights.push_back(s);
  }
}

// Spot light and lens are searched by the kind field, and the first match wins; without a match,
// spot row 0 and the default lens stay. Position rows are indexed by m_kind itself, so their order
// in the table counts: kind 5 takes row 5, and a kind past the end takes row 0.
void Base::SetParamater() {
  m_spotRow = 0;
  for (std::size_t i = 0; i < m_spotLights.size(); ++i) {
    if (m_spotLights[i].kind == m_kind) {
      m_spotRow = static_cast<int>(i);
      break;
    }
  }
  for (const CameraParam& p : m_cameraParams) {
    if (p.kind == m_kind) {
      m_lens = p;
      break;
    }
  }
  if (m_cameraPos.empty()) return;
  const CameraPos& pos = m_kind < m_cameraPos.size() ? m_cameraPos[m_kind] : m_cameraPos.front();
  m_scale = pos.scale;
  m_modelPosition = pos.model;
}

// Null only when the table gave no rows; m_spotRow is otherwise a valid index.
const Base::SpotLight* Base::spotLight() const {
  return m_spotLights.empty() ? nullptr : &m_spotLights[static_cast<std::size_t>(m_spotRow)];
}

void Base::initCamera(float aspect) {
  m_camera = std::make_unique<Vop::Mobile::CameraStereo>();
  Vop::Mobile::Base::CameraBase* c = m_camera->GetCamera();
  // The camera stands 150 units from its target along z and 10 units above it, so it looks
  // slightly down.
  m_cameraPosition = Vop::Mobile::Vector3(0.0f, 36.0f, -150.0f);
  m_cameraTarget = Vop::Mobile::Vector3(0.0f, 26.0f, 0.0f);
  c->SetPosition(m_cameraPosition);
  c->SetTarget(m_cameraTarget);
  // The table holds the view angle in degrees: 30 becomes about 0.524 radians.
  c->SetPerspective(m_lens.fov * kRadians, aspect, m_lens.nearClip, m_lens.farClip);
  m_envNumber = 2.0f;
  // Keeps a far clip of 0 from being divided by.
  m_nearFar = m_lens.farClip != 0.0f ? m_lens.nearClip / m_lens.farClip : 0.0f;
  c->lightMask = static_cast<unsigned int>(tovix2d::LightFlag::LIGHT1);
  if (tovix2d::Camera* engine = c->GetEngineCamera()) engine->setCameraFlagBits(kCameraMask);
  m_root->SetCamera(c);
}

void Base::initEffect() {
  m_effects = std::make_unique<EffectManager>();
  const SpotLight* spot = spotLight();
  // Without a spot row or the effect's resource the scene simply has no spot effect, which is why
  // updateEffect() tests the handle each time.
  if (spot == nullptr || !m_effects->loadRes(kSpotEffect)) return;
  m_spotHandle = m_effects->setWorldEffect(kSpotEffect, m_root.get(), 0.0f, 0.0f, 0.0f, m_camera->GetCamera());
  if (!m_effects->isValidHandle(m_spotHandle)) return;
  m_effects->setEffectScale(m_spotHandle, spot->scale);
  m_effects->setEffectTranslate(m_spotHandle, spot->position.x, spot->position.y, spot->position.z);
  m_effects->setEffectRotateY(m_spotHandle, 0.0f);
  m_effects->setEffectVisible(m_spotHandle, true);
}

void Base::initRenderTexture(const tovix2d::Size& size) {
  tovix2d::Camera* engine = m_camera->GetCamera()->GetEngineCamera();
  if (engine == nullptr) return;
  const int w = static_cast<int>(size.width);
  const int h = static_cast<int>(size.height);
  // Sizes are cut to whole pixels, so a host 0.5 wide counts as 0 and gets no texture.
  if (w <= 0 || h <= 0) return;
  m_texture = Tovix2dEx::RenderTextureHistory::create(w, h, *engine, 1, tovix2d::Texture2D::PixelFormat::RGB888,
                                                      tovix2d::Color4F(0.0f, 0.0f, 0.0f, 1.0f));
  // The texture hangs in the running scene and only its sprite in this node, so the destructor has
  // to remove the texture itself.
  if (tovix2d::Scene* running = tovix2d::Director::getInstance()->getRunningScene()) running->addChild(m_texture.get());
  tovix2d::Sprite* sprite = m_texture->sprite(0);
  sprite->setPosition(tovix2d::Vec2(size.width / 2.0f, size.height / 2.0f));
  addChild(sprite);
}

// Only files the request; update() does the loading. A call during a load starts over, and the
// release in state 2 drops what had been loaded so far.
bool Base::changeMonster() {
  m_state = 1;
  m_rotation.y = kStartRotY;
  return true;
}

void Base::loadMonster() {
  Resource::Manager* res = resources();
  if (!m_failure.empty() || res == nullptr) return;
  if (EnmyKind_CheckCustomMonster(m_kind)) {
    m_custom = Common::Menu::CharacterMake::CustomModel::create();
    // The made record is shown as it stands.
    m_custom->mKeepCustomData = true;
    m_custom->setCustomData(SynGame_GetCustomMonsterData(SynGame_GetCustomMonsterKindToNo(m_kind)));
    m_custom->onCreate(m_root.get(), m_fog.get(), m_camera->GetCamera());
    m_custom->setEnableRotate(true);
  } else {
    const std::string folder = std::string(kMonsterRoot) + "/" + m_modelName;
    const auto setting = std::dynamic_pointer_cast<Resource::ModelSettingAnalysis>(
        res->loadSetting(Resource::MONSTER, folder.c_str(), m_modelName.c_str(), ".json"));
    // Done before the model is created. A missing setting skips this step only; the model is still
    // tried.
    if (setting) res->loadAnimationsFromModelSetting(*setting);
    m_model = Vop::Mobile::ModelBasic::create(res, Resource::MONSTER, folder.c_str(), m_modelName.c_str(), 0);
    if (!m_model) fail("no model \"" + folder + "/" + m_modelName + "\"");
  }
  m_plane = Vop::Mobile::ModelBasic::create(res, Resource::OBJECT, kPlanePath, 0);
  if (m_plane) {
    // Not null here: an empty spot light table makes LoadTable() record a failure, and the check
    // at the top of this method then returns.
    const SpotLight& s = *spotLight();
    m_plane->setPosition3D(
        tovix2d::Vec3(s.position.x * s.scale, s.position.y, (s.position.z + kPlaneDepth) * s.scale));
    m_plane->setScale(kPlaneScale * s.scale, kPlaneScale * s.scale, kPlaneScale * s.scale);
    m_root->Attach(m_plane.get());
  }
  // Hidden until the next update has placed and scaled it in setupMonster().
  setVisibleMonster(false);
}

// Turns the model's offset by the current rotation, about x, then y, then z, and mirrors x at the
// end. With an offset of (0, 0, 10) and a quarter turn about y, the z part moves to x and the
// result is (-10, 0, 0).
Vop::Mobile::Vector3 Base::turnedModelPosition() const {
  tovix2d::Vec3 p = m_modelPosition;
  const auto turn = [](float& a, float& b, float angle) {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const float na = a * c - b * s;
    const float nb = a * s + b * c;
    a = na;
    b = nb;
  };
  turn(p.y, p.z, m_rotation.x);
  turn(p.z, p.x, m_rotation.y);
  turn(p.x, p.y, m_rotation.z);
  return Vop::Mobile::Vector3(-p.x, p.y, p.z);
}

// The two model types take different input: m_model wants degrees and an offset already turned, so
// 3.14 is passed as about 179.9, while m_custom gets the radians and the plain offset.
void Base::placeModel() {
  if (m_model) {
    m_model->setRotation3D(
        tovix2d::Vec3(m_rotation.x * kDegrees, m_rotation.y * kDegrees, m_rotation.z * kDegrees));
    m_model->setPosition3D(turnedModelPosition());
  }
  if (m_custom) {
    m_custom->setRotate(m_rotation);
    m_custom->setTrans(m_modelPosition);
  }
}

// m_custom received the root, fog and camera in loadMonster(), so only m_model is attached here.
// When loading failed, both are null and only m_animType is set.
void Base::setupMonster() {
  if (m_custom) {
    placeModel();
    m_custom->setScale(Vop::Mobile::Vector3(m_scale, m_scale, m_scale));
  } else if (m_model) {
    m_model->setCameraMask(kCameraMask);
    m_root->Attach(m_model.get());
    m_model->attachEnv(m_fog.get(), m_camera->GetCamera());
    placeModel();
    m_model->setScale(m_scale, m_scale, m_scale);
  }
  changeMonsterAnimaiton(eAnimType_00);
}

// Tries four animation names and takes the first the model knows. For "m01a" and suffix "_03"
// these are "m01a_03", "m01a_00", "m01_03" and "m01_00". The result is true only when the wanted
// suffix was found, with the full or the shortened name; it stays false without an m_model. A type
// out of range throws before anything changes.
bool Base::changeMonsterAnimaiton(eAnimType type) {
  if (type < 0 || type > eAnimType_10) throw std::out_of_range("changeMonsterAnimaiton");
  m_animType = type;
  bool exact = false;
  if (m_model) {
    const std::string shorter = m_modelName.empty() ? m_modelName : m_modelName.substr(0, m_modelName.size() - 1);
    const std::string names[] = {m_modelName + kAnimSuffix[type], m_modelName + "_00", shorter + kAnimSuffix[type],
                                 shorter + "_00"};
    const bool exactOf[] = {true, false, true, false};
    int id = -1;
    for (std::size_t i = 0; i < std::size(names); ++i) {
      id = m_model->getAnimId(names[i].c_str());
      if (id >= 0) {
        exact = exactOf[i];
        break;
      }
    }
    m_model->attachAnim(id, kAnimBlend);
  }
  if (m_custom) m_custom->setLibraryMotionView();
  return exact;
}

// The plane in m_plane is not affected.
void Base::setVisibleMonster(bool visible) {
  if (m_model) m_model->setVisible(visible);
  if (m_custom) m_custom->setVisible(visible);
}

void Base::addRotY(float radians) {
  m_rotation.y = Vop::AdjustAngle(m_rotation.y + radians);
  // m_model's position depends on the rotation too, so it is placed again after each turn.
  placeModel();
}

void Base::updateInput(float dt) {
  // The controller is made last in setup(), so an update before that has no input to read.
  if (!m_touch) return;
  const float drag = m_touch->getTurnDelta().x;
  if (drag != 0.0f) addRotY(drag);
  m_touch->update(dt);
}

void Base::updateMonster() {
  if (m_custom) m_custom->onUpdate(m_root.get(), m_touch.get(), true);
}

void Base::updateCamera(float dt) {
  if (m_root) m_root->Update();
  if (!m_camera) return;
  // The matrices are refreshed before the camera's own update, and both before update() passes the
  // camera to the effects.
  m_camera->UpdateMatrix();
  m_camera->Update(dt);
}

// Ties the spot effect to the monster's visibility, so it is hidden while a freshly loaded monster
// waits for its setup. With no monster at all it is visible.
void Base::updateEffect() {
  if (m_effects == nullptr || !m_effects->isValidHandle(m_spotHandle)) return;
  bool visible = true;
  if (m_model) visible = m_model->isVisible();
  if (m_custom) visible = m_custom->isVisible();
  m_effects->setEffectVisible(m_spotHandle, visible);
}

// Loading is spread over three calls after changeMonster(): the first only passes the state on,
// the second releases the old monster and loads the new one hidden, and the third sets it up and
// shows it. State 0 is idle. The per-frame steps below run in each state, so they must cope with
// no monster being loaded.
void Base::update(float dt) {
  switch (m_state) {
    case 1:
      m_state = 2;
      break;
    case 2:
      releaseMonster();
      loadMonster();
      m_state = 3;
      break;
    case 3:
      setupMonster();
      setVisibleMonster(true);
      m_state = 0;
      break;
    default:
      break;
  }
  updateInput(dt);
  updateMonster();
  updateCamera(dt);
  updateEffect();
  if (m_effects && m_camera) m_effects->update(dt, m_camera->GetCamera(), m_fog.get());
  updateCallback(dt);
}

// Does nothing here; an override runs at the end of each update, after the scene has been brought
// up to date.
void Base::updateCallback(float) {}

// Does nothing for parts that are not loaded, so both update() and the destructor may call it at
// any time.
void Base::releaseMonster() {
  const auto drop = [this](tovix2d::RefPtr<Vop::Mobile::ModelBasic>& m) {
    if (!m) return;
    // Detached through the root first; removeFromParent() then covers a model that still has a
    // parent.
    if (m_root && m->getParent() == m_root.get()) m_root->Detach(m.get());
    if (m->getParent() != nullptr) m->removeFromParent();
    m->cleanup();
    m = nullptr;
  };
  drop(m_model);
  if (m_custom) {
    // Detached while m_root still exists, which is why the destructor calls this method before
    // dropping the root.
    m_custom->detachModel(m_root.get());
    m_custom.reset();
  }
  drop(m_plane);
}

}  // namespace Monster
}  // namespace Library
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
