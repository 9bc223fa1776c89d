/*
 * Finds the parent pairs that give one wanted child kind and evaluates single pairs. A search
 * first walks the kept monsters; with no parent condition set it then walks the encountered kinds,
 * where proxy records stand in for kinds without a kept monster. Both passes end in the same step,
 * which hands two parents to the base class, updates its child candidates and looks for the kind
 * among them. The pair limit applies during the search and sorting comes last, so search order
 * decides which pairs get in.
 */
#include "Corvane/Coupling/Menu/Coupling/Search/List/CouplingParent.h"

#include <algorithm>
#include <tuple>

#include "Corvane/Coupling/Menu/Coupling/Search/Base.h"
#include "Corvane/Coupling/Menu/Coupling/Search/List/CouplingChild.h"
#include "GameData/SynGameMonster.h"

namespace Corvane {
namespace Coupling {
namespace Menu {
namespace Coupling {
namespace Search {
namespace List {

namespace {
// Sex values 0 to 2: the second pass uses 0 on the papa side, 1 on the mama side and 2 on either.
constexpr int kRepSexes = 3;

// False sorts before true, so the order is: both parents kept, only papa kept, only mama kept,
// both proxies. Within a group the lower library number comes first, papa before mama.
auto orderKey(const stFamily* f) {
  const bool papa = CouplingParent::isNakama(*f->monsterInfo_papa);
  const bool mama = CouplingParent::isNakama(*f->monsterInfo_mama);
  return std::make_tuple(!(papa && mama), !papa, !mama, searchLibraryNo(f->monsterInfo_papa->kind),
                         searchLibraryNo(f->monsterInfo_mama->kind));
}
}  // namespace

// Fields not set here stay zero; the uid alone marks the record as a proxy for isNakama.
MONSTER_INFO CouplingParent::makeProxy(int kind, int sex) {
  MONSTER_INFO m = {};
  m.uid = kProxyUid;
  m.kind = static_cast<int16_t>(kind);
  m.sex = static_cast<uint8_t>(sex);
  return m;
}

CouplingParent::CouplingParent()
    : m_representative(static_cast<std::size_t>(kRepSexes * kKindNum)), m_fixedProxy(static_cast<std::size_t>(2 * kKindNum)),
      m_covered(static_cast<std::size_t>(kKindNum)) {
  SetExcludeParentKinds(true);
  // m_result holds addresses of m_pairs elements, so m_pairs must not grow past this capacity;
  // clear() keeps it for later searches.
  m_pairs.reserve(kPairMax);
  m_result.reserve(kPairMax);
  m_encountered.reserve(kKindNum);
  // Two blocks, papa side then mama side: kind 5 of sex 1 lands at 2048 + 5 = 2053.
  for (int sex = 0; sex < 2; ++sex) {
    for (int k = 0; k < kKindNum; ++k) m_fixedProxy[static_cast<std::size_t>(sex * kKindNum + k)] = makeProxy(k, sex);
  }
}

CouplingParent::~CouplingParent() = default;

bool CouplingParent::judgeSeachRequire_parent(const MONSTER_INFO& info) {
  switch (Base::mRequire[eSearch_Parent]) {
    case 0: return true;
    case 1: return info.uid != 0;
    case 2: return info.uid == Base::mParentUid;
    default: return false;
  }
}

// One matching side is enough, so the picked parent may stand on either side.
bool CouplingParent::judgeSeachRequire_pair(const MONSTER_INFO& papa, const MONSTER_INFO& mama) {
  switch (Base::mRequire[eSearch_Parent]) {
    case 0: return true;
    case 1: return papa.uid != 0 || mama.uid != 0;
    case 2: return papa.uid == Base::mParentUid || mama.uid == Base::mParentUid;
    default: return false;
  }
}

void CouplingParent::computeCandidates(MONSTER_INFO& papa, MONSTER_INFO& mama) {
  SetFatherInfo(&papa, 0);
  SetMotherInfo(&mama, 0);
  UpdateShopCplChildCand();
}

// Keeps the addresses of both parents, so callers must pass records that live as long as the
// answer.
void CouplingParent::makeListParent(short kind, MONSTER_INFO& papa, MONSTER_INFO& mama) {
  if (full()) return;
  computeCandidates(papa, mama);
  if (!judgeSeachRequire_pair(papa, mama)) return;
  // The kind may appear at more than one position and each one adds an entry, hence the second
  // limit check inside the loop.
  for (int position = 0; position < kCandNum; ++position) {
    if (GetChildKind(position).kind != kind) continue;
    // Room for every pair was made before the search: no record moves.
    if (full()) return;
    m_pairs.push_back(stFamily{&papa, &mama});
    m_result.push_back(&m_pairs.back());
  }
}

void CouplingParent::makeListParent_nakama(short kind) {
  forEachKeptPair(
      m_kept, [this] { return isCancel(); },
      [&](MONSTER_INFO& papa, MONSTER_INFO& mama) { makeListParent(kind, papa, mama); });
}

// Resets the whole table to proxies first, so no monster of an earlier search remains in it.
void CouplingParent::makeRepresentatives() {
  for (int sex = 0; sex < kRepSexes; ++sex) {
    for (int k = 0; k < kKindNum; ++k) m_representative[static_cast<std::size_t>(sex * kKindNum + k)] = makeProxy(k, sex);
  }
  // The first kept monster of each kind and sex, in kept-list order.
  for (uint16_t slot : m_kept) {
    const MONSTER_INFO* m = SynGame_GetMonsterInfoByArrayIndex(slot);
    // These bounds protect the table index: sex 2 with kind 2047 gives 6143, the last of 6144
    // entries.
    if (m == nullptr || m->kind < 1 || m->kind >= kKindNum || m->sex >= kRepSexes) continue;
    if (searchLibraryNo(m->kind) == 0) continue;
    MONSTER_INFO& rep = m_representative[static_cast<std::size_t>(m->sex * kKindNum + m->kind)];
    if (!isNakama(rep)) rep = *m;
  }
}

// Visits each pairing of encountered kinds and picks the records for it, preferring kept monsters
// over proxies. Needs m_kept and the results of the first pass.
void CouplingParent::makeListParent_other(short kind) {
  makeRepresentatives();
  makeEncounteredKindList(m_encountered);
  auto rep = [this](int sex, int k) -> MONSTER_INFO& {
    return m_representative[static_cast<std::size_t>(sex * kKindNum + k)];
  };
  for (std::size_t a = 0; a < m_encountered.size(); ++a) {
    if (isCancel()) return;
    // Once full, no further pair can be listed.
    if (full()) return;
    const int i = m_encountered[a];
    std::fill(m_covered.begin(), m_covered.end(), 0);
    // Marks the kinds already listed together with i, on either side, so that a pair found with
    // kept monsters is not listed again with proxies.
    for (const stFamily* f : m_result) {
      if (f->monsterInfo_papa->kind == i && f->monsterInfo_mama->kind >= 0 && f->monsterInfo_mama->kind < kKindNum)
        m_covered[static_cast<std::size_t>(f->monsterInfo_mama->kind)] = 1;
      if (f->monsterInfo_mama->kind == i && f->monsterInfo_papa->kind >= 0 && f->monsterInfo_papa->kind < kKindNum)
        m_covered[static_cast<std::size_t>(f->monsterInfo_papa->kind)] = 1;
    }
    // Starting at a visits each pairing once: kinds 3, 7, 9 give 3-3, 3-7, 3-9, 7-7, 7-9, 9-9.
    for (std::size_t b = a; b < m_encountered.size(); ++b) {
      const int j = m_encountered[b];
      if (m_covered[static_cast<std::size_t>(j)] == 0) {
        const std::size_t before = m_result.size();
        bool bothProxies = false;
        if (isNakama(rep(0, i)) || isNakama(rep(1, j))) {
          makeListParent(kind, rep(0, i), rep(1, j));
        } else if (isNakama(rep(2, i))) {
          makeListParent(kind, rep(2, i), rep(1, j));
          if (isNakama(rep(2, j))) makeListParent(kind, rep(0, i), rep(2, j));
        } else if (isNakama(rep(2, j))) {
          makeListParent(kind, rep(0, i), rep(2, j));
        } else {
          makeListParent(kind, rep(0, i), rep(1, j));
          // Both were proxies, equal to the fixed ones: that pair has just given nothing.
          bothProxies = true;
        }
        // The records with a kept monster gave nothing, so the two kinds are tried once more as
        // plain proxies.
        if (m_result.size() == before && !bothProxies) {
          makeListParent(kind, m_fixedProxy[static_cast<std::size_t>(i)],
                         m_fixedProxy[static_cast<std::size_t>(kKindNum + j)]);
        }
        if (m_result.size() != before) m_covered[static_cast<std::size_t>(j)] = 1;
      }
      // After a cancel the pairs found so far stay in m_result and are still sorted and returned.
      if (isCancel()) return;
    }
  }
}

std::vector<const stFamily*> CouplingParent::makeListParent(short kind) {
  makeKeptMonsterList(m_kept);
  m_pairs.clear();
  m_result.clear();
  makeListParent_nakama(kind);
  if (Base::mRequire[eSearch_Parent] == 0) makeListParent_other(kind);
  // Sorts the pointers only, so the pair records keep their addresses. Pairs with equal keys come
  // out in no fixed order.
  std::sort(m_result.begin(), m_result.end(),
            [](const stFamily* a, const stFamily* b) { return orderKey(a) < orderKey(b); });
  return m_result;
}

// Writes the kind's specific skill into the first skill slot; a null child passes through.
MONSTER_INFO* CouplingParent::finishChild(MONSTER_INFO* child) {
  if (child != nullptr) child->skill[0].id = static_cast<uint16_t>(GetSpecificSkillID(child->kind, 0));
  return child;
}

MONSTER_INFO* CouplingParent::makeChild_kind(short kind, MONSTER_INFO& papa, MONSTER_INFO& mama) {
  computeCandidates(papa, mama);
  // The first position with the kind wins, unlike in the list search, which adds an entry for
  // each.
  for (int position = 0; position < kCandNum; ++position) {
    if (GetChildKind(position).kind != kind) continue;
    if (!judgeSeachRequire_pair(papa, mama)) return nullptr;
    return finishChild(CreateChildParam(position));
  }
  return nullptr;
}

MONSTER_INFO* CouplingParent::makeChildOne(MONSTER_INFO& papa, MONSTER_INFO& mama, int position) {
  if (!judgeSeachRequire_pair(papa, mama)) return nullptr;
  // The range test must come before GetChildKind; a position whose kind is 0 gives no child.
  if (position < 0 || position >= kCandNum || GetChildKind(position).kind == 0) return nullptr;
  return finishChild(CreateChildParam(position));
}

}  // namespace List
}  // namespace Search
}  // namespace Coupling
}  // namespace Menu
}  // namespace Coupling
}  // namespace Corvane
