/*
 * Sets up a depth of field effect on a render-texture history and keeps it fed with that history's
 * frame buffer. Initialize builds the effect and its mask, then has the 3D layer's callbacks add
 * and remove sprites as they attach and detach. The setters act on the current mask or effect.
 * Finalize undoes these links in order, and also runs before each rebuild, because the history and
 * the layer hold callbacks that point back here.
 */
#include "Graphics/DofManager.h"

#include "Graphics/BlurManager.h"
#include "Graphics/GraphicsHooks.h"
#include "Mobile/Animation/Camera.h"
#include "android/log.h"
#include "tovix2d/2d/Scene.h"
#include "tovix2d/base/Director.h"

namespace {

constexpr unsigned short kBlurCameraFlag = 32;
constexpr unsigned short kOutputCameraFlag = 64;
constexpr unsigned short kMaskCameraFlag = 16;
constexpr const char* kShaderFile = "Shaders/DepthOfField.glsl";
const tovix2d::Vec2 kDefaultScale(0.5f, 0.5f);

Vop::Mobile::RenderNodeMobile* layer3D() {
  return g_graphicsHooks.layer3D ? g_graphicsHooks.layer3D() : nullptr;
}

tovix2d::Rect default3DRect() {
  tovix2d::Rect r = g_graphicsHooks.viewport3D ? g_graphicsHooks.viewport3D() : tovix2d::Rect();
  r.origin = tovix2d::Vec2(0.0f, 0.0f);
  return r;
}

}  // namespace

DofManager::DofManager() = default;

DofManager::~DofManager() { Finalize(); }

Tovix2dEx::RenderTextureHistory* DofManager::defaultHistory() const {
  BlurManager* blur = g_graphicsHooks.blurManager ? g_graphicsHooks.blurManager() : nullptr;
  Tovix2dEx::RenderTextureHistory* history = blur != nullptr ? blur->GetRenderTextureHistory() : nullptr;
  if (history == nullptr) {
    __android_log_print(ANDROID_LOG_ERROR, "corvane", "depth of field not set up: the blur manager has no history");
  }
  return history;
}

void DofManager::Initialize() {
  if (Tovix2dEx::RenderTextureHistory* history = defaultHistory()) Initialize(*history, default3DRect(), kDefaultScale);
}

void DofManager::Initialize(Tovix2dEx::RenderTextureHistory& history, const tovix2d::Rect& rect,
                            const tovix2d::Vec2& scale) {
  setUpEffect(history, rect, scale);
  Vop::Mobile::RenderNodeMobile* layer = layer3D();
  // A rebuild has just cleared the callbacks in Finalize, so they are installed again; a repeated
  // call that changed nothing finds both and leaves them.
  if (layer == nullptr || (layer->HasAttachCallback() && layer->HasDetachCallback())) return;
  layer->SetAttachAndDetachCallback({}, {}, true);
  installLayerCallbacks();
}

// The numbered forms are Initialize in three steps: build the effect, clear the callbacks, install
// them. Only the second checks for callbacks already set, so the third gives the same result as
// Initialize when run after the second returned true.
void DofManager::Initialize_sub1() {
  if (Tovix2dEx::RenderTextureHistory* history = defaultHistory()) {
    Initialize_sub1(*history, default3DRect(), kDefaultScale);
  }
}

void DofManager::Initialize_sub1(Tovix2dEx::RenderTextureHistory& history, const tovix2d::Rect& rect,
                                 const tovix2d::Vec2& scale) {
  setUpEffect(history, rect, scale);
}

bool DofManager::Initialize_sub2() {
  Vop::Mobile::RenderNodeMobile* layer = layer3D();
  if (layer == nullptr || (layer->HasAttachCallback() && layer->HasDetachCallback())) return false;
  layer->SetAttachAndDetachCallback({}, {}, true);
  return true;
}

bool DofManager::Initialize_sub2(Tovix2dEx::RenderTextureHistory&, const tovix2d::Rect&, const tovix2d::Vec2&) {
  return Initialize_sub2();
}

void DofManager::Initialize_sub3() {
  if (layer3D() != nullptr) installLayerCallbacks();
}

void DofManager::Initialize_sub3(Tovix2dEx::RenderTextureHistory&, const tovix2d::Rect&, const tovix2d::Vec2&) {
  Initialize_sub3();
}

bool DofManager::setUpEffect(Tovix2dEx::RenderTextureHistory& history, const tovix2d::Rect& rect,
                             const tovix2d::Vec2& scale) {
  const bool sameRect = rect.origin.x == m_rect.origin.x && rect.origin.y == m_rect.origin.y &&
                        rect.size.width == m_rect.size.width && rect.size.height == m_rect.size.height;
  // Without an effect there is no scale to compare. This cannot pass for a match, since m_history
  // is then null too and the pointer test below fails.
  const bool sameScale = !m_effect || (m_effect->scale().x == scale.x && m_effect->scale().y == scale.y);
  if (&history == m_history.get() && sameRect && sameScale) return false;

  // Has to run before m_history changes, as it takes the callback back from the old history.
  Finalize();
  m_history = &history;
  m_rect = rect;
  m_effect = Tovix2dEx::DepthOfField::create(history.camera(), nullptr, m_rect, scale, kBlurCameraFlag,
                                             kOutputCameraFlag, Vop::Mobile::Base::depth(Vop::Mobile::Base::eFlag_32),
                                             kShaderFile);
  if (tovix2d::Scene* scene = tovix2d::Director::getInstance()->getRunningScene()) scene->addChild(m_effect.get());
  // The history holds this callback; Finalize takes it back before the effect goes.
  Tovix2dEx::DepthOfField* effect = m_effect.get();
  // A plain pointer, since a counted reference inside a callback that the history itself holds
  // would keep the history alive. m_rect is likewise captured by address, so the callback must not
  // outlive the manager.
  Tovix2dEx::RenderTextureHistory* source = m_history.get();
  const tovix2d::Rect* stored = &m_rect;
  m_history->setUpdateCallback(
      [effect, source, stored](float) { effect->setFrameBuffer(source->camera().getFrameBufferObject(), stored); });
  // The new mask starts from these values; alpha and start distance set on an earlier mask are not
  // carried over, while m_enabled is.
  m_mask = m_effect->addMask(kMaskCameraFlag, Tovix2dEx::DepthOfField::Mask::Far, 1.0f, 0.0f);
  m_effect->setEnabled(m_enabled);
  return true;
}

void DofManager::installLayerCallbacks() {
  Vop::Mobile::RenderNodeMobile* layer = layer3D();
  if (layer == nullptr) return;
  layer->SetAttachAndDetachCallback(
      [this](Vop::RenderNode&, tovix2d::Sprite3D& sprite) {
        // Initialize_sub3 can install the callbacks with no effect built, hence the test.
        if (m_effect) m_effect->addMaskTechnique(sprite, {});
      },
      [this](Vop::RenderNode&, tovix2d::Sprite3D& sprite) {
        if (m_effect) m_effect->deleteMaskTechnique(sprite);
      },
      true);
}

void DofManager::Finalize() {
  // Comes ahead of the early return because the callbacks capture this and may be installed
  // without an effect.
  if (Vop::Mobile::RenderNodeMobile* layer = layer3D()) layer->SetAttachAndDetachCallback({}, {}, true);
  if (!m_effect) return;
  if (m_history) m_history->setUpdateCallback({});
  m_history = nullptr;
  m_mask.reset();
  m_effect->removeFromParentAndCleanup(true);
  m_effect = nullptr;
}

void DofManager::SetEnable(bool on) {
  // Kept even without an effect, so that the next one built starts with it.
  m_enabled = on;
  if (m_effect) m_effect->setEnabled(on);
}

bool DofManager::IsEnable() const {
  if (g_graphicsHooks.scriptDofOff && g_graphicsHooks.scriptDofOff()) return false;
  return m_effect && m_effect->isEnabled();
}

void DofManager::SetStartDistance(float d) {
  if (m_mask) m_mask->start_distance = d;
}

void DofManager::SetAlpha(float a) {
  if (m_mask) m_mask->alpha = a;
}

void DofManager::SetAlphaLevel(int level) {
  // Level 10 gives 100 - 40 = 60, so an alpha of 0.6; level 25 reaches 0.
  if (m_mask) m_mask->alpha = static_cast<float>(100 - 4 * level) / 100.0f;
}

void DofManager::Update() {
  if (m_effect) m_effect->update(0.0f);
}
