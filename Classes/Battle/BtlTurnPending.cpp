#include "Battle/BtlTurnPending.h"

#include <algorithm>

#include "Battle/Action.h"
#include "Battle/BtlDmg.h"
#include "Battle/BtlMns.h"
#include "GameData/Feat.h"

namespace {
// The traits that act at battle start.
constexpr int kStartFeats[] = {627, 127, 736, 236, 755, 255, 756, 256, 759, 259, 760, 260,
                               542, 42,  557, 57,  623, 123, 624, 124, 625, 125, 688, 188,
                               878, 378, 626, 126, 856, 990, 751, 251, 857, 357, 572, 72};
}  // namespace

int BtlDmg_GetTolerLevel(BTLMNS* /*user*/, BTLMNS* target, int /*action*/, int kind, int /*mode*/, bool /*tolBreak*/) {
  if (target == nullptr || kind <= 0) return 0;
  return std::clamp(BtlMns_GetToler(target, kind), 0, 7);
}

int BtlDmg_GetTolerLevelByAct(BTLMNS* user, BTLMNS* target, int action, bool /*withFeat*/) {
  return BtlDmg_GetTolerLevel(user, target, action, Action_GetActInfo(action)->toler, 0, false);
}

bool BtlDmg_IsRefTolerLevelWeak(BTLMNS* /*target*/, int /*action*/) { return false; }
// A type past the definition table's 16 reads as type 0.
int BtlDmg_GetTkgTolerDefType(BTLMNS* /*target*/, int action) {
  const int t = Action_GetActInfo(action)->toldef_type;
  return t <= 15 ? t : 0;
}
bool BtlDmg_IsBossNoneDmgAct(int /*action*/, BTLMNS* /*target*/) { return false; }

int BtlDmg_GetAtckDamageRef(BTLMNS* user, BTLMNS* target, int action, int, int, bool, bool, bool) {
  return BtlDmg_GetAttackBase(user, target, action, false, 0);
}

bool FeatBtl_StartAction(BTLMNS* m) {
  if (m == nullptr || m->info == nullptr) return false;
  bool any = false;
  for (int t : kStartFeats) {
    if (Feat_GetMasterFeatureNum(t, &m->info->feat) > 0) {
      BtlMns_SetActFeat(m, t);
      any = true;
    }
  }
  return any;
}

float FeatBtl_GetMadAttackRateCorrect(BTLMNS* /*user*/) { return 1.0f; }
bool FeatBtl_Counter_DamageCut(BTLMNS*, BTLMNS*, int, bool) { return false; }
bool FeatBtl_IsAtckParry(BTLMNS*, int) { return false; }
bool FeatBtl_IsAtckParry_SP(BTLMNS*, int) { return false; }

bool Communication::BattleCmdTimeOutLimitation() { return false; }
int Communication::BtlSubMenu_GetWlessCmdKind(int /*slot*/) { return 0; }
