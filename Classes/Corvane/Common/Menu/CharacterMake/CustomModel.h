#pragma once

#include <memory>
#include <vector>

#include "Mobile/MathType.h"
#include "tovix2d/base/RefPtr.h"

struct CUSTOMMONSTER_PARAM;
class BattleCharacterResManager;
class GfxRenderRoot;
namespace Corvane {
class MultiModel;
}
namespace Vop {
namespace Mobile {
namespace Base {
class CameraBase;
class FogBase;
}  // namespace Base
}  // namespace Mobile
}  // namespace Vop

namespace Corvane {
namespace Common {
namespace Menu {
namespace ViewPlayer {
class TouchController;
}
namespace CharacterMake {

// One custom monster shown as a 3D model in a menu: built from its record, rebuilt when parts,
// empty slots or body type change (recoloured only when only colours do), turned by touch and
// posed by taps: idle -> motion 2 -> motion 3 -> motion 5 (looping) -> idle.
class CustomModel {
public:
  static constexpr int kBlendFrames = 4;

  static std::unique_ptr<CustomModel> create();
  CustomModel();
  virtual ~CustomModel();
  CustomModel(const CustomModel&) = delete;
  CustomModel& operator=(const CustomModel&) = delete;

  // Always true; a model that does not load is tried again by the next updates.
  virtual bool onCreate(GfxRenderRoot* root, const Vop::Mobile::Base::FogBase* fog, Vop::Mobile::Base::CameraBase* camera);
  virtual void onUpdate(GfxRenderRoot* root, const ViewPlayer::TouchController* touch, bool withInput);

  void setCustomData(const CUSTOMMONSTER_PARAM* data);
  // The live record; the owner may write it.
  CUSTOMMONSTER_PARAM* getCustomData() const { return m_current.get(); }
  void setSaveCustomData();
  const CUSTOMMONSTER_PARAM* getSaveCustomData() const { return m_saved.get(); }
  bool isChangedFromSaveParam() const;
  bool mustChangeModel() const;
  int getKind() const;

  void setTrans(const Vop::Mobile::Vector3& v) { m_trans = v; }
  void setRotate(const Vop::Mobile::Vector3& v) { m_rotate = v; }
  void setScale(const Vop::Mobile::Vector3& v) { m_scale = v; }
  void setVisible(bool visible);
  void setEnableRotate(bool on) { m_rotateByTouch = on; }

  void inputApply(const ViewPlayer::TouchController& touch);
  void setMotionView();
  void resetMotionView();
  void setLibraryMotionView();

  void forceSwitch() {}
  void modelChangeProc(GfxRenderRoot* root);
  bool load(GfxRenderRoot* root, const CUSTOMMONSTER_PARAM* record);
  void unload(const CUSTOMMONSTER_PARAM* record);
  void setModelColor();
  void createMotionList();
  void detachModel(GfxRenderRoot* root);
  void dropModel();

  // Set before onCreate: show the record given before it instead of an empty one.
  bool mKeepCustomData = false;

  MultiModel* getModel() const { return m_model.get(); }
  bool isAttached() const { return m_attached; }
  bool isVisible() const { return m_visible; }
  bool isRotateEnabled() const { return m_rotateByTouch; }
  const std::vector<int>& getMotionList() const { return m_motionList; }
  int getCurrentMotion() const { return m_motion; }
  int getMotionViewIndex() const { return m_motionView; }
  int getSwitchPhase() const { return m_phase; }
  const Vop::Mobile::Vector3& getRotate() const { return m_rotate; }
  const Vop::Mobile::Vector3& getTrans() const { return m_trans; }
  const Vop::Mobile::Vector3& getScale() const { return m_scale; }

private:
  // Plays the list entry; one the list lacks plays nothing and is reported.
  void playEntry(int index);
  void applyTransform();
  void rebuild(GfxRenderRoot* root);
  void afterLoad(bool loaded);

  std::shared_ptr<CUSTOMMONSTER_PARAM> m_current;
  std::shared_ptr<CUSTOMMONSTER_PARAM> m_previous;
  std::shared_ptr<CUSTOMMONSTER_PARAM> m_shown;
  std::shared_ptr<CUSTOMMONSTER_PARAM> m_saved;
  tovix2d::RefPtr<MultiModel> m_model;
  bool m_attached = false;
  bool m_loaded = false;
  const Vop::Mobile::Base::FogBase* m_fog = nullptr;
  Vop::Mobile::Base::CameraBase* m_camera = nullptr;
  std::unique_ptr<BattleCharacterResManager> m_res;
  std::vector<int> m_motionList;
  int m_motion = 0;
  int m_motionView = 2;
  Vop::Mobile::Vector3 m_trans{0.0f, -13.0f, 0.0f};
  Vop::Mobile::Vector3 m_rotate;
  Vop::Mobile::Vector3 m_scale{1.0f, 1.0f, 1.0f};
  bool m_rotateByTouch = true;
  bool m_visible = true;
  bool m_wasShortTouch = false;
  int m_phase = 0;
};

}  // namespace CharacterMake
}  // namespace Menu
}  // namespace Common
}  // namespace Corvane
