#pragma once

#include <cstdint>

#include "OldMenu/MonsterFormationCommon.h"

struct BTLMNS;

// Family C: the party and standby row as they stand in a battle; the upper screen shows the
// battle status of the monster under the cursor.
class MonsterFormationC_Base : public MonsterFormationScreen<MenuBaseMonsterFormation003> {
public:
  enum REGION { REGION_PARTY = 0, REGION_STANDBY = 1, REGION_BUTTON = 2 };

  MonsterFormationC_Base(eMENU_ID_L id, int mode);

  bool OnCreate() override;
  void OnUpdate() override;
  bool OnDecide() override;
  bool OnCancel() override;
  bool OnStart() override;
  bool OnUp() override { return keyMove(moveUp(true)); }
  bool OnDown() override { return keyMove(moveUp(false)); }
  bool OnLeft() override { return keyMove(moveRight()); }
  bool OnRight() override { return keyMove(moveRight()); }

  virtual void OnTouch() {}
  virtual void SetSelect(int region, int index) { SetCursorPos(region, index); }
  virtual void SetMonsIconCtrSelect() {}
  virtual void SetPage(int) {}
  virtual int GetBtnNum() const { return m_mode == 0 ? 2 : 1; }
  virtual void Exit() { m_state = STATE_EXIT; }
  virtual int GetBtnNo() const { return m_region == REGION_BUTTON ? m_index : -1; }
  virtual void SetBtnColor(uint32_t) {}
  virtual void CheckParty() {}
  virtual void PSListInit() {}
  virtual bool OkDicide();
  virtual void FlagRestore() { MonsterFormation::RestoreDeath(m_backup); }

  // The battle monster of the monster under the cursor: ally party first, then its standby.
  BTLMNS* CursorBattleMonster() const;
  MONSTER_INFO* GetParty(int i) const { return i >= 0 && i < 4 ? m_party[i] : nullptr; }

protected:
  bool keyMove(bool moved);
  bool moveRight();
  bool moveUp(bool up);
  int cancelButton() const { return GetBtnNum() == 2 ? 1 : 2; }

  int m_mode;
  MONSTER_INFO* m_party[4] = {};
  MONSTER_INFO* m_standby[4] = {};
  uint32_t m_openUids[4] = {};
  MonsterFormation::DeathBackup m_backup[8];
  BTLMNS* m_shownBattle = nullptr;
};

// Lower menu 48: member change in battle.
class MonsterFormationC_Chg : public MonsterFormationC_Base {
public:
  MonsterFormationC_Chg(eMENU_ID_L id, int mode) : MonsterFormationC_Base(id, mode) { SetSlideUpper(false); }
  void PSListInit() override;
  void Exit() override;
};

// Lower menu 94: two panels and buttons, none of the member change.
class MonsterFormationC_Swap : public MenuBaseMonsterFormation003 {
public:
  enum REGION { REGION_PARTY = 0, REGION_STANDBY = 1, REGION_BUTTON = 2 };
  static constexpr eMENU_ID_U kLockedUpper = 8;

  explicit MonsterFormationC_Swap(eMENU_ID_L id) : MenuBaseMonsterFormation003(id) {}
  bool OnCreate() override;
  bool OnDestroy() override;
  bool OnDecide() override;
  bool OnCancel() override;
  bool OnUp() override { return moveUp(true); }
  bool OnDown() override { return moveUp(false); }
  bool OnLeft() override { return moveSide(); }
  bool OnRight() override { return moveSide(); }

  int GetRegion() const { return m_region; }
  int GetIndex() const { return m_index; }

private:
  bool moveSide();
  bool moveUp(bool up);

  int m_region = REGION_PARTY;
  int m_index = 0;
  int m_lastPanel = REGION_PARTY;
  bool m_locked = false;
};
