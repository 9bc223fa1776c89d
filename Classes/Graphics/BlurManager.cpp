/*
 * Builds the render-texture history for the 3D view and places its sprite on screen. Both set-up
 * calls end in initializeImpl and differ only in the rectangles they take from the graphics hooks.
 * It reuses a matching history, replaces one that differs, and then fits the sprite. Blur can be
 * switched only while a history exists.
 */
#include "Graphics/BlurManager.h"

#include "Graphics/GraphicsHooks.h"
#include "Mobile/Animation/Camera.h"
#include "tovix2d/2d/Scene.h"
#include "tovix2d/base/Director.h"

namespace {
constexpr int kTextureCount = 2;
constexpr unsigned short kBlurCameraFlag = 8;
constexpr std::int8_t kBlurCameraDepth = 0;
constexpr float kBlurAlpha = 0.9f;
constexpr int kSpriteZOrder = -1000;

tovix2d::Rect rectOf(tovix2d::Rect (*hook)()) { return hook ? hook() : tovix2d::Rect(); }
}  // namespace

BlurManager::BlurManager() = default;

BlurManager::~BlurManager() { Finalize(); }

void BlurManager::Initialize(Vop::Mobile::Base::CameraBase& camera) {
  initializeImpl(camera, rectOf(g_graphicsHooks.viewport3D), rectOf(g_graphicsHooks.visible3DRect));
}

void BlurManager::resetRenderTextureForTitle(Vop::Mobile::Base::CameraBase& camera) {
  initializeImpl(camera, rectOf(g_graphicsHooks.screenViewport), rectOf(g_graphicsHooks.visibleScreenRect));
}

void BlurManager::initializeImpl(Vop::Mobile::Base::CameraBase& camera, const tovix2d::Rect& viewport,
                                 tovix2d::Rect visible) {
  tovix2d::Camera* engineCamera = camera.GetEngineCamera();
  if (m_history) {
    // The history's integer size against the float viewport: a fractional size never matches.
    const bool same = static_cast<float>(m_history->width()) == viewport.size.width &&
                      static_cast<float>(m_history->height()) == viewport.size.height &&
                      &m_history->camera() == engineCamera;
    if (!same) Finalize();
  }
  if (!m_history) {
    // A null engine camera never matches, so an earlier history has been dropped above and none
    // takes its place.
    if (engineCamera == nullptr) return;
    m_history = Tovix2dEx::RenderTextureHistory::create(
        static_cast<int>(viewport.size.width), static_cast<int>(viewport.size.height), *engineCamera, kTextureCount,
        tovix2d::Texture2D::PixelFormat::RGB888, tovix2d::Color4F(0.0f, 0.0f, 0.0f, 1.0f));
    if (tovix2d::Scene* scene = tovix2d::Director::getInstance()->getRunningScene()) scene->addChild(m_history.get());
  }
  tovix2d::Sprite* sprite = m_history->sprite(0);
  // A reused history can have its sprite in place already; only one without a parent is set up and
  // attached.
  if (sprite->getParent() == nullptr) {
    sprite->setAnchorPoint(tovix2d::Vec2(0.0f, 0.0f));
    sprite->setLocalZOrder(kSpriteZOrder);
    if (g_graphicsHooks.attach2D) g_graphicsHooks.attach2D(sprite);
  }
  // Stretches the texture to the visible size: a width of 960 shown at 1440 gives a scale of 1.5.
  sprite->setScale(visible.size.width / viewport.size.width, visible.size.height / viewport.size.height);
  sprite->setPosition(visible.origin.x, visible.origin.y);
}

void BlurManager::SetEnable(bool on) {
  // The manager stores no flag of its own: a call without a history is lost, and a rebuilt one is
  // not given the earlier setting.
  if (m_history) m_history->setBlur(on, kBlurCameraFlag, kBlurCameraDepth, kBlurAlpha);
}

bool BlurManager::IsEnable() const { return m_history && m_history->isBlurEnabled(); }

void BlurManager::Finalize() {
  if (!m_history) return;
  m_history->removeFromParentAndCleanup(true);
  m_history = nullptr;
}

RenderBlur::RenderBlur(BlurManager& manager, bool flag, const char* name)
    : RenderNodeMobile(name), m_manager(manager), m_flag(flag) {}

void RenderBlur::OnRender() {
  if (m_manager.GetRenderTextureHistory() != nullptr) static_cast<void>(m_manager.IsEnable());
}
