#pragma once

#include <algorithm>
#include <cstdint>

#include "Battle/Action.h"
#include "Battle/BtlAIDat.h"
#include "Battle/BtlAIFunc.h"
#include "Battle/BtlMns.h"
#include "Battle/BtlStandIn.h"
#include "GameData/Feat.h"

// Party scans of the status and basic condition families. A party is slot 0 of an array of
// four; a scan looks only at present monsters.
namespace BtlAIScan {

inline int lv(const BTLMNS* m, int sts) { return m->sts.level[sts]; }
inline bool set(const BTLMNS* m, int sts) { return m->sts.level[sts] != 0; }
inline bool living(const BTLMNS* m) { return BtlMns_CheckExsit(m) && !BtlMain_IsLivingDeadMns(m); }

template <class Test>
bool some(BTLMNS* prty, Test test) {
  for (int i = 0; i < 4; ++i) {
    if (BtlMns_CheckExsit(&prty[i]) && test(&prty[i])) return true;
  }
  return false;
}

template <class Test>
bool every(BTLMNS* prty, Test test) {
  for (int i = 0; i < 4; ++i) {
    if (BtlMns_CheckExsit(&prty[i]) && !test(&prty[i])) return false;
  }
  return true;
}

template <class Test>
int count(BTLMNS* prty, Test test) {
  int n = 0;
  for (int i = 0; i < 4; ++i) {
    if (BtlMns_CheckExsit(&prty[i]) && test(&prty[i])) ++n;
  }
  return n;
}

inline int hpMax(BTLMNS* m) { return BtlMns_GetPrmHpMax(m, true, true); }
inline int mpMax(BTLMNS* m) { return BtlMns_GetPrmMpMax(m, true, true); }
inline const FEAT* feat(const BTLMNS* m) { return m->info != nullptr ? &m->info->feat : nullptr; }

// Trait t always means the pair t and t + 500.
inline bool hasTrait(const BTLMNS* m, int t) {
  const FEAT* f = feat(m);
  return f != nullptr && (Feat_GetMasterFeatureNum(t, f) > 0 || Feat_GetMasterFeatureNum(t + 500, f) != 0);
}

inline int aiFlag(int act) { return act >= 0 && act < kAIActNum ? BtlAIDat_GetAIBaseInfo(act)->flag : 0; }

// The MP an action costs the monster, as the 16-bit value the cost checks compare.
inline int actCost(const BTLMNS* m, int act) {
  return static_cast<int16_t>(Action_GetActMp(act, BtlMns_GetPrmMp(m), feat(m), &m->sts));
}

// Whether some action among the first 50 of the action set passes the test.
template <class Test>
bool knows(const BTLMNS* m, Test test) {
  uint16_t acts[64];
  const int n = std::min(BtlAI_GetActionSet(m, acts), 50);
  for (int i = 0; i < n; ++i) {
    if (test(static_cast<int>(acts[i]))) return true;
  }
  return false;
}

inline bool knowsAct(const BTLMNS* m, int act) {
  return knows(m, [act](int a) { return a == act; });
}

// Byte 33 of an action's row: the status it inflicts.
inline int actStatus(int act) { return Action_GetActInfo(act)->status; }

}  // namespace BtlAIScan
