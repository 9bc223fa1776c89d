/*
 * Fills the action records that the battle plays: a turn set-up clears them, BtlAI_ThinkMns picks
 * a way of choosing by ai_kind, and write stores the action, side and slot. Tactics monsters score
 * their action list, encounter monsters take one of six slots by pattern, and both then ask a
 * target function for the slot. Monsters think one after another because a choice reads the
 * records of teammates. The second and combo checks later redo a choice or advance ai_start_point,
 * the position of the rotating patterns.
 */
#include <cstring>
#include <stdexcept>

#include "Battle/Action.h"
#include "Battle/ActionSet.h"
#include "Battle/Btl.h"
#include "Battle/BtlAI.h"
#include "Battle/BtlAIDat.h"
#include "Battle/BtlAIFunc.h"
#include "Battle/BtlDmg.h"
#include "Battle/BtlAITgtFunc.h"
#include "Battle/BtlStsTbl.h"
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
#include "GameData/SynRnd.h"

// How each monster chooses its action and target, the turn set-ups that call the choice, the
// re-checks before acting and the enemy tamer's member change. Every draw goes through the
// game's one generator in a fixed order: both devices of an online duel must stay in step.

namespace {

constexpr int kEncntTries = 13;
constexpr int kEncntRetries = 33;
constexpr int kBestMax = 100;

// Weights out of 256 of the six action slots, by action pattern 0-3.
constexpr int kEncntWeights[4][6] = {
    {43, 42, 43, 43, 42, 43},
    {68, 58, 48, 38, 27, 17},
    {210, 29, 10, 4, 2, 1},
    {70, 70, 70, 16, 15, 15},
};

// Random trait effects stay off while the AI scores and aims.
class RandomFeatOff {
 public:
  // Keeps the setting it found, so scopes may nest: BtlAI_ThinkEncnt holds one while chooseTarget
  // opens and closes its own, and the effects stay off.
  RandomFeatOff() : m_prev(FeatBtl_UseRandomFeat(false)) {}
  ~RandomFeatOff() { FeatBtl_UseRandomFeat(m_prev); }
  RandomFeatOff(const RandomFeatOff&) = delete;
  RandomFeatOff& operator=(const RandomFeatOff&) = delete;

 private:
  bool m_prev;
};

struct Choice {
  int act = 0;
  int side = 0;
  int slot = 0;
};

int otherSide(const BTLMNS* m) { return m->side == 0 ? 1 : 0; }
BTLMNS* party(int side) { return BtlMns_GetBtlMns(side, 0); }
int lv(const BTLMNS* m, int sts) { return m->sts.level[sts]; }

int targetClass(int act) {
  const ACTTBL* row = Action_GetActInfo(act);
  return row != nullptr ? (row->kind >> 4) & 0xF : 1;
}

int prioClass(int act) {
  const ACTTBL* row = Action_GetActInfo(act);
  return row != nullptr ? row->one_act : 0;
}

// Action numbers of the encounter slots come from the enemy table: one without an AI row has
// no flags instead of raising out of the battle.
int baseFlag(int act) {
  return static_cast<unsigned>(act) < static_cast<unsigned>(kAIActNum) ? BtlAIDat_GetAIBaseInfo(act)->flag : 0;
}

bool hasTrait(const BTLMNS* m, int t) { return m->info != nullptr && Feat_GetMasterFeatureNum(t, &m->info->feat) > 0; }

int actionPattern(const BTLMNS* m) { return m->info != nullptr ? m->info->ai_type : 0; }

// Combo turns take only combo actions the monster has the MP for.
bool comboRefuses(BTLMNS* m, int act) {
  if (!BtlMain_GetCombo()) return false;
  return !BtlCombo_CheckComboAct(act) || !BtlMns_CheckMpEnough(m, act, Action_CheckActAttr2(act, 0x80000200u) != 0);
}

uint8_t hitsPerAttack(const BTLMNS* m) {
  if (BtlMns_IsArousalMultAtck(m)) return 2;
  if (hasTrait(m, 30)) return static_cast<uint8_t>(BtlDmg_GetMotPrmDmgNum(const_cast<BTLMNS*>(m)));
  return 1;
}

// Zero means not yet worked out. fallback multiplies by mot_dmg_num, so the field has to be filled
// first or the estimated damage would be 0.
void fillHitCache(BTLMNS* m) {
  if (m->mot_dmg_num == 0) m->mot_dmg_num = hitsPerAttack(m);
}

int targetSlot(BTLMNS* m, int tgtSide, int act) {
  BTLAI_TGT_INFO info{m, party(tgtSide), act};
  // A level or action beyond the target table (enemy data, intelligence 3 and 4 of the
  // automatic AI) aims at slot 0.
  int no = 0;
  if (!BtlAIDat_TryGetAITargetFunc(m->side, BtlMns_GetIntelLevel(m), act, &no)) no = 0;
  return static_cast<int8_t>(BtlAITgtFunc_GetFunc(static_cast<unsigned short>(no))(&info));
}

// Classes 0 and 2 stay on the monster's own side, and class 2 is the monster itself, with no
// target function asked. The action must be settled first, since it selects both class and
// function.
void chooseTarget(BTLMNS* m, Choice* c) {
  RandomFeatOff off;
  const int cls = targetClass(c->act);
  c->side = cls == 0 || cls == 2 ? m->side : otherSide(m);
  c->slot = cls == 2 ? m->slot : targetSlot(m, c->side, c->act);
}

// Status 11 picks one of the three wild actions, unless a trait keeps the monster steady.
bool steadyUnderStatus11(const BTLMNS* m) { return hasTrait(m, 64) || hasTrait(m, 564); }

// Bit 15 set means nothing to replay, which leaves 0 free as a real answer: replaying the plain
// attack.
bool replayed(const BTLMNS* m, int* act) {
  const uint16_t r = BtlSts_GetReplayAct(&m->sts);
  if ((r & 0x8000) != 0) return false;
  *act = r;
  return true;
}

// The last opponent's draw decides whether a monster that any opponent could fell defends.
int fallback(BTLMNS* m, BTLMNS* opp) {
  if (BtlMain_GetCombo() || BtlMain_GetActCnt() > 1) return 0;
  int act = 0;
  bool decided = false;
  if (m->prm.tactics == 4 && BtlMns_GetIntelLevel(m) < 1) decided = true;
  if (!decided) {
    int killable = 0;
    for (int i = 0; i < 4; ++i) {
      BTLMNS* o = &opp[i];
      if (!BtlMns_CheckExsit(o)) continue;
      fillHitCache(m);
      if (BtlMns_GetPrmHp(o) <= BtlDmg_GetAtckDamage(m, o, 0, 0, 0, 1, false)) ++killable;
    }
    if (killable >= 2) decided = true;
  }
  if (!decided) {
    bool anyActs = false;
    bool defend = false;
    for (int i = 0; i < 4 && !decided; ++i) {
      BTLMNS* o = &opp[i];
      if (!BtlMns_CheckAction(o)) continue;
      anyActs = true;
      fillHitCache(o);
      // Surviving one acting opponent is enough to attack. With 100 HP, an estimate of 40 and 2
      // hits give 80, so the loop ends; 3 hits give 120 and cost a draw, with a chance of one in
      // four to defend.
      if (BtlMns_GetPrmHp(m) > BtlDmg_GetAtckDamage(o, m, 0, 0, 0, 1, false) * o->mot_dmg_num) {
        decided = true;
      } else {
        defend = SynRnd_GetRand(4) == 0;
      }
    }
    if (!decided) act = anyActs && defend && !BtlMain_IsLivingDeadMns(m) ? 1 : 0;
  }
  // This test overrides even a settled attack. A present opponent counts when its status 30 is 0
  // and either its status 31 is 0 or the monster has a level of status 8; with none, the answer is
  // 1.
  bool reachable = false;
  for (int i = 0; i < 4; ++i) {
    const BTLMNS* o = &opp[i];
    if (BtlMns_CheckExsit(o) && lv(o, 30) == 0 && (lv(o, 31) == 0 || lv(m, 8) > 0)) reachable = true;
  }
  return reachable ? act : 1;
}

bool encntRefuses(BTLMNS* m, int act, bool absorbTest) {
  if (BtlMain_GetActCnt() > 1 && prioClass(act) != 0) return true;
  if (BtlAI_CheckRepeatAct(m->side, act, m->slot)) return true;
  if (BtlAI_CheckExcludeActParty(act, m->side)) return true;
  if (comboRefuses(m, act)) return true;
  return absorbTest && BtlAI_IsAtckAbsorbed(m, act);
}

// Scores an encounter action when its class asks for it; a negative score turns it into the
// plain attack.
int scoredEncnt(BTLMNS* m, BTLMNS* prty, BTLMNS* opp, int act) {
  if ((baseFlag(act) & 0x09) == 0) return act;
  // Only the sign is used. From a base of 10000 a -128 entry gives -1 at once, while ordinary
  // modifiers would have to take off more than 10000.
  return BtlAI_CalcActScore(m, prty, opp, act, 10000, 0) < 0 ? 0 : act;
}

// Pattern 6: slot 0 on even counts, else a drawn slot 1-5; a refused drawn slot draws again
// among the untried ones.
int pattern6(BTLMNS* m) {
  const int c = m->ai_start_point;
  const int k = c % 2 == 0 ? 0 : 1 + SynRnd_GetRand(5);
  if (BtlAI_IsActUsable(m, BtlAI_GetEncntAct(m, k))) return BtlAI_GetEncntAct(m, k);
  if (k == 0) return 0;
  bool tried[6] = {};
  tried[k] = true;
  int marked = 1;
  // Repeated draws are skipped but still use up the generator; marked counts distinct slots, so
  // the loop ends once all five of 1-5 have been refused.
  while (marked < 5) {
    const int d = 1 + SynRnd_GetRand(5);
    if (tried[d]) continue;
    if (BtlAI_IsActUsable(m, BtlAI_GetEncntAct(m, d))) return BtlAI_GetEncntAct(m, d);
    tried[d] = true;
    ++marked;
  }
  return 0;
}

int rotatingSlotAct(BTLMNS* m, int pattern) {
  const int c = m->ai_start_point;
  switch (pattern) {
    case 4: return BtlAI_GetEncntAct(m, c % 6);
    case 5: return BtlAI_GetEncntAct(m, 2 * (c % 3) + SynRnd_GetRand(2));
    case 6: return pattern6(m);
    default: {
      const int q = c % 4;
      // Pattern 7 repeats after four counts: slot 0 or 1, slot 2 or 3, then 4, then 5. A count of
      // 6 gives q = 2 and slot 4.
      return BtlAI_GetEncntAct(m, q <= 1 ? 2 * q + SynRnd_GetRand(2) : q == 2 ? 4 : 5);
    }
  }
}

void write(BTLMNS* m, const Choice& c) {
  if (BTLAI_ACT* a = BtlAI_GetActorAction(m->side, m->slot)) {
    a->act_no = static_cast<uint16_t>(c.act);
    a->tgt_side = static_cast<uint8_t>(c.side);
    a->tgt_pno = static_cast<int8_t>(c.slot);
  }
}

Choice randomAttack(const BTLMNS* m) {
  Choice c;
  c.act = 0;
  c.side = otherSide(m);
  c.slot = SynRnd_GetRand(4);
  return c;
}

Choice encntUntilUsable(BTLMNS* m, BTLMNS* prty, BTLMNS* opp) {
  for (int i = 0; i < kEncntRetries; ++i) {
    Choice c;
    BtlAI_ThinkEncnt(m, prty, opp, &c.act, &c.side, &c.slot);
    if (BtlAI_IsActUsable(m, c.act)) return c;
    ++m->ai_start_point;
  }
  return randomAttack(m);
}

// Goes through the scored tactics whatever ai_kind says, so an ally of another kind also gets a
// tactics choice when it is re-thought.
void think(BTLMNS* m, bool rethink) {
  Choice c;
  BtlAI_ThinkTactics(m, party(m->side), party(otherSide(m)), &c.act, &c.side, &c.slot, rethink ? 1 : 0);
  write(m, c);
}

// Must run before a monster thinks: BtlAI_CheckRepeatAct compares with teammates' act_no, and
// numbers left from the last turn would refuse actions nobody has chosen yet.
void turnReset() {
  for (int side = 0; side < 2; ++side) {
    for (int slot = 0; slot < 4; ++slot) {
      BTLAI_ACT* a = BtlAI_GetActorAction(side, slot);
      a->act_no = kBtlAINopAct;
      a->tgt_pno = -1;
      a->fixed = 0;
      a->overlap = 0;
    }
  }
  BtlAI_ClearPrioTbl();
}

void thinkSide(int side) {
  for (int slot = 0; slot < BtlMns_GetPrtyNum(side) && slot < 4; ++slot) BtlAI_ThinkMns(slot, party(side), party(1 - side));
}

}  // namespace

uint16_t BtlAI_GetEncntAct(const BTLMNS* m, int i) {
  if (m == nullptr || m->info == nullptr || i < 0 || i >= 6) return 0;
  // The six slots are 16-bit words at the front of the hand-over action flags.
  uint16_t act = 0;
  std::memcpy(&act, reinterpret_cast<const unsigned char*>(m->info->act_flg) + 2 * i, sizeof(act));
  return act;
}

bool BtlAI_CheckRepeatAct(int side, int act, int slot) {
  if ((baseFlag(act) & 0x20) == 0) return false;
  const BTLMNS* m = BtlMns_GetBtlMns(side, slot);
  if (m != nullptr && BtlMain_GetActCnt() > 1 && m->last_act == act) return true;
  for (int i = 0; i < 4; ++i) {
    if (i == slot) continue;
    const BTLAI_ACT* a = BtlAI_GetActorAction(side, i);
    if (a != nullptr && a->act_no == act) return true;
  }
  return false;
}

bool BtlAI_IsActUsable(BTLMNS* m, int act) {
  // Actions without attribute 1 skip the MP and once-only tests; of these, only an ally's action
  // whose low kind digit is 2 is refused.
  if (Action_CheckActAttr(act, 1) == 0) return !((Action_GetActInfo(act)->kind & 0xF) == 2 && m->side == 0);
  const int cost = static_cast<int16_t>(Action_GetActMp(act, BtlMns_GetPrmMp(m), m->info != nullptr ? &m->info->feat : nullptr, &m->sts));
  const int level = m->info != nullptr ? m->info->intel_level : 0;
  // Levels 0 and 5 pass even when MP is short, and a monster without info counts as level 0.
  const bool affordable = BtlMns_GetPrmMp(m) >= cost || level == 0 || level == 5;
  return affordable && !BtlMain_UsedOneAct(m, act);
}

bool BtlAI_IsAtckAbsorbed(BTLMNS* m, int act) {
  if (act != 0) return false;
  const BTLSTSTBL* tension = BtlDat_GetStatusInfo(8);
  if (tension != nullptr && lv(m, 8) == tension->lv_max) return false;
  if (BtlMns_GetPrmWise(m, true) < 51) return false;
  BTLMNS* opp = party(otherSide(m));
  if (BtlMns_CheckLargeOverAtck(m)) {
    // This attack is judged by its total over the opponents present: estimates of -30 and 20 sum
    // to -10 and count as absorbed, though one target would take damage.
    int sum = 0;
    for (int i = 0; i < 4; ++i) {
      if (BtlMns_CheckExsit(&opp[i])) sum += BtlDmg_ActGetMaxDamage(m, &opp[i], 0);
    }
    return sum < 0;
  }
  const int slot = targetSlot(m, otherSide(m), 0);
  return slot >= 0 && slot < 4 && BtlDmg_ActGetMaxDamage(m, &opp[slot], 0) < 0;
}

// Walks the action's condition rows and adds val_true or val_false. From a base of 100, a row that
// holds with 20 and one that fails with -30 give 90. An action without rows keeps its base; a -128
// on the side that applies vetoes it with -1, and callers refuse a negative sum alike.
int BtlAI_CalcActScore(BTLMNS* m, BTLMNS* prty, BTLMNS* opp, int act, int base, int rethink) {
  BTLAI_FUNC_INFO info{m, prty, opp, act, 0, static_cast<uint8_t>(rethink), -1};
  int score = base;
  int first = 0;
  int last = -1;
  if (!BtlAIDat_GetAIActionIndex(act, &first, &last)) return score;
  // A range past the condition rows (damaged table) stops at the last row.
  for (int row = first; row <= last && row < kAIActionFixNum; ++row) {
    const AI_ACTION_FIX* fix = BtlAIDat_GetAIActionFix(row);
    // A condition number past the function table (damaged row) counts as one that never
    // holds, at every level.
    if (fix->cond_no < kBtlAIActFuncNum) {
      const int level = BtlMns_GetIntelLevel(m);
      // Each level has its own bit, so level 3 asks with mask 8. A condition not enabled for the
      // level is skipped and adds neither value.
      const unsigned mask = level >= 0 && level < 8 ? 1u << level : 0u;
      if (BtlAIDat_GetAIActConditionAttr(fix->cond_no, static_cast<uint8_t>(mask)) == 0) continue;
    }
    // Reset for each row, since a condition may leave its own score here; 0 or more, 0 included,
    // replaces val_true, and a stale one would leak into the next row.
    info.score = -1;
    if (BtlAIFunc_CheckCondition(fix->cond_no, &info)) {
      if (fix->val_true == -128) return -1;
      score += info.score >= 0 ? info.score : fix->val_true;
    } else {
      if (fix->val_false == -128) return -1;
      score += fix->val_false;
    }
  }
  return score;
}

// Tries its sources in order: a replayed action, the wild actions of status 11, the scored list,
// then fallback. Each result still passes through chooseTarget, so a replay repeats the action but
// aims afresh.
void BtlAI_ThinkTactics(BTLMNS* m, BTLMNS* prty, BTLMNS* opp, int* act, int* side, int* slot, int rethink) {
  Choice c;
  if (!BtlMns_CheckAction(m)) {
    *act = kBtlAINopAct;
    *side = otherSide(m);
    *slot = 0;
    return;
  }
  if (replayed(m, &c.act)) {
  } else if (lv(m, 11) != 0) {
    if (steadyUnderStatus11(m)) {
      c.act = 119;
    } else if (FeatBtl_Rand(m, 4, 1)) {
      c.act = 204;
    } else if (FeatBtl_Rand(m, 6, 5)) {
      c.act = 203;
    } else {
      c.act = 205;
    }
  } else {
    uint16_t best[kBestMax];
    int bestNum = 0;
    int bestScore = -1;
    const int tactics = m->prm.tactics;
    for (int p = 0; p < m->act_num && p < kBtlMnsActListNum; ++p) {
      const int a = m->act_list[p];
      if (comboRefuses(m, a)) continue;
      if (BtlAI_CheckExcludeActParty(a, m->side)) continue;
      const int use = SynGame_GetActSetUse(&m->prm, static_cast<unsigned short>(p));
      // Tactics from 4 up skip scoring, so nothing is listed and fallback decides; numbers from
      // kAIActNum up have no base row to read.
      if (use == 2 || tactics >= 4 || a >= kAIActNum) continue;
      const AI_BASE_INFO* bi = BtlAIDat_GetAIBaseInfo(a);
      const int base = use == 1 ? bi->score_use[tactics] : bi->score[tactics];
      if (base == 0) continue;
      int score = 0;
      {
        RandomFeatOff off;
        score = BtlAI_CalcActScore(m, prty, opp, a, base, rethink);
      }
      if (score < 0) continue;
      // Adds 0-49 so that close scores can swap: 100 with a draw of 45 beats 130 with a draw of
      // 10, while a lead of 50 cannot be made up. Vetoed actions make no draw.
      score += SynRnd_GetRand(50);
      if (score > bestScore) {
        bestScore = score;
        bestNum = 0;
      }
      if (score == bestScore && bestNum < kBestMax) best[bestNum++] = static_cast<uint16_t>(a);
    }
    if (bestNum > 0) {
      c.act = best[SynRnd_GetRand(bestNum)];
    } else {
      RandomFeatOff off;
      c.act = fallback(m, opp);
    }
  }
  chooseTarget(m, &c);
  *act = c.act;
  *side = c.side;
  *slot = c.slot;
}

void BtlAI_ThinkEncnt(BTLMNS* m, BTLMNS* prty, BTLMNS* opp, int* act, int* side, int* slot) {
  RandomFeatOff off;
  Choice c;
  if (!BtlMns_CheckAction(m)) {
    *act = kBtlAINopAct;
    *side = otherSide(m);
    *slot = 0;
    return;
  }
  if (replayed(m, &c.act)) {
  } else if (lv(m, 11) != 0) {
    if (steadyUnderStatus11(m)) {
      c.act = 119;
    } else {
      const int d = SynRnd_GetRand(8);
      c.act = d < 5 ? 203 : d < 7 ? 204 : 205;
    }
  } else {
    const int pattern = actionPattern(m);
    if (pattern <= 3) {
      c.act = 0;
      for (int tryNo = 1; tryNo <= kEncntTries; ++tryNo) {
        // The draw walks along the weights: with pattern 1 a draw of 130 passes 68 and 126 but not
        // 174, so slot 2 is taken. Stopping at k = 5 leaves the rest to the last slot.
        const int r = SynRnd_GetRand(256);
        int sum = 0;
        int k = 0;
        while (k < 5 && sum + kEncntWeights[pattern][k] <= r) sum += kEncntWeights[pattern][k++];
        c.act = scoredEncnt(m, prty, opp, BtlAI_GetEncntAct(m, k));
        // The last pass makes its draws and scoring, then discards the result for the plain attack
        // and raises the give-up flag, so at most 12 picks can be accepted.
        if (tryNo == kEncntTries) {
          c.act = 0;
          BtlAI_SetGiveUp(1);
          break;
        }
        if (!encntRefuses(m, c.act, true)) break;
      }
    } else if (pattern <= 7) {
      for (int tryNo = 1; tryNo <= kEncntTries; ++tryNo) {
        c.act = scoredEncnt(m, prty, opp, rotatingSlotAct(m, pattern));
        if (tryNo == kEncntTries) {
          c.act = 0;
          BtlAI_SetGiveUp(1);
          break;
        }
        if (!encntRefuses(m, c.act, false)) break;
        // A refusal moves the rotation on; an accepted slot leaves the count alone, and
        // BtlAI_SecondCheck advances it later.
        ++m->ai_start_point;
      }
    } else {
      c.act = 0;
    }
  }
  chooseTarget(m, &c);
  // After giving up without a level of status 8, an aim at an opponent under status 31 turns the
  // action into 2, keeping the side and slot already chosen. The flag is lowered whether or not
  // that happens.
  if (BtlAI_GetGiveUp() != 0 && lv(m, 8) <= 0) {
    BtlAI_SetGiveUp(0);
    const BTLMNS* t = c.side != m->side && c.slot >= 0 && c.slot < 4 ? &party(c.side)[c.slot] : nullptr;
    if (t != nullptr && lv(t, 31) != 0) c.act = 2;
  }
  *act = c.act;
  *side = c.side;
  *slot = c.slot;
}

void BtlAI_ThinkMns(int slot, BTLMNS* prty, BTLMNS* opp) {
  if (prty == nullptr || slot < 0 || slot > 3) return;
  BTLMNS* m = &prty[slot];
  Choice c;
  switch (m->ai_kind) {
    case 0: BtlAI_ThinkTactics(m, prty, opp, &c.act, &c.side, &c.slot, 0); break;
    case 1: c = encntUntilUsable(m, prty, opp); break;
    case 2:
      c.act = BtlAI_GetEncntAct(m, Btl_GetTurnCnt() % 6);
      BtlAI_IsActUsable(m, c.act);  // asked, but the rotation plays the slot anyway
      c.side = otherSide(m);
      c.slot = 0;
      break;
    default: c = randomAttack(m); break;
  }
  write(m, c);
}

int BtlAI_GetActTgtPno(int side, int slot, int tgtSide, int act) {
  BTLMNS* m = BtlMns_GetBtlMns(side, slot);
  if (m == nullptr) return 0;
  RandomFeatOff off;
  return targetSlot(m, tgtSide, act);
}

void BtlAI_SetEncountStartPoint(int slot) {
  BTLMNS* m = BtlMns_GetBtlMns(1, slot);
  if (m == nullptr) return;
  const int pattern = actionPattern(m);
  // Pattern 4 may start at any of its six slots and pattern 7 at either of its first two steps;
  // the others start at 0 without a draw.
  m->ai_start_point = static_cast<uint8_t>(pattern == 4 ? SynRnd_GetRand(6) : pattern == 7 ? SynRnd_GetRand(2) : 0);
}

// --- turn set-ups ---

int BtlAI_SetDefaultAI() {
  turnReset();
  BtlAI_ResetExcludeActParty();
  // Each step covers both sides before the next begins, and the reverse flag swaps which side
  // leads, so this order is also the order of the random draws.
  const int first = Btl_IsNotReverse() ? 0 : 1;
  const int order[2] = {first, 1 - first};
  for (int side : order) BtlMns_SetActCntAll(side);
  for (int side : order) BtlMns_SetCowardAll(side);
  for (int side : order) thinkSide(side);
  return BtlAI_SortActPrio();
}

int BtlAI_SetDefaultAIAllyOnly() {
  turnReset();
  BtlMns_SetActCntAll(0);
  BtlMns_SetCowardAll(0);
  thinkSide(0);
  return BtlMns_GetPrtyNum(0);
}

void BtlAI_SetRandomEnmyActOnly() {
  turnReset();
  BtlMns_ReqReThinkAll(false);
  BtlMns_SetActCntAll(1);
  BtlMns_SetCowardAll(1);
  const int n = BtlAI_SortActPrio();
  bool first = true;
  for (int i = 0; i < n; ++i) {
    const AI_PRIO* e = BtlAI_GetPrioEntry(i);
    if (e == nullptr || e->side != 1 || !BtlMns_CheckExsit(BtlMns_GetBtlMns(1, e->slot))) continue;
    // The first present enemy thinks for certain; each further one needs a draw of 0 or 1 out of
    // three, and a 2 ends the loop. The second therefore thinks with a chance of 2/3 and the third
    // with 4/9.
    if (!first && SynRnd_GetRand(3) > 1) break;
    first = false;
    BtlAI_ThinkMns(e->slot, party(1), party(0));
  }
}

int BtlAI_SetScoutFailAI() {
  turnReset();
  BtlMns_ReqReThinkAll(false);
  BtlMns_SetActCntAll(1);
  BtlMns_SetCowardAll(1);
  if (!BtlMain_IsPreAtckAllyTurn()) {
    for (int slot = 0; slot < BtlMns_GetPrtyNum(1) && slot < 4; ++slot) {
      if (BtlMns_CheckExsit(BtlMns_GetBtlMns(1, slot))) BtlAI_ThinkMns(slot, party(1), party(0));
    }
  }
  return BtlAI_SortActPrio();
}

// --- re-thinking ---

void BtlAI_ReThink(int side, int slot) {
  BTLMNS* m = BtlMns_GetBtlMns(side, slot);
  BTLAI_ACT* a = BtlAI_GetActorAction(side, slot);
  if (m == nullptr || a == nullptr) return;
  think(m, true);
  a->fixed = 0;
}

void BtlAI_SecondCheck(int side, int slot) {
  BTLMNS* m = BtlMns_GetBtlMns(side, slot);
  BTLAI_ACT* a = BtlAI_GetActorAction(side, slot);
  if (m == nullptr || a == nullptr) return;
  if (side == 0 || m->ai_kind == 0) {
    // Redoes the choice when it is not fixed, or from the second action on even if it is. Actions
    // with a priority class keep theirs unless status 11 is active, and an empty action is left
    // alone.
    if ((a->fixed == 0 || BtlMain_GetActCnt() >= 2) && a->act_no != kBtlAINopAct &&
        (prioClass(a->act_no) == 0 || lv(m, 11) != 0)) {
      think(m, true);
    }
  }
  // Not an else: an ally of kind 1 passes through both parts, and the test reads the action think
  // may just have written. An absorbed attack leaves the rotation where it is.
  if (m->ai_kind == 1) {
    if (BtlAI_IsAtckAbsorbed(m, a->act_no)) {
      a->act_no = 2;
      a->tgt_side = m->side;
      a->tgt_pno = static_cast<int8_t>(m->slot);
    } else {
      ++m->ai_start_point;
    }
  }
}

// Acts on combo actions alone. An ally or tactics monster chooses again unless fixed; a kind 1
// enemy keeps its action and only moves its rotation on.
void BtlAI_ComboCheck(int side, int slot) {
  BTLMNS* m = BtlMns_GetBtlMns(side, slot);
  BTLAI_ACT* a = BtlAI_GetActorAction(side, slot);
  if (m == nullptr || a == nullptr || !BtlCombo_CheckComboAct(a->act_no)) return;
  if (side == 0 || m->ai_kind == 0) {
    if (BtlMns_CheckAction(m) && a->fixed == 0) think(m, false);
  } else if (m->ai_kind == 1) {
    ++m->ai_start_point;
  }
}

void BtlAI_ReThinkEncntAi(int side, int slot) {
  BTLMNS* m = BtlMns_GetBtlMns(side, slot);
  BTLAI_ACT* a = BtlAI_GetActorAction(side, slot);
  if (m == nullptr || a == nullptr || m->ai_kind != 1 || a->act_no == kBtlAINopAct) return;
  write(m, encntUntilUsable(m, party(m->side), party(otherSide(m))));
}

// --- the enemy tamer's member change ---

bool BtlAI_ComChange() {
  if (BtlMns_GetAlivePrtyNum(3) == 0) return false;
  const int type = Btl_GetBtlType();
  if (type != 0 && type != 6) return false;
  if (Btl_GetRule(0x2000000) != 0 || BtlTkg_UsedPartyChange(1)) return false;
  int first = 0;
  int last = -1;
  if (!BtlAIDat_GetAIChangeIndex(&first, &last) || first > last) return false;
  BTLAI_FUNC_INFO info{party(1), party(1), party(0), 0, 0, 0, -1};
  int sum = 0;
  for (int row = first < 0 ? 0 : first; row <= last && row < kAIChangeFixNum; ++row) {
    const AI_ACTION_FIX* fix = BtlAIDat_GetAIChangeFix(row);
    info.score = -1;
    if (BtlAIFunc_CheckCondition(fix->cond_no, &info)) {
      if (fix->val_true == -128) return false;
      sum += info.score >= 0 ? info.score : fix->val_true;
    } else {
      if (fix->val_false == -128) return false;
      sum += fix->val_false;
    }
  }
  // The sum starts at 0 and must exceed 100: rows of 60 and 40 are not enough.
  return sum > 100;
}

// --- the online duel's peer ---

bool BtlAI_SetBtlAiPeerTbl(int slot, const BTLAI_ACT& peer) {
  BTLMNS* m = BtlMns_GetBtlMns(1, slot);
  if (m == nullptr || slot < 0 || slot > 3) return false;
  // The peer's sides are mirrored: its side 1 is the local ally side.
  const int side = peer.tgt_side == 1 ? 0 : 1;
  const int act = peer.act_no;
  const int tgt = peer.tgt_pno;
  const bool knownAct = act < kActNum && Action_GetActInfo(act) != nullptr;
  const bool knownTgt = peer.tgt_side <= 1 && (tgt == -1 || tgt == 5 || (tgt >= 0 && tgt <= 3));
  if (knownAct && knownTgt) return BtlAI_SetBtlAiEnmyTbl(slot, act, side, tgt, peer.fixed != 0 ? 1 : 0);
  // A record no device would send: the monster attacks the first ally present instead.
  int first = 0;
  while (first < 3 && !BtlMns_CheckExsit(BtlMns_GetBtlMns(0, first))) ++first;
  // The search stops at slot 3 without testing it, so this check is still needed; with no ally
  // present the target is slot 0.
  if (!BtlMns_CheckExsit(BtlMns_GetBtlMns(0, first))) first = 0;
  BtlAI_SetBtlAiEnmyTbl(slot, 0, 0, first, 1);
  return false;
}
