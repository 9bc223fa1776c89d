#pragma once

// The words the condition functions are written in: present and living members, parameters
// with their battle corrections, traits in pairs, the action set and the action-table fields
// they read. Only the condition family files include this.

#include <algorithm>
#include <cstdint>

#include "Battle/Action.h"
#include "Battle/Btl.h"
#include "Battle/BtlAIFunc.h"
#include "Battle/BtlDmg.h"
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

namespace BtlAIFuncTerms {

inline bool present(const BTLMNS* m) { return BtlMns_CheckExsit(m); }
inline bool living(const BTLMNS* m) { return BtlMns_CheckExsit(m) && !BtlMain_IsLivingDeadMns(m); }
// Present, allowed to act and held by neither status 30 nor status 11.
inline bool able(const BTLMNS* m) { return present(m) && BtlMns_CheckAction(m) && m->sts.level[30] == 0 && m->sts.level[11] == 0; }

inline int level(const BTLMNS* m, int sts) { return m->sts.level[sts]; }

inline int hp(const BTLMNS* m) { return BtlMns_GetPrmHp(m); }
inline int mp(const BTLMNS* m) { return BtlMns_GetPrmMp(m); }
inline int hpMax(BTLMNS* m) { return BtlMns_GetPrmHpMax(m, true, true); }
inline int mpMax(BTLMNS* m) { return BtlMns_GetPrmMpMax(m, true, true); }
inline int atk(const BTLMNS* m) { return BtlMns_GetPrmAttack(m, true); }
inline int def(const BTLMNS* m) { return BtlMns_GetPrmDefense(m, true); }
inline int agi(const BTLMNS* m) { return BtlMns_GetPrmQuick(m, true); }
inline int wise(const BTLMNS* m) { return BtlMns_GetPrmWise(m, true); }
inline int size(const BTLMNS* m) { return BtlMns_GetMonsterDataSize(m); }

// Trait t in either of its two forms (t and t + 500).
inline bool trait(const BTLMNS* m, int t) {
  if (m == nullptr || m->info == nullptr) return false;
  return Feat_GetMasterFeatureNum(t, &m->info->feat) > 0 || Feat_GetMasterFeatureNum(t + 500, &m->info->feat) != 0;
}
// Outside an online duel the AI knows a monster's traits only after it has met it.
inline bool traitsKnown(const BTLMNS* m) { return Btl_IsDuel() || (m->info != nullptr && m->info->first_meet == 0); }

// The MP an action costs the monster, as the AI reads it (low 16 bits, signed).
inline int cost(const BTLMNS* m, int act, int withMp) {
  return static_cast<int16_t>(Action_GetActMp(act, withMp, m->info != nullptr ? &m->info->feat : nullptr, &m->sts));
}
inline int cost(const BTLMNS* m, int act) { return cost(m, act, mp(m)); }

// Fields of an action's row; an action without a row reads as zeros.
inline const ACTTBL& row(int act) {
  static const ACTTBL kEmpty{};
  const ACTTBL* r = Action_GetActInfo(act);
  return r != nullptr ? *r : kEmpty;
}
inline int tolKind1(int act) { return row(act).toler; }
inline int tolKind2(int act) { return row(act).toler2; }
inline bool hasTolKind(int act, int k) { return tolKind1(act) == k || tolKind2(act) == k; }
inline int firstNibble(int act) { return row(act).kind & 0xF; }
inline int targetClass(int act) { return (row(act).kind >> 4) & 0xF; }
inline int kindNibble(int act) { return (row(act).kind >> 8) & 0xF; }
inline int spreadNibble(int act) { return (row(act).kind >> 12) & 0xF; }
inline bool attr(int act, uint32_t bits) { return Action_CheckActAttr(act, bits) != 0; }

// The trait rule only reads the user; it keeps the battle's non-const form.
inline int tolerBreak(const BTLMNS* user, int act, int k1, int k2, int t1, int t2) {
  return FeatBtl_TolerBreak(const_cast<BTLMNS*>(user), act, k1, k2, t1, t2);
}

// The target's tolerance against the action once the user's breaking traits apply.
inline int resultToler(const BTLMNS* user, const BTLMNS* target, int act) {
  const int k1 = tolKind1(act);
  const int k2 = tolKind2(act);
  return tolerBreak(user, act, k1, k2, BtlMns_GetToler(target, k1), k2 != 0 ? BtlMns_GetToler(target, k2) : 0);
}

inline int minDmg(BTLMNS* user, BTLMNS* target, int act) { return BtlDmg_ActGetMinDamage(user, target, act); }
inline int maxDmg(BTLMNS* user, BTLMNS* target, int act) { return BtlDmg_ActGetMaxDamage(user, target, act); }

inline bool isW() {
  const int t = Btl_GetBtlType();
  return t == 0 || t == 7 || t == 9 || t == 11;
}

// Walks the monster's action set in order, at most its first `most` actions.
template <class Test>
bool anyAct(const BTLMNS* m, Test test, int most = 64) {
  uint16_t set[64];
  const int n = std::min(most, BtlAI_GetActionSet(m, set));
  for (int i = 0; i < n; ++i) {
    if (test(static_cast<int>(set[i]))) return true;
  }
  return false;
}
inline bool knows(const BTLMNS* m, int act) {
  return anyAct(m, [act](int a) { return a == act; });
}

// Present members of a party of four, in slot order.
template <class Test>
bool anyOf(BTLMNS* prty, Test test) {
  for (int i = 0; i < 4; ++i) {
    if (present(&prty[i]) && test(&prty[i])) return true;
  }
  return false;
}
template <class Test>
bool allOf(BTLMNS* prty, Test test) {
  for (int i = 0; i < 4; ++i) {
    if (present(&prty[i]) && !test(&prty[i])) return false;
  }
  return true;
}
template <class Test>
int countOf(BTLMNS* prty, Test test) {
  int n = 0;
  for (int i = 0; i < 4; ++i) {
    if (present(&prty[i]) && test(&prty[i])) ++n;
  }
  return n;
}
// Average of a value over the present members that pass; 0 over none.
template <class Value, class Test>
int average(BTLMNS* prty, Value value, Test test) {
  int sum = 0;
  int n = 0;
  for (int i = 0; i < 4; ++i) {
    if (!present(&prty[i]) || !test(&prty[i])) continue;
    sum += value(&prty[i]);
    ++n;
  }
  return n > 0 ? sum / n : 0;
}

}  // namespace BtlAIFuncTerms
