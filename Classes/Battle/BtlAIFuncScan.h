#pragma once

#include <algorithm>
#include <cstdint>

#include "Battle/Action.h"
#include "Battle/BtlAIDat.h"
#include "Battle/BtlAIFunc.h"
#include "Battle/BtlAIFuncTerms.h"
#include "Battle/BtlMns.h"
#include "Battle/BtlEndless.h"
#include "Battle/BtlItem.h"
#include "Battle/BtlSct.h"
#include "Battle/BtlAppeal.h"
#include "Battle/BtlAppr.h"
#include "Battle/BtlCam.h"
#include "Battle/BtlCine.h"
#include "Battle/BtlHuman.h"
#include "Battle/BtlChg.h"
#include "Battle/BtlD2d.h"
#include "Battle/BtlEfc.h"
#include "Battle/BtlMain.h"
#include "Battle/BtlSeq.h"
#include "Battle/BtlSnd.h"
#include "Battle/FeatBtl.h"
#include "GameData/Feat.h"

// The words of the status and basic condition families, mostly those of the other families
// under the names these two files use. A party is slot 0 of an array of four; a scan looks
// only at present monsters.
namespace BtlAIScan {

namespace T = BtlAIFuncTerms;

inline int lv(const BTLMNS* m, int sts) { return T::level(m, sts); }
inline bool set(const BTLMNS* m, int sts) { return m->sts.level[sts] != 0; }
using T::hpMax;
using T::living;
using T::mpMax;

template <class Test>
bool some(BTLMNS* prty, Test test) {
  return T::anyOf(prty, test);
}
template <class Test>
bool every(BTLMNS* prty, Test test) {
  return T::allOf(prty, test);
}
template <class Test>
int count(BTLMNS* prty, Test test) {
  return T::countOf(prty, test);
}

inline const FEAT* feat(const BTLMNS* m) { return m->info != nullptr ? &m->info->feat : nullptr; }
inline bool hasTrait(const BTLMNS* m, int t) { return T::trait(m, t); }

inline int aiFlag(int act) { return act >= 0 && act < kAIActNum ? BtlAIDat_GetAIBaseInfo(act)->flag : 0; }

inline int actCost(const BTLMNS* m, int act) { return T::cost(m, act); }

// Whether some action among the first 50 of the action set passes the test.
template <class Test>
bool knows(const BTLMNS* m, Test test) {
  return T::anyAct(m, test, 50);
}

inline bool knowsAct(const BTLMNS* m, int act) {
  return knows(m, [act](int a) { return a == act; });
}

// Byte 33 of an action's row: the status it inflicts.
inline int actStatus(int act) { return Action_GetActInfo(act)->status; }

}  // namespace BtlAIScan
