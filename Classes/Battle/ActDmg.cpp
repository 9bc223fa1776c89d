/*
 * Works out the base damage or recovery of an action from its table row and a parameter value. The
 * mode decides whether chance, the least or the greatest outcome is used.
 */
#include "Battle/ActDmg.h"

#include "Battle/Action.h"
#include "Battle/BtlDmg.h"
#include "GameData/SynRnd.h"

int ActDmg_GetRand(int n, int mode) {
  switch (mode) {
    case 0:
    case 3: return n > 0 ? SynRnd_GetRand(n) : 0;
    case 2: return n - 1;
    default: return 0;
  }
}

int ActDmg_GetBaseDamage(int id, int prm, int alt, int exact, int mode) {
  const ACTTBL* row = Action_GetActInfo(id);
  const int lo = alt != 0 ? row->val_min_enmy : row->val_min;
  const int hi = alt != 0 ? row->val_max_enmy : row->val_max;
  // A row without a parameter range ignores prm and exact. The draw includes hi, hence range + 1.
  if (row->prm_lo == 0 && row->prm_hi == 0) {
    const int range = hi - lo;
    if (mode == 0 || mode == 3) return lo + (range >= 0 ? SynRnd_GetRand(range + 1) : 0);
    if (mode == 2) return lo + range;
    return lo;
  }
  float v;
  if (prm <= row->prm_lo) {
    v = static_cast<float>(lo);
  } else if (prm >= row->prm_hi) {
    v = static_cast<float>(hi);
  } else if (row->prm_lo == row->prm_hi) {
    v = static_cast<float>(lo);
  } else {
    // With values 10 to 30 over parameters 100 to 200, a parameter of 150 gives 20.
    v = static_cast<float>(lo) + static_cast<float>(hi - lo) * static_cast<float>(prm - row->prm_lo) /
                                     static_cast<float>(row->prm_hi - row->prm_lo);
  }
  if (exact == 1) return static_cast<int>(v);
  // The spread is 95 to 105 percent, so 20 becomes 19 to 21.
  float percent = 95.0f;
  if (mode == 0 || mode == 3) {
    percent += static_cast<float>(SynRnd_GetRand(11));
  } else if (mode == 2) {
    percent = 105.0f;
  }
  return static_cast<int>(v * percent / 100.0f);
}

int ActDmg_GetActRecover(int id, int prm, const FEAT* feat, int alt, int exact, int mode, const BTLMNS* user) {
  const ACTTBL* row = Action_GetActInfo(id);
  const unsigned code = static_cast<uint16_t>(alt != 0 ? row->val_min_enmy : row->val_min);
  struct Tag {
    unsigned code;
    int tag;
  };
  static constexpr Tag kTags[] = {{10000, -1}, {10001, -2}, {10002, -5},  {10003, -3},  {10006, -4},  {10020, -6},
                                  {10021, -7}, {10025, -8}, {10026, -9}, {10027, -10}, {10028, -11}, {10029, -12}};
  // Codes are looked up before the base value is worked out, so a tagged action uses up no random
  // number.
  for (const Tag& t : kTags) {
    if (t.code == code) return t.tag;
  }
  return Feat_Recover(feat, id, ActDmg_GetBaseDamage(id, prm, alt, exact, mode), user);
}
