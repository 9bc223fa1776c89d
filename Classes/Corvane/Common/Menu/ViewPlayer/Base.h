#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Mobile/MathType.h"
#include "Tovix2dEx/Touch/EventListenerTouchOneByOne.h"
#include "tovix2d/2d/Node.h"
#include "tovix2d/base/RefPtr.h"

class EffectManager;
class GfxRenderRoot;
namespace Resource {
class EnvSettingAnalysis;
class Manager;
}  // namespace Resource
namespace Tovix2dEx {
class RenderTextureHistory;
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
namespace Common {
namespace Menu {
namespace ViewPlayer {

class TouchController;

// The player's figure of a hero and outfit: 0 the hero "eyo", 1 the hero "vuse".
using AVATARID = int32_t;

// The folder of a hero's figures; a hero other than 0 or 1 throws std::out_of_range.
const char* heroName(AVATARID hero);
// The character id of a hero's outfit (outfit 0 is the hero's own model).
int figureModelId(AVATARID hero, unsigned char outfit);
// The figure's model with its motions, or null when it cannot be made (reported).
tovix2d::RefPtr<Vop::Mobile::ModelBasic> loadFigure(Resource::Manager* manager, AVATARID hero, unsigned char outfit);

// Attaches a motion of the model's list; an entry the list lacks plays nothing and is reported.
void playFigureMotion(Vop::Mobile::ModelBasic& model, int motion, int blendFrames);

// An interactive 3D figure of the player drawn into a texture on a frame node: changed while
// open (the new model is shown on the third frame), turned by the finger and posed by six motions.
class Base : public tovix2d::Node {
public:
  enum eAnimType : int32_t { eAnimType_00, eAnimType_01, eAnimType_02, eAnimType_03, eAnimType_04, eAnimType_05, eAnimType_Num };
  static constexpr unsigned short kCameraMask = 128;
  static constexpr int kEffect = 316;
  static constexpr int kBlendFrames = 10;
  // The model's motion of each kind.
  static int motionOf(int32_t kind);

  ~Base() override;

  // Builds the scene, camera, effect and texture for the frame node; eye and target are read here.
  void setup(tovix2d::Node& frame, const std::string& environment);
  bool changeCharacter(AVATARID avatar, unsigned char outfit);
  // Nothing without a figure; a kind of eAnimType_Num or more throws std::out_of_range.
  void changeCharacterAnimaiton(int32_t kind);
  void addRotY(float radians);
  void setVisibleCharacter(bool visible);
  void releaseCharacter();
  // Drops the scene, the figure and the texture: nothing is shown until set up again.
  void releaseModel();
  // A tap on the frame since the last call.
  bool takeTap();

  void update(float dt) override;
  void updateInput(float dt);
  void updateEffect();
  void updateCamera(float dt);
  void updateCharacter() {}

  bool isModelReleased() const { return m_modelReleased; }
  // The figure asked for last (0 and 0 before any).
  AVATARID getAvatar() const { return m_pending.empty() ? 0 : m_pending.front().first; }
  unsigned char getOutfit() const { return m_pending.empty() ? 0 : m_pending.front().second; }
  // The motion kinds played on a figure, in order.
  const std::vector<int32_t>& getAnimations() const { return m_animations; }
  const std::string& getEnvironment() const { return m_environment; }
  int32_t getLoadState() const { return m_loadState; }
  Vop::Mobile::ModelBasic* getModel() const { return m_model.get(); }
  GfxRenderRoot* getRenderRoot() const { return m_root.get(); }
  Vop::Mobile::CameraStereo* getCamera() const { return m_camera.get(); }
  TouchController* getTouchController() const { return m_touch.get(); }
  EffectManager* getEffects() const { return m_effects.get(); }
  int getEffectHandle() const { return m_effectHandle; }
  int32_t getAnimType() const { return m_animType; }
  Tovix2dEx::RenderTextureHistory* getRenderTexture() const { return m_texture.get(); }

  float m_effectScale = 1.0f;
  Vop::Mobile::Vector3 m_cameraPosition;
  Vop::Mobile::Vector3 m_cameraTarget;
  Vop::Mobile::Vector3 m_figurePosition;
  // y is the turn in radians.
  Vop::Mobile::Vector3 m_figureRotation;

protected:
  Base();
  // Called at the end of every update.
  virtual void updateCallback(float dt);

private:
  void createEnvironment(const std::string& environment);
  void createCamera(float aspect);
  void createEffect();
  void createRenderTexture(const tovix2d::Size& size);
  void dropModel();
  void placeModel();

  std::string m_environment;
  // Never more than one request; it stays as the current figure after loading.
  std::deque<std::pair<AVATARID, unsigned char>> m_pending;
  int32_t m_loadState = 0;
  int32_t m_animType = eAnimType_00;
  std::vector<int32_t> m_animations;
  tovix2d::RefPtr<GfxRenderRoot> m_root;
  std::shared_ptr<Resource::EnvSettingAnalysis> m_env;
  tovix2d::RefPtr<Vop::Mobile::Base::FogBase> m_fog;
  std::shared_ptr<Vop::Mobile::Base::LightSet> m_lightSet;
  std::vector<tovix2d::RefPtr<tovix2d::Node>> m_attached;
  std::unique_ptr<Vop::Mobile::CameraStereo> m_camera;
  tovix2d::RefPtr<Vop::Mobile::ModelBasic> m_model;
  // The model is attached and posed: motions, turns and showing apply.
  bool m_figureReady = false;
  std::unique_ptr<EffectManager> m_effects;
  int m_effectHandle = -1;
  tovix2d::RefPtr<Tovix2dEx::RenderTextureHistory> m_texture;
  std::unique_ptr<TouchController> m_touch;
  bool m_tapped = false;
  bool m_modelReleased = false;
  tovix2d::RefPtr<Tovix2dEx::EventListenerTouchOneByOne> m_listener;
};

}  // namespace ViewPlayer
}  // namespace Menu
}  // namespace Common
}  // namespace Corvane
