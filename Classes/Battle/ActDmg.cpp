#include "Battle/ActDmg.h"

#include "Battle/Action.h"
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
    v = static_cast<float>(lo) + static_cast<float>(hi - lo) * static_cast<float>(prm - row->prm_lo) /
                                     static_cast<float>(row->prm_hi - row->prm_lo);
  }
  if (exact == 1) return static_cast<int>(v);
  float percent = 95.0f;
  if (mode == 0 || mode == 3) {
    percent += static_cast<float>(SynRnd_GetRand(11));
  } else if (mode == 2) {
    percent = 105.0f;
  }
  return static_cast<int>(v * percent / 100.0f);
}
