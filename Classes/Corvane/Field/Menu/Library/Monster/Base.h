/*
 * Declares a scene node that shows one monster as a 3D model. setup() takes the host node, the
 * environment and model names and the monster record, changeMonster() starts the change of model,
 * and update() is the node's per-frame entry. The input, monster, camera and effect steps share
 * one set of fields: rotation, scale, model position and camera placement. Outside code reads
 * those fields through const accessors, while derived classes construct the node and can override
 * updateCallback().
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "GameData/MonsterInfo.h"
#include "Mobile/MathType.h"
#include "tovix2d/2d/Node.h"
#include "tovix2d/base/RefPtr.h"

// Forward declarations are enough because the class holds or names these types through pointers.
// Code that creates or deletes the owned objects needs the complete types.
class EffectManager;
class GfxRenderRoot;
namespace Resource {
class EnvSettingAnalysis;
}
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
namespace CharacterMake {
class CustomModel;
}
namespace ViewPlayer {
class TouchController;
}
}  // namespace Menu
}  // namespace Common

namespace Field {
namespace Menu {
namespace Library {
namespace Monster {

// One monster kind as a 3D model the player turns by finger, on a background plane under a
// spotlight, drawn into a texture the size of its host node. Placements come from the table
// "Menu/library_monster.nut"; the model loads over the frames after changeMonster().
class Base : public tovix2d::Node {
public:
  // The digits in the names are not the values: eAnimType_03 is 2 and eAnimType_10 is 3. Compare
  // animType(), which returns a plain number, with the enumerators.
  enum eAnimType : int32_t { eAnimType_00 = 0, eAnimType_01 = 1, eAnimType_03 = 2, eAnimType_10 = 3 };

  static constexpr const char* kTablePath = "Menu/library_monster.nut";
  static constexpr const char* kPlanePath = "3D/object/o_bgplane01/o_bgplane01";
  static constexpr int kSpotEffect = 316;
  static constexpr unsigned short kCameraMask = 128;

  struct CameraParam {
    int kind = 0;
    float fov = 0.0f;
    float nearClip = 0.0f;
    float farClip = 0.0f;
    float extra[2] = {};
  };
  struct CameraPos {
    int kind = 0;
    float scale = 1.0f;
    Vop::Mobile::Vector3 model;
    Vop::Mobile::Vector3 target;
    Vop::Mobile::Vector3 offset;
  };
  struct SpotLight {
    int kind = 0;
    float scale = 1.0f;
    Vop::Mobile::Vector3 position;
  };

  // Defined out of line because the unique_ptr members point to types that are incomplete here,
  // and a destructor generated in this header could not delete them.
  ~Base() override;

  void setup(tovix2d::Node& host, const std::string& environment, const std::string& modelName,
             const MONSTER_INFO* monster, bool reserved);
  bool changeMonster();
  bool changeMonsterAnimaiton(eAnimType type);
  void update(float dt) override;
  virtual void updateCallback(float dt);
  void addRotY(float radians);

  void updateInput(float dt);
  void updateMonster();
  void updateCamera(float dt);
  void updateEffect();
  void setVisibleMonster(bool visible);
  void releaseMonster();

  // Read-only views of the state.
  int32_t loadState() const { return m_state; }
  const Vop::Mobile::Vector3& rotation() const { return m_rotation; }
  float modelScale() const { return m_scale; }
  const Vop::Mobile::Vector3& cameraPosition() const { return m_cameraPosition; }
  const Vop::Mobile::Vector3& cameraTarget() const { return m_cameraTarget; }
  const Vop::Mobile::Vector3& modelPosition() const { return m_modelPosition; }
  const CameraParam& lens() const { return m_lens; }
  const SpotLight* spotLight() const;
  // The object accessors lend raw pointers. Ownership stays with the smart pointers below, and a
  // pointer is null until its object exists, so callers test it and do not delete it.
  Vop::Mobile::CameraStereo* camera() const { return m_camera.get(); }
  Vop::Mobile::ModelBasic* model() const { return m_model.get(); }
  Vop::Mobile::ModelBasic* plane() const { return m_plane.get(); }
  Common::Menu::CharacterMake::CustomModel* customModel() const { return m_custom.get(); }
  GfxRenderRoot* renderRoot() const { return m_root.get(); }
  Tovix2dEx::RenderTextureHistory* renderTexture() const { return m_texture.get(); }
  Vop::Mobile::Base::FogBase* fog() const { return m_fog.get(); }
  const std::vector<tovix2d::RefPtr<tovix2d::Node>>& lights() const { return m_lightNodes; }
  const std::string& modelName() const { return m_modelName; }
  int32_t animType() const { return m_animType; }
  int spotEffectHandle() const { return m_spotHandle; }
  EffectManager* effects() const { return m_effects.get(); }
  // Why no model is shown, empty while the viewer can show one.
  const std::string& failure() const { return m_failure; }

protected:
  Base();
  // Reads the placement table (failure() says when a part of it is missing), then picks the
  // rows of the kind.
  void LoadTable();
  void SetParamater();

private:
  void createScnEnv(const std::string& environment);
  // The loaders take their table as an untyped pointer, so the compiler cannot catch a wrong one
  // being passed.
  void LoadCameraParamTable(const void* table);
  void LoadCameraPosTable(const void* table);
  void LoadSpotEffectTable(const void* table);
  void initCamera(float aspect);
  void initEffect();
  void initRenderTexture(const tovix2d::Size& size);
  void loadMonster();
  void setupMonster();
  Vop::Mobile::Vector3 turnedModelPosition() const;
  void placeModel();
  void fail(const std::string& why);

  int32_t m_state = 0;
  Vop::Mobile::Vector3 m_rotation;
  float m_scale = 1.0f;
  Vop::Mobile::Vector3 m_cameraPosition;
  Vop::Mobile::Vector3 m_cameraTarget;
  Vop::Mobile::Vector3 m_modelPosition;
  // Fields are released from last to first, so the touch controller, effects, models and camera go
  // before the render root and the texture. Moving a field changes that order.
  tovix2d::RefPtr<Tovix2dEx::RenderTextureHistory> m_texture;
  tovix2d::RefPtr<GfxRenderRoot> m_root;
  // The kind and the OPTIONAL_FEAT data are held by value, and no field keeps the MONSTER_INFO
  // pointer given to setup(), so later steps have to work from what was stored.
  unsigned short m_kind = 0;
  OPTIONAL_FEAT m_feat{};
  std::shared_ptr<Resource::EnvSettingAnalysis> m_env;
  std::shared_ptr<Vop::Mobile::Base::LightSet> m_lightSet;
  tovix2d::RefPtr<Vop::Mobile::Base::FogBase> m_fog;
  std::vector<tovix2d::RefPtr<tovix2d::Node>> m_lightNodes;
  std::unique_ptr<Vop::Mobile::CameraStereo> m_camera;
  tovix2d::RefPtr<Vop::Mobile::ModelBasic> m_model;
  tovix2d::RefPtr<Vop::Mobile::ModelBasic> m_plane;
  std::unique_ptr<Common::Menu::CharacterMake::CustomModel> m_custom;
  std::string m_modelName;
  int32_t m_animType = 0;
  std::unique_ptr<EffectManager> m_effects;
  int m_spotHandle = -1;
  std::vector<CameraParam> m_cameraParams;
  std::vector<CameraPos> m_cameraPos;
  std::vector<SpotLight> m_spotLights;
  // Index into m_spotLights. It starts at 0 while the vector is still empty, so 0 alone does not
  // prove that a row exists.
  int m_spotRow = 0;
  CameraParam m_lens;
  float m_envNumber = 0.0f;
  float m_nearFar = 0.0f;
  static constexpr float kPlaneScale = 64.0f;
  static constexpr float kPlaneDepth = -400.0f;
  std::unique_ptr<Common::Menu::ViewPlayer::TouchController> m_touch;
  std::string m_failure;
};

}  // namespace Monster
}  // namespace Library
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
