/*
 * Works out which children two parents can give, builds the chosen one and passes unused skill
 * points on to it. Setting a parent by uid refreshes m_cand, CreateChildParam turns a candidate
 * into m_child, and CreateSkillList fills the records behind m_skillList, from which the select
 * indices pick. GetChildUID reads the child, the list and the indices, so they have to be ready by
 * then. The demon book shares the same list: its kind is judged from the list as it stands, before
 * SetDemonBookSkill refills it.
 */
#include "Corvane/Coupling/MenuCouplingBornChildList.h"

#include <algorithm>
#include <cstring>
#include <random>
#include <stdexcept>
#include <string>

#include "GameData/EnmyKind.h"
#include "GameData/EnmyKindMax.h"
#include "GameData/Feat.h"
#include "GameData/MnsPrm.h"
#include "GameData/Skill.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameLibrary.h"
#include "GameData/SynGameMonster.h"
#include "GameData/SynRnd.h"
#include "Math/Random.h"

namespace {

constexpr int kMaxSkillPoint = 999;
constexpr int kRandomSkillLast = 511;
// Past this many misses the draw takes its skill from the eligible ones directly.
constexpr int kRandomSkillTries = 1 << 16;

// An entry counts as empty when its id is 0, whatever its value.
bool isEmpty(const MONSTER_SKILL* s) { return s == nullptr || s->id == 0; }

}  // namespace

MenuCouplingBornChildList::MenuCouplingBornChildList() : m_coupling(std::make_unique<Coupling>()) {
  // The pointers lead to records held by m_coupling, so writing through m_skillList changes the
  // coupling's own list.
  for (int i = 0; i < kSkillListNum; ++i) m_skillList[i] = m_coupling->GetSkillRecord(i);
  ClearSelectSkillIndex();
}

MenuCouplingBornChildList::~MenuCouplingBornChildList() = default;

// Common path for both parents. Uid 0 clears the parent and all candidates; another uid copies the
// kept monster, so later changes to the original do not reach the parent stored here.
void MenuCouplingBornChildList::setParent(MONSTER_INFO& record, unsigned int& uidOut, unsigned int uid) {
  if (uid == 0) {
    uidOut = 0;
    record = MONSTER_INFO{};
    ChildListInit();
    return;
  }
  uidOut = uid;
  const MONSTER_INFO* kept = SynGame_GetMonsterInfo(uid);
  // An unknown uid leaves a default record, though the uid itself is stored.
  record = kept != nullptr ? *kept : MONSTER_INFO{};
  if (isSetParents()) UpdateShopCplChildCand();
}

void MenuCouplingBornChildList::SetFatherUID(unsigned int uid) { setParent(m_father, m_fatherUid, uid); }

void MenuCouplingBornChildList::SetMotherUID(unsigned int uid) { setParent(m_mother, m_motherUid, uid); }

// Replaces the record and the uid independently: null or 0 keeps the old one. The candidates are
// not recomputed, unlike in SetFatherUID.
void MenuCouplingBornChildList::SetFatherInfo(const MONSTER_INFO* info, unsigned int uid) {
  if (info != nullptr) m_father = *info;
  if (uid != 0) m_fatherUid = uid;
}

void MenuCouplingBornChildList::SetMotherInfo(const MONSTER_INFO* info, unsigned int uid) {
  if (info != nullptr) m_mother = *info;
  if (uid != 0) m_motherUid = uid;
}

void MenuCouplingBornChildList::ResetFatherMonster() { setParent(m_father, m_fatherUid, 0); }

void MenuCouplingBornChildList::ResetMotherMonster() { setParent(m_mother, m_motherUid, 0); }

void MenuCouplingBornChildList::ChildListInit() {
  for (CHILD_CAND& c : m_cand) c = CHILD_CAND{};
}

// Rebuilds the candidates in four passes: ask the coupling for each slot, drop duplicates,
// optionally drop the parents' kinds, then close the gaps. The gaps come last because the earlier
// passes leave empty entries, which have kind 0.
void MenuCouplingBornChildList::UpdateShopCplChildCand() {
  for (int i = 0; i < kCandNum; ++i) {
    m_cand[i] = CHILD_CAND{};
    if (!isSetParents()) continue;
    unsigned char rule = 0;
    unsigned char bonus = 0;
    int step = 0;
    const unsigned short kind = m_coupling->haigou_get_one(m_father, m_mother, static_cast<unsigned char>(i), &rule,
                                                           &bonus, &step);
    if (kind == Coupling::kNone) continue;
    m_cand[i] = CHILD_CAND{kind, bonus, static_cast<uint8_t>(step)};
  }
  for (int j = 0; j < kCandNum - 1; ++j) {
    if (m_cand[j].kind == 0) continue;
    for (int l = j + 1; l < kCandNum; ++l) {
      // Same kind and same step make a duplicate, and the first one stays. Of (12, step 0), (12,
      // step 0) and (12, step 1) just the second is cleared.
      if (m_cand[l].kind == m_cand[j].kind && m_cand[l].step == m_cand[j].step) m_cand[l] = CHILD_CAND{};
    }
  }
  if (m_excludeParentKinds) {
    // Runs backwards because a removal shifts the later entries left; a forward run would skip the
    // one that moves into the freed place. With a parent of kind 5, the kinds 5, 7, 5, 9 become 5,
    // 7, 9, 0 and then 7, 9, 0, 0.
    for (int i = kCandNum - 1; i >= 0; --i) {
      if (m_cand[i].kind == 0 || (m_cand[i].kind != m_father.kind && m_cand[i].kind != m_mother.kind)) continue;
      for (int l = i; l < kCandNum - 1; ++l) m_cand[l] = m_cand[l + 1];
      m_cand[kCandNum - 1] = CHILD_CAND{};
    }
  }
  for (int j = 0; j < kCandNum - 1; ++j) {
    if (m_cand[j].kind != 0) continue;
    int l = j + 1;
    while (l < kCandNum && m_cand[l].kind == 0) ++l;
    // Nothing but empty entries follow, so the list is already gapless.
    if (l == kCandNum) break;
    // Swapping with the next filled entry keeps the order: 7, 0, 0, 9 becomes 7, 9, 0, 0.
    std::swap(m_cand[j], m_cand[l]);
  }
}

MenuCouplingBornChildList::CHILD_CAND MenuCouplingBornChildList::GetChildKind(int n) const {
  if (n < 0 || n >= kCandNum) throw std::out_of_range("GetChildKind: " + std::to_string(n));
  return m_cand[n];
}

MONSTER_INFO* MenuCouplingBornChildList::CreateChildParam(int n) {
  const CHILD_CAND c = GetChildKind(n);
  return CreateChildParam(static_cast<short>(c.kind), c.step, c.bonus);
}

MONSTER_INFO* MenuCouplingBornChildList::CreateChildParam(short kind, int step, unsigned char bonus) {
  // The child is held by a plain pointer that this class does not delete. The next call replaces
  // it.
  m_child = m_coupling->create_baby_monster_info(m_father, m_mother, kind, step, bonus);
  return m_child;
}

MONSTER_INFO* MenuCouplingBornChildList::CreateChildParam(const MONSTER_INFO* father, const MONSTER_INFO* mother,
                                                          short kind, int step, unsigned char bonus) {
  // Given parents overwrite the stored ones and stay for later calls; null uses the stored parent.
  if (father != nullptr) m_father = *father;
  if (mother != nullptr) m_mother = *mother;
  return CreateChildParam(kind, step, bonus);
}

// Recomputes the existing child's parameters in place from the current parents, so the pointer
// handed out before stays the same.
void MenuCouplingBornChildList::RecreateChildParam() {
  if (m_child != nullptr) Coupling::set_baby_param(*m_child, m_father, m_mother);
}

void MenuCouplingBornChildList::ClearChildOptionalFeat() {
  if (m_child == nullptr) return;
  OPTIONAL_FEAT& o = m_child->optional_feat;
  o.oldFeat = 0;
  o.newFeat = 0;
  o.demeritFeat[0] = 0;
  o.demeritFeat[1] = 0;
}

unsigned short MenuCouplingBornChildList::GetChildNum(const MONSTER_INFO* a, const MONSTER_INFO* b,
                                                      unsigned char variant, unsigned char* rule, int* step) const {
  if (a == nullptr || b == nullptr) return Coupling::kNone;
  return m_coupling->haigou_get_one_omiai(*a, *b, variant, rule, step, true);
}

// Overwrites the shared skill list for candidate n; indices chosen earlier then refer to the new
// entries.
int MenuCouplingBornChildList::CreateSkillList(int n) {
  const CHILD_CAND c = GetChildKind(n);
  return m_coupling->create_baby_skill(m_father, m_mother, static_cast<short>(c.kind),
                                       static_cast<unsigned char>(c.step), m_skillList);
}

void MenuCouplingBornChildList::SetSelectSkillIndex(unsigned char slot, unsigned char listIndex) {
  if (slot < kSelectNum) m_select[slot] = listIndex;
}

// A slot out of range reads as not selected, matching the setter, which ignores such a slot.
unsigned char MenuCouplingBornChildList::GetSelectSkillIndex(unsigned char slot) const {
  return slot < kSelectNum ? m_select[slot] : kNoSelect;
}

void MenuCouplingBornChildList::ClearSelectSkillIndex() { std::fill(std::begin(m_select), std::end(m_select), kNoSelect); }

int MenuCouplingBornChildList::RemainingSkillNum() const {
  int n = 0;
  for (const MONSTER_SKILL* s : m_skillList) {
    // Stops at the first empty entry, which relies on the list having no gaps; closeSkillGaps
    // restores that after removals.
    if (isEmpty(s)) break;
    if (s->value > 9) ++n;
  }
  return n;
}

// Moves the contents, not the pointers, and keeps the order: A, 0, B, 0, C becomes A, B, C, 0, 0.
void MenuCouplingBornChildList::closeSkillGaps() {
  for (int i = 0; i < kSkillListNum; ++i) {
    if (!isEmpty(m_skillList[i])) continue;
    for (int l = i + 1; l < kSkillListNum; ++l) {
      if (isEmpty(m_skillList[l])) continue;
      *m_skillList[i] = *m_skillList[l];
      *m_skillList[l] = MONSTER_SKILL{0, 0};
      break;
    }
  }
}

// Takes the skills the child already has out of the list, so what remains is what was not
// inherited. GetChildUID relies on this for the leftover points.
void MenuCouplingBornChildList::SkillListReconstruction() {
  if (m_child == nullptr) return;
  for (MONSTER_SKILL* s : m_skillList) {
    if (isEmpty(s)) continue;
    for (const MONSTER_SKILL& own : m_child->skill) {
      if (own.id != 0 && own.id == s->id) *s = MONSTER_SKILL{0, 0};
    }
  }
  closeSkillGaps();
}

// Turns the prepared child into a kept monster and returns its uid, or 0 if there is no child or
// none could be created. The selected skills are set first, then the new record gets its traits,
// limits and points.
unsigned int MenuCouplingBornChildList::GetChildUID(int sexChoice) {
  if (m_child == nullptr) return 0;
  MONSTER_SKILL chosen[6] = {};
  int next = 0;
  for (unsigned char sel : m_select) {
    // Unset or empty choices are skipped without using up a slot, so the chosen skills lie
    // together from slot 0 and the rest stay empty.
    if (sel >= kSkillListNum || isEmpty(m_skillList[sel]) || next >= 6) continue;
    chosen[next++] = *m_skillList[sel];
  }
  std::copy(std::begin(chosen), std::end(chosen), m_child->skill);

  const unsigned int uid = m_coupling->create_baby_monster(&m_father, &m_mother, sexChoice);
  // Leaves before the skill list and the selection are touched, although the child already carries
  // the chosen skills.
  if (uid == 0) return 0;

  for (int slot = 0; slot < 6; ++slot) SynGame_SetMonsterSkill(uid, static_cast<signed char>(slot), &m_child->skill[slot]);
  // Has to follow the copying of the chosen skills, since it matches the list against the child's
  // skills. It also moves entries, so the old select indices are cleared next.
  SkillListReconstruction();
  ClearSelectSkillIndex();

  MONSTER_INFO* rec = SynGame_GetMonsterInfo(uid);
  if (rec == nullptr) return uid;
  rec->optional_feat = m_child->optional_feat;
  // The two tables run in parallel: entry i of maxOf limits entry i of field, so their order must
  // stay the same.
  int16_t MONSTER_PARAM::*const field[6] = {&MONSTER_PARAM::hpmax,   &MONSTER_PARAM::mpmax, &MONSTER_PARAM::attack,
                                            &MONSTER_PARAM::defense, &MONSTER_PARAM::quick, &MONSTER_PARAM::wise};
  uint32_t (*const maxOf[6])(const MONSTER_INFO*) = {
      EnmyKind_GetHpMaxByMonsterInfo,   EnmyKind_GetMpMaxByMonsterInfo,      EnmyKind_GetKougekiMaxByMonsterInfo,
      EnmyKind_GetSyubiMaxByMonsterInfo, EnmyKind_GetSubayasaMaxByMonsterInfo, EnmyKind_GetKashikosaMaxByMonsterInfo};
  for (int i = 0; i < 6; ++i) {
    const int max = static_cast<int16_t>(maxOf[i](rec) & 0xFFFF);
    if (rec->prm.*field[i] > max) rec->prm.*field[i] = static_cast<int16_t>(max);
  }
  FEAT traits = {};
  // Current hp and mp depend on the traits and the limited parameters, so both are settled before
  // the two are filled up to their maximum.
  Feat_SetMasterFeature(rec->kind, rec->step, rec->couple_plus, &rec->optional_feat, &rec->prm.equip_info, rec, &traits);
  rec->prm.hp = static_cast<int16_t>(MnsPrm_GetHpMax(&rec->prm, &traits));
  rec->prm.mp = static_cast<int16_t>(MnsPrm_GetMpMax(&rec->prm, &traits));

  // Points of the skills not taken over are added to the newborn's own, up to the cap: 950 and
  // leftovers of 80 make 1030, stored as 999.
  int points = rec->prm.skill_point;
  for (const MONSTER_SKILL* s : m_skillList) {
    if (isEmpty(s)) break;
    points += s->value;
  }
  rec->prm.skill_point = static_cast<int16_t>(std::min(points, kMaxSkillPoint));

  SynGame_SetGuideBitFlg(35, 1);
  SynGame_SetGuideBitFlg(36, 1);
  // Comes after the last change to the record, so it sees the finished monster.
  SynGame_SetMnsFeatRecord(rec);
  return uid;
}

// The number of entries above 9 points picks the tier and the total of all entries picks the
// variant. Values of 60, 50, 45 and 5 give n = 3 and a sum of 160, hence 855; with a sum below 150
// it would be 641. Fewer than three such entries give 0, no book.
int MenuCouplingBornChildList::GetBornDemonBookKind() const {
  int n = 0;
  int sum = 0;
  for (const MONSTER_SKILL* s : m_skillList) {
    if (isEmpty(s)) break;
    if (s->value > 9) ++n;
    sum += s->value;
  }
  if (n < 3) return 0;
  if (n == 3) return sum >= 150 ? 855 : 641;
  if (n == 4) return sum >= 200 ? 856 : 642;
  return sum >= 250 ? 857 : 643;
}

void MenuCouplingBornChildList::CreateDemonBook(MONSTER_INFO* child) {
  const int kind = GetBornDemonBookKind();
  if (kind == 0) return;
  if (m_demonBook == nullptr) {
    // Works on copies, so the optional feats are kept out of the book while the stored parents
    // retain theirs.
    MONSTER_INFO a = m_father;
    MONSTER_INFO b = m_mother;
    a.optional_feat = OPTIONAL_FEAT{};
    b.optional_feat = OPTIONAL_FEAT{};
    m_demonBook = m_coupling->create_baby_monster_info(a, b, static_cast<short>(kind), 0, 0);
    // Points into the book's record, so the writes below change the book itself.
    int8_t* v = m_demonBook->individual_param.param;
    if (EnmyKind_CheckNormalDemonBook(kind)) {
      std::fill(v, v + 6, int8_t{0});
    } else if (EnmyKind_CheckGoldenDemonBook(kind)) {
      const int8_t golden[6] = {100, 100, 100, -100, -100, -100};
      std::copy(std::begin(golden), std::end(golden), v);
      std::mt19937& engine = Vop::Random::Corvane::engine();
      for (int i = 0; i < 5; ++i) {
        // A uniform shuffle: position i swaps with itself or a later one, from 0 to 5 steps away
        // at i = 0 and 0 to 1 at i = 4. The three 100s and three -100s are merely rearranged, so
        // the sum stays 0.
        std::uniform_int_distribution<int> pick(0, 5 - i);
        std::swap(v[i], v[i + pick(engine)]);
      }
    }
  }
  m_demonBook->skill[0] = MONSTER_SKILL{static_cast<uint16_t>(EnmyKind_GetEnmyKindInfo(kind)->skill), 0};
  SetDemonBookSkill(static_cast<short>(kind), child);
}

MONSTER_INFO* MenuCouplingBornChildList::CreateDemonBookParam(short kind, int step, unsigned char bonus) {
  // Built once: while a book exists, the arguments have no effect and the same record is returned.
  if (m_demonBook == nullptr) m_demonBook = m_coupling->create_baby_monster_info(m_father, m_mother, kind, step, bonus);
  return m_demonBook;
}

bool MenuCouplingBornChildList::listHolds(int skillId) const {
  for (const MONSTER_SKILL* s : m_skillList) {
    if (!isEmpty(s) && s->id == skillId) return true;
  }
  return false;
}

// Refills the shared list for the book, removes what the child already has and, for a golden book,
// adds up to two random skills. The drawn ids are remembered, so calling this again brings the
// same ones back until ResetDemonBookSkill.
void MenuCouplingBornChildList::SetDemonBookSkill(short kind, const MONSTER_INFO* child) {
  if (child == nullptr) return;
  m_coupling->create_baby_skill(m_father, m_mother, kind, 0, m_skillList);
  const int species = Coupling::GetSpecificSkillID(kind, 0);
  for (MONSTER_SKILL* s : m_skillList) {
    // The book's own skill stays in the list even if the child has it.
    if (isEmpty(s) || s->id == species) continue;
    for (const MONSTER_SKILL& own : child->skill) {
      if (own.id != 0 && own.id == s->id) *s = MONSTER_SKILL{0, 0};
    }
  }
  // Gathers the empty entries at the end, so the random skills follow the inherited ones.
  closeSkillGaps();
  if (!EnmyKind_CheckGoldenDemonBook(kind)) return;

  int filled = 0;
  for (MONSTER_SKILL* s : m_skillList) {
    if (filled == 2) break;
    if (!isEmpty(s)) continue;
    if (m_demonSkillDrawn) {
      // A stored 0 means nothing was drawn for this place; the entry stays empty but the place
      // still counts.
      if (m_demonSkill[filled] != 0) *s = MONSTER_SKILL{static_cast<uint16_t>(m_demonSkill[filled]), 0};
      ++filled;
      continue;
    }
    // The draw ends even when few or no skills are left to draw.
    std::vector<int> eligible;
    // Collected anew for each place. The first drawn skill is already in the list by then, so
    // listHolds keeps the second from repeating it.
    for (int id = 1; id <= kRandomSkillLast; ++id) {
      if (Skill_IsValid(id) && !Skill_IsSpoilerSkill(id) && !listHolds(id)) eligible.push_back(id);
    }
    if (eligible.empty()) break;
    int id = 0;
    for (int tries = 0; tries < kRandomSkillTries; ++tries) {
      // Draws from the whole id range and discards misses. With few eligible ids this could go on
      // for long, so after 65536 tries the line below the loop picks from the eligible ones
      // directly.
      const int drawn = SynRnd_GetBetweenRand(1, kRandomSkillLast);
      if (std::find(eligible.begin(), eligible.end(), drawn) != eligible.end()) {
        id = drawn;
        break;
      }
    }
    if (id == 0) id = eligible[static_cast<std::size_t>(SynRnd_GetRand(static_cast<int>(eligible.size())))];
    m_demonSkill[filled] = static_cast<uint32_t>(id);
    *s = MONSTER_SKILL{static_cast<uint16_t>(id), 0};
    ++filled;
  }
  // Also set when the draw ended early, so a later call does not draw again.
  m_demonSkillDrawn = true;
}

void MenuCouplingBornChildList::ResetDemonBookSkill() {
  for (MONSTER_SKILL* s : m_skillList) {
    if (isEmpty(s)) continue;
    // An undrawn place holds 0, which cannot match here because empty entries were skipped.
    if (s->id == m_demonSkill[0] || s->id == m_demonSkill[1]) *s = MONSTER_SKILL{0, 0};
  }
  m_demonSkill[0] = m_demonSkill[1] = 0;
  m_demonSkillDrawn = false;
}

bool MenuCouplingBornChildList::IsDemonBookSkill(int skillId) const {
  // Id 0 is ruled out first, since it would equal a place where nothing was drawn.
  return skillId != 0 && (static_cast<uint32_t>(skillId) == m_demonSkill[0] || static_cast<uint32_t>(skillId) == m_demonSkill[1]);
}
