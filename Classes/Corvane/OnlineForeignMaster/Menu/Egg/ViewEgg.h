#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "Corvane/OnlineForeignMaster/Menu/Egg/ActorBase.h"
#include "Mobile/MathType.h"
#include "tovix2d/base/RefPtr.h"

class EffectManager;
class GfxRenderRoot;

namespace tovix2d {
class Node;
class Sprite;
}  // namespace tovix2d
namespace Tovix2dEx {
class RenderTextureHistory;
}
namespace Vop {
namespace Mobile {
class CameraStereo;
class ModelBasic;
namespace Base {
class CameraBase;
class FogBase;
class LightSet;
}  // namespace Base
}  // namespace Mobile
}  // namespace Vop

namespace Corvane {
namespace OnlineForeignMaster {
namespace Menu {
namespace Egg {

// The models of the egg view.
enum EGG_MODEL_ID : int {
  EGG_MODEL_KIND_0 = 0,  // 0 to 4: the eggs of egg kinds 0 to 4
  EGG_MODEL_OTHER_TYPE = 5,
  EGG_MODEL_TYPE_2 = 6,  // 6 to 12: offered monsters of type 2 to 8
  EGG_MODEL_HIDDEN = 13,
  EGG_MODEL_HATCHING = 14,
  EGG_MODEL_CLOUD = 15,
  EGG_MODEL_NUM = 16,
};

enum EGG_ANIMATION_ID : int {
  EGG_ANIM_IDLE = 0,
  EGG_ANIM_APPEAR = 1,
  EGG_ANIM_LEAVE = 2,
  EGG_ANIM_3 = 3,
  EGG_ANIM_BEFORE_HATCHING = 4,
  EGG_ANIM_SHINE = 5,
  EGG_ANIM_HATCH = 6,
  EGG_ANIM_NUM = 7,
};

struct EggAnimationParam {
  int8_t animation;  // -1: none
  uint8_t flag;
  float frames;
};

constexpr float kHiddenY = -1000.0f;

// The altar, the eggs, the cloud and the hatching, rendered into a texture whose sprite the
// ritual places in its overlay. Everything that moves is an actor.
class ViewEgg {
public:
  enum eMode : int { MODE_NONE = 0, MODE_NORMAL = 1 };

  ViewEgg();
  virtual ~ViewEgg();
  ViewEgg(const ViewEgg&) = delete;
  ViewEgg& operator=(const ViewEgg&) = delete;

  virtual void OnCreate();
  // Once a frame.
  virtual void OnUpdate();

  tovix2d::Sprite* getSprite() const;
  Vop::Mobile::ModelBasic* getEggModel(int id) const;
  Vop::Mobile::ModelBasic* altarModel() const { return m_altar; }
  static const char* modelFileName(int id);
  static const EggAnimationParam& getAnimationParam(int id, int animation);
  // False when the model or the animation is missing.
  bool setAnimation(int id, int animation, int blend);
  bool animationIsEnd(int id) const;
  void setStepFrame(int id, float step);
  void setVisible(int id, bool on);
  bool isVisible(int id) const;
  void setSelectEgg(int id);
  int selectEgg() const { return m_selectEgg; }

  void setCameraMoveEye(const Vop::Mobile::Vector3& to, float frames);
  void setCameraMoveTarget(const Vop::Mobile::Vector3& to, float frames);
  const Vop::Mobile::Vector3& getInitEye() const { return m_initEye; }
  const Vop::Mobile::Vector3& getInitTarget() const { return m_initTarget; }
  Vop::Mobile::Vector3 eye() const { return m_eyeMover.CurrentValue(); }
  Vop::Mobile::Vector3 target() const { return m_targetMover.CurrentValue(); }
  Vop::Mobile::Base::CameraBase* getBaseCamera() const;
  Vop::Mobile::CameraStereo* camera() const { return m_camera.get(); }
  GfxRenderRoot* renderRoot() const { return m_root.get(); }
  EffectManager* effects() const { return m_effects.get(); }

  void addActor(const std::shared_ptr<ActorBase>& actor, bool wait) { m_actors->addActor(actor, wait); }
  bool directionIsEnd() const { return m_actors->isWait(); }
  void killAllActorInSameCategory(int category) { m_actors->killAllActorInSameCategory(category); }
  const ActorTools& actors() const { return *m_actors; }

  void SetInitMode(eMode mode);
  void ChangeMode(eMode mode);
  void Exit() { m_step = 4; }
  void UpdateModels();
  void updateActor() { m_actors->update(); }
  void StageStart() {}
  void StartChangeEgg() {}
  eMode mode() const { return m_mode; }

  // Loads one egg model, hidden; a model already there or missing in the data is left.
  void createEggModel(int id);

private:
  void CameraInit();
  void LightInit();
  void ModelInit();
  void ViewCameraUpdate();
  void placeModel(int id, float y);

  eMode m_mode = MODE_NONE;
  eMode m_requestedMode = MODE_NONE;
  int m_step = 1;
  tovix2d::RefPtr<GfxRenderRoot> m_root;
  std::unique_ptr<Vop::Mobile::CameraStereo> m_camera;
  Vop::Mobile::Vector3 m_initEye{0.0f, 12.0f, 38.0f};
  Vop::Mobile::Vector3 m_initTarget{0.0f, 8.0f, 0.0f};
  Mover m_eyeMover;
  Mover m_targetMover;
  std::shared_ptr<Vop::Mobile::Base::LightSet> m_lightSet;
  tovix2d::RefPtr<Vop::Mobile::Base::FogBase> m_fog;
  std::vector<tovix2d::RefPtr<tovix2d::Node>> m_attached;
  Vop::Mobile::ModelBasic* m_altar = nullptr;
  std::array<Vop::Mobile::ModelBasic*, EGG_MODEL_NUM> m_eggs{};
  int m_selectEgg = -1;
  tovix2d::RefPtr<Tovix2dEx::RenderTextureHistory> m_history;
  Vop::Mobile::Vector3 m_altarPosition;
  float m_altarScale = 1.0f;
  std::unique_ptr<EffectManager> m_effects;
  std::shared_ptr<ActorTools> m_actors;
};

}  // namespace Egg
}  // namespace Menu
}  // namespace OnlineForeignMaster
}  // namespace Corvane
