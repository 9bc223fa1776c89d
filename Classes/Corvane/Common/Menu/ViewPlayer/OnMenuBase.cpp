/*
 * Draws one fixed player figure into a texture with a transparent background, to be laid over a
 * menu. The constructor does the whole job at once: environment, camera, texture and then the
 * model, with no loading steps and no change of figure afterwards. The methods that follow pose
 * the model or read its frame, and each copes with a model that could not be loaded. update only
 * refreshes the render root and the camera; the destructor takes the nodes out of the scene.
 */
#include "Corvane/Common/Menu/ViewPlayer/OnMenuBase.h"

#include "App/StaticInstance.h"
#include "Corvane/System/SceneRenderTree.h"
#include "Graphics/GfxRenderRoot.h"
#include "Mobile/Animation/Camera.h"
#include "Mobile/Animation/Fog.h"
#include "Mobile/Animation/Light.h"
#include "Mobile/ModelBasic.h"
#include "Resource/EnvSettingAnalysis.h"
#include "Resource/Manager.h"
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

OnMenuBase::OnMenuBase(const DispParam& disp, const CameraParam& camera, const ViewParam& view)
    : m_disp(disp), m_cameraParam(camera), m_view(view) {
  // Called for its check: a hero other than 0 or 1 throws before anything is built.
  heroName(disp.hero);
  // The lights, fog, camera and model below get this one mask, so the figure is lit and drawn by
  // its own camera; differing masks would leave parts out.
  const auto mask = static_cast<unsigned short>(m_cameraParam.cameraMask);
  scheduleUpdateWithPriority(0);
  m_root = Tovix2dEx::createNode<GfxRenderRoot>();
  Resource::Manager* res = StaticInstance::mResourceMgr.get();
  if (res != nullptr) {
    res->loadSetting(Resource::ENV, kEnvironment);
    m_env = std::dynamic_pointer_cast<Resource::EnvSettingAnalysis>(res->searchSettingAnalysisPtr(Resource::ENV, kEnvironment));
  }
  // Without environment settings the figure is still made, but without lights, and m_fog stays
  // null.
  if (m_env) {
    m_lightSet = Vop::Mobile::Base::LightSet::Create(&m_env->light);
    if (m_lightSet) Vop::Mobile::Base::AttachLightsAsLight1(*m_lightSet, *m_root, mask, m_attached);
    m_fog = Vop::Mobile::Base::FogBase::create(&m_env->fog, 0);
    if (m_fog) {
      m_fog->fieldOfView = 30.0f;
      m_fog->endOffset = 2.0f;
      m_fog->cameraMask = mask;
      m_fog->setCameraMask(mask);
      m_root->addChild(m_fog.get());
      // Kept so that the destructor can remove it from the scene along with the lights.
      m_attached.emplace_back(m_fog.get());
    }
  }
  if (StaticInstance::mSceneRenderTree) {
    StaticInstance::mSceneRenderTree->attach(System::SceneRenderTree::eLAYER_FRONT_3D, m_root.get());
  }

  m_camera = std::make_unique<Vop::Mobile::CameraStereo>();
  Vop::Mobile::Base::CameraBase* c = m_camera->GetCamera();
  // A view without height falls back to an aspect of 1, which avoids a division by zero.
  const float aspect = view.size.height > 0.0f ? view.size.width / view.size.height : 1.0f;
  // The field of view is passed on unchanged, so callers must give it in radians.
  c->SetPerspective(view.fieldOfView, aspect, view.nearPlane, view.farPlane);
  c->SetPosition(camera.eye);
  c->SetTarget(camera.target);
  c->lightMask = static_cast<unsigned int>(tovix2d::LightFlag::LIGHT1);
  if (tovix2d::Camera* engine = c->GetEngineCamera()) engine->setCameraFlagBits(mask);
  m_root->SetCamera(c);
  m_camera->SetDepthLevel(view.depthLevel);
  m_camera->SetDepthRange(view.depthRange);

  const int w = static_cast<int>(view.size.width);
  const int h = static_cast<int>(view.size.height);
  // A view under one pixel wide or high gets no texture, and so no sprite to show.
  if (tovix2d::Camera* engine = c->GetEngineCamera(); engine != nullptr && w > 0 && h > 0) {
    m_texture = Tovix2dEx::RenderTextureHistory::create(w, h, *engine, 1, tovix2d::Texture2D::PixelFormat::RGBA8888,
                                                        tovix2d::Color4F(0.0f, 0.0f, 0.0f, 0.0f));
    // The texture joins the running scene, while its sprite is added to this node and centred in
    // the view.
    if (tovix2d::Scene* running = tovix2d::Director::getInstance()->getRunningScene()) running->addChild(m_texture.get());
    tovix2d::Sprite* sprite = m_texture->sprite(0);
    sprite->setPosition(tovix2d::Vec2(view.size.width / 2.0f, view.size.height / 2.0f));
    addChild(sprite);
  }
  setContentSize(view.size);

  m_model = loadFigure(res, disp.hero, disp.outfit);
  // The view stays empty but usable: the methods below test m_model before using it.
  if (!m_model) return;
  m_model->setCameraMask(mask);
  m_root->Attach(m_model.get());
  // Needs the camera and fog from above, which is why the model comes last.
  m_model->attachEnv(m_fog.get(), c);
  m_model->setPosition3D(disp.position);
  // Passed on as it is, so disp.rotation is in degrees, unlike the radians that Base keeps.
  m_model->setRotation3D(disp.rotation);
}

OnMenuBase::~OnMenuBase() {
  for (const tovix2d::RefPtr<tovix2d::Node>& n : m_attached) {
    if (n->getParent() != nullptr) n->removeFromParent();
  }
  m_attached.clear();
  // The model and the attached nodes leave their parents before m_root itself is removed and let
  // go.
  if (m_model && m_model->getParent() != nullptr) m_model->removeFromParent();
  m_model = nullptr;
  if (m_texture) {
    if (m_texture->getParent() != nullptr) m_texture->removeFromParent();
    m_texture = nullptr;
  }
  m_camera.reset();
  if (m_root && m_root->getParent() != nullptr) m_root->removeFromParent();
  m_root = nullptr;
}

// Gives 0 without a model, which cannot be told from a figure standing at frame 0.
float OnMenuBase::getCurrentAnimationFrame() const {
  return m_model ? static_cast<float>(m_model->getCurrentSkeletalAnimProgressFrame()) : 0.0f;
}

// Visibility, material and skeleton are set to the same frame; setting only some of them would mix
// parts of different poses.
void OnMenuBase::setCharacterAnimationFrame(float frame) {
  if (!m_model) return;
  m_model->setVisibilityAnimFrame(frame, 0);
  m_model->setMaterialAnimFrame(frame, -1);
  m_model->setSkeletalAnimFrame(frame, 0);
}

// A motion that the model's list lacks is reported and leaves the pose unchanged.
void OnMenuBase::changeCharacterAnimation(int motion) {
  if (m_model) playFigureMotion(*m_model, motion, kBlendFrames);
}

// Does not set a pose: a figure that must hold a frame needs setCharacterAnimationFrame called
// again by its owner.
void OnMenuBase::update(float dt) {
  if (m_root) m_root->Update();
  if (!m_camera) return;
  m_camera->UpdateMatrix();
  m_camera->Update(dt);
}

}  // namespace ViewPlayer
}  // namespace Menu
}  // namespace Common
}  // namespace Corvane
