/*
 * Decides whether a monster record satisfies a filter condition, with one rule for kept monsters
 * and another for library records. Both switch on the condition's kind and share the family and
 * trait helpers, but read different parts of the record.
 */
#include "Corvane/Menu/MonsterSearchCondition/Match.h"

#include <algorithm>
#include <iterator>

#include "GameData/EnmyKind.h"
#include "GameData/Feat.h"
#include "GameData/MonsterInfo.h"

namespace Corvane {
namespace Menu {
namespace MonsterSearchCondition {
namespace {

// The family is held above the low four bits of rank_family: 0x35 gives family 3. A kind without a
// table row matches no family.
bool familyIs(int kind, int family) {
  const ENMYKINDTBL_STRC* row = EnmyKind_GetEnmyKindInfo(kind);
  return row != nullptr && family == (row->rank_family >> 4);
}

bool listsTrait(const MONSTER_INFO& m, int plus, const EQUIP_INFO* equip, int trait) {
  FEAT traits{};
  const int n = Feat_SetMasterFeature(m.kind, m.step, plus, &m.optional_feat, equip, &m, &traits);
  // The second bound keeps the loop inside traits.id even if the returned count is larger.
  for (int i = 0; i < n && i < FEAT::kCount; ++i) {
    if (traits.id[i] == trait) return true;
  }
  return false;
}

}  // namespace

bool isPassKeptMonster(const Result& c, const MONSTER_INFO& m) {
  switch (c.kind) {
    case Result::Family:
      // The range is tested first, so a kind outside it never reaches the table lookup.
      return m.kind >= 0 && m.kind < 2048 && familyIs(m.kind, c.id);
    case Result::Skill:
      return std::any_of(std::begin(m.skill), std::end(m.skill), [&](const MONSTER_SKILL& s) { return s.id == c.id; });
    case Result::Trait:
      return listsTrait(m, m.couple_plus, nullptr, c.id);
    default:
      return true;
  }
}

bool isPassLibraryRecord(const Result& c, const MONSTER_INFO& m) {
  switch (c.kind) {
    case Result::Family:
      return familyIs(m.kind, c.id);
    case Result::Skill: {
      const ENMYKINDTBL_STRC* row = EnmyKind_GetEnmyKindInfo(m.kind);
      return row != nullptr && row->skill == c.id;
    }
    case Result::Trait: {
      // Works on a copy because the record is const. The equipment pointer below points into this
      // copy, which lives until the call returns.
      MONSTER_INFO full = m;
      full.couple_plus = 100;
      return listsTrait(full, full.couple_plus, &full.prm.equip_info, c.id);
    }
    default:
      return true;
  }
}

bool isPassKeptMonster(const Filter& filter, const MONSTER_INFO& m) {
  return isPassKeptMonster(filter[0], m) && isPassKeptMonster(filter[1], m);
}

bool isPassLibraryRecord(const Filter& filter, const MONSTER_INFO& m) {
  return isPassLibraryRecord(filter[0], m) && isPassLibraryRecord(filter[1], m);
}

}  // namespace MonsterSearchCondition
}  // namespace Menu
}  // namespace Corvane
