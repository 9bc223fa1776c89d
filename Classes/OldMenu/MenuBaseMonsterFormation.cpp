/*
 * Implements the base of the monster formation panes, its four variants and the scroll arithmetic
 * they use. Each variant hands its own name tables to MenuBase on construction, loads its own
 * layout in OnCreate and drops its cursors in OnDestroy before the base releases the layout. The
 * base compares the monster shown with the one last sent and passes changes to the status menu on
 * the upper side. Cursor slots may be empty, and the helpers that show or animate them skip such
 * slots.
 */
#include "OldMenu/MenuBaseMonsterFormation.h"

#include "GameData/MonsterInfo.h"
#include "GameData/SynGameMonster.h"
#include "GameData/SynGameParty.h"
#include "OldMenu/MenuManager.h"
#include "OldMenu/MenuUtil.h"
#include "OldMenu/MenuWidgets.h"
#include "OldMenu/MonsterList.h"

// --- scroll controller ---

void ScrollController::Exit() {
  m_word0 = 0;
  // With a knob width of 0 the hit tests below cannot return 0, since no x lies inside an empty
  // range.
  m_knobWidth = 0;
  m_knobHeight = 0;
  m_trackHeight = 0;
}

void ScrollController::SetGeometry(int x, int y, int knobWidth, int knobHeight, int trackHeight) {
  // The left and top edge of the knob in its first position; the other positions are measured down
  // from here.
  m_x = x;
  m_y = y;
  m_knobWidth = knobWidth;
  m_knobHeight = knobHeight;
  m_trackHeight = trackHeight;
}

int ScrollController::GetPosY(int index, int count) const {
  // One entry or none leaves the knob at the top and avoids a division by zero below.
  if (count < 2) return m_y;
  // Multiplying before dividing keeps the precision. With a range of 100 and 4 entries, index 1
  // lies 33 below m_y and the last index exactly 100; dividing first would give 99 there.
  return m_y + range() * index / (count - 1);
}

// Tells where a touch lies relative to the knob: 0 on it, -1 above, 1 below. With m_y 20, range
// 100 and knob height 10, page 1 of 3 puts the top at 70, so y from 70 to 79 hits and 69 gives -1.
// A touch beside the knob is sorted by height too, and gives 1 from the knob's top downwards.
int ScrollController::GetSliderPos(int tx, int ty, int page, int pages) const {
  const int top = pages >= 2 ? m_y + range() * page / (pages - 1) : m_y;
  if (m_x <= tx && tx < m_x + m_knobWidth && top <= ty && ty < top + m_knobHeight) return 0;
  return ty < top ? -1 : 1;
}

// Tells which way to turn the page while dragging, measured against the knob's middle on the
// neighbouring pages. With m_y 20, knob height 10 and range 100, page 1 of 3 has its neighbours at
// 25 and 125. So y from 26 to 124 keeps the page, 25 gives -1 and 125 gives 1.
int ScrollController::GetSliderPage(int tx, int ty, int page, int pages) const {
  const int mid = m_y + m_knobHeight / 2;
  int low = mid;
  int high = mid;
  if (pages >= 2) {
    low = mid + range() * (page - 1) / (pages - 1);
    high = mid + range() * (page + 1) / (pages - 1);
  }
  if (m_x <= tx && tx < m_x + m_knobWidth && low < ty && ty < high) return 0;
  return ty <= low ? -1 : 1;
}

// --- the pane base ---

MenuBaseMonsterFormation::MenuBaseMonsterFormation(eMENU_ID_L id)
    : MenuLower(id), m_scroll(std::make_unique<ScrollController>()), m_list(std::make_unique<MonsterList>()) {}

MenuBaseMonsterFormation::~MenuBaseMonsterFormation() = default;

MenuCornerCursor* MenuBaseMonsterFormation::GetCursor(int i) const {
  // Null means either an index out of range or a slot with no cursor, so callers need one test for
  // both.
  return i >= 0 && i < kCursorNum ? m_cursors[static_cast<std::size_t>(i)].get() : nullptr;
}

void MenuBaseMonsterFormation::SetCursorObject(int i, std::unique_ptr<MenuCornerCursor> cursor) {
  // Takes ownership and destroys the cursor that was in the slot. For an index out of range the
  // new cursor is destroyed on return.
  if (i >= 0 && i < kCursorNum) m_cursors[static_cast<std::size_t>(i)] = std::move(cursor);
}

void MenuBaseMonsterFormation::deleteCursors() {
  for (auto& cursor : m_cursors) cursor.reset();
}

void MenuBaseMonsterFormation::showCursor(int i, bool on) {
  // Skipping empty slots lets SetCursor run before any cursor object has been set, as it can from
  // createPane.
  if (MenuCornerCursor* cursor = GetCursor(i)) cursor->SetVisible(on);
}

void MenuBaseMonsterFormation::animateCursor(int i, bool on) {
  MenuCornerCursor* cursor = GetCursor(i);
  if (cursor == nullptr) return;
  if (on) {
    cursor->PlayAnimation();
  } else {
    cursor->StopAnimation();
  }
}

bool MenuBaseMonsterFormation::createPane(const char16_t* path, const char* name) {
  LoadLayout(path, name, true, false, false);
  SetCursor(0, 0);
  // Creation succeeds even if the layout could not be loaded; GetLayout is null in that case.
  return true;
}

bool MenuBaseMonsterFormation::UpdateUpperMenu() { return MenuUtil::UpdateStatusMenuFromInfo(GetManager(), m_shown); }

void MenuBaseMonsterFormation::OnUpdate() {
  // m_sent moves on only if the update succeeded, so a failed one is tried again next frame. This
  // runs before KeyInput, so a monster chosen there is sent on the following frame.
  if (m_shown != m_sent && UpdateUpperMenu()) m_sent = m_shown;
}

void MenuBaseMonsterFormation::OnActiveUpperMenu(MenuUpper*) {
  // Sends a waiting change at once instead of leaving it to the next OnUpdate; if nothing is
  // waiting, nothing is sent.
  if (m_shown != m_sent && UpdateUpperMenu()) m_sent = m_shown;
}

void MenuBaseMonsterFormation::SetVisible(bool show) {
  // The slide is asked for before this menu becomes visible, and not when hiding. SetActive(true)
  // comes through here too.
  if (show && m_slideUpper) {
    if (MenuManager* manager = GetManager()) manager->ChangeUpperSlide(kStatusUpper);
  }
  MenuLower::SetVisible(show);
}

bool MenuBaseMonsterFormation::OnDestroy() {
  if (m_recover) {
    // The monsters in keeping come back rested; party and standby stay as they are.
    MONSTER_INFO* all = SynGame_GetAllMonsterInfo();
    // A missing monster table ends the loop before it starts, so the layout is still released.
    for (int i = 0; all != nullptr && i < MonsterList::kSourceNum; ++i) {
      MONSTER_INFO& m = all[i];
      // Skips empty entries, which have uid 0, and monsters whose assignment is not 2, the value
      // for those in keeping.
      if (m.uid == 0 || SynGame_GetMonsterAssign(m.uid) != 2) continue;
      SynGame_RecoverMonster(&m);
      m.prm.field_status = 0;
    }
  }
  // Resets the handles as well, so the destructor finds nothing left to release.
  ReleaseLayout();
  return MenuLower::OnDestroy();
}

// --- the four panes ---

const char16_t MenuBaseMonsterFormation001::LYT_PATH[] = u"rom:/data/Layout/menu/monster_formation_001.arc";
const char MenuBaseMonsterFormation001::LYT_NAME[] = "monster_formation_001";
// The position in the table is the index GetPaneName takes, so adding or moving a name shifts the
// later ones. Indexes do not carry over between panes: "Help" is 7 here but 10 in 002 and 003.
const char* const MenuBaseMonsterFormation001::PANE_NAME_TBL[] = {
    "icon_select_null", "iconselect_ye_00", "iconselect_ye_01", "iconselect_ye_02", "iconselect_ye_03",
    "bar_select_00", "bar_select_01", "Help", "G02_bar_base_00", "G06_bar_base_00", "G04_bar_base_00",
    "cursor_square", "cursor_line", "iconbase_blue_00", "iconbase_blue_01", "iconbase_blue_02",
    "iconbase_blue_03", "iconbase_blue_04", "iconbase_blue_05", "iconbase_blue_06", "iconbase_blue_07",
    "iconbase_blue_08", "iconbase_blue_09", "iconbase_blue_10", "iconbase_blue_11", "iconbase_blue_12",
    "iconbase_blue_13", "iconbase_blue_14", "iconbase_blue_15", "iconbase_blue_16", "iconbase_blue_17",
    "iconbase_blue_18", "iconbase_blue_19", "G00_bar_base_00", "G00_bar_base_01", "G00_bar_base_02",
    "G00_bar_base_03", "G00_bar_base_04", "G00_bar_base_05", "G00_bar_base_06", "G00_bar_base_07",
    "G00_bar_base_08", "ic_sleep_00", "ic_sleep_01", "ic_sleep_02", "ic_sleep_03", "ic_sleep_04",
    "ic_sleep_05", "ic_sleep_06", "ic_sleep_07", "ic_sleep_08", "ic_sleep_09", "ic_sleep_10", "ic_sleep_11",
    "ic_sleep_12", "tb_title", "G01_tb_00", "G01_tb_01", "G01_tb_02", "G01_tb_03", "G01_tb_04", "G01_tb_05",
    "G01_tb_06", "G01_tb_07", "G01_tb_08", "G03_tb_00", "G07_tb_00", "G05_tb_00", "tb_help_party",
    "tb_help_standby", "tb_help_keeproom",
};
// Also addressed by position: "Group_08" is index 2 here, 0 in 002 and 003, and 4 in 004.
const char* const MenuBaseMonsterFormation001::GROUP_NAME_TBL[] = {
    "Group_00", "Group_01", "Group_08", "Group_09", "Group_10", "Group_11", "Group_12", "Group_ic_lock",
    "Group_13", "Group_14", "Group_15",
};

const char16_t MenuBaseMonsterFormation002::LYT_PATH[] = u"rom:/data/Layout/menu/monster_formation_002.arc";
const char MenuBaseMonsterFormation002::LYT_NAME[] = "monster_formation_002";
const char* const MenuBaseMonsterFormation002::PANE_NAME_TBL[] = {
    "icon_select_null", "iconselect_ye_00", "iconselect_ye_01", "iconselect_ye_02", "iconselect_ye_03",
    "iconbase_gray_16", "iconbase_gray_17", "iconbase_gray_18", "iconbase_gray_19", "bar_select", "Help",
    "G04_bar_base_00", "tb_title", "G05_tb_00", "tb_help_party", "tb_help_standby", "tb_help_keeproom",
};
const char* const MenuBaseMonsterFormation002::GROUP_NAME_TBL[] = {
    "Group_08", "Group_09", "Group_10", "Group_11", "Group_12", "Group_13", "Group_14",
};

const char16_t MenuBaseMonsterFormation003::LYT_PATH[] = u"rom:/data/Layout/menu/monster_formation_003.arc";
const char MenuBaseMonsterFormation003::LYT_NAME[] = "monster_formation_003";
const char* const MenuBaseMonsterFormation003::PANE_NAME_TBL[] = {
    "icon_select_null", "iconselect_ye_00", "iconselect_ye_01", "iconselect_ye_02", "iconselect_ye_03",
    "iconbase_gray_08", "iconbase_gray_09", "iconbase_gray_10", "iconbase_gray_11", "bar_select_01", "Help",
    "G00_bar_base_00", "G04_bar_base_00", "G02_bar_base_00", "tab_party", "tab_standby", "tab_my_00",
    "tab_partner_00", "tb_title", "G01_tb_00", "G05_tb_00", "G03_tb_00", "mark_party_00", "mark_standby_00",
};
const char* const MenuBaseMonsterFormation003::GROUP_NAME_TBL[] = {
    "Group_08", "Group_09", "Group_11", "Group_12", "Group_13",
};

const char16_t MenuBaseMonsterFormation004::LYT_PATH[] = u"rom:/data/Layout/menu/monster_formation_004.arc";
const char MenuBaseMonsterFormation004::LYT_NAME[] = "monster_formation_004";
// Slot 0 is named "IconSelectRoot" here, unlike "icon_select_null" in the other three, and this
// table has no "Help" entry.
const char* const MenuBaseMonsterFormation004::PANE_NAME_TBL[] = {
    "IconSelectRoot", "iconselect_ye_00", "iconselect_ye_01", "iconselect_ye_02", "iconselect_ye_03",
    "G00_bar_base_09", "bar_select_01", "G02_bar_base_00", "G04_bar_base_00", "cursor_square", "cursor_line",
    "tab_entry_p", "tab_party", "tab_exchange_00", "tab_member_00", "tab_m_keeproom", "ic_sleep_00",
    "ic_sleep_01", "ic_sleep_02", "ic_sleep_03", "ic_sleep_04", "ic_sleep_05", "ic_sleep_06", "ic_sleep_07",
    "ic_sleep_08", "ic_sleep_09", "ic_sleep_10", "ic_sleep_11", "ic_sleep_12", "tb_title_00", "G03_tb_00",
    "G05_tb_00", "mark_party_00",
};
// The order does not follow the group numbers: "Group_07" is index 2 and "Group_06" is index 3.
const char* const MenuBaseMonsterFormation004::GROUP_NAME_TBL[] = {
    "Group_00", "Group_01", "Group_07", "Group_06", "Group_08", "Group_icon_pt", "Group_icon_st", "Group_10",
    "Group_11", "Group_icon_sl", "Group_ic_lock",
};

namespace {
// Reads the tables and counts through the pane's own type, so one function serves all four. Called
// from the constructors, it has the names in place before OnCreate loads the layout.
template <class Pane>
void nameTables(Pane& pane) {
  pane.SetPaneName(Pane::PANE_NAME_TBL, Pane::kPaneNum);
  pane.SetGroupName(Pane::GROUP_NAME_TBL, Pane::kGroupNum);
}
}  // namespace

MenuBaseMonsterFormation001::MenuBaseMonsterFormation001(eMENU_ID_L id) : MenuBaseMonsterFormation(id) {
  nameTables(*this);
}
MenuBaseMonsterFormation002::MenuBaseMonsterFormation002(eMENU_ID_L id) : MenuBaseMonsterFormation(id) {
  nameTables(*this);
}
MenuBaseMonsterFormation003::MenuBaseMonsterFormation003(eMENU_ID_L id) : MenuBaseMonsterFormation(id) {
  nameTables(*this);
}
MenuBaseMonsterFormation004::MenuBaseMonsterFormation004(eMENU_ID_L id) : MenuBaseMonsterFormation(id) {
  nameTables(*this);
}

bool MenuBaseMonsterFormation001::OnCreate() { return createPane(LYT_PATH, LYT_NAME); }
bool MenuBaseMonsterFormation002::OnCreate() { return createPane(LYT_PATH, LYT_NAME); }
bool MenuBaseMonsterFormation003::OnCreate() { return createPane(LYT_PATH, LYT_NAME); }
bool MenuBaseMonsterFormation004::OnCreate() { return createPane(LYT_PATH, LYT_NAME); }

bool MenuBaseMonsterFormation001::OnDestroy() {
  // Done in 001 and 004 only; the OnDestroy of 002 and 003 leaves the scroll controller alone.
  GetScroll()->Exit();
  deleteCursors();
  return MenuBaseMonsterFormation::OnDestroy();
}
bool MenuBaseMonsterFormation002::OnDestroy() {
  deleteCursors();
  return MenuBaseMonsterFormation::OnDestroy();
}
bool MenuBaseMonsterFormation003::OnDestroy() {
  deleteCursors();
  return MenuBaseMonsterFormation::OnDestroy();
}
bool MenuBaseMonsterFormation004::OnDestroy() {
  GetScroll()->Exit();
  deleteCursors();
  return MenuBaseMonsterFormation::OnDestroy();
}

// 001 has six cursor kinds, 004 five; the third cursor marks the kind over the filter tabs.
bool MenuBaseMonsterFormation001::SetCursor(int kind, int) {
  // A kind that is refused leaves the cursors as they were.
  if (kind < 0 || kind > 5) return false;
  showCursor(1, true);
  // Hides the cursor again for the other kinds, so moving off the tabs needs no extra step.
  showCursor(2, kind == 4);
  return true;
}
// Checks the range, 0 to 3, and changes no cursor; 003 does the same for 0 to 2.
bool MenuBaseMonsterFormation002::SetCursor(int kind, int) { return kind >= 0 && kind <= 3; }
bool MenuBaseMonsterFormation003::SetCursor(int kind, int) { return kind >= 0 && kind <= 2; }
bool MenuBaseMonsterFormation004::SetCursor(int kind, int) {
  if (kind < 0 || kind > 4) return false;
  showCursor(1, true);
  // The tabs are kind 3 here but kind 4 in 001, so a kind number must not be passed from one pane
  // to another.
  showCursor(2, kind == 3);
  return true;
}

void MenuBaseMonsterFormation001::SetCursorAnimation(bool on) {
  // Covers every slot, including cursors that are hidden at the moment.
  for (int i = 0; i < kCursorNum; ++i) animateCursor(i, on);
}
void MenuBaseMonsterFormation004::SetCursorAnimation(bool on) {
  for (int i = 0; i < kCursorNum; ++i) animateCursor(i, on);
}
void MenuBaseMonsterFormation002::SetCursorAnimation(bool on) {
  // Only slots 0 and 3 are switched in 002 and 003; cursors in slots 1 and 2 keep the state they
  // have.
  animateCursor(0, on);
  animateCursor(3, on);
}
void MenuBaseMonsterFormation003::SetCursorAnimation(bool on) {
  animateCursor(0, on);
  animateCursor(3, on);
}
