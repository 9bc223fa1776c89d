/*
 * Places a newly joined monster in the standby row if it fits, then lets the player look around
 * and confirm. OnCreate makes that decision once from sMonsterUID, which the caller sets
 * beforehand, and the list then shows either nothing or that monster alone. Cursor moves go
 * between party, standby, a grid of two columns and one button, with m_lastRegion remembering
 * where to return. OnDecide on the button puts the saved death state back and exits.
 */
#include "OldMenu/MonsterFormationB.h"

#include "GameData/EnmyKind.h"
#include "GameData/MonsterInfo.h"
#include "GameData/SynGameMonster.h"
#include "GameData/SynGameParty.h"
#include "OldMenu/MonsterList.h"

namespace {
constexpr int kNoLivingSection = 17;
constexpr int kNoLivingNumber = 10;
constexpr int kRowPlaces = 4;

bool isCustom(const MONSTER_INFO* m) { return m != nullptr && m->uid != 0 && EnmyKind_CheckCustomMonster(m->kind); }
}  // namespace

unsigned MonsterFormationB_Base::sMonsterUID = 0;

MonsterFormationB_Base::MonsterFormationB_Base(eMENU_ID_L id) : MonsterFormationScreen<MenuBaseMonsterFormation002>(id) {}

void MonsterFormationB_Base::fillSlots() {
  for (int i = 0; i < 4; ++i) {
    m_party[i] = SynGame_GetPartyMonsterInfo(i);
    m_standby[i] = SynGame_GetStandbyMonsterInfo(i);
  }
}

bool MonsterFormationB_Base::OnCreate() {
  MenuBaseMonsterFormation002::OnCreate();
  fillSlots();
  MONSTER_INFO* joined = SynGame_GetMonsterInfo(sMonsterUID);
  bool customTravels = false;
  // One custom monster anywhere in the party or standby slots is enough to keep a second one out.
  for (int i = 0; i < 4; ++i) customTravels = customTravels || isCustom(m_party[i]) || isCustom(m_standby[i]);
  // Taken before the newcomer is added, because this total is also the standby place the cursor
  // goes to afterwards.
  const int before = SynGame_GetStandbySizeTotal();
  // The sizes must fit into four places: with 3 taken, a monster of size 1 is placed, but one of
  // size 2 would need 5 and is not.
  m_placed = joined != nullptr && SynGame_GetMonsterAssign(joined->uid) == 2 &&
             before + SynGame_GetMonsterSizeNum(joined->kind, &joined->optional_feat) <= kRowPlaces &&
             !(customTravels && EnmyKind_CheckCustomMonster(joined->kind));
  if (m_placed) {
    SynGame_AddStandby(joined->uid);
    // The slots changed with AddStandby, so the pointers have to be read again before CheckDeath
    // and the list use them.
    fillSlots();
    SetCursorPos(REGION_STANDBY, before);
  } else {
    SetCursorPos(REGION_GRID, 0);
  }
  CheckDeath();
  GetList()->Init(kPerPage, m_party, m_standby);
  // Placed, the grid stays empty; not placed, it shows the newcomer alone.
  SetUIDFilter(m_placed ? 0 : sMonsterUID);
  return true;
}

bool MonsterFormationB_Base::OnDestroy() {
  // Cleared so that a screen opened later without a new uid does not take up the same monster.
  sMonsterUID = 0;
  return MenuBaseMonsterFormation002::OnDestroy();
}

void MonsterFormationB_Base::OnUpdate() {
  stepState();
  MenuBaseMonsterFormation002::OnUpdate();
}

bool MonsterFormationB_Base::SetFilter(int filter) {
  // While the uid filter is on, choosing the current filter number still has to run, since the
  // list is showing something else.
  if (filter == m_filter && !m_uidFilter) return true;
  if (!GetList()->SetFilter(filter)) return false;
  m_filter = filter;
  m_uidFilter = false;
  m_pageNum = pagesOf(GetList()->GetSize(), 15, kPerPage);
  m_page = 0;
  return true;
}

bool MonsterFormationB_Base::SetUIDFilter(unsigned uid) {
  GetList()->SetUIDFilter(uid);
  m_uidFilter = true;
  m_pageNum = pagesOf(GetList()->GetSize(), 7, kPerPage);
  m_page = 0;
  return true;
}

void MonsterFormationB_Base::SetPage(int page) {
  if (page >= 0 && page < m_pageNum) m_page = page;
}

bool MonsterFormationB_Base::keyMove(bool moved) {
  if (m_state != STATE_IDLE) return false;
  if (!moved) se(1);
  return moved;
}

bool MonsterFormationB_Base::moveRight(bool right) {
  const int rows = kRowPlaces;
  switch (m_region) {
    case REGION_PARTY:
      if (right) {
        m_region = REGION_STANDBY;
      } else {
        m_lastRegion = m_region;
        m_region = REGION_GRID;
        // Enters the grid in its right column on the same row: party row 2 gives 2 * 2 + 1 = 5.
        m_index = m_index * kCols + kCols - 1;
      }
      return true;
    case REGION_STANDBY:
      if (right) {
        m_lastRegion = m_region;
        m_region = REGION_GRID;
        // Coming from standby, the left column is entered: row 2 gives index 4.
        m_index = m_index * kCols;
      } else {
        m_region = REGION_PARTY;
      }
      return true;
    case REGION_GRID: {
      const int col = m_index % kCols;
      // Index 5 is column 1, row 2. Going right from there leaves the grid and lands on party row
      // 2.
      const int row = (m_index / kCols) % rows;
      if (right && col < kCols - 1) {
        ++m_index;
      } else if (!right && col > 0) {
        --m_index;
      } else {
        m_region = right ? REGION_PARTY : REGION_STANDBY;
        m_index = row;
      }
      return true;
    }
    default:
      return false;
  }
}

bool MonsterFormationB_Base::moveUp(bool up) {
  if (m_region != REGION_BUTTON) return false;
  if (m_lastRegion == REGION_GRID) {
    m_region = REGION_GRID;
    // Up from the button enters the bottom row, (4 - 1) * 2 = 6 in the grid; down enters at the
    // top.
    m_index = up ? (kRowPlaces - 1) * kCols : 0;
  } else {
    m_region = m_lastRegion == REGION_PARTY ? REGION_PARTY : REGION_STANDBY;
    m_index = up ? kRowPlaces - 1 : 0;
  }
  return true;
}

bool MonsterFormationB_Base::OnDecide() {
  if (m_state != STATE_IDLE) return false;
  if (m_region != REGION_BUTTON) {
    se(1);
    return false;
  }
  // Has to run before RestoreDeath, so that the check sees the deaths CheckDeath put in, not the
  // saved values.
  if (!MonsterFormation::AnyAlive(m_party)) {
    showMessage(kNoLivingSection, kNoLivingNumber);
    se(1);
    return false;
  }
  MonsterFormation::RestoreDeath(m_backup);
  Exit();
  return true;
}

bool MonsterFormationB_Base::OnCancel() {
  if (m_state != STATE_IDLE) return false;
  // Pressed again on the button, Cancel must not overwrite the region that moveUp returns to.
  if (m_region != REGION_BUTTON) m_lastRegion = m_region;
  m_region = REGION_BUTTON;
  m_index = 0;
  se(4);
  return true;
}

bool MonsterFormationB_Base::OnStart() {
  if (m_state == STATE_IDLE) return OnCancel();
  // Start is silent while the help is shown; in the other states that are not idle it plays the
  // error sound.
  if (m_state != STATE_HELP) se(1);
  return false;
}

bool MonsterFormationB_Base::OnY() {
  if (m_state != STATE_IDLE) return false;
  SetPaneVisible(kHelpPane, true);
  m_state = STATE_HELP_OPEN;
  return true;
}

bool MonsterFormationB_Base::OnKey() {
  if (m_state != STATE_HELP && m_state != STATE_HELP_OPEN) return false;
  SetPaneVisible(kHelpPane, false);
  m_state = STATE_MSG_CLOSED;
  return true;
}

void MonsterFormationB_Def::CheckDeath() { MonsterFormation::OverrideDeathFromBattle(m_party, m_standby, m_backup); }
