/*
 * Shows one monster on a set of page layouts that are built in OnCreate and released in OnDestroy.
 * The drawing methods reach the monster through GetMonsInfo, which resolves either a uid or a
 * record held by the caller. OnL and OnR set a direction and call SlideChangeProc, from which a
 * subclass calls SelectLytId to move the page state and draw the new page. Changing the monster
 * recounts the pages first and then forces a redraw through DrawStatus, which otherwise draws only
 * when the uid differs from the last one drawn.
 */
#include "OldMenu/MenuStatus.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "Battle/BtlDlvr.h"
#include "Battle/BtlMns.h"
#include "Battle/FeatTbl.h"
#include "Battle/ActionSet.h"
#include "Corvane/Coupling/CouplingUtil.h"
#include "Corvane/System/SharedFunctions.h"
#include "GameData/EnmyKindName.h"
#include "GameData/Feat.h"
#include "GameData/MonsterInfo.h"
#include "GameData/SynGameMonster.h"
#include "OldMenu/IconPane.h"
#include "OldMenu/MenuWidgets.h"
#include "OldMenu/tirro/LayoutManager.h"
#include "Script/MsgIcon.h"
#include "App/MainSlots.h"
#include "Corvane/Sound/SoundPlayer.h"
#include "Script/MsgAnalysis.h"

namespace {

const char* const kLayoutNames[MenuStatus::kResourceNum] = {"frame_053", "frame_008", "frame_009", "frame_010",
                                                           "frame_011", "frame_050", "frame_047"};
// The resource of each page entry: base, two trait pages, tolerances, two skill pages, family
// tree and one page that the navigation never selects.
constexpr int kPageResources[] = {1, 2, 2, 5, 3, 3, 4, 6};
// These entries index both kPageResources and m_pageLayouts. Traits own entries 1 and 2 and skills
// own 4 and 5; each pair is one resource built into two layouts, so the numbers must change
// together with the table above.
constexpr int kEntryBase = 0;
constexpr int kEntryFeature = 1;
constexpr int kEntryTolerance = 3;
constexpr int kEntrySkill = 4;
constexpr int kEntryPedigree = 6;
constexpr unsigned kNoLayout = 0xFFFFFFFFu;
constexpr unsigned short kSkillStarIcon = 51;

char16_t kSpace[] = u" ";

// Text panes of the older layouts: the shim builds no layouts and has no panes to write to.
void setPaneText(tirro::LayoutBase* /*layout*/, const char* /*pane*/, const char16_t* /*text*/) {}

// A name field as message text that ends within the copy, whether or not the field did.
std::vector<unsigned char> terminated(const uint8_t* field, std::size_t size) {
  std::vector<unsigned char> name(field, field + size);
  name.push_back(0xE3);
  name.push_back(0x1B);
  return name;
}

// Pane names carry a two-digit index from 00: prefix "tb_name" with count 20 covers tb_name_00 to
// tb_name_19.
void clearPanes(tirro::LayoutBase* layout, const char* prefix, int count) {
  char name[32];
  for (int i = 0; i < count; ++i) {
    std::snprintf(name, sizeof(name), "%s_%02d", prefix, i);
    setPaneText(layout, name, kSpace);
  }
}

}  // namespace

// -1 marks a resource as not loaded. OnDestroy unloads only slots of 0 or more, so this must be
// set even if OnCreate does not run.
MenuStatus::MenuStatus(eMENU_ID_U id) : MenuUpper(id) { std::fill(std::begin(m_resources), std::end(m_resources), -1); }

MenuStatus::~MenuStatus() = default;

void MenuStatus::LoadResourceList() { m_pageEntries.assign(std::begin(kPageResources), std::end(kPageResources)); }

bool MenuStatus::OnCreate() {
  m_iconPane = std::make_unique<MonsterIconPaneEx>();
  m_fonts[0] = std::make_unique<MenuDesignFont>();
  m_fonts[1] = std::make_unique<MenuDesignFont>();
  m_pageIcon = std::make_unique<MenuPageIcon>();
  // Has to come before the layout loop below, which walks m_pageEntries. A subclass can override
  // it to supply a different page list.
  LoadResourceList();
  for (int i = 0; i < kResourceNum; ++i) {
    // The default IsLoadResourceFile refuses index 0, and no entry of kPageResources refers to it.
    if (!IsLoadResourceFile(i)) {
      m_resources[i] = -1;
      continue;
    }
    char narrow[64];
    std::snprintf(narrow, sizeof(narrow), "rom:/data/Layout/menu/%s.arc", kLayoutNames[i]);
    // The path is plain ASCII, so widening it char by char gives valid UTF-16.
    const std::u16string path(narrow, narrow + std::strlen(narrow));
    m_resources[i] = static_cast<int>(tirro::LayoutManager::LoadLayoutResource(path.c_str(), false));
  }
  m_pageLayouts.clear();
  for (int resource : m_pageEntries) {
    // An entry with a bad resource index or a failed load still gets a slot, filled with
    // kNoLayout. Dropping it would shift the later entries away from their kEntry numbers. The
    // range check also guards the kLayoutNames lookup, which is reached only with a handle of 0 or
    // more.
    const int handle = resource >= 0 && resource < kResourceNum ? m_resources[resource] : -1;
    m_pageLayouts.push_back(handle < 0 ? kNoLayout
                                       : tirro::LayoutManager::CreateLayout(static_cast<unsigned>(handle),
                                                                            kLayoutNames[resource], false));
    if (tirro::LayoutBase* layout = pageLayout(static_cast<int>(m_pageLayouts.size()) - 1)) layout->SetVisible(false);
  }
  TitleInfo();
  PageInfo();
  CommonInfo(0);
  BaseInfo();
  // Everything has just been drawn for this uid, so the next DrawStatus skips a kept monster
  // unless a redraw was requested.
  m_drawnUid = m_uid;
  if (tirro::LayoutBase* first = pageLayout(0)) first->SetVisible(true);
  return true;
}

bool MenuStatus::OnDestroy() {
  m_pageIcon.reset();
  m_fonts[0].reset();
  m_fonts[1].reset();
  if (m_iconPane) {
    m_iconPane->Release();
    m_iconPane.reset();
  }
  // Layouts go before the resources they were created from.
  for (unsigned layout : m_pageLayouts) {
    if (layout != kNoLayout) tirro::LayoutManager::DestroyLayout(layout);
  }
  for (int& resource : m_resources) {
    if (resource >= 0) tirro::LayoutManager::UnloadLayoutResource(static_cast<unsigned>(resource));
    // Back to the unloaded mark, so a repeated OnDestroy does not unload the same handle twice.
    resource = -1;
  }
  m_pageLayouts.clear();
  m_pageEntries.clear();
  return MenuUpper::OnDestroy();
}

// Answers null for an entry outside the list and for one that holds kNoLayout, so GetLayout is not
// asked about either.
tirro::LayoutBase* MenuStatus::pageLayout(int entry) const {
  if (entry < 0 || entry >= static_cast<int>(m_pageLayouts.size()) ||
      m_pageLayouts[static_cast<std::size_t>(entry)] == kNoLayout)
    return nullptr;
  return tirro::LayoutManager::GetLayout(m_pageLayouts[static_cast<std::size_t>(entry)]);
}

void MenuStatus::SetVisible(bool on) {
  m_visibleFlag = on;
  MenuUpper::SetVisible(on);
  if (on) {
    if (tirro::LayoutBase* page = pageLayout(m_pageEntry)) page->SetVisible(true);
    // The base layout is shown together with the other pages too, because DrawStatus writes the
    // monster's name there through CommonInfo(0).
    if (m_pageEntry != 0) {
      if (tirro::LayoutBase* first = pageLayout(0)) first->SetVisible(true);
    }
    return;
  }
  // Hiding walks the whole list, so a layout left visible by an earlier page is hidden as well.
  for (int i = 0; i < static_cast<int>(m_pageLayouts.size()); ++i) {
    if (tirro::LayoutBase* page = pageLayout(i)) page->SetVisible(false);
  }
}

bool MenuStatus::KeyInput() {
  // No keys while a jingle plays.
  if (const SoundPlayer* player = Main::SoundPlayer(); player != nullptr && player->checkPlayMe()) return false;
  return MenuUpper::KeyInput();
}

void MenuStatus::OnUpdate() {
  if (m_iconPane) m_iconPane->UpdateRelease();
  DrawStatus();
  // State 2 keeps the slide running from frame to frame. This class leaves m_slideState at 0, so
  // moving it is up to a subclass.
  if (m_slideState == 2) SlideChangeProc();
}

bool MenuStatus::OnL() {
  // A turn is refused while a slide runs, which keeps the direction fixed until it ends. The
  // direction is set before SlideChangeProc because SelectLytId reads it; OnR works the same way.
  if (m_slideState != 0) return false;
  m_slideDir = SLIDE_L;
  SlideChangeProc();
  return true;
}

bool MenuStatus::OnR() {
  if (m_slideState != 0) return false;
  m_slideDir = SLIDE_R;
  SlideChangeProc();
  return true;
}

// A non-zero uid wins, and its record is looked up again on each call instead of being stored.
// With uid 0 the caller's record is used, so it must stay alive while it is shown. The result can
// be null.
MONSTER_INFO* MenuStatus::GetMonsInfo() const { return m_uid != 0 ? SynGame_GetMonsterInfo(m_uid) : m_info; }

unsigned MenuStatus::GetMonsterUid() const {
  if (m_uid != 0) return m_uid;
  return m_info != nullptr ? m_info->uid : 0;
}

const CUSTOMMONSTER_PARAM* MenuStatus::GetCustomMonsterParam() const {
  // For a kept monster m_custom is ignored, so a value left from an earlier ChangeStatusMonsInfo
  // does no harm.
  return m_uid != 0 ? SynGame_GetCustomMonsterData(0) : m_custom;
}

const char* MenuStatus::GetLayoutName(int index) const {
  return index >= 0 && index < kResourceNum ? kLayoutNames[index] : nullptr;
}

int MenuStatus::GetPanePoint(int i) const {
  // The points lie 400 apart: -594, -194, 206. An index outside 0 to 2 gives 0, which is not one
  // of them.
  static const int kPoints[3] = {-594, -194, 206};
  return i >= 0 && i < 3 ? kPoints[i] : 0;
}

void MenuStatus::ChangeStatusMonsUid(unsigned uid, uint8_t flags) {
  m_uid = uid;
  m_info = nullptr;
  m_flags = flags;
  // The monster fields must be set by now, since the recount reads them through GetMonsInfo. The
  // recount in turn precedes the redraw, which picks layouts and skills by the page numbers.
  ChangeStatusPage();
  UpdateRequest();
}

void MenuStatus::ChangeStatusMonsInfo(MONSTER_INFO* info, const CUSTOMMONSTER_PARAM* custom, uint8_t flags) {
  m_uid = 0;
  // A record of kind 0 counts as no monster. The caller's custom data is taken only along with a
  // usable record; otherwise the SynGame data stands in.
  m_info = info != nullptr && info->kind != 0 ? info : nullptr;
  m_custom = custom != nullptr && m_info != nullptr ? custom : SynGame_GetCustomMonsterData(0);
  m_flags = flags;
  ChangeStatusPage();
  UpdateRequest();
}

void MenuStatus::UpdateRequest() {
  // Without this flag DrawStatus would draw nothing when the new data has the uid drawn last, as
  // when the same monster is shown again with changed values.
  m_redraw = true;
  DrawStatus();
}

void MenuStatus::UpdateRequestBase() {
  // Draws at once and leaves m_redraw and m_drawnUid alone, so a pending full redraw still takes
  // place.
  CommonInfo(0);
  BaseInfo();
}

bool MenuStatus::CheckDrawQuestion() {
  const MONSTER_INFO* m = GetMonsInfo();
  return m != nullptr && m->step == 1 && !CouplingUtil::UnLockCheckNeoCoupling();
}

void MenuStatus::ChangeStatusPage() {
  MONSTER_INFO* m = GetMonsInfo();
  if (m == nullptr || CheckDrawQuestion()) return;
  FEAT feat = {};
  // The clamp turns a negative count into 0 and keeps the loop index below FEAT::kCount.
  const int total = std::clamp(
      Feat_SetMasterFeature(m->kind, m->step, m->couple_plus, &m->optional_feat, &m->prm.equip_info, m, &feat), 0,
      FEAT::kCount);
  int n = 0;
  for (int i = 0; i < total; ++i) {
    const int t = feat.id[i];
    // A trait is left out only if it is a duplication and not congenital; a congenital one counts
    // even when it is a duplication.
    if (!Feat_IsCongenitalFeat(t) && Feat_IsDuplicationFeat(t)) continue;
    ++n;
  }
  m_featurePageLast = LastPageOf(n, kFeaturesPerPage);
  // Pulls the page back when the new monster has fewer: on page 2 with a last page of 1, the page
  // becomes 1. The skill page below follows the same rule, where 5 skills at 2 a page give a last
  // page of 2.
  m_featurePage = std::min(m_featurePage, m_featurePageLast);
  m_skillPageLast = LastPageOf(SynGame_GetMonsterSkillNum(m), kSkillsPerPage);
  m_skillPage = std::min(m_skillPage, m_skillPageLast);
}

int MenuStatus::LastPageOf(int count, int perPage) {
  if (count <= 0 || perPage <= 0) return 0;
  // Subtracting 1 keeps a full page from opening an empty one: 20 entries at 20 a page give 19 /
  // 20 = 0, and 21 give 20 / 20 = 1.
  return (count - 1) / perPage;
}

// The page kinds form a ring of base, traits, tolerances, skills and family tree, then base again.
// R goes forward, and another direction, SLIDE_NONE included, goes back. Traits and skills step
// through their own pages first and leave their kind only past the last or first one. One call is
// one turn, so a slide must call this once.
unsigned MenuStatus::SelectLytId() {
  const bool right = m_slideDir == SLIDE_R;
  switch (m_pageKind) {
    case PAGE_BASE:
      if (right) {
        m_pageKind = PAGE_FEATURE;
        m_featurePage = 0;
        m_pageEntry = kEntryFeature;
      } else {
        m_pageKind = PAGE_PEDIGREE;
        m_pageEntry = kEntryPedigree;
      }
      break;
    case PAGE_FEATURE:
      if (right) {
        if (m_featurePage < m_featurePageLast) {
          ++m_featurePage;
          // Neighbouring pages alternate between the two trait layouts: page 1 uses entry 2, page
          // 2 entry 1, page 3 entry 2. Outgoing and incoming pages thus have separate layouts.
          m_pageEntry = kEntryFeature + m_featurePage % 2;
        } else {
          m_pageKind = PAGE_TOLERANCE;
          m_pageEntry = kEntryTolerance;
        }
      } else if (m_featurePage > 0) {
        --m_featurePage;
        m_pageEntry = kEntryFeature + m_featurePage % 2;
      } else {
        m_pageKind = PAGE_BASE;
        m_pageEntry = kEntryBase;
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
          m_pageKind = PAGE_PEDIGREE;
          m_pageEntry = kEntryPedigree;
        }
      } else if (m_skillPage > 0) {
        --m_skillPage;
        m_pageEntry = kEntrySkill + m_skillPage % 2;
      } else {
        m_pageKind = PAGE_TOLERANCE;
        m_pageEntry = kEntryTolerance;
      }
      break;
    case PAGE_PEDIGREE:
      if (right) {
        m_pageKind = PAGE_BASE;
        m_pageEntry = kEntryBase;
      } else {
        m_pageKind = PAGE_SKILL;
        m_skillPage = m_skillPageLast;
        m_pageEntry = kEntrySkill;
      }
      break;
  }
  // Runs after the state has moved, because the drawing methods read the new kind and page
  // numbers.
  DrawPage();
  // Before OnCreate and after OnDestroy the list is empty, and the answer is kNoLayout.
  return m_pageEntry < static_cast<int>(m_pageLayouts.size()) ? m_pageLayouts[static_cast<std::size_t>(m_pageEntry)]
                                                              : kNoLayout;
}

void MenuStatus::DrawPage() {
  switch (m_pageKind) {
    case PAGE_BASE: BaseInfo(); break;
    case PAGE_FEATURE: FeatureInfo(); break;
    case PAGE_TOLERANCE: ToleranceInfo(); break;
    case PAGE_SKILL: SkillInfo(); break;
    case PAGE_PEDIGREE: PedigreeInfo(); break;
  }
}

void MenuStatus::DrawStatus() {
  // Only uids are compared. Two caller records that both have uid 0 look the same here, so a
  // change between them needs UpdateRequest.
  if (GetMonsterUid() == m_drawnUid && !m_redraw) return;
  TitleInfo();
  PageInfo();
  CommonInfo(0);
  DrawPage();
  m_redraw = false;
  m_drawnUid = GetMonsterUid();
}

void MenuStatus::CommonInfo(STATUS_FILE file) {
  MONSTER_INFO* m = GetMonsInfo();
  // A name whose first byte is 0 counts as unset, and nothing is written for it.
  if (m == nullptr || m->name[0] == 0) return;
  std::vector<unsigned char> name = terminated(m->name, sizeof(m->name));
  CouplingUtil::SetTextMonsName(pageLayout(file), "tb_name_00", name.data(), m->kind);
}

// Even trait pages use entry 1 and odd ones entry 2. No trait names are written here.
void MenuStatus::FeatureInfo() { clearPanes(pageLayout(kEntryFeature + m_featurePage % 2), "tb_name", kPaneNum); }

void MenuStatus::SkillInfo() {
  clearPanes(pageLayout(kEntrySkill + m_skillPage % 2), "tb_name", kPaneNum);
  MONSTER_INFO* m = GetMonsInfo();
  if (m == nullptr || CheckDrawQuestion()) return;
  const int s = SynGame_GetMonsterSkillNum(m);
  const char16_t star[2] = {GetIconUtf16(kSkillStarIcon), 0};
  for (int k = 0; k < kSkillsPerPage; ++k) {
    // The sum is the skill's index over all pages. With 3 skills, page 1 covers indices 2 and 3: 2
    // passes and 3 ends the loop.
    if (m_skillPage * kSkillsPerPage + k >= s) break;
    char pane[32];
    std::snprintf(pane, sizeof(pane), "%s_%02d", "tb_skl_star", k);
    setPaneText(pageLayout(0), pane, star);
  }
}

void MenuStatus::PedigreeInfo() {
  tirro::LayoutBase* layout = pageLayout(kEntryPedigree);
  for (const char* pane : {"tb_child_00", "tb_father_00", "tb_father_01", "tb_father_02", "tb_mother_00",
                           "tb_mother_01", "tb_mother_02"}) {
    setPaneText(layout, pane, kSpace);
  }
  MONSTER_INFO* m = GetMonsInfo();
  if (m == nullptr) return;
  // The monster's own name comes before the question check, so it is drawn even when the parents
  // are held back.
  if (m->name[0] != 0) {
    std::vector<unsigned char> name = terminated(m->name, sizeof(m->name));
    CouplingUtil::SetTextMonsName(layout, "tb_child_00", name.data(), m->kind);
  }
  if (CheckDrawQuestion()) return;
  struct Parent {
    int16_t kind;
    uint8_t step;
    uint8_t* name;
    std::size_t nameSize;
    uint8_t hideFlag;
    const char* namePane;
    const char* kindPane;
  };
  const Parent parents[2] = {
      {m->family.kind_papa, m->family.step_papa, m->family.name_papa, sizeof(m->family.name_papa), kHideFather,
       "tb_father_01", "tb_father_02"},
      {m->family.kind_mama, m->family.step_mama, m->family.name_mama, sizeof(m->family.name_mama), kHideMother,
       "tb_mother_01", "tb_mother_02"},
  };
  for (const Parent& p : parents) {
    // Kind 0 means there is no parent on record, and both of its panes are left alone.
    if (p.kind == 0) continue;
    // The flag holds back only the parent's own name; the name of its kind is still written below.
    if ((m_flags & p.hideFlag) == 0) {
      std::vector<unsigned char> name = terminated(p.name, p.nameSize);
      CouplingUtil::SetTextMonsName(layout, p.namePane, name.data(), p.kind);
    }
    unsigned char kindName[64];
    EnmyKind_GetName(kindName, p.kind, p.step);
    // GetTextBoxMsg is given no buffer size, so the buffer gets the full kAnalysisBufferUnits
    // instead of a length guessed from the name.
    std::vector<char16_t> text(kAnalysisBufferUnits, 0);
    Corvane::ChangeCode::GetTextBoxMsg(kindName, text.data());
    setPaneText(layout, p.kindPane, text.data());
  }
}

void MenuBtlMnsToMonsterInfo(MONSTER_INFO* out, const BTLMNS* monster) {
  // With a missing argument or no hand-over info, out is left untouched, so a caller cannot tell
  // from here that nothing was copied.
  if (out == nullptr || monster == nullptr || monster->info == nullptr) return;
  const BTLMNSINFO& info = *monster->info;
  // The length is that of the destination, so the name field of the source must be at least as
  // long.
  std::memcpy(out->name, info.name, sizeof(out->name));
  out->uid = info.uid;
  out->kind = info.kind;
  out->icon = info.icon;
  out->step = info.step;
  out->sex = info.sex;
  out->optional_feat = info.optional_feat;
  out->couple_plus = info.couple_plus;
  out->guest_flg = info.guest_flg;
  out->couple_count = info.couple_count;
  std::copy(std::begin(info.skill), std::end(info.skill), std::begin(out->skill));
  out->prm = monster->prm;
  out->sleep_flg = 0;
  // Zeroed parents have kind 0, which PedigreeInfo skips, so a battle monster shows a family page
  // without parents.
  std::memset(&out->family, 0, sizeof(out->family));
}
