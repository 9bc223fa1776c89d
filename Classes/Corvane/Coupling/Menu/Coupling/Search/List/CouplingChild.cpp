/*
 * Finds the child kinds that pairs of monsters can give and keeps those that meet the search
 * requirement. makeListChild clears the old results, then feeds kept pairs and, without a parent
 * condition, pairs of encountered kinds to makeListChild_one, which asks the base class for the
 * candidates of each pair. The listed flags span both passes, so a kind found among kept pairs is
 * not added again. A cancelled search returns what it has gathered so far.
 */
#include "Corvane/Coupling/Menu/Coupling/Search/List/CouplingChild.h"

#include <algorithm>

#include "Corvane/Coupling/Menu/Coupling/Search/Base.h"
#include "Corvane/System/SharedFunctions.h"
#include "GameData/EnmyKind.h"
#include "GameData/SynGameMonster.h"

namespace Corvane {
namespace Coupling {
namespace Menu {
namespace Coupling {
namespace Search {
namespace List {

namespace {
constexpr int kKeptSlots = 1000;
}

void makeKeptMonsterList(std::vector<uint16_t>& kept) {
  kept.clear();
  // A negative count would become a huge size in the cast, so it is raised to 0.
  kept.reserve(static_cast<std::size_t>(std::max(SynGame_GetMonsterNum(), 0)));
  for (int i = 0; i < kKeptSlots; ++i) {
    if (SynGame_GetMonsterInfoByArrayIndex(i) != nullptr) kept.push_back(static_cast<uint16_t>(i));
  }
}

void makeEncounteredKindList(std::vector<int16_t>& kinds) {
  kinds.clear();
  for (int k = 0; k < CouplingChild::kKindNum; ++k) {
    if (searchLibraryNo(k) != 0 && Corvane::isMonsterEncounted(k)) kinds.push_back(static_cast<int16_t>(k));
  }
}

bool passesRankCondition(int rank) {
  const int wanted = Base::mRequire[eSearch_Rank];
  if (wanted == 0) return true;
  // With rank 5 wanted, option 0 passes 5 and up, 1 only 5, and 2 passes 5 and down. A wanted rank
  // without a chosen option passes nothing.
  switch (Base::m_rank_option) {
    case 0: return rank >= wanted;
    case 1: return rank == wanted;
    case 2: return rank <= wanted;
    default: return false;
  }
}

CouplingChild::CouplingChild() {
  SetExcludeParentKinds(true);
  m_children.reserve(kKindNum);
  m_result.reserve(kKindNum);
  m_encountered.reserve(kKindNum);
}

CouplingChild::~CouplingChild() = default;

void CouplingChild::rebuildKeptList() { makeKeptMonsterList(m_kept); }

bool CouplingChild::CheckAddedList(short kind) {
  // A kind outside the table counts as already listed, so the caller skips it and the array is not
  // overrun.
  if (kind < 0 || kind >= kKindNum) return true;
  const bool was = m_listed[kind] != 0;
  m_listed[kind] = 1;
  return was;
}

bool CouplingChild::judgeSeachRequire_child(MONSTER_INFO* child) const {
  if (child == nullptr) return false;
  const int kind = child->kind;
  if (Base::mRequire[eSearch_Child] == 1 && Corvane::isMonsterJoined(kind)) return false;
  const int family = Base::mRequire[eSearch_Kind];
  if (family != 0 && searchFamily(kind) != family) return false;
  return passesRankCondition(EnmyKind_GetRank(kind, child->step, child->couple_plus));
}

std::vector<const MONSTER_INFO*> CouplingChild::makeListChild() {
  rebuildKeptList();
  // The reserve is kept, so records never move while the search adds to them.
  m_children.clear();
  m_result.clear();
  std::fill(std::begin(m_listed), std::end(m_listed), 0);
  makeListChild_nakama();
  if (Base::mRequire[eSearch_Parent] == 0) makeListChild_other();
  return m_result;
}

void CouplingChild::makeListChild_nakama() {
  const bool fixed = Base::mRequire[eSearch_Parent] == 2;
  const uint32_t fixedUid = Base::mParentUid;
  forEachKeptPair(
      m_kept, [this] { return isCancel(); },
      [&](MONSTER_INFO& father, MONSTER_INFO& mother) {
        // The fixed monster may stand on either side of the pair.
        if (fixed && father.uid != fixedUid && mother.uid != fixedUid) return;
        makeListChild_one(father, mother);
      });
}

void CouplingChild::makeListChild_other() {
  makeEncounteredKindList(m_encountered);
  // Both records are reused for all pairs; only the kind changes and the other fields stay zero.
  MONSTER_INFO father = {};
  MONSTER_INFO mother = {};
  forEachMetPair(
      m_encountered, [this] { return isCancel(); },
      [&](int16_t fatherKind, int16_t motherKind) {
        father.kind = fatherKind;
        mother.kind = motherKind;
        makeListChild_one(father, mother);
      });
}

void CouplingChild::makeListChild_one(MONSTER_INFO& father, MONSTER_INFO& mother) {
  // Both parents must be in place before the update, and the candidates are read after it.
  SetFatherInfo(&father, 0);
  SetMotherInfo(&mother, 0);
  UpdateShopCplChildCand();
  for (int position = 0; position < kCandNum; ++position) {
    const int kind = GetChildKind(position).kind;
    if (kind <= 0 || kind >= kKindNum || searchLibraryNo(kind) == 0) continue;
    // The kind is marked before the filter runs, so a rejected kind is not tested again. That
    // loses nothing: the record below depends on the kind alone, not on the pair.
    if (CheckAddedList(static_cast<short>(kind))) continue;
    MONSTER_INFO child = {};
    child.kind = static_cast<int16_t>(kind);
    // The nonzero library number above proves that the kind has a table row, so the pointer is not
    // null here.
    child.skill[0].id = EnmyKind_GetEnmyKindInfo(kind)->skill;
    if (!judgeSeachRequire_child(&child)) continue;
    // At most one record per kind, and room for every kind was made: this never reallocates.
    m_children.push_back(child);
    m_result.push_back(&m_children.back());
  }
}

}  // namespace List
}  // namespace Search
}  // namespace Coupling
}  // namespace Menu
}  // namespace Coupling
}  // namespace Corvane
