/*
 * Runs the party change screens that are opened around a battle. The base shows the monsters with
 * their death state from the battle, keeps the upper status menu on the monster under the cursor,
 * and on OK compares the party with the uids noted at opening. MonsterFormationC_Chg fills the
 * slots and changes the menus on exit. MonsterFormationC_Swap replaces the creation and key
 * handling with its own and locks the upper menu's keys on OK.
 */
#include "OldMenu/MonsterFormationC.h"

#include "Battle/BtlMns.h"
#include "GameData/MonsterInfo.h"
#include "GameData/SynGameParty.h"
#include "OldMenu/MenuBattleStatus.h"
#include "OldMenu/MenuManager.h"
#include "OldMenu/MonsterList.h"

MonsterFormationC_Base::MonsterFormationC_Base(eMENU_ID_L id, int mode)
    : MonsterFormationScreen<MenuBaseMonsterFormation003>(id), m_mode(mode) {}

bool MonsterFormationC_Base::OnCreate() {
  MenuBaseMonsterFormation003::OnCreate();
  PSListInit();
  // Noted at opening so that OnDecide can tell whether the party changed; an empty slot counts as
  // 0.
  for (int i = 0; i < 4; ++i) m_openUids[i] = m_party[i] != nullptr ? m_party[i]->uid : 0;
  MonsterFormation::OverrideDeathFromBattle(m_party, m_standby, m_backup);
  GetList()->Init(0, m_party, m_standby);
  SetCursorPos(REGION_PARTY, 0);
  return true;
}

BTLMNS* MonsterFormationC_Base::CursorBattleMonster() const {
  if (m_region != REGION_PARTY && m_region != REGION_STANDBY) return nullptr;
  if (m_index < 0 || m_index >= 4) return nullptr;
  const MONSTER_INFO* m = m_region == REGION_PARTY ? m_party[m_index] : m_standby[m_index];
  if (m == nullptr || m->uid == 0) return nullptr;
  // Set 0 is searched first and set 2 only when it has no match. The result may still be null.
  if (BTLMNS* b = BtlMns_GetBtlMnsSetUid(0, m->uid)) return b;
  return BtlMns_GetBtlMnsSetUid(2, m->uid);
}

void MonsterFormationC_Base::OnUpdate() {
  stepState();
  MenuManager* manager = GetManager();
  MenuUpper* upper = manager != nullptr ? manager->GetUpper() : nullptr;
  if (upper != nullptr) {
    BTLMNS* b = CursorBattleMonster();
    // The status menu is refreshed only when the battle monster differs from the last one, not on
    // every update.
    if (b != m_shownBattle) {
      m_shownBattle = b;
      if (auto* status = dynamic_cast<MenuBattleStatus*>(upper)) {
        status->ChangeStatusBtlMns(b);
        status->UpdateRequest();
      }
    }
  }
  MenuBaseMonsterFormation003::OnUpdate();
}

bool MonsterFormationC_Base::keyMove(bool moved) {
  if (m_state != STATE_IDLE) return false;
  if (!moved) se(1);
  return moved;
}

bool MonsterFormationC_Base::moveRight() {
  if (m_region == REGION_PARTY || m_region == REGION_STANDBY) {
    // Only the region changes; the index stays, so the cursor keeps its row.
    m_region = m_region == REGION_PARTY ? REGION_STANDBY : REGION_PARTY;
    return true;
  }
  if (GetBtnNum() != 2) return false;
  m_index = m_index == 0 ? 1 : 0;
  return true;
}

bool MonsterFormationC_Base::moveUp(bool up) {
  if (m_region != REGION_BUTTON) return false;
  MenuManager* manager = GetManager();
  // Down from the button is refused while the upper menu is changing or sliding; up is not held
  // back.
  if (!up && manager != nullptr && (manager->IsChangeUpper() || manager->IsLocalSlideUpper())) return false;
  // Button 1 leads to the standby row, the other buttons to the party row.
  m_region = m_index == 1 ? REGION_STANDBY : REGION_PARTY;
  m_index = up ? 3 : 0;
  return true;
}

bool MonsterFormationC_Base::OkDicide() { return MonsterFormation::AnyAlive(m_party); }

bool MonsterFormationC_Base::OnDecide() {
  if (m_state != STATE_IDLE) return false;
  if (m_region != REGION_BUTTON) {
    se(1);
    return false;
  }
  // The party as it opened, packed to the front, leaves as Cancel does.
  uint32_t packed[4] = {};
  // Packing ignores gaps: opened as 7, 9, 0, 0 and now 0, 7, 9, 0, the party packs to 7, 9, 0, 0
  // and counts as unchanged. The order matters, so 9, 7 is a change.
  int n = 0;
  for (int i = 0; i < 4; ++i) {
    if (m_party[i] != nullptr && m_party[i]->uid != 0) packed[n++] = m_party[i]->uid;
  }
  bool unchanged = true;
  for (int i = 0; i < 4; ++i) unchanged = unchanged && packed[i] == m_openUids[i];
  // An unchanged party leaves here without the check for a living monster, even when OK was
  // pressed.
  if ((GetBtnNum() == 2 && m_index == 1) || unchanged) {
    FlagRestore();
    se(3);
    Exit();
    return true;
  }
  // Checked before FlagRestore, so a refusal leaves the flags alone and the screen stays open.
  if (!OkDicide()) {
    se(1);
    return false;
  }
  FlagRestore();
  Exit();
  return true;
}

bool MonsterFormationC_Base::OnCancel() {
  if (m_state != STATE_IDLE) return false;
  m_region = REGION_BUTTON;
  m_index = cancelButton();
  se(4);
  return true;
}

bool MonsterFormationC_Base::OnStart() {
  if (m_state != STATE_IDLE) {
    se(1);
    return false;
  }
  m_region = REGION_BUTTON;
  // The button that Start selects is index 0 with two buttons, otherwise index 2.
  m_index = GetBtnNum() == 2 ? 0 : 2;
  se(4);
  return true;
}

void MonsterFormationC_Chg::PSListInit() {
  for (int i = 0; i < 4; ++i) {
    m_party[i] = SynGame_GetPartyMonsterInfo(i);
    m_standby[i] = SynGame_GetStandbyMonsterInfo(i);
  }
}

void MonsterFormationC_Chg::Exit() {
  // Sets the leaving state first, so it holds even without a manager.
  MonsterFormationC_Base::Exit();
  if (MenuManager* manager = GetManager()) {
    manager->ChangeLower(49, true);
    manager->ChangeParentUpper(1, true);
  }
}

bool MonsterFormationC_Swap::OnCreate() {
  // Calls the menu base directly, so the slot filling, the noted uids and the death override of
  // MonsterFormationC_Base::OnCreate do not run here.
  MenuBaseMonsterFormation003::OnCreate();
  for (unsigned pane : {11u, 13u, 19u, 21u, 14u, 15u, 22u, 23u}) SetPaneVisible(pane, false);
  return true;
}

bool MonsterFormationC_Swap::OnDestroy() {
  // Releases the key lock only if OnDecide obtained it, so a lock held by someone else is left
  // alone.
  if (m_locked) LockUpperKeyInput(kLockedUpper, false);
  return MenuBaseMonsterFormation003::OnDestroy();
}

bool MonsterFormationC_Swap::moveSide() {
  if (m_region == REGION_BUTTON) return false;
  m_region = m_region == REGION_PARTY ? REGION_STANDBY : REGION_PARTY;
  return true;
}

bool MonsterFormationC_Swap::moveUp(bool up) {
  if (m_region != REGION_BUTTON) {
    // Remembers the panel even though the cursor does not move, so that leaving the button later
    // returns to it.
    m_lastPanel = m_region;
    return false;
  }
  m_region = m_lastPanel;
  m_index = up ? 3 : 0;
  return true;
}

bool MonsterFormationC_Swap::OnCancel() {
  if (m_region != REGION_BUTTON) m_lastPanel = m_region;
  m_region = REGION_BUTTON;
  m_index = 2;
  return true;
}

bool MonsterFormationC_Swap::OnDecide() {
  if (m_region != REGION_BUTTON) return false;
  if (MenuManager* manager = GetManager()) manager->ChangeParentLower(1, true);
  // Keeps the result of the lock call, because OnDestroy decides from it whether to unlock.
  m_locked = LockUpperKeyInput(kLockedUpper, true);
  return true;
}
