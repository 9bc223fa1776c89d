#include "Battle/BtlSct.h"

#include <algorithm>

#include "Battle/Btl.h"
#include "Battle/BtlDlvr.h"
#include "Battle/BtlMns.h"
#include "Battle/BtlResultPending.h"
#include "GameData/EnmyKind.h"
#include "GameData/Item.h"
#include "GameData/MonsterInfo.h"
#include "GameData/SynGameMonster.h"
#include "GameData/SynRnd.h"

namespace {

constexpr int kCandidateChance[4] = {100, 20, 10, 2};

}  // namespace

void BtlSct_SetMnsPrm(MONSTER_PARAM* out, const SCT_MNS_PARAM* battle, const SCT_MNS_PARAM* bonus, int kind, int keep) {
  if (out == nullptr || battle == nullptr || bonus == nullptr) return;
  const int h = keep != 0 ? 100 : 90 + SynRnd_GetRand(11);
  const ENMYKINDTBL_STRC* row = EnmyKind_GetEnmyKindInfo(kind);
  int16_t* fields[6] = {&out->hpmax, &out->mpmax, &out->attack, &out->defense, &out->quick, &out->wise};
  for (int i = 0; i < 6; ++i) {
    const int16_t sum = static_cast<int16_t>(battle->prm[i] + bonus->prm[i]);
    int v = h * sum / 100;
    if (v < row->def_param[i]) v = row->def_param[i];
    *fields[i] = static_cast<int16_t>(v);
  }
  out->hp = out->hpmax;
  out->mp = out->mpmax;
}

int BtlSct_SetMnsSkill(MONSTER_SKILL* out, const BTLENMYPRM* row, short kind) {
  if (out == nullptr) return 0;
  out[0] = {EnmyKind_GetEnmyKindInfo(kind)->skill, 0};
  int n = 1;
  if (row == nullptr) return n;
  for (int c = 0; c < 4; ++c) {
    if (row->skill_cand[c] == 0) continue;
    if (SynRnd_GetRand(100) >= kCandidateChance[c]) break;
    out[n++] = {row->skill_cand[c], 0};
  }
  return n;
}

// The rules around the scout action.

namespace {

constexpr int kGaugeFull = 1000;
constexpr int kKeepFull = 1000;

struct Rules {
  bool disabled;
  bool enableChanged;
  bool angry;
  bool meatUsed;
  bool full;
  int meat;
  int meatChance;
};

Rules g_rules{};

}  // namespace

void BtlSct_InitStart() { g_rules = Rules{}; }

void BtlSct_SetRule() { g_rules.disabled = Btl_GetRule(1) != 0; }

void BtlSct_SetEnable() {
  g_rules.disabled = false;
  g_rules.enableChanged = true;
}

bool BtlSct_GetEnableChanged() { return g_rules.enableChanged; }

int BtlSct_CheckScoutEnable(bool ignoreAngry) {
  if (g_rules.disabled || (g_rules.angry && !ignoreAngry)) return 1;
  if (SynGame_GetMonsterNum() >= kKeepFull) return 5;
  return 0;
}

int BtlSct_CheckScoutEnable(uint16_t slot, bool ignoreAngry) {
  const int base = BtlSct_CheckScoutEnable(ignoreAngry);
  if (base != 0) return base;
  const BTLMNS* m = BtlMns_GetBtlMns(1, slot);
  if (m != nullptr && m->info != nullptr && Btl_GetRule(0x100) != 0 &&
      EnmyKind_GetRank(m->info->kind, 0, m->info->couple_plus) >= 7) {
    const uint16_t item = BtlItem_GetInfo().item;
    const ITEMTBL_STRC* row = item != 0 ? Item_GetItemInfo(item) : nullptr;
    if (row == nullptr || row->effect_sub != 51) return 1;
  }
  const int type = Btl_GetBtlType();
  if (Btl_IsDuel() || (type >= 5 && type <= 7)) return 1;
  if (m != nullptr && m->info != nullptr && EnmyKind_CheckCustomMonster(m->info->kind)) return 6;
  return 0;
}

void BtlSct_CalcMeat(uint8_t value) {
  g_rules.meat = value == 255 ? kGaugeFull : g_rules.meat + value;
  g_rules.meatUsed = true;
}

bool BtlSct_CheckFullMeat(uint8_t chance) {
  if (chance != 0) {
    bool roll = false;
    if (!g_rules.disabled && !g_rules.angry && SynGame_GetMonsterNum() < kKeepFull) {
      roll = SynRnd_GetRand(100) < g_rules.meatChance;
    }
    g_rules.meatChance = chance;
    g_rules.full = g_rules.full || roll;
  }
  return g_rules.full;
}

void BtlSct_SetAngry() { g_rules.angry = true; }

int BtlSct_CompressGain(int x) {
  if (x <= 200) return x;
  if (x <= 300) return 40 + 4 * x / 5;
  if (x <= 400) return 100 + 3 * x / 5;
  if (x <= 500) return 180 + 2 * x / 5;
  return 280 + x / 5;
}

int BtlSct_CalcGaugeGain(int amount, const BTLMNS* member, BTLMNS* target) {
  if (amount == 0 || target == nullptr || target->info == nullptr) return 0;
  const BTLMNSINFO& t = *target->info;
  const int x = BtlSct_CompressGain(amount * t.sct_rate * 10 / (std::max<int>(t.sct_value, 1) * 4));
  const int hpmax = BtlMns_GetPrmHpMax(target, true, true);
  const int hp = BtlMns_GetPrmHp(target);
  const int members = BtlMns_GetPrtyNum(0);
  const int c = members > 0 && member != nullptr && member->info != nullptr ? member->info->couple_plus / members : 0;
  const float missing = hpmax > 0 ? static_cast<float>(hpmax - hp) / static_cast<float>(hpmax) : 0.0f;
  const float gain = (static_cast<float>(x) * (1.0f + missing) + static_cast<float>(c)) / static_cast<float>(t.kind_num + 1);
  return std::clamp(static_cast<int>(gain), 0, kGaugeFull);
}

bool BtlSct_JudgeScout(int gauge, int rate) {
  const int r = SynRnd_GetRand(100);
  return rate != 0 && (rate == 255 || r <= gauge / 10);
}
