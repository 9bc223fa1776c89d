/*
 * Drives the screens on which four monsters are chosen. OnCreate lets prepare fill the slots,
 * builds the list around them and saves the sleep flags; afterwards OnDecide leads through
 * OnOkButton and IsOk to Exit. The derived screens change the outcome by overriding those steps:
 * the party set screens write a record back, while the trade screen first tests the choice against
 * the player's own party.
 */
#include "OldMenu/MonsterFormationD.h"

#include <cstring>

#include "GameData/MonsterInfo.h"
#include "GameData/SynGameMonster.h"
#include "GameData/SynGameParty.h"
#include "GameData/VirtualSystem.h"
#include "OldMenu/MenuManager.h"
#include "OldMenu/MonsterList.h"

namespace {
constexpr int kNoLivingSection = 17;
constexpr int kNoLivingNumber = 10;
constexpr int kTradeSection = 35;
constexpr int kTradeRefused = 21;
}  // namespace

MonsterFormationD_Base::MonsterFormationD_Base(eMENU_ID_L id)
    : MonsterFormationGridScreen<MenuBaseMonsterFormation004>(id) {}

// The 15 is 11 for rounding up plus 4, so the last page keeps at least four cells free: a size of
// 8 gives 23 / 12 = 1 page, a size of 9 gives 24 / 12 = 2.
void MonsterFormationD_Base::recount() { m_pageNum = pagesOf(GetList()->GetSize(), 15, kPerPage); }

bool MonsterFormationD_Base::OnCreate() {
  // Has to come before the list's Init, which leaves out the monsters already in m_chosen.
  if (!prepare()) return false;
  MenuBaseMonsterFormation004::OnCreate();
  GetList()->Init(kPerPage, m_chosen, nullptr);
  MonsterFormation::SaveSleepFlags(m_sleep);
  m_filter = 0;
  m_page = 0;
  recount();
  SetCursorPos(REGION_CHOSEN, 0);
  return true;
}

void MonsterFormationD_Base::OnUpdate() {
  stepState();
  MenuBaseMonsterFormation004::OnUpdate();
}

bool MonsterFormationD_Base::SetFilter(int filter) {
  // Choosing the current family again keeps the page; a real change goes back to page 0, as the
  // page count may have shrunk.
  if (filter == m_filter) return true;
  if (!GetList()->SetFilter(filter)) return false;
  m_filter = filter;
  recount();
  m_page = 0;
  return true;
}

void MonsterFormationD_Base::SetPage(int page) {
  if (page >= 0 && page < m_pageNum) m_page = page;
}

bool MonsterFormationD_Base::keyMove(bool moved) {
  if (m_state != STATE_IDLE) return false;
  if (!moved) se(1);
  return moved;
}

bool MonsterFormationD_Base::IsOk() {
  for (MONSTER_INFO* m : m_chosen) {
    if (m != nullptr) return true;
  }
  return false;
}

void MonsterFormationD_Base::showOkRefused(int section, int number) {
  showMessage(section, number);
  se(1);
}

void MonsterFormationD_Base::OnOkButton() {
  if (IsOk()) {
    Exit(true);
  } else {
    showOkRefused(kNoLivingSection, kNoLivingNumber);
  }
}

bool MonsterFormationD_Base::OnDecide() {
  if (m_state != STATE_IDLE) return false;
  if (m_region != REGION_BUTTON) {
    se(1);
    return false;
  }
  if (m_index == 1) {
    // Cancel puts the saved sleep flags back before leaving; the OK path keeps them as they are
    // now.
    MonsterFormation::RestoreSleepFlags(m_sleep);
    se(3);
    Exit(false);
    return true;
  }
  OnOkButton();
  return true;
}

bool MonsterFormationD_Base::OnCancel() {
  if (m_state != STATE_IDLE) return false;
  // Cancel does not leave the screen. It only puts the cursor on the cancel button, and a decide
  // there does the leaving.
  toButton(CancelButton());
  se(4);
  return true;
}

bool MonsterFormationD_Base::OnStart() {
  if (m_state == STATE_INACTIVE) {
    se(1);
    return false;
  }
  if (m_state != STATE_IDLE) return false;
  const int mode = GetList()->GetSortMode();
  // Cycles uid, level, rank and back to uid; a list in any other order also goes to uid.
  const int next = mode == MonsterList::SORT_UID ? MonsterList::SORT_LEVEL
                                                 : (mode == MonsterList::SORT_LEVEL ? MonsterList::SORT_RANK
                                                                                    : MonsterList::SORT_UID);
  GetList()->Sort(next);
  m_startGuide = next == MonsterList::SORT_LEVEL ? 6 : (next == MonsterList::SORT_RANK ? 3 : 5);
  return true;
}

void MonsterFormationD_Base::Exit(bool) { m_state = STATE_EXIT; }

// --- party sets ---

bool MonsterFormationD_FromList::prepare() {
  if (m_partySetNo < 0 || m_partySetNo >= kPartySetNum) return false;
  const PARTYSET_RECORD* stored = SynGame_GetPartySetRecord(static_cast<unsigned char>(m_partySetNo));
  if (stored == nullptr) return false;
  // A copy, not a pointer: Exit writes it back on cancel and takes the name from it on OK.
  m_record = *stored;
  for (int i = 0; i < 4; ++i) m_chosen[i] = SynGame_GetMonsterInfo(m_record.party[i]);
  for (unsigned pane = 11; pane <= 15; ++pane) SetPaneVisible(pane, false);
  return true;
}

void MonsterFormationD_FromList::Exit(bool ok) {
  MenuManager* manager = GetManager();
  const unsigned char n = static_cast<unsigned char>(m_partySetNo);
  if (!ok) {
    // Undoes whatever was changed while the screen was open.
    SynGame_SetPartySetRecord(n, &m_record);
    m_state = STATE_EXIT;
    if (manager != nullptr) manager->ChangeParentLower(1, true);
    return;
  }
  if (manager != nullptr) manager->ChangeChildLower(childMenu(), true);
  PARTYSET_RECORD out = {};
  std::memcpy(out.name, m_record.name, sizeof(out.name));
  int k = 0;
  const MONSTER_INFO* previous = nullptr;
  for (MONSTER_INFO* m : m_chosen) {
    // Drops a slot that is empty, has no uid or repeats the slot just before it, and closes the
    // gaps: A, A, null, B is stored as A, B, 0, 0.
    const bool skip = m == nullptr || m->uid == 0 || m == previous;
    previous = m;
    if (!skip) out.party[k++] = m->uid;
  }
  SynGame_SetPartySetRecord(n, &out);
  // Not STATE_EXIT: the next stepState turns this into STATE_IDLE, so the screen takes input
  // again.
  m_state = STATE_MSG_CLOSED;
}

void MonsterFormationD_FromListVirtual::SetVisible(bool show) {
  MonsterFormationD_FromList::SetVisible(show);
  if (show) {
    if (MenuManager* manager = GetManager()) manager->ChangeBrotherUpperSlide(kStatusUpper);
  }
}

// --- trade ---

bool MonsterFormationD_Trade::prepare() {
  for (unsigned pane : {11u, 12u, 13u, 14u, 15u, 32u}) SetPaneVisible(pane, false);
  return true;
}

void MonsterFormationD_Trade::OnActive() {
  if (MenuManager* manager = GetManager()) manager->ChangeBrotherUpperSlide(kLockedUpper);
}

bool MonsterFormationD_Trade::IsOk() {
  uint32_t chosen[4] = {};
  // Uids are noted before the data sets change places, because the records behind m_chosen may
  // then hold other monsters.
  for (int i = 0; i < 4; ++i) chosen[i] = m_chosen[i] != nullptr ? m_chosen[i]->uid : 0;
  // The player's own data is data set 0; the data on show is kept as set 1 meanwhile.
  VirtualSystem::CopyData(1);
  VirtualSystem::RestoreData(0, false, true);
  bool keeps = false;
  for (int i = 0; i < 4 && !keeps; ++i) {
    const MONSTER_INFO* m = SynGame_GetPartyMonsterInfo(i);
    // Only a living party monster with at least 1 hp counts as the fighter that stays behind.
    if (!MonsterFormation::IsAlive(m) || m->prm.hp < 1) continue;
    bool isChosen = false;
    for (uint32_t uid : chosen) isChosen = isChosen || (uid != 0 && uid == m->uid);
    keeps = !isChosen;
  }
  // Must run whatever the result, or the player's own data would stay loaded; the loop therefore
  // ends through keeps and not by a return.
  VirtualSystem::RestoreData(1, false, true);
  m_check = keeps ? 0 : 1;
  return keeps;
}

void MonsterFormationD_Trade::OnOkButton() {
  if (IsOk()) {
    Exit(true);
  } else {
    showOkRefused(kTradeSection, kTradeRefused);
  }
}

void MonsterFormationD_Trade::Exit(bool) {
  m_state = STATE_EXIT;
  // Remembers whether the lock was obtained, so that OnDestroy releases only a lock taken here.
  m_locked = LockUpperKeyInput(kLockedUpper, true);
  if (MenuManager* manager = GetManager()) manager->ChangeParentLower(1, true);
}

bool MonsterFormationD_Trade::OnDestroy() {
  if (m_locked) LockUpperKeyInput(kLockedUpper, false);
  return MenuBaseMonsterFormation004::OnDestroy();
}
