#pragma once

// Helpers shared by the trait-rule files; not part of the module's interface.

#include "Battle/BtlMns.h"

namespace FeatBtlDetail {

constexpr int kFeatListNum = 78;

inline const FEAT* FeatOf(const BTLMNS* m) { return m != nullptr && m->info != nullptr ? &m->info->feat : nullptr; }
inline bool Sts(const BTLMNS* m, int id) { return m != nullptr && m->sts.level[id] != 0; }
// Statuses 64 and 66 turn the monster's rolls in its favour, 65 against it.
inline bool Lucky(const BTLMNS* m) { return Sts(m, 64) || Sts(m, 66); }
inline bool Unlucky(const BTLMNS* m) { return Sts(m, 65); }

// Calls f(id) for each entry of the list until an entry 0 or the end.
template <typename F>
void ForEachFeat(const FEAT* f, F&& fn) {
  if (f == nullptr) return;
  for (int i = 0; i < kFeatListNum && f->id[i] != 0; ++i) fn(f->id[i]);
}

// The chance of a tolerance definition, 0 for a grade outside the table.
int TolDef(int type, int grade);
// A chance d in 100 with the luck statuses of m; nothing is drawn for d <= 0.
bool TolChance(const BTLMNS* m, int d);

}  // namespace FeatBtlDetail
