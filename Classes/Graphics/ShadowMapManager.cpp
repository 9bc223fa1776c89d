/*
 * Creates, counts and tears down the shared shadow map, and attaches models to it as receivers.
 * Initialize and Finalize move the use count, and the map goes when a Finalize finds the count
 * below 2 or is forced. The map itself lives in ShadowMapping's static pointer, so its removal
 * here is seen by all other code that reads that pointer.
 */
#include "Graphics/ShadowMapManager.h"

#include "Mobile/Animation/Camera.h"
#include "Mobile/ModelBasic.h"
#include "Mobile/SpecConfig.h"
#include "Tovix2dEx/ShadowMapping.h"
#include "tovix2d/2d/Scene.h"
#include "tovix2d/base/Director.h"

namespace {

constexpr const char* kShaderFile = "Shaders/ShadowCaster.glsl";
constexpr const char* kTechniqueName = "shadow_technique";
constexpr int kMapSize = 2048;
constexpr unsigned short kLightCameraFlag = 4;

Tovix2dEx::CameraWithFrameBuffer::CreationParameter lightCameraParameter() {
  Tovix2dEx::FrameBuffer::CreationParameter frameBuffer(0, kMapSize, kMapSize,
                                                        tovix2d::Texture2D::PixelFormat::RGBA8888, true,
                                                        tovix2d::Color4F(0.0f, 0.0f, 0.0f, 1.0f));
  // The negative near plane suits an orthographic camera: it takes in casters up to 4000 units
  // behind the camera's position. Size and planes are starting values that
  // ShadowCamera::UpdateProjection replaces.
  return Tovix2dEx::CameraWithFrameBuffer::CreationParameter(
      Tovix2dEx::Projection::Orthographic, kLightCameraFlag, static_cast<float>(kMapSize),
      static_cast<float>(kMapSize), -4000.0f, 4000.0f, Vop::Mobile::Base::depth(Vop::Mobile::Base::eFlag_4),
      frameBuffer.rewriteForDepthTexture());
}

}  // namespace

ShadowMapManager::~ShadowMapManager() {
  if (Vop::SpecConfig::IsEnableLowSpecMode() && m_useCount == 2) m_useCount = 1;
  destroyAndReset();
}

void ShadowMapManager::Initialize(bool highQuality) {
  if (Vop::SpecConfig::IsEnableLowSpecMode()) return;
  // After one Initialize and one Finalize the count is 1 and the map still exists, so the next
  // Initialize only raises it to 2 and highQuality is not read.
  if (m_useCount < 1) {
    m_useCount = 2;
    create(highQuality);
  } else {
    ++m_useCount;
  }
}

void ShadowMapManager::create(bool highQuality) {
  m_highQuality = highQuality;
  tovix2d::RefPtr<Tovix2dEx::ShadowMapping> shadow = Tovix2dEx::ShadowMapping::retainOrNew(
      kShaderFile, kTechniqueName, Tovix2dEx::ShadowMapping::DepthAccuracy::High, 128, 16, lightCameraParameter());
  shadow->setUniformName({"u_light_vpmatrix", "u_shadow_map_sampler", "u_shadow_depth_bias", "u_shadow_color"});
  shadow->setDepthBias(0.002f);
  // Without a running scene the map stays unattached; one that already has a parent is left there,
  // since a node can have only one.
  if (tovix2d::Scene* scene = tovix2d::Director::getInstance()->getRunningScene()) {
    if (shadow->getParent() == nullptr) scene->addChild(shadow.get());
  }
}

void ShadowMapManager::Finalize() {
  // Initialize counts nothing in low-spec mode, so a count of 2 dates from before the mode was on.
  // The extra hold is given up and the map goes at once instead of one Finalize later.
  if (Vop::SpecConfig::IsEnableLowSpecMode() && m_useCount == 2) {
    destroyAndReset();
    return;
  }
  if (m_useCount >= 2) {
    --m_useCount;
    return;
  }
  destroyAndReset();
}

// With force the map goes at any count, so a count of 5 drops straight to 0.
void ShadowMapManager::Finalize(bool force) {
  if (Vop::SpecConfig::IsEnableLowSpecMode() && m_useCount == 2) m_useCount = 1;
  if (!force && m_useCount >= 2) {
    --m_useCount;
    return;
  }
  destroyAndReset();
}

void ShadowMapManager::destroy() {
  tovix2d::RefPtr<Tovix2dEx::ShadowMapping>& shared = Tovix2dEx::ShadowMapping::s_shadow_mapping;
  if (!shared) return;
  // The scene holds its own reference, so clearing the pointer alone would leave the map in the
  // scene.
  shared->removeFromParent();
  shared = nullptr;
}

void ShadowMapManager::destroyAndReset() {
  destroy();
  m_useCount = 0;
}

void ShadowMapManager::AddShadowReceiver(Vop::Mobile::ModelBasic& model) {
  Tovix2dEx::ShadowMapping* shadow = Tovix2dEx::ShadowMapping::s_shadow_mapping.get();
  if (shadow == nullptr || model.getUserObject() != nullptr) return;
  shadow->receiveAndSetUserObject(model, &Vop::Mobile::ModelBasic::isShadowReceiver);
}

void ShadowMapManager::RemoveShadowReceiver(Vop::Mobile::ModelBasic& model) {
  if (Tovix2dEx::ShadowMapping::s_shadow_mapping == nullptr) return;
  // The user object may belong to other code, so it is cleared only when it really is a receiver.
  if (dynamic_cast<Tovix2dEx::ShadowMapping::Receiver*>(model.getUserObject()) != nullptr) model.setUserObject(nullptr);
}
