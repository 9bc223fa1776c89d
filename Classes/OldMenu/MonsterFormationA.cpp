/*
 * Drives the family A screens from opening to leaving. OnCreate reads the party and standby slots,
 * fills the list from them and takes a copy of the sleep flags; key handlers then act mostly in
 * the idle state. Leaving goes through OnDecide, which records whether OK or Cancel was chosen
 * before it calls the virtual Exit, and the variants' Exit functions pick the menu to go to.
 */
#include "OldMenu/MonsterFormationA.h"

#include <vector>

#include "GameData/MonsterInfo.h"
#include "GameData/SynGameMonster.h"
#include "GameData/SynGameParty.h"
#include "OldMenu/MenuManager.h"
#include "OldMenu/MonsterList.h"

namespace {
// Message of group 4, section 17: no party monster can fight.
constexpr int kNoLivingSection = 17;
constexpr int kNoLivingNumber = 10;
}  // namespace

MonsterFormationA_Base::MonsterFormationA_Base(eMENU_ID_L id, int mode)
    : MonsterFormationGridScreen<MenuBaseMonsterFormation001>(id), m_mode(mode) {}

void MonsterFormationA_Base::PSListInit() {
  for (int i = 0; i < 4; ++i) {
    m_party[i] = SynGame_GetPartyMonsterInfo(i);
    m_standby[i] = SynGame_GetStandbyMonsterInfo(i);
  }
}

void MonsterFormationA_Base::recount() { m_pageNum = pagesOf(GetList()->GetSize(), 19, kPerPage); }

bool MonsterFormationA_Base::OnCreate() {
  MenuBaseMonsterFormation001::OnCreate();
  // Must come before the list's Init, which takes the two arrays this fills.
  PSListInit();
  GetList()->Init(kPerPage, m_party, m_standby);
  MonsterFormation::SaveSleepFlags(m_sleep);
  m_filter = 0;
  m_page = 0;
  recount();
  SetCursorPos(REGION_PARTY, 0);
  return true;
}

void MonsterFormationA_Base::OnUpdate() {
  stepState();
  // Nothing here leaves an A screen once it is inactive but Start.
  if (m_state == STATE_IDLE && !IsOpenWindow()) m_state = STATE_INACTIVE;
  MenuBaseMonsterFormation001::OnUpdate();
}

bool MonsterFormationA_Base::SetFilter(int filter) {
  if (filter == m_filter) return true;
  // A filter the list refuses leaves the filter, the page count and the page as they were.
  if (!GetList()->SetFilter(filter)) return false;
  m_filter = filter;
  recount();
  m_page = 0;
  return true;
}

void MonsterFormationA_Base::SetPage(int page) {
  if (page >= 0 && page < m_pageNum) m_page = page;
}

bool MonsterFormationA_Base::keyMove(bool moved) {
  if (m_state != STATE_IDLE) return false;
  if (!moved) se(1);
  return moved;
}

bool MonsterFormationA_Base::OkDicide() {
  // Only the party is looked at: a living standby monster does not let the player leave with OK.
  if (MonsterFormation::AnyAlive(m_party)) return true;
  showMessage(kNoLivingSection, kNoLivingNumber);
  SetCursorAnimation(false);
  se(1);
  return false;
}

bool MonsterFormationA_Base::OnDecide() {
  if (m_state != STATE_IDLE) return false;
  if (m_region != REGION_BUTTON) {
    se(1);
    return false;
  }
  // In one-button mode this branch is never taken, whatever the index, and the press counts as OK.
  if (m_index == CancelButton() && GetBtnNum() == 2) {
    // Cancel puts the sleep flags back as they were on opening; OK keeps the changes.
    MonsterFormation::RestoreSleepFlags(m_sleep);
    m_leftWithOk = false;
    se(3);
    Exit();
    return true;
  }
  if (!OkDicide()) return false;
  // Set before Exit because the override in MonsterFormationA_Battle reads it to choose between
  // two menus back and one.
  m_leftWithOk = true;
  Exit();
  return true;
}

bool MonsterFormationA_Base::OnCancel() {
  if (m_state != STATE_IDLE) return false;
  // Cancel does not leave yet: it moves the cursor to the cancel button, and OnDecide there does
  // the leaving.
  toButton(CancelButton());
  se(4);
  return true;
}

bool MonsterFormationA_Base::OnStart() {
  if (m_state == STATE_INACTIVE) {
    se(1);
    return false;
  }
  if (m_state != STATE_IDLE) return false;
  // uid, level, rank and round again; the page and the cursor stay.
  const int mode = GetList()->GetSortMode();
  const int next = mode == MonsterList::SORT_UID ? MonsterList::SORT_LEVEL
                                                 : (mode == MonsterList::SORT_LEVEL ? MonsterList::SORT_RANK
                                                                                    : MonsterList::SORT_UID);
  GetList()->Sort(next);
  // The guide number follows the sort just applied: 6 for level, 3 for rank, 5 for uid.
  m_startGuide = next == MonsterList::SORT_LEVEL ? 6 : (next == MonsterList::SORT_RANK ? 3 : 5);
  return true;
}

bool MonsterFormationA_Base::OnY() {
  if (m_state != STATE_IDLE) return false;
  SetPaneVisible(kHelpPane, true);
  m_state = STATE_HELP_OPEN;
  return true;
}

bool MonsterFormationA_Base::OnKey() {
  // Both help states are accepted, so a key also closes the help while it is still opening.
  if (m_state != STATE_HELP && m_state != STATE_HELP_OPEN) return false;
  SetPaneVisible(kHelpPane, false);
  m_state = STATE_MSG_CLOSED;
  return true;
}

void MonsterFormationA_Def::Exit() {
  // The base call marks the screen as leaving even when there is no manager to change menus.
  MonsterFormationA_Base::Exit();
  if (MenuManager* manager = GetManager()) manager->ChangeParentLower(1, true);
}

void MonsterFormationA_Battle::Exit() {
  MonsterFormationA_Base::Exit();
  if (MenuManager* manager = GetManager()) manager->ChangeParentLower(IsLeftWithOk() ? 2 : 1, true);
}

bool MonsterFormationA_Cupling::OnCreate() {
  MonsterFormationA_Base::OnCreate();
  // The new child heads the list.
  MonsterList* list = GetList();
  // A uid of 0 means no child was set; the list then keeps its order.
  MONSTER_INFO* child = m_childUid != 0 ? SynGame_GetMonsterInfo(m_childUid) : nullptr;
  if (child != nullptr && list->Check(child)) {
    // The order is collected first because SetInfo overwrites the slots being read. A list of A,
    // B, child, C becomes child, A, B, C; gaps close up and the slots left over become null.
    std::vector<MONSTER_INFO*> order{child};
    for (int i = 0; i < list->GetCapacity(); ++i) {
      if (MONSTER_INFO* m = list->GetInfo(i); m != nullptr && m != child) order.push_back(m);
    }
    for (int i = 0; i < list->GetCapacity(); ++i) {
      list->SetInfo(i, i < static_cast<int>(order.size()) ? order[static_cast<std::size_t>(i)] : nullptr);
    }
  }
  SetCursorPos(REGION_GRID, 0);
  se(1);
  return true;
}

void MonsterFormationA_Cupling::Exit() {
  MonsterFormationA_Base::Exit();
  if (MenuManager* manager = GetManager()) {
    if (MenuUpper* upper = manager->GetUpper()) upper->SlideOut(MenuManager::kSlideFrames, MenuUpper::kMoveDirNormal);
  }
  NextMenu();
}

void MonsterFormationA_Cupling::NextMenu() {
  MenuManager* manager = GetManager();
  if (manager == nullptr) return;
  unsigned levels = 1;
  MenuLower* target = GetParent();
  // Hides the menus between this screen and the target while counting the steps. If the target is
  // the parent's parent, levels ends at 2 and only the parent is hidden.
  while (target != nullptr && target->GetId() != m_nextId) {
    target->SetVisible(false);
    target = target->GetParent();
    ++levels;
  }
  // Without the breeding menu below, one menu back.
  if (target == nullptr) levels = 1;
  manager->ChangeParentLower(levels, false);
  if (target != nullptr) target->SetVisible(true);
}

void MonsterFormationA_Cupling::BackMenu() {
  MenuManager* manager = GetManager();
  if (manager == nullptr) return;
  unsigned levels = 1;
  // Counts steps as NextMenu does, but towards m_backId and without hiding the menus on the way.
  for (MenuLower* p = GetParent(); p != nullptr && p->GetId() != m_backId; p = p->GetParent()) ++levels;
  manager->ChangeParentLower(levels, true);
}
