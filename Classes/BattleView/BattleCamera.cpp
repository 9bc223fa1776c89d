/*
 * Owns the battle's stereo camera from Init to Exit and copies the public eye and target into it
 * on each Update. Init also gives the render root a plain pointer to the camera, which Exit takes
 * back before the stereo object is deleted. Before Init and after Exit, Update does nothing and
 * GetCurrentCamera answers null.
 */
#include "BattleView/BattleCamera.h"

#include "BattleView/BattleMain.h"
#include "Graphics/GfxRenderRoot.h"
#include "Math/Angle.h"
#include "Mobile/Animation/Camera.h"

namespace {
constexpr float kFrameSeconds = 1.0f / 30.0f;
constexpr float kDepthLevel = 100.0f;
constexpr float kDepthRange = 0.4f;
}  // namespace

// The angle narrows as the view widens: aspect 2 gives 25 degrees. Zero or less counts as 1 here,
// which gives 50 and avoids the division by zero.
BattleCamera::BattleCamera(float viewAspect)
    : m_viewAspect(viewAspect), m_fov(Vop::Deg2Rad(50.0f / (viewAspect > 0.0f ? viewAspect : 1.0f))) {}

BattleCamera::~BattleCamera() = default;

int BattleCamera::Init() {
  m_stereo = std::make_unique<Vop::Mobile::CameraStereo>();
  m_aspect = m_viewAspect;
  Vop::Mobile::Base::CameraBase* camera = m_stereo->GetCamera();
  camera->SetPerspective(m_fov, m_aspect, m_near, m_far);
  const BattleMain* view = BattleMain::GetInstance();
  if (auto* root = view != nullptr ? dynamic_cast<GfxRenderRoot*>(view->GetGfxRoot()) : nullptr) root->SetCamera(camera);
  m_stereo->SetDepthLevel(kDepthLevel);
  m_stereo->SetDepthRange(kDepthRange);
  return 1;
}

void BattleCamera::Update() {
  if (!m_stereo) return;
  Vop::Mobile::Base::CameraBase* camera = m_stereo->GetCamera();
  camera->transform.SetTranslate(eye);
  camera->SetTargetPosition(target);
  m_stereo->Update(kFrameSeconds);
}

void BattleCamera::Exit() {
  const BattleMain* view = BattleMain::GetInstance();
  auto* root = view != nullptr ? dynamic_cast<GfxRenderRoot*>(view->GetGfxRoot()) : nullptr;
  // The root is cleared only while it still holds this camera, so one set by other code since Init
  // stays in place.
  if (root != nullptr && m_stereo && root->GetCameraBase() == m_stereo->GetCamera()) root->SetCamera(nullptr);
  if (m_stereo && m_stereo->GetCamera()->GetEngineCamera() != nullptr) {
    m_stereo->GetCamera()->GetEngineCamera()->removeFromParent();
  }
  m_stereo.reset();
}

Vop::Mobile::Base::CameraBase* BattleCamera::GetCurrentCamera() const {
  return m_stereo ? m_stereo->GetCamera() : nullptr;
}
