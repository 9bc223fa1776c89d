#pragma once

#include <memory>
#include <vector>

#include "Corvane/Common/Menu/ViewPlayer/Base.h"
#include "Mobile/MathType.h"
#include "tovix2d/2d/Node.h"
#include "tovix2d/base/RefPtr.h"
#include "tovix2d/math/Geometry.h"

namespace Corvane {
namespace Common {
namespace Menu {
namespace ViewPlayer {

// A fixed 3D figure of the player drawn into a transparent texture on this node, complete when
// made; its pose can be held at a chosen motion frame.
class OnMenuBase : public tovix2d::Node {
public:
  struct DispParam {
    AVATARID hero = 0;
    unsigned char outfit = 0;
    Vop::Mobile::Vector3 position;
    // Degrees.
    Vop::Mobile::Vector3 rotation;
  };
  struct CameraParam {
    Vop::Mobile::Vector3 eye;
    Vop::Mobile::Vector3 target;
    int cameraMask = 128;
    int kind = 2;
  };
  struct ViewParam {
    // Radians.
    float fieldOfView = 0.0f;
    float nearPlane = 0.1f;
    float farPlane = 5000.0f;
    float depthLevel = 20.0f;
    float depthRange = 0.1f;
    tovix2d::Size size;
  };
  static constexpr const char* kEnvironment = "3D/map/menu/profile/ProfileEnv_L.json";
  static constexpr int kBlendFrames = 10;

  // A hero other than 0 or 1 throws std::out_of_range.
  OnMenuBase(const DispParam& disp, const CameraParam& camera, const ViewParam& view);
  ~OnMenuBase() override;

  // The current motion's frame, whole.
  virtual float getCurrentAnimationFrame() const;
  // Holds the skeletal, material and visibility motions at the frame.
  virtual void setCharacterAnimationFrame(float frame);
  void update(float dt) override;

  // Nothing without a figure.
  void changeCharacterAnimation(int motion);

  Vop::Mobile::ModelBasic* getModel() const { return m_model.get(); }
  GfxRenderRoot* getRenderRoot() const { return m_root.get(); }
  Tovix2dEx::RenderTextureHistory* getRenderTexture() const { return m_texture.get(); }
  Vop::Mobile::CameraStereo* getCamera() const { return m_camera.get(); }
  const DispParam& getDispParam() const { return m_disp; }

private:
  DispParam m_disp;
  CameraParam m_cameraParam;
  ViewParam m_view;
  tovix2d::RefPtr<GfxRenderRoot> m_root;
  std::shared_ptr<Resource::EnvSettingAnalysis> m_env;
  std::shared_ptr<Vop::Mobile::Base::LightSet> m_lightSet;
  tovix2d::RefPtr<Vop::Mobile::Base::FogBase> m_fog;
  std::vector<tovix2d::RefPtr<tovix2d::Node>> m_attached;
  std::unique_ptr<Vop::Mobile::CameraStereo> m_camera;
  tovix2d::RefPtr<Vop::Mobile::ModelBasic> m_model;
  tovix2d::RefPtr<Tovix2dEx::RenderTextureHistory> m_texture;
};

}  // namespace ViewPlayer
}  // namespace Menu
}  // namespace Common
}  // namespace Corvane
