#include "Battle/BtlAIFunc.h"

#include <array>
#include <utility>

#include "Battle/Action.h"
#include "Battle/BtlAI.h"
#include "Battle/BtlAIDat.h"
#include "Battle/BtlAIFuncFill.h"
#include "Battle/BtlDlvr.h"
#include "Battle/BtlMns.h"
#include "Battle/BtlStandIn.h"
#include "GameData/Feat.h"

namespace {

// Entries whose function is not built yet: no condition, score left alone, so a row only adds
// its if-false value.
template <int N>
int notBuilt(BTLAI_FUNC_INFO* /*info*/) {
  return 0;
}

template <int... N>
constexpr BtlAIActFuncTable makeTable(std::integer_sequence<int, N...>) {
  return {&notBuilt<N>...};
}

// Each family file puts its own entries in; the rest keep their not-built function.
BtlAIActFuncTable buildTable() {
  BtlAIActFuncTable t = makeTable(std::make_integer_sequence<int, kBtlAIActFuncNum>{});
  BtlAIFunc_FillBasic(t);
  BtlAIFunc_FillStatus(t);
  BtlAIFunc_FillDamage(t);
  BtlAIFunc_FillHigh(t);
  return t;
}

int never(BTLAI_FUNC_INFO* /*info*/) { return 0; }

bool living(const BTLMNS* m) { return BtlMns_CheckExsit(m) && !BtlMain_IsLivingDeadMns(m); }

int level(const BTLMNS* m, int sts) { return m->sts.level[sts]; }

bool meets(const BTLMNS* m, int sts, int v, int mode) {
  const int l = level(m, sts);
  return mode == 0 ? l >= v : mode == 1 ? l == v : l <= v;
}

bool ignored(const BTLMNS* m, int sts, int v) {
  if (!BtlMns_CheckExsit(m)) return true;
  const bool skipDead = v > 0 && ((sts >= 1 && sts <= 5) || sts == 22);
  return skipDead && BtlMain_IsLivingDeadMns(m);
}

bool anyMeets(BTLMNS* prty, int sts, int v, int mode, bool skipDead) {
  for (int i = 0; i < 4; ++i) {
    const BTLMNS* m = &prty[i];
    if (skipDead ? ignored(m, sts, v) : !BtlMns_CheckExsit(m)) continue;
    if (meets(m, sts, v, mode)) return true;
  }
  return false;
}

bool allMeet(BTLMNS* prty, int sts, int v, int mode, bool skipDead) {
  for (int i = 0; i < 4; ++i) {
    const BTLMNS* m = &prty[i];
    if (skipDead ? ignored(m, sts, v) : !BtlMns_CheckExsit(m)) continue;
    if (!meets(m, sts, v, mode)) return false;
  }
  return true;
}

// Living own members with HP at or below the line hpmax * num / den (or hp * 2 <= hpmax).
int countAtOrBelow(const BTLAI_FUNC_INFO* info, int num, int den) {
  int n = 0;
  for (int i = 0; i < 4; ++i) {
    BTLMNS* m = &info->prty[i];
    if (!living(m)) continue;
    if (BtlMns_GetPrmHp(m) <= BtlMns_GetPrmHpMax(m, true, true) * num / den) ++n;
  }
  return n;
}

template <class Test>
bool anyAction(const BTLMNS* m, Test test) {
  uint16_t set[64];
  const int n = BtlAI_GetActionSet(m, set);
  for (int i = 0; i < n; ++i) {
    if (test(set[i])) return true;
  }
  return false;
}

int kindNibble(int act, int shift) {
  const ACTTBL* row = Action_GetActInfo(act);
  return row != nullptr ? (row->kind >> shift) & 0xF : -1;
}

}  // namespace

BtlAIActFunc BtlAIFunc_GetAIActFunc(int no) {
  if (static_cast<unsigned>(no) >= static_cast<unsigned>(kBtlAIActFuncNum)) return never;
  static const BtlAIActFuncTable tbl = buildTable();
  return tbl[static_cast<std::size_t>(no)];
}

bool BtlAIFunc_CheckCondition(int no, BTLAI_FUNC_INFO* info) { return (BtlAIFunc_GetAIActFunc(no)(info) & 1) != 0; }

int BtlAI_GetActionSet(const BTLMNS* m, uint16_t* out) {
  if (m == nullptr) return 0;
  int n = 0;
  if (m->ai_kind == 1) {
    if (m->info == nullptr) return 0;
    for (int i = 0; i < 6; ++i) out[n++] = BtlAI_GetEncntAct(m, i);
    return n;
  }
  for (int i = 0; i < m->act_num && i < kBtlMnsActListNum && n < 64; ++i) out[n++] = m->act_list[i];
  return n;
}

bool BtlAIFunc_CheckPrtyStsAny(BTLMNS* prty, int sts, int v, int mode) {
  if (prty == nullptr || sts < 0 || sts >= kBtlStsNum) return false;
  if (anyMeets(prty, sts, v, mode, true)) return true;
  return sts == 24 && anyMeets(prty, 88, v, mode, false);
}

bool BtlAIFunc_CheckPrtyStsAll(BTLMNS* prty, int sts, int v, int mode) {
  if (prty == nullptr || sts < 0 || sts >= kBtlStsNum) return false;
  if (allMeet(prty, sts, v, mode, true)) return true;
  return sts == 24 && allMeet(prty, 88, v, mode, false);
}

bool BtlAIFunc_IsPrtyHpAllOver3Q(const BTLAI_FUNC_INFO* info) { return countAtOrBelow(info, 3, 4) == 0; }
bool BtlAIFunc_IsPrtyHpUnderHalf(const BTLAI_FUNC_INFO* info) { return countAtOrBelow(info, 1, 2) > 0; }
bool BtlAIFunc_IsPrtyHpUnderQuarter(const BTLAI_FUNC_INFO* info) { return countAtOrBelow(info, 1, 4) > 0; }
bool BtlAIFunc_IsPrtyHpUnderTenth(const BTLAI_FUNC_INFO* info) { return countAtOrBelow(info, 1, 10) > 0; }
bool BtlAIFunc_IsPrtyHpTwoUnder3Q(const BTLAI_FUNC_INFO* info) { return countAtOrBelow(info, 3, 4) >= 2; }

bool BtlAIFunc_IsPrtyHpTwoUnderHalf(const BTLAI_FUNC_INFO* info) {
  int n = 0;
  for (int i = 0; i < 4; ++i) {
    BTLMNS* m = &info->prty[i];
    if (living(m) && BtlMns_GetPrmHp(m) * 2 <= BtlMns_GetPrmHpMax(m, true, true)) ++n;
  }
  return n >= 2;
}

bool BtlAIFunc_HasActBaseFlag(const BTLMNS* m, uint8_t mask) {
  return anyAction(m, [mask](int act) { return act < kAIActNum && (BtlAIDat_GetAIBaseInfo(act)->flag & mask) != 0; });
}

bool BtlAIFunc_IsActBlocked(const BTLMNS* m, int act) {
  static const std::pair<uint32_t, int> kPairs[] = {{0x400000, 39}, {0x800000, 38}, {0x400000, 60}, {0x800000, 61},
                                                    {2, 16},        {8, 18},        {4, 17},        {0x10000, 44}};
  if (m == nullptr) return false;
  for (const auto& [attr, sts] : kPairs) {
    if (Action_CheckActAttr(act, attr) != 0 && level(m, sts) != 0) return true;
  }
  return false;
}

bool BtlAIFunc_HasActAttr(const BTLMNS* m, uint32_t bits) {
  return anyAction(m, [bits](int act) { return Action_CheckActAttr(act, bits) != 0; });
}

int BtlAIFunc_GetPrtyAvgDefense(const BTLMNS* prty) {
  int sum = 0;
  int n = 0;
  for (int i = 0; prty != nullptr && i < 4; ++i) {
    if (!BtlMns_CheckExsit(&prty[i])) continue;
    sum += BtlMns_GetPrmDefense(&prty[i], true);
    ++n;
  }
  return n > 0 ? sum / n : 0;
}

int BtlAIFunc_GetPrtyAvgQuick(const BTLMNS* prty) {
  int sum = 0;
  int n = 0;
  for (int i = 0; prty != nullptr && i < 4; ++i) {
    if (!BtlMns_CheckExsit(&prty[i])) continue;
    sum += BtlMns_GetPrmQuick(&prty[i], true);
    ++n;
  }
  return n > 0 ? sum / n : 0;
}

bool BtlAIFunc_HasActKind(const BTLMNS* m, int n) {
  return anyAction(m, [n](int act) { return kindNibble(act, 8) == n; });
}

bool BtlAIFunc_HasActEffect41(const BTLMNS* m) {
  return anyAction(m, [](int act) {
    const ACTTBL* row = Action_GetActInfo(act);
    return row != nullptr && row->status == 41;
  });
}

float BtlAIFunc_GetFeatAtckRate(const BTLMNS* m) {
  static const std::pair<int, float> kRates[] = {{4, 2.0f},   {76, 1.5f},  {77, 2.0f},  {119, 2.5f},
                                                 {120, 2.0f}, {282, 3.0f}, {199, 3.5f}, {200, 4.0f}};
  if (m == nullptr || m->info == nullptr) return 1.0f;
  const FEAT* feat = &m->info->feat;
  for (const auto& [t, rate] : kRates) {
    if (Feat_GetMasterFeatureNum(t, feat) > 0 || Feat_GetMasterFeatureNum(t + 500, feat) != 0) return rate;
  }
  return 1.0f;
}
