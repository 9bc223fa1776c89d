#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "Mobile/MathType.h"
#include "tovix2d/base/RefPtr.h"

class GfxRenderRoot;
namespace Resource {
class EnvSettingAnalysis;
}
namespace tovix2d {
class Node;
}
namespace Vop {
namespace Mobile {
class CameraStereo;
class ModelBasic;
namespace Base {
class FogBase;
class LightSet;
}  // namespace Base
}  // namespace Mobile
}  // namespace Vop

namespace Corvane {
namespace Title {
namespace Menu {
namespace CharacterSelect {

// The room and the two hero figures behind the hero choice: side by side while the player
// chooses, the chosen one alone while the name is typed.
class ViewCharacter {
public:
  enum eSelect : int32_t { SelectNone = -1, SelectVuse = 0, SelectEyo = 1, SelectNum = 2 };
  enum eMode : int32_t { ModeBoth = 0, ModeSelected = 1 };
  static constexpr int kMotionIdle = 0;
  static constexpr int kMotionSelected = 51;
  static constexpr int kBlendFrames = 10;

  ViewCharacter();
  virtual ~ViewCharacter();
  ViewCharacter(const ViewCharacter&) = delete;
  ViewCharacter& operator=(const ViewCharacter&) = delete;

  virtual void OnCreate();
  virtual void OnUpdate();

  void ChangeMode(eMode mode);
  void SetSelectCursor(int32_t select, bool immediate);

  int32_t getState() const { return m_state; }
  eMode getMode() const { return m_mode; }
  int32_t getSelect() const { return m_selected; }
  GfxRenderRoot* getRenderRoot() const { return m_root.get(); }
  // Null when its model could not be made.
  Vop::Mobile::ModelBasic* getBackground() const { return m_background.get(); }
  Vop::Mobile::ModelBasic* getHero(int index) const;
  // The motion and blend last given to a hero (-1 before any).
  int getHeroMotion(int index) const { return m_motion.at(static_cast<std::size_t>(index)); }
  int getHeroBlend(int index) const { return m_blend.at(static_cast<std::size_t>(index)); }
  Vop::Mobile::CameraStereo* getCamera() const { return m_camera.get(); }
  bool hasLights() const { return m_lightSet != nullptr; }

  // Attaches a motion of the model's list; an entry the list lacks plays nothing and is reported.
  static bool playMotion(Vop::Mobile::ModelBasic& model, int motion, int blendFrames);

private:
  void CameraInit();
  void LightInit();
  void ModelInit();
  void UpdateModels();
  void refreshMotions();

  int32_t m_state = 0;
  int32_t m_nextState = 1;
  eMode m_mode = ModeBoth;
  eMode m_requestedMode = ModeBoth;
  tovix2d::RefPtr<GfxRenderRoot> m_root;
  std::unique_ptr<Vop::Mobile::CameraStereo> m_camera;
  std::shared_ptr<Resource::EnvSettingAnalysis> m_lightSetting;
  std::shared_ptr<Vop::Mobile::Base::LightSet> m_lightSet;
  tovix2d::RefPtr<Vop::Mobile::Base::FogBase> m_fog;
  std::vector<tovix2d::RefPtr<tovix2d::Node>> m_attached;
  tovix2d::RefPtr<Vop::Mobile::ModelBasic> m_background;
  std::array<tovix2d::RefPtr<Vop::Mobile::ModelBasic>, SelectNum> m_heroes;
  std::array<int, SelectNum> m_motion{-1, -1};
  std::array<int, SelectNum> m_blend{-1, -1};
  float m_fov;
  float m_aspect;
  float m_near = 1.0f;
  float m_far = 4000.0f;
  Vop::Mobile::Vector3 m_cameraPosition{0.0f, 0.0f, 90.0f};
  Vop::Mobile::Vector3 m_cameraTarget{0.0f, 0.0f, 0.0f};
  Vop::Mobile::Vector3 m_backgroundPosition{0.0f, 0.0f, -40.0f};
  float m_backgroundScale = 1.23f;
  int32_t m_selected = SelectNone;
  bool m_animationDirty = true;
};

}  // namespace CharacterSelect
}  // namespace Menu
}  // namespace Title
}  // namespace Corvane
