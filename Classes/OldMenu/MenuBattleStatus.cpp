/*
 * Lists a battle monster's conditions as message text and turns the pages of its status screen.
 * ChangeStatusBtlMns takes a new monster: it fills m_record from it, has the condition object sort
 * its statuses into a bad and a good list, and then refreshes the page range. SelectLytId moves
 * the page state by m_slideDir, draws the new page and returns its layout; enemies in certain
 * battle types get a shorter ring of pages. Parameters and status levels do not come from
 * m_record, which only supplies the uid for finding the live battle monster.
 */
#include "OldMenu/MenuBattleStatus.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "Battle/Btl.h"
#include "Battle/BtlMain.h"
#include "Battle/BtlMns.h"
#include "Battle/BtlStsTbl.h"
#include "GameData/MonsterInfo.h"
#include "OldMenu/tirro/LayoutManager.h"
#include "Script/MsgData.h"
#include "Script/MsgText.h"

namespace {

constexpr int kStatusNum = 91;
constexpr uint16_t kFlagTurnCount = 0x400;
// Status numbers 0 to 90 serve as message numbers in this same section, so the extra messages have
// to stay above them.
constexpr unsigned short kMsgLevelUp = 92;
constexpr unsigned short kMsgLevelDown = 93;
constexpr unsigned short kMsgTurnOpen = 97;
constexpr unsigned short kMsgTurnClose = 98;
constexpr unsigned short kMsgDigit0 = 99;
constexpr int kStatusHidden = 40;
constexpr int kStatusFallen = 43;
constexpr int kStatusTurnLess = 52;
constexpr int kEntryBase = 0;
constexpr int kEntryFeature = 1;
constexpr int kEntryTolerance = 3;
constexpr int kEntrySkill = 4;
constexpr unsigned kNoLayout = 0xFFFFFFFFu;
char16_t kSpace[] = u" ";

// The shim builds no layouts: there is no pane to write to.
void setPaneText(tirro::LayoutBase*, const char*, const char16_t*) {}

// The field attribute a status follows, 0 for none; statuses that follow one are listed only
// while it is on.
unsigned short fieldAttrOf(int status, int side) {
  switch (status) {
    case 44: return 1;
    case 45: return 2;
    case 54: return 16;
    case 55: return (side == 0 || side == 2) ? 4 : 8;
    case 58: return 32;
    case 60: return 64;
    case 61: return 128;
    case 78: return 256;
    default: return 0;
  }
}

}  // namespace

// --- conditions ---

bool MenuBattleStatusCondition::GetConditionGood(const BTLMNS* monster, int status) {
  const BTLSTSTBL* info = BtlDat_GetStatusInfo(status);
  if (info == nullptr) return false;
  switch (info->cond_group) {
    case 0: return false;
    case 1: return true;
    // For the remaining groups the level decides: 1 or more is bad, anything lower is good. The
    // range test keeps the level array from being read outside its 91 statuses.
    default: return monster == nullptr || status < 0 || status >= kStatusNum || monster->sts.level[status] < 1;
  }
}

void MenuBattleStatusCondition::Ready(const BTLMNS* monster) {
  DeleteCondition();
  m_ready = true;
  // A null monster still counts as ready, with both lists empty.
  if (monster == nullptr) return;
  const unsigned short attrs = BtlMain_GetFldAttr();
  for (int i = 0; i < kStatusNum; ++i) {
    const BTLSTSTBL* info = BtlDat_GetStatusInfo(i);
    if (info == nullptr) continue;
    const unsigned short attr = fieldAttrOf(i, monster->side);
    bool listed;
    // The order of the tests matters: the fallen status is read from the death fields and field
    // statuses from the attribute bits, so the monster's own level decides only for what is left.
    if (i == kStatusFallen) {
      listed = monster->prm.death != 0 && monster->death_state != 0;
    } else if (attr != 0) {
      listed = (attrs & attr) != 0;
    } else {
      listed = monster->sts.level[i] != 0;
    }
    if (!listed) continue;
    Entry e{static_cast<int16_t>(i), static_cast<int16_t>(monster->sts.level[i]), 0};
    if ((info->sts_flag & kFlagTurnCount) != 0) {
      e.turns = static_cast<int16_t>(attr != 0 ? BtlMain_GetFldAttrTurn(attr) : monster->sts.turn[i]);
      // One turn less is shown for this status. A stored 1 becomes 0, and GetCondition then writes
      // no turn count at all.
      if (i == kStatusTurnLess) --e.turns;
    }
    (GetConditionGood(monster, i) ? m_good : m_bad).push_back(e);
  }
  const auto byOrder = [](const Entry& a, const Entry& b) {
    return BtlDat_GetStatusInfo(a.status)->disp_order < BtlDat_GetStatusInfo(b.status)->disp_order;
  };
  // The comparison reads the status info without a null test, which holds because statuses without
  // info were skipped above. The stable sort keeps status number order where disp_order is equal.
  std::stable_sort(m_bad.begin(), m_bad.end(), byOrder);
  std::stable_sort(m_good.begin(), m_good.end(), byOrder);
}

void MenuBattleStatusCondition::DeleteCondition() {
  m_bad.clear();
  m_good.clear();
}

int MenuBattleStatusCondition::GetConditionNum(CONDITION_SIDE side) const {
  return static_cast<int>(GetList(side).size());
}

bool MenuBattleStatusCondition::IsStatus(short status) const {
  const auto has = [status](const Entry& e) { return e.status == status; };
  return std::any_of(m_bad.begin(), m_bad.end(), has) || std::any_of(m_good.begin(), m_good.end(), has);
}

void MenuBattleStatusCondition::ClearText() {
  m_text[0] = kMsgEndCode0;
  m_text[1] = kMsgEndCode1;
}

// Whole messages only, and always room for the end code: one that does not fit is left out.
void MenuBattleStatusCondition::CatMessage(unsigned short number) {
  const unsigned char* message = GetMessageStartPoint(kMsgGroup, kMsgSection, number);
  const unsigned used = MsgLen(m_text);
  const unsigned add = MsgLen(message);
  if (used + add + 2 > static_cast<unsigned>(kTextSize)) return;
  MsgCat(m_text, message);
}

// Returns the object's one text buffer, so the next call overwrites the result; use or copy it
// first. An index outside the list gives an empty message.
const unsigned char* MenuBattleStatusCondition::GetCondition(CONDITION_SIDE side, int n) {
  ClearText();
  const std::vector<Entry>& list = GetList(side);
  if (n < 0 || n >= static_cast<int>(list.size())) return m_text;
  const Entry& e = list[static_cast<std::size_t>(n)];
  CatMessage(static_cast<unsigned short>(e.status));
  switch (e.status) {
    case 1: case 2: case 3: case 4: case 5: case 6: case 8: case 22: case 85:
      // The level is written as repeated marks: status 1 at level 2 gets two up marks, at level -1
      // one down mark. Status 6 is reversed, so its level 2 gives two down marks, and a negative
      // level gives none.
      if (e.status != 6 && e.level > 0) {
        for (int i = 0; i < e.level; ++i) CatMessage(kMsgLevelUp);
      } else {
        const int times = e.status == 6 ? e.level : -e.level;
        for (int i = 0; i < times; ++i) CatMessage(kMsgLevelDown);
      }
      break;
    default:
      break;
  }
  if (e.turns > 0) {
    CatMessage(kMsgTurnOpen);
    CatNum(e.turns);
    CatMessage(kMsgTurnClose);
  }
  return m_text;
}

void MenuBattleStatusCondition::CatNum(short value) {
  if (value < 0) return;
  if (value == 0) {
    CatMessage(kMsgDigit0);
    return;
  }
  char digits[8];
  const int n = std::snprintf(digits, sizeof(digits), "%d", value);
  // The ten digit messages lie in a row from 99, so 12 is written as messages 100 and 101.
  for (int i = 0; i < n; ++i) CatMessage(static_cast<unsigned short>(kMsgDigit0 + (digits[i] - '0')));
}

// --- the screen ---

MenuBattleStatus::MenuBattleStatus(eMENU_ID_U id) : MenuStatus(id), m_plane(std::make_unique<MenuPlaneU>(2)) {}

MenuBattleStatus::~MenuBattleStatus() = default;

bool MenuBattleStatus::OnCreate() {
  const bool made = MenuStatus::OnCreate();
  if (made) m_plane->OnCreate();
  return made;
}

bool MenuBattleStatus::OnDestroy() {
  m_plane->OnDestroy();
  return MenuStatus::OnDestroy();
}

void MenuBattleStatus::LoadResourceList() {
  MenuStatus::LoadResourceList();
  // Added after the base class has run, so the new entries go behind those already in the list.
  // Condition pages alternate between two entries.
  m_pageEntries.push_back(2);
  m_pageEntries.push_back(2);
}

void MenuBattleStatus::CreateMonsInfo() {
  if (!m_record) m_record = std::make_unique<MONSTER_INFO>();
  if (!m_condition) m_condition = std::make_unique<MenuBattleStatusCondition>();
}

void MenuBattleStatus::DeleteMonsInfo() {
  m_condition.reset();
  m_record.reset();
  // m_info points into m_record, so it has to be cleared together with it.
  m_info = nullptr;
}

bool MenuBattleStatus::IsEncountBattleType(int type) {
  return type == 0 || type == 7 || type == 9 || type == 10 || type == 11;
}

bool MenuBattleStatus::IsEncountMonsterMenu() const { return m_enemy && IsEncountBattleType(Btl_GetBtlType()); }

void MenuBattleStatus::ChangeStatusBtlMns(BTLMNS* monster) {
  if (monster != nullptr && monster->info != nullptr && monster->info->kind != 0) {
    CreateMonsInfo();
    *m_record = MONSTER_INFO{};
    MenuBtlMnsToMonsterInfo(m_record.get(), monster);
    m_uid = 0;
    m_info = m_record.get();
    // Must come before ChangeStatusPage below, which takes the number of condition pages from
    // these lists.
    m_condition->Ready(monster);
    m_enemy = monster->side == 1;
    // The short ring has only the base and condition pages. Any other page left open from the
    // previous monster could not be turned from there, since EncountMnsSelectLytId returns 0 for
    // it, so the screen goes back to the base page.
    if (IsEncountMonsterMenu() && m_pageKind != PAGE_BASE && m_pageKind != PAGE_CONDITION) {
      m_pageKind = PAGE_BASE;
      m_pageEntry = kEntryBase;
      SlideChangeProc();
    }
  } else {
    DeleteMonsInfo();
  }
  ChangeStatusPage();
  UpdateRequest();
}

void MenuBattleStatus::ChangeStatusPage() {
  MenuStatus::ChangeStatusPage();
  if (!m_record || !m_condition) return;
  // Bad and good conditions share the same page number, so the longer list sets the range.
  const int most = std::max(m_condition->GetConditionNum(MenuBattleStatusCondition::SIDE_BAD),
                            m_condition->GetConditionNum(MenuBattleStatusCondition::SIDE_GOOD));
  m_conditionPageLast = most / kConditionsPerPage;
  // The new monster may have fewer conditions than the last one, so the open page is pulled back
  // into range.
  m_conditionPage = std::min(m_conditionPage, m_conditionPageLast);
}

// Not a plain query: with a slide direction set, each call turns a page and draws it.
unsigned MenuBattleStatus::SelectLytId() {
  return IsEncountMonsterMenu() ? EncountMnsSelectLytId() : NormalMnsSelectLytId();
}

unsigned MenuBattleStatus::layoutOfEntry() const {
  return m_pageEntry >= 0 && m_pageEntry < static_cast<int>(m_pageLayouts.size())
             ? m_pageLayouts[static_cast<std::size_t>(m_pageEntry)]
             : kNoLayout;
}

// Sliding right goes through base, condition, feature, tolerance and skill and back to base;
// sliding left goes the other way. A kind with several pages uses them up before the kind changes,
// and entering it from the right-hand side opens its last page. Without a slide direction nothing
// changes and the result is 0, while a page entry that has no layout gives kNoLayout.
unsigned MenuBattleStatus::NormalMnsSelectLytId() {
  const bool right = m_slideDir == SLIDE_R;
  const bool left = m_slideDir == SLIDE_L;
  if (!right && !left) return 0;
  switch (static_cast<int>(m_pageKind)) {
    case PAGE_BASE:
      if (right) {
        m_pageKind = static_cast<PAGE_KIND>(PAGE_CONDITION);
        m_conditionPage = 0;
        m_pageEntry = kEntryCondition;
      } else {
        m_pageKind = PAGE_SKILL;
        m_skillPage = m_skillPageLast;
        m_pageEntry = kEntrySkill;
      }
      break;
    case PAGE_CONDITION:
      if (right) {
        if (m_conditionPage < m_conditionPageLast) {
          ++m_conditionPage;
          // Neighbouring pages of one kind alternate between two entries: pages 0, 1 and 2 use
          // kEntryCondition, the entry after it, and kEntryCondition again.
          m_pageEntry = kEntryCondition + m_conditionPage % 2;
        } else {
          m_pageKind = PAGE_FEATURE;
          m_featurePage = 0;
          m_pageEntry = kEntryFeature;
        }
      } else if (m_conditionPage > 0) {
        --m_conditionPage;
        m_pageEntry = kEntryCondition + m_conditionPage % 2;
      } else {
        m_pageKind = PAGE_BASE;
        m_pageEntry = kEntryBase;
      }
      break;
    case PAGE_FEATURE:
      if (right) {
        if (m_featurePage < m_featurePageLast) {
          ++m_featurePage;
          m_pageEntry = kEntryFeature + m_featurePage % 2;
        } else {
          m_pageKind = PAGE_TOLERANCE;
          m_pageEntry = kEntryTolerance;
        }
      } else if (m_featurePage > 0) {
        --m_featurePage;
        m_pageEntry = kEntryFeature + m_featurePage % 2;
      } else {
        m_pageKind = static_cast<PAGE_KIND>(PAGE_CONDITION);
        m_conditionPage = m_conditionPageLast;
        m_pageEntry = kEntryCondition + 1;
      }
      break;
    case PAGE_TOLERANCE:
      if (right) {
        m_pageKind = PAGE_SKILL;
        m_skillPage = 0;
        m_pageEntry = kEntrySkill;
      } else {
        m_pageKind = PAGE_FEATURE;
        m_featurePage = m_featurePageLast;
        m_pageEntry = kEntryFeature;
      }
      break;
    case PAGE_SKILL:
      if (right) {
        if (m_skillPage < m_skillPageLast) {
          ++m_skillPage;
          m_pageEntry = kEntrySkill + m_skillPage % 2;
        } else {
          m_pageKind = PAGE_BASE;
          m_pageEntry = kEntryBase;
        }
      } else if (m_skillPage > 0) {
        --m_skillPage;
        m_pageEntry = kEntrySkill + m_skillPage % 2;
      } else {
        m_pageKind = PAGE_TOLERANCE;
        m_pageEntry = kEntryTolerance;
      }
      break;
    default:
      return 0;
  }
  drawPage();
  return layoutOfEntry();
}

// The short ring: stepping past either end of the condition pages returns to the base page. With
// m_conditionPageLast at 1, sliding right gives base, 0, 1, base, and sliding left gives base, 1,
// 0, base.
unsigned MenuBattleStatus::EncountMnsSelectLytId() {
  const bool right = m_slideDir == SLIDE_R;
  const bool left = m_slideDir == SLIDE_L;
  if (!right && !left) return 0;
  if (m_pageKind == PAGE_BASE) {
    m_pageKind = static_cast<PAGE_KIND>(PAGE_CONDITION);
    m_conditionPage = right ? 0 : m_conditionPageLast;
    m_pageEntry = kEntryCondition;
  } else if (static_cast<int>(m_pageKind) == PAGE_CONDITION) {
    const int next = m_conditionPage + (right ? 1 : -1);
    if (next < 0 || next > m_conditionPageLast) {
      m_pageKind = PAGE_BASE;
      m_pageEntry = kEntryBase;
    } else {
      m_conditionPage = next;
      m_pageEntry = kEntryCondition + next % 2;
    }
  } else {
    return 0;
  }
  drawPage();
  return layoutOfEntry();
}

void MenuBattleStatus::drawPage() {
  switch (static_cast<int>(m_pageKind)) {
    case PAGE_BASE: BaseInfo(); break;
    case PAGE_FEATURE: FeatureInfo(); break;
    case PAGE_TOLERANCE: ToleranceInfo(); break;
    case PAGE_SKILL: SkillInfo(); break;
    case PAGE_CONDITION: JoutaiInfo(); break;
    default: break;
  }
}

void MenuBattleStatus::DrawStatus() {
  // Only a pending redraw does the full work. Page turns call drawPage directly and do not depend
  // on this flag.
  if (!m_redraw) return;
  TitleInfo();
  PageInfo();
  CommonInfo(0);
  drawPage();
  m_redraw = false;
}

void MenuBattleStatus::JoutaiInfo() {
  tirro::LayoutBase* layout = pageLayout(m_pageEntry);
  char name[32];
  for (int i = 0; i < kPaneNum; ++i) {
    std::snprintf(name, sizeof(name), "%s_%02d", "tb_name", i);
    setPaneText(layout, name, kSpace);
  }
}

bool MenuBattleStatus::CheckDrawQuestion() {
  // An enemy without the hidden status is settled here; everything else is left to the base class.
  // The status comes from the lists built by Ready, so a later change shows only after the next
  // Ready.
  if (m_record && m_condition && !m_condition->IsStatus(kStatusHidden) && m_enemy) return true;
  return MenuStatus::CheckDrawQuestion();
}

// Looks the monster up again on every call, first on its own side and then on that side plus 2: 1
// then 3 for an enemy, 0 then 2 otherwise. Callers must expect null when the uid is on neither.
BTLMNS* MenuBattleStatus::GetBtlMons() const {
  if (!m_record) return nullptr;
  const int side = m_enemy ? 1 : 0;
  if (BTLMNS* m = BtlMns_GetBtlMnsSetUid(side, m_record->uid)) return m;
  return BtlMns_GetBtlMnsSetUid(side + 2, m_record->uid);
}

int MenuBattleStatus::GetParam(int kind) const {
  BTLMNS* m = GetBtlMons();
  if (m == nullptr) return 0;
  switch (kind) {
    case 0: return BtlMns_GetPrmHp(m);
    case 1: return BtlMns_GetPrmMp(m);
    case 2: return BtlMns_GetPrmHpMax(m, true, true);
    case 3: return BtlMns_GetPrmMpMax(m, true, true);
    case 4: return BtlMns_GetPrmAttack(m, true);
    case 5: return BtlMns_GetPrmDefense(m, true);
    case 6: return BtlMns_GetPrmQuick(m, true);
    case 7: return BtlMns_GetPrmWise(m, true);
    default: return 0;
  }
}

// Reads the live level, unlike IsStatus, which searches the lists. A missing monster or an index
// outside 0 to 90 reads as 0.
int MenuBattleStatus::GetStatus(int i) const {
  const BTLMNS* m = GetBtlMons();
  return m != nullptr && i >= 0 && i < kStatusNum ? m->sts.level[i] : 0;
}

int MenuBattleStatus::GetTolerLevel(unsigned char*, int i) {
  const BTLMNS* m = GetBtlMons();
  // The cast keeps the low byte, so the result lies between 0 and 255.
  return m != nullptr ? static_cast<unsigned char>(BtlMns_GetToler(m, i)) : 0;
}
