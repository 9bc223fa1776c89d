/*
 * Decides which learned actions a monster can use in the field and applies them to its record.
 * CheckFieldAction and GetFieldAction read the skill slots, CheckTarget judges one target, and
 * FieldAction repeats that check before it changes anything. The cost is separate: a caller pairs
 * FieldAction with FieldUseMP. Traits are worked out anew from the record in each call, so nothing
 * has to be refreshed after a change.
 */
#include "Corvane/Field/Menu/MonsterSkillUtil.h"

#include <algorithm>
#include <array>

#include "Battle/ActDmg.h"
#include "Battle/Action.h"
#include "Battle/BtlDmg.h"
#include "GameData/Feat.h"
#include "GameData/MnsPrm.h"
#include "GameData/Skill.h"
#include "GameData/SynRnd.h"
#include "Battle/ActionSet.h"

namespace {

// The order here is the order of GetFieldAction's result, whose found flags use the same
// positions.
constexpr std::array<int, 7> kFieldActions = {47, 48, 49, 50, 51, 54, 55};

// Values of the four bits that effectKind takes from an action row.
enum EffectKind { kRecover = 2, kRevive = 3, kCure = 4, kCure2 = 6 };

bool isFieldAction(int action) {
  return std::find(kFieldActions.begin(), kFieldActions.end(), action) != kFieldActions.end();
}

FEAT traitsOf(const MONSTER_INFO* m) {
  FEAT feat = {};
  Feat_SetMasterFeature(m->kind, m->step, m->couple_plus, &m->optional_feat, &m->prm.equip_info, m, &feat);
  return feat;
}

// Takes bits 8 to 11 of the kind: 0x0342 gives 3, kRevive. A missing row gives 0, which matches no
// EffectKind and so reaches the default branches.
int effectKind(const ACTTBL* row) { return row != nullptr ? (row->kind >> 8) & 0xF : 0; }

// A cap below 1 means that the action has none of its own, and 9999 applies.
int capOf(const ACTTBL* row) { return row != nullptr && row->val_cap >= 1 ? row->val_cap : 9999; }

bool cannotAct(const MONSTER_INFO* m) {
  const int status = m->prm.field_status;
  return m->prm.death != 0 || status == 2 || status == 3 || status == 4;
}

}  // namespace

// Stops at the first field action among the reached levels, and only then asks whether the monster
// can act. It tests the actions as the table lists them; upgrades are followed in GetFieldAction.
int MonsterSkillUtil::CheckFieldAction(const MONSTER_INFO* monster) {
  if (monster == nullptr) return 1;
  for (const MONSTER_SKILL& slot : monster->skill) {
    if (slot.id == 0) continue;
    const SKILLTBL_STRC* row = Skill_GetSkillTblData(slot.id);
    const int reached = Skill_GetSkillLvNow(row, slot.value);
    for (int k = 0; k < reached; ++k) {
      if (isFieldAction(row->lv[k].act)) return cannotAct(monster) ? 2 : 0;
    }
  }
  return 1;
}

void MonsterSkillUtil::GetFieldAction(const MONSTER_INFO* monster, std::vector<int>& out) {
  out.clear();
  if (monster == nullptr) return;
  // Keeps the slot index used in the upgrade search between 0 and 5, whatever count comes back.
  const int slots = std::clamp(SynGame_GetMonsterSkillNum(monster), 0, 6);
  std::array<bool, kFieldActions.size()> found{};
  for (const MONSTER_SKILL& slot : monster->skill) {
    if (slot.id == 0) continue;
    const SKILLTBL_STRC* row = Skill_GetSkillTblData(slot.id);
    const int reached = Skill_GetSkillLvNow(row, slot.value);
    for (int k = 0; k < reached; ++k) {
      if (!Skill_IsSkillTblActMaster(row, k)) continue;
      int action = row->lv[k].act;
      // Upgrades can chain; four passes cover the longest chain of the tables.
      for (int pass = 0; pass < 4; ++pass) {
        const int before = action;
        // Every slot may raise the action, since the upgrade can belong to another skill than the
        // one that taught it. The raised action is carried on to the next slot, and a whole pass
        // without change ends the search.
        for (int s = 0; s < slots; ++s) {
          const int higher = Skill_CheckHighLankSkill(monster->skill[s].id, monster->skill[s].value, action);
          if (higher != 0) action = higher;
        }
        if (action == before) break;
      }
      if (action == 0) continue;
      const auto at = std::find(kFieldActions.begin(), kFieldActions.end(), action);
      // Marking positions instead of appending removes duplicates and sorts the result: 54, 47, 54
      // comes out as 47, 54.
      if (at != kFieldActions.end()) found[static_cast<size_t>(at - kFieldActions.begin())] = true;
    }
  }
  for (size_t i = 0; i < kFieldActions.size(); ++i) {
    if (found[i]) out.push_back(kFieldActions[i]);
  }
}

// Tells whether the action would make sense on this target. Kinds without a rule pass for a living
// target, yet FieldAction answers 1 for them, so true here does not promise an effect.
bool MonsterSkillUtil::CheckTarget(const MONSTER_INFO* target, int action) {
  if (target == nullptr) return false;
  const int kind = effectKind(Action_GetActInfo(action));
  if (target->prm.death != 0 && kind != kRevive) return false;
  switch (kind) {
    case kRecover: {
      const FEAT feat = traitsOf(target);
      // The HP reader gets a copy, so the const target cannot be altered through it.
      MONSTER_PARAM prm = target->prm;
      return MnsPrm_GetHp(&prm, &feat) < MnsPrm_GetHpMax(&target->prm, &feat);
    }
    case kRevive:
      return target->prm.death != 0;
    case kCure:
    case kCure2: {
      const int status = target->prm.field_status;
      // These three actions each need a matching status: 58 takes 2 or 4, 57 takes 1 and 246 takes
      // 3. Other cures are accepted without looking at the status.
      if (action == 58) return status == 2 || status == 4;
      if (action == 57) return status == 1;
      if (action == 246) return status == 3;
      return true;
    }
    default:
      return true;
  }
}

unsigned MonsterSkillUtil::GetFieldUseMP(const MONSTER_INFO* user, int action) {
  // The cost reader dereferences the row unchecked.
  if (user == nullptr || Action_GetActInfo(action) == nullptr) return 0;
  const FEAT feat = traitsOf(user);
  return static_cast<unsigned>(std::max(0, Action_GetActMp(action, user->prm.mp, &feat, nullptr)));
}

// Does not test whether the user can pay; compare with GetFieldUseMP first. With 5 MP and a cost
// of 8 the result is -3, stored as 0. The upper limit matters if the cost is negative.
void MonsterSkillUtil::FieldUseMP(MONSTER_INFO* user, int action) {
  if (user == nullptr || Action_GetActInfo(action) == nullptr) return;
  const FEAT feat = traitsOf(user);
  const int cost = Action_GetActMp(action, user->prm.mp, &feat, nullptr);
  const int mp = std::min(user->prm.mp - cost, MnsPrm_GetMpMax(&user->prm, &feat));
  user->prm.mp = static_cast<int16_t>(std::max(mp, 0));
}

int MonsterSkillUtil::GetFieldRecoverNum(const MONSTER_INFO* user, const MONSTER_INFO* target, int action) {
  if (user == nullptr || target == nullptr || Action_GetActInfo(action) == nullptr) return 0;
  const FEAT userFeat = traitsOf(user);
  const FEAT targetFeat = traitsOf(target);
  const int r = ActDmg_GetActRecover(action, user->prm.wise, &userFeat, 0, 0, 0, nullptr);
  // -1 stands for a full recovery, so the answer is the missing HP: 120 at most and 45 left gives
  // 75. This branch skips the action's cap.
  if (r == -1) {
    MONSTER_PARAM prm = target->prm;
    return MnsPrm_GetHpMax(&target->prm, &targetFeat) - MnsPrm_GetHp(&prm, &targetFeat);
  }
  return std::min(r, capOf(Action_GetActInfo(action)));
}

int MonsterSkillUtil::FieldAction(MONSTER_INFO* user, MONSTER_INFO* target, int action) {
  // CheckTarget also refuses a null target. The row needs no null test below, because a missing
  // row has kind 0 and ends in the default case.
  if (user == nullptr || !CheckTarget(target, action)) return 1;
  const ACTTBL* row = Action_GetActInfo(action);
  switch (effectKind(row)) {
    case kRecover: {
      const FEAT feat = traitsOf(target);
      const int hpMax = MnsPrm_GetHpMax(&target->prm, &feat);
      const int hp = MnsPrm_GetHp(&target->prm, &feat) + GetFieldRecoverNum(user, target, action);
      // 90 HP plus 50 with a maximum of 120 is stored as 120. Clamping before the cast also keeps
      // the sum from wrapping in 16 bits.
      target->prm.hp = static_cast<int16_t>(std::clamp(hp, 0, std::max(hpMax, 0)));
      return 0;
    }
    case kRevive: {
      // A failed roll returns before the target is touched, so it stays dead.
      if (SynRnd_GetRand(100) >= row->val_min) return 2;
      const FEAT targetFeat = traitsOf(target);
      const FEAT userFeat = traitsOf(user);
      const int hpMax = MnsPrm_GetHpMax(&target->prm, &targetFeat);
      const int share = row->val_max;
      const int low = row->prm_lo;
      const int high = row->prm_hi;
      const int roll = SynRnd_GetRand(10);
      const int wise = MnsPrm_GetWise(&user->prm, &userFeat);
      int amount = 1;
      // HP grows with wisdom between low and high. With hpMax 200, share 50, low 100, high 300 and
      // roll 5, base is 100: wisdom 200 gives 100 * 100 / 200 = 50, 300 gives 100, and 100 or less
      // gives 1. If low equals high, the first branch is taken, so the division never sees zero.
      if (wise > low) {
        const int base = hpMax * share / 100;
        if (wise >= high) {
          amount = (roll + 95) * base / 100;
        } else {
          amount = ((wise - low) * base / (high - low)) * (roll + 95) / 100;
        }
      }
      amount = std::max(Feat_Recover(&userFeat, action, amount, nullptr), 1);
      amount = std::min(amount, row->val_cap != 0 ? static_cast<int>(row->val_cap) : 9999);
      target->prm.death = 0;
      // At least 1 HP is stored, so a revived monster never stands at 0 with its death flag
      // cleared.
      target->prm.hp = static_cast<int16_t>(std::max(std::min(amount, hpMax), 1));
      return 0;
    }
    case kCure:
    case kCure2:
      target->prm.field_status = 0;
      return 0;
    default:
      return 1;
  }
}
