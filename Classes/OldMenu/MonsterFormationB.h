#pragma once

#include "OldMenu/MonsterFormationCommon.h"

// Family B: a monster that has just joined goes into the standby row when it fits; otherwise
// the list shows it alone. The host closes the screen once it is leaving (state 3).
class MonsterFormationB_Base : public MonsterFormationScreen<MenuBaseMonsterFormation002> {
public:
  enum REGION { REGION_PARTY = 0, REGION_STANDBY = 1, REGION_GRID = 2, REGION_BUTTON = 3 };
  static constexpr int kPerPage = 8;
  static constexpr int kCols = 2;
  static constexpr int kHelpPane = 10;
  // The monster that joins; set before the screen is made, cleared when it is destroyed.
  static unsigned sMonsterUID;

  explicit MonsterFormationB_Base(eMENU_ID_L id);

  bool OnCreate() override;
  bool OnDestroy() override;
  void OnUpdate() override;
  bool OnDecide() override;
  bool OnCancel() override;
  bool OnStart() override;
  bool OnY() override;
  bool OnKey() override;
  bool OnUp() override { return keyMove(moveUp(true)); }
  bool OnDown() override { return keyMove(moveUp(false)); }
  bool OnLeft() override { return keyMove(moveRight(false)); }
  bool OnRight() override { return keyMove(moveRight(true)); }

  virtual void OnTouch() {}
  virtual void SetSelect(int region, int index) { SetCursorPos(region, index); }
  virtual void SetMonsIconCtrSelect() {}
  virtual bool SetFilter(int filter);
  virtual bool SetUIDFilter(unsigned uid);
  virtual void SetPage(int page);
  virtual void Exit() { m_state = STATE_EXIT; }
  virtual int GetBtnNo() const { return m_region == REGION_BUTTON ? 0 : -1; }
  virtual void SetBtnColor(uint32_t) {}
  virtual void CheckParty() {}
  virtual void CheckDeath() {}

  bool IsPlaced() const { return m_placed; }
  MONSTER_INFO* GetStandby(int i) const { return i >= 0 && i < 4 ? m_standby[i] : nullptr; }

protected:
  bool keyMove(bool moved);
  bool moveRight(bool right);
  bool moveUp(bool up);
  void fillSlots();

  MONSTER_INFO* m_party[4] = {};
  MONSTER_INFO* m_standby[4] = {};
  MonsterFormation::DeathBackup m_backup[8];
  bool m_uidFilter = false;
  bool m_placed = false;
};

// Shows as dead the monsters whose battle monster fell.
class MonsterFormationB_Def : public MonsterFormationB_Base {
public:
  explicit MonsterFormationB_Def(eMENU_ID_L id) : MonsterFormationB_Base(id) {}
  void CheckDeath() override;
};

// Lower menu 44, of the field's monster join: no battle to read deaths from.
class MonsterFormationB_Field : public MonsterFormationB_Def {
public:
  explicit MonsterFormationB_Field(eMENU_ID_L id) : MonsterFormationB_Def(id) {}
  void CheckDeath() override {}
};
