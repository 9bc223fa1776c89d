/*
 * Declares the family A screens, which share one base for cursor, filter, pages and confirmation
 * and differ in where they lead. The base's Exit only sets the state; variants extend it with the
 * menu change. The breeding variants add NextMenu and BackMenu, which search the chain of parent
 * menus for ids that the constructors set.
 */
#pragma once

#include <cstdint>

#include "OldMenu/MonsterFormationCommon.h"

// Family A: the party and standby row confirmed before an activity, with the kept monsters
// paged beside them; the player leaves with OK or Cancel.
class MonsterFormationA_Base : public MonsterFormationGridScreen<MenuBaseMonsterFormation001> {
public:
  // Value 4 is not used: the button region is 5, so the regions must not be walked by counting up.
  enum REGION { REGION_PARTY = 0, REGION_STANDBY = 1, REGION_TAB = 2, REGION_GRID = 3, REGION_BUTTON = 5 };
  static constexpr int kPerPage = 12;
  static constexpr int kHelpPane = 7;

  MonsterFormationA_Base(eMENU_ID_L id, int mode);

  bool OnCreate() override;
  void OnUpdate() override;
  bool InputPad() override { return false; }
  bool OnDecide() override;
  bool OnCancel() override;
  bool OnStart() override;
  bool OnY() override;
  bool OnKey() override;
  // The same wrapper serves all four directions and plays the error sound when an idle screen's
  // cursor could not move.
  bool OnUp() override { return keyMove(moveUp(true)); }
  bool OnDown() override { return keyMove(moveUp(false)); }
  bool OnLeft() override { return keyMove(moveRight(false)); }
  bool OnRight() override { return keyMove(moveRight(true)); }

  virtual void OnTouch() {}
  virtual void SetSelect(int region, int index) { SetCursorPos(region, index); }
  virtual void SetMonsIconCtrSelect() {}
  bool SetFilter(int filter) override;
  virtual void SetPage(int page);
  // Mode 2 has a single button, which also switches off the Cancel branch in OnDecide.
  int GetBtnNum() const override { return m_mode == 2 ? 1 : 2; }
  // Overrides call this first, so the state is set before the menus change.
  virtual void Exit() { m_state = STATE_EXIT; }
  // Gives -1 while the cursor is outside the buttons, so the result needs a check before it is
  // used as an index.
  virtual int GetBtnNo() const { return m_region == REGION_BUTTON ? m_index : -1; }
  virtual void SetBtnColor(uint32_t) {}
  virtual void CheckParty() {}
  virtual void PSListInit();
  virtual bool OkDicide();
  virtual void GetMonsterIconControllerFunc() {}

  int GetMode() const { return m_mode; }
  int GetStartGuide() const { return m_startGuide; }
  bool IsLeftWithOk() const { return m_leftWithOk; }
  MONSTER_INFO* GetParty(int i) const { return i >= 0 && i < 4 ? m_party[i] : nullptr; }

protected:
  Regions regions() const override { return {REGION_PARTY, REGION_STANDBY, REGION_TAB, REGION_GRID, REGION_BUTTON}; }
  bool keyMove(bool moved);
  void recount();

  int m_mode;
  MONSTER_INFO* m_party[4] = {};
  MONSTER_INFO* m_standby[4] = {};
  // The copy taken by OnCreate, written back when the player cancels.
  uint8_t m_sleep[1000] = {};
  int m_startGuide = 0;
  bool m_leftWithOk = false;
};

// Back to the lower menu that opened it.
class MonsterFormationA_Def : public MonsterFormationA_Base {
public:
  MonsterFormationA_Def(eMENU_ID_L id, int mode) : MonsterFormationA_Base(id, mode) {}
  void Exit() override;
};

// OK leaves two menus back, Cancel one.
class MonsterFormationA_Battle : public MonsterFormationA_Def {
public:
  MonsterFormationA_Battle(eMENU_ID_L id, int mode) : MonsterFormationA_Def(id, mode) {}
  void Exit() override;
};

// Inherits the Exit of MonsterFormationA_Def, so OK goes one menu back here, not two as in
// MonsterFormationA_Battle.
class MonsterFormationA_WirelessBattle : public MonsterFormationA_Def {
public:
  MonsterFormationA_WirelessBattle(eMENU_ID_L id, int mode) : MonsterFormationA_Def(id, mode) {}
};

// Opened from breeding: the new child first, and back to the breeding menu (lower menu 4).
class MonsterFormationA_Cupling : public MonsterFormationA_Base {
public:
  MonsterFormationA_Cupling(eMENU_ID_L id, int mode) : MonsterFormationA_Base(id, mode) {}
  bool OnCreate() override;
  void Exit() override;
  // Call this before OnCreate, which reads the uid once to move the child to the front.
  virtual void SetChildUid(unsigned uid) { m_childUid = uid; }
  virtual bool DemonBookConditions() { return false; }
  virtual void NextMenu();
  virtual void BackMenu();

  unsigned GetChildUid() const { return m_childUid; }

protected:
  unsigned m_childUid = 0;
  eMENU_ID_L m_nextId = 4;
  eMENU_ID_L m_backId = 6;
};

class MonsterFormationA_MarriageMeeting : public MonsterFormationA_Cupling {
public:
  // The body runs after the base constructor, so these ids replace the defaults 4 and 6.
  MonsterFormationA_MarriageMeeting(eMENU_ID_L id, int mode) : MonsterFormationA_Cupling(id, mode) {
    m_nextId = 6;
    m_backId = 19;
  }
  // Goes to the field without looking for m_nextId, and the Wi-Fi variant inherits this.
  void NextMenu() override { ChangeSceneShopToField(); }
};

class MonsterFormationA_WifiMarriageMeeting : public MonsterFormationA_MarriageMeeting {
public:
  MonsterFormationA_WifiMarriageMeeting(eMENU_ID_L id, int mode) : MonsterFormationA_MarriageMeeting(id, mode) {
    m_nextId = 7;
    m_backId = 26;
  }
};
