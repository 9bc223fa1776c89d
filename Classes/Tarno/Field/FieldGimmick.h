#pragma once

#include <cstdint>
#include <vector>

#include "Mobile/MathType.h"
#include "Tarno/Field/FieldObject.h"

class FieldGimmickGenerator;
class NullModel;

// A set piece of the field: model, locator nodes, collision by hit type, a view mode that shows
// or hides it each frame, an action area and a state byte. The kinds override a few operations.
class FieldGimmick : public FieldObject {
public:
  static constexpr float LEN_MAX = 1650.0f;
  static constexpr int NULL_INDEX_START = 1;
  // Half-width of the action cone, 60 degrees.
  static const float GIMMICK_SEARCH_ANGLE;

  enum eCLASS_TYPE {
    CLASS_AIR_PLATE = 1, CLASS_APPEAR_OASIS, CLASS_CRATE, CLASS_ENVIRON, CLASS_EVENT, CLASS_KEEP_OUT,
    CLASS_RECOVERY_SPOT, CLASS_SIMPLE, CLASS_WINDOW, CLASS_WIRELESS, CLASS_DRAGON_BRIDGE, CLASS_PIRATE_SHIP,
    CLASS_MANGROVE, CLASS_EDDYING, CLASS_TREE, CLASS_ULTIMATE_DOOR, CLASS_YUKIYA_MAMMOTH, CLASS_DEMO,
  };

  FieldGimmick(uint8_t hitType, uint8_t viewMode);
  ~FieldGimmick() override;

  // The generator that made the gimmick: its links reach the field. Not owned.
  void SetGenerator(FieldGimmickGenerator* gen) { m_gen = gen; }
  FieldGimmickGenerator* GetGenerator() const { return m_gen; }

  void init(int resource) override;
  void exit() override;
  void update() override;
  void initPos(const Vop::Mobile::Vector3& p, bool ground) override;
  void setDir(float angle) override;
  bool createModel(int resource, bool blend) override;

  virtual bool InitFloor() { return true; }
  virtual void ExitFloor() {}
  virtual void SetUpNullInfo();
  virtual void RemoveNullInfo();
  virtual bool DoAction(FieldObject*) { return false; }
  virtual bool IsViewModel() const;
  virtual bool IsActionArea(const FieldObject* player) const;
  virtual void Enable();
  virtual void Disable();
  virtual void AddToMapHit(bool atInit);
  virtual void RemoveToMapHit(bool atExit);
  virtual void disableAutoRunAccess() {}
  virtual int GetClassType() const = 0;
  virtual void ChangeMotion(int motion);
  virtual void ChangeState(uint8_t state);
  virtual void SetState(uint8_t state);
  virtual bool DebugVisible() { return true; }

  bool SetUp(int resource);
  void SetMatrix(const Vop::Mobile::Vector3& position, float angle);
  void SetWorldMatrix(const Vop::Mobile::Matrix44& m) { m_world = m; }
  const Vop::Mobile::Matrix44& GetWorldMatrix() const { return m_world; }
  void UpdatePos();
  void UpdateEnable();
  bool PreUpdate_Visible() { return DebugVisible() && m_visible != 0; }
  void SetDemoVisible(bool visible);
  void attachEnv();
  void UpdateIcon();

  // Locator nodes of the gimmick's locator file (resource + 3).
  void AddNullInfo();
  bool GetNullModel(NullModel* out) const;
  int GetNullNum(const char* prefix, std::size_t length) const;
  int GetNullNum_Gim() const { return GetNullNum("g_", 2); }

  // Children made from "g_" nodes; a failed model load makes none.
  void SetUpChild();
  void CleanUpChild();
  void RemoveParent();
  void RemoveChild(FieldGimmick* child);
  FieldGimmick* GetParent() const { return m_parent; }
  const std::vector<FieldGimmick*>& GetChildren() const { return m_children; }

  // Collision pieces; an absent slot or one already in use is skipped.
  void AddKeepOutMapHit();
  void RemoveKeepOutMapHit();
  void KeepOutMapHitEnable(bool on);
  void AddAdditionalMapHit();
  void AddAdditionalMapHit(int resource, int* hitSlot, int* camSlot);
  void RemoveAdditionalMapHit();
  void RemoveAdditionalMapHit(int* hitSlot, int* camSlot);
  void AdditionalMapHitEnable(bool on);
  void SetBlankKeepOutIdx();
  int GetGroundAttrNo() const;
  void CopyGroundAttr();

  // Squared distances from the gimmick position.
  float GetLength(const Vop::Mobile::Vector3& p) const;
  bool IsNear(const Vop::Mobile::Vector3& p) const { return GetLength(p) <= m_nearRadius; }
  float GetPlayerLength() const;
  bool IsNearPlayer() const { return GetPlayerLength() <= m_nearRadius; }
  float GetLengthXZ(const Vop::Mobile::Vector3& p) const;
  float GetPlayerLengthXZ() const;
  bool IsNearMonster() const;
  bool IsNearItem() const;
  bool IsNearNpc() const;
  float CalcRadius() const;
  bool IsEnable() const { return m_inScene; }

  // The in-scene flag works without a model too, so a model-less gimmick still registers and
  // drops its pieces when shown and hidden.
  void attachGfxScene() override;
  void detachGfxScene() override;
  void setActive(bool on) override;

  int GetDefinition() const { return m_definition; }
  void SetDefinition(int d) { m_definition = d; }
  int GetResource() const { return m_resource; }
  uint8_t GetState() const { return m_state; }
  uint8_t GetHitType() const { return m_hitType; }
  uint8_t GetViewMode() const { return m_viewMode; }
  int GetHitIndex() const { return m_hitIndex; }
  int GetCamHitIndex() const { return m_camHitIndex; }
  int GetPlacementNumber() const { return m_placementNumber; }
  void SetPlacementNumber(int n) { m_placementNumber = n; }
  int GetObjectIndex() const { return m_objectIndex; }
  void SetObjectIndex(int i) { m_objectIndex = i; }
  float GetViewDistance() const { return m_viewDistance; }
  void SetViewDistance(float d) { m_viewDistance = d; }
  float GetNearRadius() const { return m_nearRadius; }
  int GetActionStep() const { return m_actionStep; }
  void SetActionStep(int step) { m_actionStep = step; }
  int GetCurrentMotion() const { return m_motion; }
  bool IsVisibleByte() const { return m_visible != 0; }
  float GetActionRadius() const { return m_actionRadius; }
  float GetActionAngle() const { return m_actionAngle; }
  const Vop::Mobile::Vector3& GetActionOffset() const { return m_actionOffset; }

protected:
  FieldObject* player() const;
  // Hit type from the constructor, reset to 0 the first time it is outside 0-6.
  uint8_t hitType();
  // The active flag without entering the scene: the kinds that register only through Enable.
  void setActiveFlagOnly();

  int m_definition = -1;
  int m_actionValue = -1;
  float m_actionRadius = 0.0f;
  Vop::Mobile::Vector3 m_actionOffset;
  float m_actionAngle;
  int m_motion = -1;
  int m_actionStep = -1;
  int m_keepOutSlot = -1;
  int m_work = 0;
  Vop::Mobile::Matrix44 m_world;
  int m_hitIndex = -1;
  int m_camHitIndex = -1;
  int m_placementNumber = -1;
  int m_resource = -1;
  int m_objectIndex = -1;
  float m_viewDistance = LEN_MAX;
  float m_nearRadius = 0.0f;
  uint8_t m_viewMode;
  uint8_t m_hitType;
  uint8_t m_state = 0;
  uint8_t m_visible = 1;
  FieldGimmick* m_parent = nullptr;
  std::vector<FieldGimmick*> m_children;

private:
  FieldGimmickGenerator* m_gen = nullptr;
  bool m_inScene = false;
};
