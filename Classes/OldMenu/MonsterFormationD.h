#pragma once

#include <cstdint>

#include "GameData/SaveData.h"
#include "OldMenu/MonsterFormationCommon.h"

// Family D: four chosen monsters, for a saved party set or a trade, with the kept monsters
// paged beside them.
class MonsterFormationD_Base : public MonsterFormationGridScreen<MenuBaseMonsterFormation004> {
public:
  enum REGION { REGION_CHOSEN = 0, REGION_TAB = 1, REGION_GRID = 2, REGION_BUTTON = 4 };
  static constexpr int kPerPage = 12;

  explicit MonsterFormationD_Base(eMENU_ID_L id);

  bool OnCreate() override;
  void OnUpdate() override;
  bool InputPad() override { return false; }
  bool OnDecide() override;
  bool OnCancel() override;
  bool OnStart() override;
  bool OnUp() override { return keyMove(moveUp(true)); }
  bool OnDown() override { return keyMove(moveUp(false)); }
  bool OnLeft() override { return keyMove(moveRight(false)); }
  bool OnRight() override { return keyMove(moveRight(true)); }

  virtual void OnTouch() {}
  virtual void SetSelect(int region, int index) { SetCursorPos(region, index); }
  virtual void SetMonsIconCtrSelect() {}
  bool SetFilter(int filter) override;
  virtual void SetPage(int page);
  virtual void GetMonsterIconControllerFunc() {}
  virtual void InitMonsterIconController() {}
  virtual void Exit(bool ok);
  virtual void SetBtnColor(uint32_t) {}
  virtual void CheckParty() {}
  virtual void OnOkButton();
  virtual bool IsOk();

  int GetStartGuide() const { return m_startGuide; }
  MONSTER_INFO* GetChosen(int i) const { return i >= 0 && i < 4 ? m_chosen[i] : nullptr; }
  void SetChosen(int i, MONSTER_INFO* monster) {
    if (i >= 0 && i < 4) m_chosen[i] = monster;
  }

protected:
  Regions regions() const override { return {REGION_CHOSEN, REGION_CHOSEN, REGION_TAB, REGION_GRID, REGION_BUTTON}; }
  bool keyMove(bool moved);
  void recount();
  // Fills the chosen slots before the list is built; false refuses the screen.
  virtual bool prepare() { return true; }
  void showOkRefused(int section, int number);

  MONSTER_INFO* m_chosen[4] = {};
  uint8_t m_sleep[1000] = {};
  int m_partySetNo = -1;
  PARTYSET_RECORD m_record = {};
  int m_startGuide = 0;
};

// Lower menu 45: editing party set 0 to 9.
class MonsterFormationD_FromList : public MonsterFormationD_Base {
public:
  static constexpr int kPartySetNum = 10;
  explicit MonsterFormationD_FromList(eMENU_ID_L id) : MonsterFormationD_Base(id) {}
  void Exit(bool ok) override;
  virtual void SetPartySetNo(int n) { m_partySetNo = n; }
  int GetPartySetNo() const { return m_partySetNo; }

protected:
  bool prepare() override;
  virtual eMENU_ID_L childMenu() const { return 57; }
};

// Lower menus 46 and 47: the same on the virtual lists, with the status upper menu beside.
class MonsterFormationD_FromListVirtual : public MonsterFormationD_FromList {
public:
  explicit MonsterFormationD_FromListVirtual(eMENU_ID_L id) : MonsterFormationD_FromList(id) {}
  void SetVisible(bool show) override;

protected:
  eMENU_ID_L childMenu() const override { return 59; }
};

class MonsterFormationD_MyFromListVirtual : public MonsterFormationD_FromListVirtual {
public:
  explicit MonsterFormationD_MyFromListVirtual(eMENU_ID_L id) : MonsterFormationD_FromListVirtual(id) {}
};

// Lower menu 91: monsters chosen for a trade; the player's party must keep a fighter.
class MonsterFormationD_Trade : public MonsterFormationD_Base {
public:
  static constexpr eMENU_ID_U kLockedUpper = 8;
  explicit MonsterFormationD_Trade(eMENU_ID_L id) : MonsterFormationD_Base(id) { SetSlideUpper(false); }
  bool OnDestroy() override;
  void OnActive() override;
  void OnOkButton() override;
  bool IsOk() override;
  void Exit(bool ok) override;
  int GetCheckResult() const { return m_check; }

protected:
  bool prepare() override;

private:
  int m_check = 0;
  bool m_locked = false;
};
