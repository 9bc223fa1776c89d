#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Mobile/MathType.h"
#include "Script/State.h"
#include "Tarno/Field/CalcNeedArea.h"
#include "tovix2d/base/RefPtr.h"

class FieldFloorData;
class FieldResManager;
class ShadowMapManager;
namespace Vop::Mobile {
class ModelBasic;
class RenderNodeMobile;
namespace Base {
class CameraBase;
class FogBase;
}  // namespace Base
}  // namespace Vop::Mobile

// The area models of a floor: the one area the player starts in, or, with levels of detail, a
// list streamed through two banks (F and B) so a new set is prepared while the old one shows.
class AreaModelManager {
public:
  using List = std::vector<CalcNeedAreaForSplit4::DataInfo>;

  // What the field lends the manager; every pointer may be null.
  struct Links {
    FieldResManager* resMan = nullptr;
    const FieldFloorData* floor = nullptr;
    Vop::Mobile::RenderNodeMobile* layer = nullptr;
    ShadowMapManager* shadow = nullptr;
    Vop::Mobile::Base::CameraBase* camera = nullptr;
    std::string mapKey;
    int decayTex = -1;
    int playerStartArea = -1;
    Vop::Mobile::Vector3 startPos;
    float startAngle = 0.0f;
    bool demo = false;
    // The field camera's target and angle, read by each level-of-detail check.
    std::function<void(Vop::Mobile::Vector3*, float*)> cameraView;
    // The first fog of the map's environment; none without one.
    std::function<const Vop::Mobile::Base::FogBase*()> fog;
  };

  // Switch states: 0 check, 1 load, 2 wait and create, 3 swap, 4 drop the old set, 5 idle.
  enum { LOD_CHECK = 0, LOD_LOAD = 1, LOD_CREATE = 2, LOD_SWAP = 3, LOD_DROP = 4, LOD_IDLE = 5 };

  AreaModelManager(float shadowColor, Links links);
  ~AreaModelManager();
  AreaModelManager(const AreaModelManager&) = delete;
  AreaModelManager& operator=(const AreaModelManager&) = delete;

  // The start area and position are set per floor, before Init.
  Links& GetLinks() { return m_links; }

  static std::string AreaModelName(const char* key, int lod, int area, bool bank);

  void Init(bool lodMode);
  void Exit();
  void Update();
  void CheckChangeArea();
  void Pause(bool pause);
  void AddShadowReceiver();

  void CreateAreaModelLod(const char* key, int area, int lod, bool bank);
  void CreateAreaModelOne(const char* key, int area);
  void Attach_AreaList(const List& list, const char* key, bool bank);
  void Detach_AreaList(const List& list, const char* key, bool bank);
  void Delete_AreaList(const List& list, const char* key, bool bank);
  void Load_AreaList(const List& list, const char* key, bool bank);
  void SetupAndCreate_AreaList(const List& list, const char* key, bool bank);
  void DetachAreaModel(Vop::Mobile::ModelBasic* model);
  void DetachGroundModel();
  void DetachAllArea();

  void StopLodUpdating() { m_stopUpdating = true; }
  void PreCancelLodLoading();
  void CancelLodLoading();
  void RestartCheckArea();
  void ForceChangeAreaLod(const Vop::Mobile::Vector3& pos, float angle);
  bool ForceWaitChangeAreaLod();
  void ForceSwitchChangeAreaLod();
  bool IsSwitchStart() const { return !m_demoMode || m_swapAsked; }

  void DebugDetachLod(int lod);
  void DebugAttachLod(int lod);
  void DebugDetachGround() { DetachGroundModel(); }
  void DebugAttachGround();

  const Vop::State<int, 0>& GetSwitchState() const { return m_switchState; }
  bool GetBank() const { return m_bank; }
  bool IsLodMode() const { return m_lodMode; }
  float GetShadowColor() const { return m_shadowColor; }
  bool IsStopUpdating() const { return m_stopUpdating; }
  int GetForcedState() const { return m_forcedState; }
  const CalcNeedAreaForSplit4* GetCurrent() const { return m_current.get(); }
  const CalcNeedAreaForSplit4* GetPrevious() const { return m_previous.get(); }
  Vop::Mobile::ModelBasic* GetGroundModel() const { return m_groundModel; }
  // The model of a name; null when there is no entry or it holds no model.
  Vop::Mobile::ModelBasic* GetAreaModel(const std::string& name) const;
  std::vector<std::string> GetModelNames() const;
  int GetAttachedNum() const;

private:
  struct Entry {
    tovix2d::RefPtr<Vop::Mobile::ModelBasic> model;
    int area = -1;
    // A clone of ours (the single area), not a model the resource manager holds.
    bool cloned = false;
  };
  // Detaches every model; our clones are cleaned up (a model holds itself until then).
  void DropModels();
  void StartOne();
  void StartLod();
  void CheckChangeAreaLod();
  void Attach(Vop::Mobile::ModelBasic* model);
  const char* Key() const { return m_links.mapKey.c_str(); }

  std::map<std::string, Entry> m_models;
  Vop::State<int, 0> m_switchState;
  float m_shadowColor;
  tovix2d::RefPtr<Vop::Mobile::ModelBasic> m_groundModel;
  std::unique_ptr<CalcNeedAreaForSplit4> m_current;
  std::unique_ptr<CalcNeedAreaForSplit4> m_previous;
  bool m_lodMode = false;
  bool m_bank = false;
  bool m_stopUpdating = false;
  Vop::Mobile::Vector3 m_forcedPos;
  float m_forcedAngle = 0.0f;
  int m_forcedState = 0;
  bool m_demoMode = false;
  bool m_swapAsked = false;
  Links m_links;
};
