// The turn state machine of one fight.
#include "Battle/BtlMain.h"

#include <cstring>

#include "Battle/Action.h"
#include "Battle/BattleCallback.h"
#include "Battle/BattleHooks.h"
#include "Battle/Btl.h"
#include "Battle/BtlAI.h"
#include "Battle/BtlAppeal.h"
#include "Battle/BtlAtck.h"
#include "Battle/BtlChg.h"
#include "Battle/BtlDmg.h"
#include "Battle/BtlFin.h"
#include "Battle/BtlMainState.h"
#include "Battle/BtlMns.h"
#include "Battle/Communication.h"
#include "Battle/BtlSct.h"
#include "Battle/BtlSeq.h"
#include "Battle/BtlSts.h"
#include "Battle/FeatBtl.h"
#include "Battle/FeatTbl.h"
#include "GameData/EnmyKind.h"
#include "GameData/Feat.h"
#include "GameData/MessageHooks.h"
#include "GameData/SynRnd.h"

namespace BtlMainDetail {

// The single State is a function-local static, built on first use and kept between frames. That is
// how a step can stop at the end of one frame and resume on the next.
State& state() {
  static State s;
  return s;
}

}  // namespace BtlMainDetail

using BtlMainDetail::State;
using BtlMainDetail::state;

namespace {

// Added to cmdLimit.elapsed once a frame while state 2 takes commands, so 30 frames of waiting
// count as one second.
constexpr float kFrameSeconds = 1.0f / 30.0f;

// Takes a bit position, not a mask: rule(22) tests 1ull << 22. The 64-bit shift matters because
// positions above 31 are used too, such as rule(34).
bool rule(int bit) { return Btl_GetRule(1ull << bit) != 0; }

// Answers false for a missing monster or one without info, so callers can ask without checking
// first.
bool hasFeat(const BTLMNS* m, int t) {
  return m != nullptr && m->info != nullptr && Feat_GetMasterFeatureNum(t, &m->info->feat) > 0;
}

// Goes by parity, so sides 0 and 2 both count as allies. A null monster is no ally, which makes
// otherSide(nullptr) answer 0.
bool isAlly(const BTLMNS* m) { return m != nullptr && (m->side & 1) == 0; }
int otherSide(const BTLMNS* m) { return isAlly(m) ? 1 : 0; }

void msg(int a, int b, int n, int palette) { D2BtlOpenWndMsgData(a, b, n, true, palette, 0); }

// The family is the high nibble of rank_family: 0x35 gives 3. Unknown monsters fall back to 0, so
// the message number 47 + family in showConvi still has a value.
int family(const BTLMNS* m) {
  if (m == nullptr || m->info == nullptr) return 0;
  const ENMYKINDTBL_STRC* k = EnmyKind_GetEnmyKindInfo(m->info->kind);
  return k != nullptr ? k->rank_family >> 4 : 0;
}

// The end of every frame but the last.
int endFrame() {
  // The 0 returned below is also the result of BtlMain_Main for this frame and means the fight
  // goes on; state 59 is the one that answers 1.
  if (BtlMain_GetCombo()) BtlCombo_Update();
  BtlAppeal_Update();
  Btl_Update();
  return 0;
}

void restartClock() { state().cmdLimit.reset(); }

// Detour through state 47, which plays the end of a combo if one is due and then continues in ret.
// There is one return slot, so a second goCombo before state 47 has run replaces the first target.
void goCombo(int ret) {
  state().comboReturn = static_cast<uint8_t>(ret);
  state().state = 47;
}

// Detour through states 43 and 44, which show the pending type conversions and then continue in
// ret. With nothing pending, state 44 passes straight on.
void goConvi(int ret) {
  state().conviReturn = static_cast<uint8_t>(ret);
  state().state = 43;
}

// Detour through the counter states 41 and 42. The fight reaches ret only if the finish check
// after the counter finds no end; otherwise it goes to state 27.
void goCounter(int ret) {
  state().counterReturn = static_cast<uint8_t>(ret);
  state().state = 41;
}

// Allies may act unless the enemies struck first; enemies unless the allies did.
bool mayActThisTurn(const BTLMNS* m) {
  // enmyOnlyLost is not looked at here, so the turn after a failed scout or escape does not block
  // an ally through this test.
  const auto& s = state();
  return isAlly(m) ? s.enmyOnlyPreAtck == 0 : s.allyOnly == 0;
}

// Whether the actor takes its turn update (no turn flag, or its side is the one acting).
bool takesTurnUpdate(const BTLMNS* m) {
  const auto& s = state();
  // With enmyOnlyLost as the one flag set, this test fails and so do both cases below: state 15
  // then updates nobody.
  if (s.allyOnly == 0 && s.enmyOnlyPreAtck == 0 && s.enmyOnlyLost == 0) return true;
  return (s.allyOnly != 0 && isAlly(m)) || (s.enmyOnlyPreAtck != 0 && !isAlly(m));
}

// The random-key order of the trait lists: keyed entries move before lower keys.
void keyOrder(BtlMainDetail::FeatEntry* list, int n) {
  // Sized for the turn list but also used for the start list, so n must not exceed kTurnFeatNum
  // for either caller.
  int key[BtlMainDetail::kTurnFeatNum];
  for (int i = 0; i < n; ++i) {
    const int t = list[i].feat;
    const bool keyed = t == 127 || t == 236 || t == 247 || t == 248 || (t >= 255 && t <= 262);
    // A random number is drawn for keyed traits alone, in list order. The other traits get -1 as a
    // mark for no key.
    key[i] = keyed ? SynRnd_GetRand(9999) : -1;
  }
  for (int j = 0; j < n; ++j) {
    // A position without a key starts no exchange, and its -1 can't beat a key of 0 or more below
    // either. Unkeyed traits therefore keep their place, and keyed ones trade places among
    // themselves.
    if (key[j] < 0) continue;
    for (int k = j; k < n; ++k) {
      if (key[k] > key[j]) {
        const BtlMainDetail::FeatEntry e = list[j];
        list[j] = list[k];
        list[k] = e;
      }
    }
  }
}

// The trait that runs straight after t for the same monster, or 0 for none. The callers write it
// over the current list entry, so 542 runs again as 994; 994 has no follow-up, which ends the
// chain.
int followUp(int t) {
  switch (t) {
    case 542: return 994;
    case 543: return 961;
    case 550: return 960;
    case 557: return 995;
    case 689:
    case 690: return 989;
    default: return 0;
  }
}

// --- state 4: the choice and dispatch of the next action ---
void dispatch() {
  // Runs to its end in one call without waiting for a frame. Each exit sets the next state, and
  // several exits replace the chosen action with another one.
  auto& s = state();
  BtlMns_InitTurnRecord();
  BtlMns_InitFeatEfcAll();
  BtlMain_ClearTypeConvi();
  int side = 0;
  int slot = 0;
  BtlAI_GetActorFromPrio(s.mnsCnt, &side, &slot);
  BTLMNS* m = BtlMns_GetBtlMns(side, slot);
  BTLAI_ACT* rec = BtlAI_GetActorAction(side, slot);
  // Without a monster or an action record there is nothing to run. Going on to state 24 still
  // counts the entry, so the turn moves on.
  if (m == nullptr || rec == nullptr) {
    s.actor = m;
    goCombo(24);
    return;
  }
  // actCnt 0 marks the actor's first action this turn, where the number of its actions is settled.
  // Later actions of the same actor come through the other branch.
  if (s.actCnt == 0) {
    s.actNum = static_cast<int8_t>(BtlMns_GetActCnt(m));
    if (m->sts.level[11] != 0 && s.allyOnly == 0) BtlAI_ReThinkEncntAi(side, slot);
    // Action 6 needs a count of at least one. With 0 it would be replaced by the nop below and
    // would be sent to state 52 instead of showing its messages in state 51.
    if (rec->act_no == 6 && s.actNum == 0) s.actNum = 1;
    // Covers a song whose replay action was set in sts_turn_init but reads 0xFFFF in the current
    // status. The song is then replaced by a nop that counts as one action.
    if (Action_IsSong(rec->act_no) && BtlSts_GetReplayAct(&m->sts_turn_init) != 0xFFFF &&
        BtlSts_GetReplayAct(&m->sts) == 0xFFFF) {
      s.actNum = 1;
      BtlAI_SetNop(side, slot);
    }
    if (s.actNum == 0) BtlAI_SetNop(side, slot);
    // Taken on the first action only, and not on a retry, so the value from the first attempt
    // stands.
    if (s.retry == 0) s.actorAbsent = BtlMns_CheckAbsent(m) ? 1 : 0;
  } else if (s.allyOnly == 0 && s.retry == 0) {
    BtlAI_ReThinkEncntAi(side, slot);
  }
  // A retry, or a song repeated from last_act, skips the second check and keeps the action as
  // recorded. The retry flag is used up by this one pass.
  if (s.retry != 0 || (Action_IsSong(rec->act_no) && rec->act_no == m->last_act)) {
    s.retry = 0;
  } else {
    BtlAI_SecondCheck(side, slot);
  }
  // Read this late on purpose: the rethink, nop and second-check calls above work on this same
  // side and slot.
  const int act = rec->act_no;
  s.curAct = static_cast<uint16_t>(act);
  const ACTTBL* row = Action_GetActInfo(act);
  BTLMNS* t = BtlMns_GetBtlMns(rec->tgt_side, rec->tgt_pno);
  // A target that fails the existence check is swapped for another one on its side. The exception
  // is an action with 3 in bits 8 to 11 of kind, such as 0x0302, which keeps the target as long as
  // its exist field is set.
  if (t != nullptr && !BtlMns_CheckExsit(t) && (t->exist == 0 || ((row->kind >> 8) & 0xF) != 3)) {
    t = BtlMns_GetExsitTarget(rec->tgt_side);
  }
  s.targetSide = rec->tgt_side;
  if (BtlMns_GetCombo(m)) {
    BtlMain_AddComboActNum();
    BtlCombo_SetActEffect();
  }
  s.actor = m;
  // Cleared first, so the exits that choose no target, such as fleeing or states 51 and 52, don't
  // inherit the target of the previous action.
  s.target = nullptr;
  if (!BtlMns_CheckExsit(m)) return goCombo(24);
  // State 50 comes back to state 4, so this whole function runs again for the same actor. The
  // overlap flag is what tells the two passes apart.
  if (!BtlMns_GetOverlap(m) && !BtlMns_GetCombo(m) && BtlOverlap_CheckStart(s.mnsCnt, s.prioNum)) {
    s.state = 49;
    return;
  }
  if (BtlMns_GetOverlap(m)) {
    // The flag is used up here. This actor skips its own action and goes straight to the
    // end-of-action work in state 15.
    BtlMns_SetOverlap(m, false);
    s.state = 15;
    return;
  }
  const bool may = mayActThisTurn(m);
  // Shared condition of the two trait replacements below: status 59 is off and the chosen action
  // is neither 258 nor 264.
  const bool free = m->sts.level[59] == 0 && act != 258 && act != 264;
  if (BtlMns_CheckAbsent(m) && (hasFeat(m, 65) || hasFeat(m, 565)) && free && may) {
    BtlMns_ClearAbsent(m);
    BtlTension_SetTensionNo(4);
    // When the monster has both traits, 565 wins over 65; it is also the one that gets marked as
    // an activated trait.
    const int trait = hasFeat(m, 565) ? 565 : 65;
    if (trait == 565) BtlMns_SetActFeat(m, 565);
    BtlTension_SetMsgNo(8, 0, trait, 2);
    // This value lasts until state 15, which writes the act number from the AI record over it.
    m->last_act = 6;
    BtlTension_Init(1, nullptr);
    s.state = 11;
    return;
  }
  // Status 10 together with trait 62 or 562 replaces the chosen action with attack 0, aimed at
  // slot 0 of the other side whatever target was picked.
  if (m->sts.level[10] != 0 && (hasFeat(m, 62) || hasFeat(m, 562)) && free && may) {
    BtlAtck_SetAtckNo(0);
    s.target = BtlMns_GetBtlMns(otherSide(m), 0);
    m->last_act = 6;
    BtlAtck_SetMsgNo(8, 0, hasFeat(m, 562) ? 562 : 62, 2);
    s.state = 5;
    return;
  }
  // Action 264 is let through even when the monster can't act.
  if (act == 264 || BtlMns_CheckAction(m)) {
    // No actions left leads to the message of state 52. An ally in a turn lost to the enemies is
    // excepted and goes on with whatever action is recorded.
    if (s.actNum == 0 && !(isAlly(m) && s.enmyOnlyLost != 0)) {
      s.state = 52;
      return;
    }
    if (act == 6) {
      s.state = 51;
      return;
    }
    // The low nibble of kind picks which module runs the action: a kind of 0x0302 gives 2, so
    // BtlDef takes it in state 9. Values without a case of their own are run by BtlTkg.
    switch (row->kind & 0xF) {
      case 1:
        s.target = t;
        BtlAtck_SetAtckNo(act);
        m->last_act = static_cast<uint16_t>(act);
        s.state = 5;
        return;
      case 2:
        s.target = m;
        BtlDef_SetDefNo(act);
        m->last_act = static_cast<uint16_t>(act);
        s.state = 9;
        return;
      case 3:
        s.target = m;
        BtlTension_SetTensionNo(act);
        m->last_act = static_cast<uint16_t>(act);
        // The init happens here because state 11 does nothing but step on to state 12.
        BtlTension_Init(0, nullptr);
        s.state = 11;
        return;
      case 4:
        BtlFlee_SetNo(act);
        s.state = 17;
        return;
      case 7:
        s.target = t;
        BtlEvtTkg_SetNo(act);
        s.state = 13;
        return;
      default:
        s.target = t;
        BtlTkg_SetTkgNo(act);
        if ((row->kind & 0xF) >= 5) m->last_act = static_cast<uint16_t>(act);
        s.state = 7;
        return;
    }
  }
  // The monster can't act. An action with either of these attribute bits is dropped for a nop, and
  // the end-of-action work still runs.
  if (Action_CheckActAttr2(act, 0x80000400) != 0) BtlAI_SetNop(side, slot);
  s.state = 15;
}

// --- state 24: the extra actions of status 36 and the bosses' event actions ---
// False when the AI refuses the action (a negative one: no event action).
bool schedule(BTLMNS* m, int act, int tgtSlot, bool ally) {
  // Gives m one more action at the end of the order. The caller must already have moved mnsCnt
  // past the actor, because the step back below relies on it.
  auto& s = state();
  const bool taken =
      ally ? BtlAI_SetBtlAiAllyTbl(m->slot, act, 1, tgtSlot) : BtlAI_SetBtlAiEnmyTbl(m->slot, act, 0, tgtSlot, 1);
  if (!taken) return false;
  if (m != s.actor) BtlAI_ChangeBtlAiPrioTblEnd(m->side, m->slot);
  s.extraMns = m;
  // Steps back so that state 45 picks the entry again. With 8 entries all done, mnsCnt goes from 8
  // to 7, the last place, where m was just moved unless it was the actor and stood there already.
  --s.mnsCnt;
  return true;
}

// Runs through mane_list one action per call. maneIdx remembers the position between calls, so the
// next call goes on after the entry last used.
bool extraAction(BTLMNS* m) {
  auto& s = state();
  if (m != nullptr && m->exist != 0 && m->sts.level[36] != 0) {
    if (BtlMns_CheckAction(m) && s.maneIdx < m->mane_cnt) {
      // Drawn once per call before the search, so the number is used up even if no entry
      // qualifies. It becomes the target slot.
      const int r = SynRnd_GetRand(4);
      while (s.maneIdx < m->mane_cnt && s.maneIdx < kBtlMnsManeNum) {
        const int act = m->mane_list[s.maneIdx++];
        // Entries without this attribute bit are passed over for good, since the index has already
        // moved on.
        if ((Action_GetActInfo(act)->attr & 0x20000000u) != 0) return schedule(m, act, r, isAlly(m));
      }
    }
    // Reached when the list is used up or the monster can't act. The status goes away, so the
    // monster isn't offered again.
    BtlSts_ClrStatus(m, 36);
  }
  // The index is shared by all monsters and has to return to 0 before another one's list is read.
  s.maneIdx = 0;
  s.extraMns = nullptr;
  return false;
}

// Asks the boss for an event action, from the first counted turn on. It uses the enemy table
// whatever the side, as the last argument of schedule is false.
bool bossAction(BTLMNS* m) {
  auto& s = state();
  // 0 is no event action: scheduling it would replay the boss's turn without end.
  if (BtlMns_CheckExsit(m) && (m->boss_class == 1 || m->boss_class == 2) && Btl_GetTurnCnt() > 0) {
    const int act = BtlEvtTkg_GetIdToAct(m);
    if (act > 0 && schedule(m, act, 0, false)) return true;
  }
  s.extraMns = nullptr;
  s.maneIdx = 0;
  return false;
}

// The -1 defaults show whether the lookup wrote anything: null comes back when the call fails and
// side is still negative.
BTLMNS* prioMns(int i) {
  int side = -1;
  int slot = -1;
  if (BtlAI_GetActorFromPrio(i, &side, &slot) < 0 && side < 0) return nullptr;
  return BtlMns_GetBtlMns(side, slot);
}

// The parameter rule hides the file's rule(int) inside this function. Here it is one of the two
// action finders, not a rule bit.
bool tryPhase(bool (*rule)(BTLMNS*)) {
  auto& s = state();
  // Stays 1 while the action found is running, which keeps state 15 from giving the monster
  // another turn update. It drops to 0 once no monster has anything left.
  s.extraPhase = 1;
  // The monster that acted last in this phase is asked first, so its remaining actions follow one
  // another before the others are tried in priority order.
  if (rule(s.extraMns)) return true;
  for (int i = 0; i < 8; ++i) {
    if (rule(prioMns(i))) return true;
  }
  s.extraPhase = 0;
  return false;
}

// Counts the finished action and picks what comes next: the same actor again, the next actor, an
// extra action or the end of the round.
void advance() {
  auto& s = state();
  ++s.actCnt;
  BtlCam_ResetMoveTgt();
  // With actNum 2, actCnt becomes 1 after the first action and the actor goes again; at 2 the
  // count returns to 0 and mnsCnt moves on. An action with one_act 1 ends the actor's turn
  // whatever actNum says.
  const bool again = s.actCnt < s.actNum && Action_GetActInfo(s.curAct)->one_act != 1;
  if (again) {
    int side = 0;
    int slot = 0;
    BtlAI_GetActorFromPrio(s.mnsCnt, &side, &slot);
    BtlAI_SetSecondEnable(side, slot);
  } else {
    s.actCnt = 0;
    ++s.mnsCnt;
  }
  // roundCancel cuts the order short even though monsters are still waiting; state 25 then gives
  // those their turn update.
  if (s.mnsCnt < s.prioNum && s.roundCancel == 0) {
    s.state = 45;
  } else {
    bool next = false;
    // The extra actions of status 36 come before the boss actions and are dropped when the party
    // is changing or the round was cancelled.
    if (s.changeParty == 0 && s.roundCancel == 0) next = tryPhase(extraAction);
    // True when a monster in livingDead is the last one alive in its party. No boss action is then
    // added before state 27 deals with it.
    const bool lonely = [] {
      for (const BTLMNS* m : state().livingDead) {
        if (m != nullptr && BtlMns_CheckExsit(m) && BtlMns_GetAlivePrtyNum(m->side & 1) == 1) return true;
      }
      return false;
    }();
    if (!next && !lonely) next = tryPhase(bossAction);
    if (next) {
      s.state = 45;
    } else {
      s.roundCancel = 0;
      s.state = 25;
    }
  }
  // Runs after the next state is chosen, so messages the actor has left over don't carry into its
  // next action.
  if (s.actor != nullptr) BtlMns_ResetAllStsTurnCancel(s.actor);
}

// --- state 29: the escape decision ---
bool escapes() {
  // Rule 3 is tested first, so it forbids the escape even when rule 9 would grant it.
  if (rule(3)) return false;
  if (rule(9)) return true;
  bool enemyActs = false;
  for (int slot = 0; slot < 4; ++slot) {
    // If no enemy is able to act, the escape succeeds without a draw.
    if (BtlMns_CheckAction(BtlMns_GetBtlMns(1, slot))) enemyActs = true;
  }
  if (!enemyActs) return true;
  // State 29 raises the count before asking, so this attempt is already included: the escape is
  // certain when the count reads 4.
  if (state().allyOnly != 0 || Btl_GetFleeCnt() == 4) return true;
  const int16_t d = static_cast<int16_t>(BtlMns_GetPrmQuickAverage(0) - BtlMns_GetPrmQuickAverage(1));
  // The threshold grows with the allies' lead in average quickness. A lead of 120 gives 6, so a
  // draw below 6 escapes; a deficit of 250 gives 2.
  const int threshold = d >= 200 ? 7 : d >= 100 ? 6 : d >= 0 ? 5 : d >= -100 ? 4 : d >= -200 ? 3 : 2;
  if (SynRnd_GetRand(8) < threshold) return true;
  // A last chance through traits, asked only after the draw has failed.
  return FeatBtl_Escape(0, false);
}

// --- states 31 and 38: collecting the trait lists ---
void collectTurnFeats() {
  auto& s = state();
  BtlMain_ClearTypeConvi();
  // Zeroed because a trait number of 0 marks the end of the list. Filling stops one short of the
  // array size, so that end mark is there even in a full list.
  std::memset(s.turnFeat, 0, sizeof(s.turnFeat));
  s.turnFeatCnt = 0;
  s.turnFeatPos = 0;
  const int first = Btl_IsNotReverse() ? 0 : 1;
  for (int pass = 0; pass < 2; ++pass) {
    const int side = pass == 0 ? first : 1 - first;
    // A side that may not act this turn adds no traits to the list.
    if (side == 0 && BtlMain_IsActEnmyOnly()) continue;
    if (side == 1 && s.allyOnly != 0) continue;
    // Fresh for each side and passed on from monster to monster within it.
    bool flags[8] = {};
    for (int slot = 0; slot < 4; ++slot) {
      BTLMNS* m = BtlMns_GetBtlMns(side, slot);
      if (m == nullptr || m->exist == 0) continue;
      uint16_t ids[8];
      const int k = FeatBtl_CheckTurnInitAction(m, flags, ids, 8);
      for (int i = 0; i < k && s.turnFeatCnt < BtlMainDetail::kTurnFeatNum - 1; ++i) {
        s.turnFeat[s.turnFeatCnt++] = {ids[i], m};
      }
    }
  }
  if (s.turnFeatCnt == 0) {
    s.state = 33;
    return;
  }
  keyOrder(s.turnFeat, s.turnFeatCnt);
  s.sub = 0;
  s.state = 32;
}

void collectStartFeats() {
  auto& s = state();
  BtlMain_ClearTypeConvi();
  const int first = Btl_IsNotReverse() ? 0 : 1;
  bool any = false;
  for (int pass = 0; pass < 2; ++pass) {
    for (int slot = 0; slot < 4; ++slot) {
      BTLMNS* m = BtlMns_GetBtlMns(pass == 0 ? first : 1 - first, slot);
      // The call stands before the flag is set, so it runs for each existing monster and doesn't
      // stop at the first success.
      if (m != nullptr && m->exist != 0 && FeatBtl_StartAction(m)) any = true;
    }
  }
  if (!any) {
    s.state = 1;
    return;
  }
  // The rank of the start traits. The list is built trait by trait, then side, then slot: each 627
  // on the field comes before the first 127, whichever monster has it.
  static const int kOrder[] = {627, 127, 736, 236, 755, 255, 756, 256, 759, 259, 760, 260,
                               542, 42,  557, 57,  623, 123, 624, 124, 625, 125, 688, 188,
                               878, 378, 626, 126, 856, 990, 751, 251, 857, 357, 572, 72};
  std::memset(s.startFeat, 0, sizeof(s.startFeat));
  int n = 0;
  bool had251[2] = {false, false};
  for (int t : kOrder) {
    for (int pass = 0; pass < 2; ++pass) {
      const int side = pass == 0 ? first : 1 - first;
      for (int slot = 0; slot < 4; ++slot) {
        BTLMNS* m = BtlMns_GetBtlMns(side, slot);
        if (m == nullptr || m->exist == 0 || !BtlMns_IsActFeat(m, t)) continue;
        // Trait 251 is taken once per side, from the first slot that has it. Its neighbour 751 has
        // no such limit.
        if (t == 251) {
          if (had251[side]) continue;
          had251[side] = true;
        }
        // The last entry is left at zero, which runStartFeat reads as the end of the list.
        if (n < BtlMainDetail::kStartFeatNum - 1) s.startFeat[n++] = {static_cast<uint16_t>(t), m};
      }
    }
  }
  // Possible even though some start action answered true, as long as no trait in the table above
  // is marked active.
  if (n == 0) {
    s.state = 1;
    return;
  }
  keyOrder(s.startFeat, n);
  s.startFeatPos = 0;
  s.sub = 0;
  s.state = BtlSTDuel_IsStartTokuseiDuel(s.startFeat, BtlMainDetail::kStartFeatNum) ? 39 : 40;
}

// State 32, one frame. False when the frame ends.
bool runTurnFeat() {
  auto& s = state();
  // A reference, so that a follow-up trait written in sub 80 replaces the entry in the list
  // itself.
  BtlMainDetail::FeatEntry& e = s.turnFeat[s.turnFeatPos];
  const int t = e.feat;
  BTLMNS* m = e.mns;
  switch (s.sub) {
    case 0: {
      // The end mark. sub is still 0 here, as the next state expects.
      if (t == 0) {
        s.state = 33;
        return false;
      }
      bool runs;
      if (BtlMns_CheckAction(m)) {
        // A monster able to act still loses these four traits while status 11 is on it.
        runs = !(m->sts.level[11] != 0 && (t == 189 || t == 190 || t == 689 || t == 690));
      } else {
        // Traits that run even when their monster can't act; the others are skipped in that case.
        static const int kStill[] = {40, 41, 101, 289, 345, 366, 540, 541, 571, 601, 789, 866};
        runs = false;
        for (int k : kStill) runs = runs || k == t;
      }
      if (!runs) {
        // Skipping an entry ends the frame, so a run of skipped traits takes one frame each.
        ++s.turnFeatPos;
        return false;
      }
      s.targetSide = static_cast<uint8_t>(otherSide(m));
      s.sub = 10;
      [[fallthrough]];
    }
    case 10: {
      s.actor = m;
      // Shared start of the traits that run a technique: act is what runs, announce is the trait
      // named in the message. The value SetSubMp returns is kept and handed back in sub 20.
      const auto skill = [&](int act, int announce) {
        BtlTkg_SetTkgNo(act);
        BtlTkg_SetMsgNo(8, 0, announce, 2);
        BtlTkg_Init(1);
        s.keptSubMp = BtlTkg_SetSubMp(false);
        s.sub = 20;
      };
      if (t == 87 || t == 344 || t == 587) {
        s.target = BtlMns_GetExsitTarget(s.targetSide);
        // Trait 344 runs the same technique as 87 and is announced as 87.
        skill(171, t == 587 ? 587 : 87);
      } else if (t == 88 || t == 588 || t == 105 || t == 605) {
        s.target = m;
        // These techniques aim at the monster itself, so the side preset in sub 0 has to be
        // replaced as well.
        s.targetSide = m->side;
        skill(t == 88 || t == 588 ? 169 : 218, t);
      } else if (t == 281 || t == 781) {
        s.target = BtlMns_GetExsitTarget(s.targetSide);
        skill(170, t);
      } else if (t == 38 || t == 71 || t == 73 || t == 358 || t == 378 || t == 538 || t == 571 || t == 573 ||
                 t == 858 || t == 878) {
        FeatEfc_SetFeatNo(t);
        s.sub = 50;
      } else if (t == 50 || t == 355 || t == 550 || t == 855) {
        FeatEfc_SetFeatNo(t);
        s.sub = 60;
      } else if (t == 43 || t == 57 || t == 543 || t == 557) {
        s.sub = 30;
      } else {
        const int work = Feat_GetFeatWork(t);
        // The trait's work value is an action number. If that action has 0xA in bits 8 to 11 of
        // kind, slot 0 of the other side is the target; otherwise it is the monster itself.
        s.target = ((Action_GetActInfo(work)->kind >> 8) & 0xF) == 0xA ? BtlMns_GetBtlMns(otherSide(m), 0) : m;
        FeatEfc_SetFeatNo(t);
        s.sub = 40;
      }
      // Answering true lets the loop in BtlMain_Main enter the new step within the same frame.
      return true;
    }
    case 20:
      if (BtlTkg_Main() == 0) return false;
      BtlTkg_SetSubMp(s.keptSubMp);
      s.sub = 80;
      return true;
    case 30:
    // Shares its work with sub 30; the difference is that the trait number was announced to
    // FeatEfc on the way here.
    case 60:
      if (FeatEfc_AllRngTensionEfc(s.actor, t) == 0) return false;
      s.sub = 80;
      return true;
    case 40:
      if (FeatEfc_Action(t) == 0) return false;
      s.sub = 80;
      return true;
    case 50:
      if (FeatEfc_AllRngStatusEfc(s.actor, Feat_GetFeatWork(t), Feat_GetFeatToler(t)) == 0) return false;
      s.sub = 80;
      return true;
    case 80: {
      s.sub = 0;
      // Checked before the list moves on. Sub 90 returns to this step, so the follow-up and the
      // advance below happen once the check answers no.
      if (isGanbariya(m)) {
        s.sub = 90;
        return false;
      }
      const int next = followUp(t);
      if (next != 0) {
        // The position stays where it is, so sub 0 tests the follow-up like any other entry,
        // including whether the monster can still act.
        e.feat = static_cast<uint16_t>(next);
      } else {
        ++s.turnFeatPos;
      }
      return false;
    }
    case 90:
      if (BtlGanbariya(m) == 0) return false;
      s.sub = 80;
      return true;
    default: s.sub = 0; return true;
  }
}

// State 40, one frame.
void runStartFeat() {
  // State 40 ends the frame after each call, so every step here costs at least one frame, unlike
  // the chained steps of runTurnFeat.
  auto& s = state();
  BtlMainDetail::FeatEntry& e = s.startFeat[s.startFeatPos];
  const int t = e.feat;
  BTLMNS* m = e.mns;
  switch (s.sub) {
    case 0:
      if (featIsEqualOrSp(t, 42) || featIsEqualOrSp(t, 43) || featIsEqualOrSp(t, 57) || t == 995) {
        FeatEfc_SetFeatNo(t);
        s.sub = 1;
      } else if (featIsEqualOrSp(t, 72) || featIsEqualOrSp(t, 357) || featIsEqualOrSp(t, 358) ||
                 featIsEqualOrSp(t, 378)) {
        FeatEfc_SetFeatNo(t);
        s.sub = 2;
      } else {
        s.actor = m;
        const int work = Feat_GetFeatWork(t);
        // Takes an existing target on the other side, where the turn traits use slot 0.
        s.target = ((Action_GetActInfo(work)->kind >> 8) & 0xF) == 0xA ? BtlMns_GetExsitTarget(otherSide(m)) : m;
        FeatEfc_SetFeatNo(t);
        s.sub = 10;
      }
      return;
    case 1:
      if (FeatEfc_AllRngTensionEfc(m, t) != 0) s.sub = 20;
      return;
    case 2:
      if (FeatEfc_AllRngStatusEfc(m, Feat_GetFeatWork(t), Feat_GetFeatToler(t)) != 0) s.sub = 20;
      return;
    case 10:
      if (FeatEfc_Action(t) != 0) s.sub = isGanbariya(m) ? 70 : 20;
      return;
    case 20: {
      // As in the turn list, the follow-up takes over the current entry and starts again from sub
      // 0.
      const int next = followUp(t);
      s.sub = 0;
      if (next != 0) {
        e.feat = static_cast<uint16_t>(next);
        return;
      }
      ++s.startFeatPos;
      // The position is compared with the array size before the entry is read, so the index can't
      // run past the end. Any conversions are then shown before the command state 1.
      if (s.startFeatPos >= BtlMainDetail::kStartFeatNum || s.startFeat[s.startFeatPos].feat == 0) goConvi(1);
      return;
    }
    case 70:
      if (BtlGanbariya(m) != 0) s.sub = 20;
      return;
    default: s.sub = 0; return;
  }
}

// --- state 44: the type conversions shown after an action ---
bool showConvi() {
  // Walks the sides and, within each, the listed monsters: subs 20 to 60 repeat per monster and
  // sub 10 moves on to the next side. True continues in the same frame, false ends it.
  auto& s = state();
  switch (s.sub) {
    case 0:
      s.conviSideIdx = 0;
      s.sub = 10;
      [[fallthrough]];
    case 10:
      // Skips sides without conversions; when both are empty, sub 100 leaves without having shown
      // anything.
      while (s.conviSideIdx < 2) {
        s.conviSide = static_cast<uint8_t>(Btl_IsNotReverse() ? s.conviSideIdx : 1 - s.conviSideIdx);
        if (s.conviCnt[s.conviSide] != 0) break;
        ++s.conviSideIdx;
      }
      if (s.conviSideIdx >= 2) {
        s.sub = 100;
        return true;
      }
      s.conviIdx = 0;
      s.sub = 20;
      return true;
    case 20: {
      BTLMNS* m = BtlMns_GetBtlMns(s.conviSide, s.conviList[s.conviIdx][s.conviSide]);
      s.conviMns = m;
      Btl_SetGuideBitFlg(23);
      BtlCam_SetCamOneMonsterFront(m);
      if (m != nullptr && m->exist != 0) {
        BtlEfc_SetEffectObject(257, m, 255);
        // Raises status 8 now, so the effect in sub 40 reads the new level.
        BtlMns_AddStatusLevel(m, 8, 1, -1, false);
      }
      if (m != nullptr && m->info != nullptr) GameData_SetMacroMessage(m->info->name, 0);
      msg(1, 0, 47 + family(m), D2BtlGetPalSide(s.conviSide));
      s.counter = 0;
      s.sub = 30;
      return false;
    }
    case 30: {
      const int wait = BtlMain_GetCombo() ? 20 : 30;
      const int q = Btl_GetQuickLevel();
      // The quick level shortens the wait: 30 frames at level 2 become 30 / 3 = 10, and the
      // message closes on the 11th frame because the test is greater-than.
      if (++s.counter > (q > 0 ? wait / (q + 1) : wait)) {
        D2BtlCloseWndMsgData();
        s.sub = 35;
      }
      return false;
    }
    case 35:
      // The second message waits until the first window is really gone.
      if (D2BtlWndMsg_IsDisp()) return false;
      s.sub = 40;
      [[fallthrough]];
    case 40: {
      BTLMNS* m = s.conviMns;
      if (m != nullptr && m->exist != 0) BtlEfc_SetTensionEffect(m, m->sts.level[8]);
      static const unsigned char kEmpty[2] = {0, 0};
      GameData_SetMacroMessage(kEmpty, 0);
      msg(4, 3, 8, D2BtlGetPalSide(s.conviSide));
      const int side = m != nullptr ? m->side : s.conviSide;
      BtlAppeal_AddAppeal(APPEAL_TYPE_COUNT, side, side, 1, false);
      s.counter = 0;
      s.sub = 50;
      return false;
    }
    case 50: {
      const int wait = BtlMain_GetCombo() ? 33 : 50;
      const int q = Btl_GetQuickLevel();
      // The same rule as in sub 30 with longer waits: 50 frames at quick level 1 become 25, so the
      // window closes on the 26th frame.
      if (++s.counter > (q > 0 ? wait / (q + 1) : wait)) {
        D2BtlCloseWndMsgData();
        s.sub = isGanbariya(s.conviMns) ? 70 : 60;
      }
      return false;
    }
    case 60:
      if (D2BtlWndMsg_IsDisp()) return false;
      if (++s.conviIdx < s.conviCnt[s.conviSide]) {
        s.sub = 20;
      } else {
        ++s.conviSideIdx;
        s.sub = 10;
      }
      return false;
    case 70:
      // Goes back to sub 60, which still has to advance to the next monster.
      if (BtlGanbariya(s.conviMns) == 0) return false;
      s.sub = 60;
      return true;
    case 100:
    default:
      // sub is shared by all states, so it has to be 0 before the return state starts reading it.
      s.sub = 0;
      s.conviSide = 0;
      D2BtlDeleteWndMsg();
      s.state = s.conviReturn;
      return true;
  }
}

}  // namespace

// The finish check of the turn.
bool BtlMainDetail::finishCheck() {
  // Tested before any wipe-out: a technique that asks for the end of the fight wins over the state
  // of both parties.
  if (BtlTkg_GetCompEndFlg() || BtlEvtTkg_GetCompEndFlg()) {
    BtlFin_SetFinMode(5);
    return true;
  }
  const int turn = Btl_GetTurnCnt();
  // Matches the limits in state 28, which tests after the count has gone up: turn 4 under rule 22
  // is the last one here and reads as 5 there.
  const bool lastTurn = (rule(22) && turn > 3) || (rule(23) && turn >= 9);
  const bool a = BtlMns_CheckAnnihilate(0) != 0;
  const bool e = BtlMns_CheckAnnihilate(1) != 0;
  // On the last turn, a side that is wiped out while side 2 or 3 behind it is not gets judged
  // instead of changing members. Rule 25 turns this off.
  if (lastTurn && !rule(25) && ((a && BtlMns_CheckAnnihilate(2) == 0) || (e && BtlMns_CheckAnnihilate(3) == 0))) {
    BtlFin_SetFinMode(static_cast<uint8_t>(BtlMns_Judge()));
    return true;
  }
  if (!a && !e) return false;
  // Asked only for a side that is wiped out.
  const bool ca = a && BtlMain_CheckCanZenmetsuChange(0);
  const bool ce = e && BtlMain_CheckCanZenmetsuChange(1);
  if (a && e) {
    // One side able to change members is enough to go on with mode 8, even if the other can't.
    if (BtlMain_CheckCanZenmetsuChange(0) || BtlMain_CheckCanZenmetsuChange(1)) {
      if (BtlMain_CheckCanZenmetsuChange(0)) BtlMns_SetZenmetsuChange(0);
      if (BtlMain_CheckCanZenmetsuChange(1)) BtlMns_SetZenmetsuChange(1);
      BtlFin_SetFinMode(8);
    } else if (Btl_IsCommunicationBattle() || Btl_IsVirtual()) {
      // When both sides fall at once, the side of the last actor gets the win: mode 1 for the
      // allies, 2 for the enemies. A missing actor counts as an enemy.
      BtlFin_SetFinMode(isAlly(state().actor) ? 1 : 2);
    } else {
      // Outside those battles a double wipe-out counts against the allies.
      BtlFin_SetFinMode(2);
    }
    return true;
  }
  if (a) {
    if (ca) BtlMns_SetZenmetsuChange(0);
    BtlFin_SetFinMode(ca ? 8 : 2);
    return true;
  }
  if (ce) BtlMns_SetZenmetsuChange(1);
  BtlFin_SetFinMode(ce ? 8 : 1);
  return true;
}

void BtlMain_InitStaticVariable() {
  State& s = state();
  std::memset(static_cast<void*>(&s), 0, sizeof(s));
  // The memset also erased the default values of this member, so it is built anew before the reset
  // call uses it.
  s.cmdLimit = BtlMainDetail::CmdLimit{};
  BtlMain_ResetBtlCmdLimit();
  BtlDef_InitStaticVariable();
  BtlAi_InitStaticVariable();
  BtlAtck_InitStaticVariable();
  BtlTkg_InitStaticVariable();
  BtlEvtTkg_InitStaticVariable();
  BtlCt_InitStaticVariable();
  BtlCombo_InitStaticVariable();
  BtlFin_InitStaticVariable();
  BtlFlee_InitStaticVariable();
  BtlEndAct_InitStaticVariable();
  BtlItem_InitStaticVariable();
  BtlOverlap_InitStaticVariable();
  BtlTension_InitStaticVariable();
  BtlSct_InitStaticVariable();
  BtlSTDuel_InitStaticVariable();
  FeatEfc_InitStaticVariable();
  BtlAppeal_InitStaticVariable();
}

// Resets the position in the state machine but leaves the turn flags, field attributes and lists
// alone, so they survive a restart after a member change.
void BtlMain_Init() {
  State& s = state();
  s.state = 0;
  s.combo = 0;
  s.cmdKind = 0;
  s.comboActNum = 0;
  // A duel's exchange starts clean with its first fight, not with a member change's restart.
  if (Btl_IsCommunicationBattle() && Btl_GetStartMode() == 0 && g_battleHooks.exchangeInit != nullptr) {
    g_battleHooks.exchangeInit();
  }
  // A fight left in the middle of a wait starts its next one clean.
  s.sub = 0;
  s.counter = 0;
  s.ganbariyaSub = 0;
}

int BtlMain_GetState() { return state().state; }

// Clean-up called by state 59. For finish mode 8 the fight goes on with other members, so the turn
// bookkeeping that states 25 and 28 would have done is made up for here.
int BmsTerm() {
  State& s = state();
  for (int slot = 0; slot < 85; ++slot) BtlCam_ReleaseAnimData(slot);
  BtlCine_Term();
  if (BtlFin_GetFinMode() == 8) {
    Btl_IncTurnCnt();
    BtlMain_ResetStartTurnSpell();
    // State 25 sets mnsCnt equal to prioNum after its own round update, so this condition keeps
    // the update from running twice in one turn.
    if (s.mnsCnt < s.prioNum && s.roundCancel == 0) BtlMns_RoundUpdate();
    s.roundCancel = 0;
    for (int side = 0; side < 2; ++side) {
      for (int slot = 0; slot < 4; ++slot) {
        BTLMNS* m = BtlMns_GetBtlMns(side, slot);
        if (m != nullptr && m->exist != 0) BtlMns_ClrStatus(m, 52, false);
      }
    }
  }
  Btl_SetBtlAuto(false);
  return 0;
}

// Called once a frame. A break goes round the loop and runs the next state in the same frame;
// endFrame ends the frame. Most states share sub and counter, so a state that leaves must put sub
// back to 0 for the next one.
int BtlMain_Main() {
  State& s = state();
  for (;;) {
    switch (s.state) {
      case 0:
        s.changeParty = 0;
        s.changePartySide = 0;
        BtlCam_LoadSlots();
        BtlCam_SetFunc(19, BtlAtck_TraceCamCallback);
        if (Btl_GetStartMode() == 0) {
          BtlCine_Init();
          s.state = Btl_IsBtlAuto() ? 58 : 36;
        } else {
          // A restart after a member change skips the opening, the first strike and the start
          // traits. The finish check comes first because the fight may already be decided.
          BtlCine_ChangeInit();
          if (BtlMainDetail::finishCheck()) {
            goCombo(59);
          } else {
            s.state = 1;
          }
        }
        break;
      case 1:
        switch (s.sub) {
          case 0:
            if (BtlCine_IsStartCommand()) s.sub = 10;
            return endFrame();
          case 10: {
            BtlMns_InitTurnRecord();
            static const struct {
              // The order of the table is the priority, and the first bit found is shown. A
              // fldAttr of 0x50 has 0x10 and 0x40 set, and shows status 54 for 0x10.
              uint16_t bit;
              int status;
            } kShown[] = {{0x1, 44}, {0x10, 54}, {0x40, 60}, {0x80, 61}, {0x100, 78}, {0x2, 45}, {0x20, 58}};
            int shown = -1;
            int turns = 0;
            for (const auto& k : kShown) {
              if ((s.fldAttr & k.bit) != 0) {
                shown = k.status;
                turns = BtlMain_GetFldAttrTurn(k.bit);
                break;
              }
            }
            BtlCine_SetFldAttr(shown, turns);
            if (Btl_GetBtlType() == 9 || Btl_GetBtlType() == 10) {
              for (int slot = 0; slot < 4; ++slot) {
                BTLMNS* m = BtlMns_GetBtlMns(1, slot);
                // In battle types 9 and 10 the enemies' tactics are drawn again each turn.
                if (m != nullptr && m->exist != 0) m->prm.tactics = static_cast<uint8_t>(BtlAI_GetRandCustomKeyEnmyTact());
              }
            }
            if (s.allyOnly != 0) {
              BtlAI_SetDefaultAIAllyOnly();
            } else {
              BtlAI_SetDefaultAI();
            }
            BtlMns_ReqReThinkAll(false);
            BtlCam_CommandWaitCamInit();
            BtlHuman_SetSkipAnimMode(0, true);
            BtlHuman_SetSkipAnimMode(1, true);
            for (int side = 0; side < 2; ++side) {
              for (int slot = 0; slot < 4; ++slot) BtlMns_SetMnsFixedPos(BtlMns_GetBtlMns(side, slot), true);
            }
            BtlMns_SetMotAnimAll(0, false);
            if (!Btl_IsCommunicationBattle()) Btl_SetDispAll(false, true);
            s.sub = 20;
            return endFrame();
          }
          case 20:
            // A communication battle makes this call one frame later than the others, which make
            // it in sub 10.
            if (Btl_IsCommunicationBattle()) Btl_SetDispAll(false, true);
            s.sub = 30;
            return endFrame();
          case 30:
            if (BtlCine_GetState() != 1 && BtlCine_GetState() != 2) BtlCine_Cinesco();
            s.sub = 40;
            return endFrame();
          default:
            BtlMain_ResetBtlCmdLimit();
            restartClock();
            s.cmdLimit.running = true;
            restartClock();
            // 1 stands for still choosing: state 2 waits until the kind is 2 or more.
            s.cmdKind = 1;
            s.sub = 0;
            s.state = 2;
            break;
        }
        break;
      case 2:
        BtlCine_UpdateTimeCountDown();
        BtlCam_CommandWaitCamUpdate();
        if (s.sub == 0) {
          BtlMns_SetTurnInitTacticsAll();
          s.sub = 10;
        }
        if (s.sub == 10) {
          if (s.cmdLimit.running) s.cmdLimit.elapsed += kFrameSeconds;
          BtlMenu_CommandInput();
          // A duel's turn goes on once both commands are exchanged; the exchange may settle the kind.
          if (s.cmdKind >= 2 && Btl_IsCommunicationBattle() && g_battleHooks.exchangeUpdateConnection != nullptr &&
              !g_battleHooks.exchangeUpdateConnection()) {
            return endFrame();
          }
          if (s.cmdKind >= 2) {
            const int k = s.cmdKind;
            // While this stays negative, no branch has matched and the command input simply goes
            // on next frame.
            int next = -1;
            if (s.aiChanged == 0 && BtlAI_ComChange() && k != 4) {
              // A change in the AI's party comes before the chosen command, except for kind 4.
              // aiChanged keeps it from being taken a second time.
              BtlChg_ComChange();
              s.aiChanged = 1;
              next = 35;
            } else if (k == 5) {
              next = 35;
            } else if (k == 4) {
              next = rule(5) ? 57 : 29;
            } else if (BtlItem_CheckActItem()) {
              // The item goes before the fight or scout command it was chosen with; state 23 picks
              // that command up afterwards by its kind.
              next = 22;
            } else if (k == 2) {
              next = 3;
            } else if (k == 3) {
              // In a communication battle this command runs as an ordinary turn.
              next = Btl_IsCommunicationBattle() ? 3 : 19;
            }
            if (next >= 0) {
              // The next state is only noted here. Sub 20 enters it once BtlCine is back in state
              // 0.
              s.cmdNext = static_cast<uint8_t>(next);
              BtlCine_Normal();
              s.sub = 20;
              restartClock();
              s.cmdLimit.running = false;
            }
          }
        } else if (s.sub == 20 && BtlCine_GetState() == 0) {
          s.sub = 0;
          s.state = s.cmdNext;
        }
        return endFrame();
      case 3:
        // Start of the action part of a turn: the counters and lists left from the last turn have
        // to be empty before traits and actions refill them.
        s.mnsCnt = 0;
        s.combo = 0;
        s.actCnt = 0;
        s.comboActNum = 0;
        BtlMns_SetOverlapFlagAll(false);
        s.roundCancel = 0;
        s.actorAbsent = 0;
        BtlMns_SetTurnInitStatusAll();
        BtlMns_ReThinkAll();
        // Sorted after the rethink, so the order is built on the actions just settled.
        s.prioNum = static_cast<int8_t>(BtlAI_SortActPrio());
        std::memset(s.soulLink, 0, sizeof(s.soulLink));
        s.livingDead[0] = s.livingDead[1] = nullptr;
        s.extraMns = nullptr;
        s.maneIdx = 0;
        BtlMns_ClearActManeRecord(0);
        BtlMns_ClearActManeRecord(1);
        for (int side = 0; side < 2; ++side) {
          for (int slot = 0; slot < 4; ++slot) {
            BTLMNS* m = BtlMns_GetBtlMns(side, slot);
            // Clears bits 11 to 13 and leaves the others as they are.
            if (m != nullptr) m->btl_flg = static_cast<uint16_t>(m->btl_flg & ~0x3800);
          }
        }
        s.state = 31;
        break;
      case 4: dispatch(); break;
      case 5:
        BtlAtck_Init(s.curAct == 119 && s.actor != nullptr && s.actor->sts.level[11] != 0);
        s.state = 6;
        break;
      case 6:
        if (BtlAtck_Main() == 0) return endFrame();
        goCounter(15);
        break;
      case 7:
        BtlTkg_Init(0);
        s.state = 8;
        break;
      case 8:
        if (BtlTkg_Main() == 0) return endFrame();
        goCounter(15);
        break;
      case 9:
        BtlDef_Init();
        s.state = 10;
        break;
      case 10:
        if (BtlDef_Main() == 0) return endFrame();
        goCounter(15);
        break;
      // No init here: dispatch has already called BtlTension_Init, with different arguments for a
      // chosen action and for a trait.
      case 11: s.state = 12; break;
      case 12:
        if (BtlTension_Main() == 0) return endFrame();
        goCounter(15);
        break;
      case 13:
        BtlEvtTkg_Init();
        s.state = 14;
        break;
      case 14:
        if (BtlEvtTkg_Main() == 0) return endFrame();
        goCounter(15);
        break;
      case 15: {
        BtlEndAct_Init();
        BTLMNS* a = s.actor;
        // An extra action from state 24 gets no turn update, so the monster isn't updated more
        // than its own turns call for.
        if (s.extraPhase == 0 && a != nullptr && takesTurnUpdate(a)) {
          // actCnt hasn't been raised yet, hence the + 1: with actNum 2 the first action gives 1
          // >= 2, false, and the second 2 >= 2, true.
          const bool last = s.actCnt + 1 >= s.actNum || Action_GetActInfo(s.curAct)->one_act == 1;
          BtlMns_TurnUpdate(a, last);
        }
        if (a != nullptr) {
          const BTLAI_ACT* rec = BtlAI_GetActorAction(a->side, a->slot);
          if (rec != nullptr) a->last_act = static_cast<uint16_t>(rec->act_no);
        }
        s.state = 16;
        return endFrame();
      }
      case 16:
        if (BtlEndAct_Main() == 0) return endFrame();
        if (BtlMainDetail::finishCheck()) {
          goCombo(27);
        } else {
          // Goes on to the conversions, then the queued messages of state 51, and from there to
          // state 24.
          goConvi(51);
        }
        break;
      case 17:
        BtlFlee_Init();
        s.state = 18;
        break;
      case 18:
        if (BtlFlee_Main() == 0) return endFrame();
        BtlFlee_Term();
        if (s.actor != nullptr && !isAlly(s.actor) && rule(6)) {
          // Under rule 6 an enemy's flight ends the fight at once.
          BtlFin_SetFinMode(5);
          s.state = 59;
        } else if (BtlMainDetail::finishCheck()) {
          goCombo(59);
        } else if (s.actor != nullptr && BtlMns_CheckExsit(s.actor)) {
          // The actor is still on the field, so it finishes its action like any other.
          s.state = 15;
        } else {
          goCombo(24);
        }
        break;
      case 19:
        BtlItem_CleanData(true);
        BtlSct_Init();
        s.state = 20;
        break;
      case 20:
        if (BtlSct_Main() == 0) return endFrame();
        if (BtlSct_GetScoutMonsterInfo() == nullptr) {
          BtlAI_SetScoutFailAI();
          // The failed scout costs the allies their turn. State 28 takes the flag back when the
          // turn ends.
          s.enmyOnlyLost = 1;
          BtlMain_CancelStatus();
          s.state = 3;
        } else {
          s.state = 21;
        }
        break;
      case 21:
        BtlFin_SetFinMode(4);
        s.state = 59;
        break;
      case 22:
        BtlItem_Init();
        s.state = 23;
        break;
      case 23:
        if (BtlItem_Main() == 0) return endFrame();
        if (BtlMainDetail::finishCheck()) {
          goCombo(59);
        } else {
          // Kind 3 still has its scout to do after the item; the other kinds start the turn.
          s.state = s.cmdKind == 3 ? 19 : 3;
        }
        break;
      case 24: advance(); break;
      case 25:
        // Covers the monsters a cancelled round left without an action. After a full round mnsCnt
        // has reached prioNum and the loop does nothing.
        for (int i = s.mnsCnt; i < s.prioNum; ++i) {
          BTLMNS* m = prioMns(i);
          if (m == nullptr) continue;
          BtlMns_TurnUpdate(m, true);
          const BTLAI_ACT* rec = BtlAI_GetActorAction(m->side, m->slot);
          if (rec != nullptr && rec->act_no == 264) BtlMns_SetAlpha(m, 31);
        }
        // Marks the round as closed, which BmsTerm relies on.
        s.mnsCnt = s.prioNum;
        BtlMns_RoundUpdate();
        s.soulIdx = 0;
        s.sub = 0;
        s.state = 26;
        break;
      case 26: {
        BTLMNS* m = s.soulIdx < 8 ? s.soulLink[s.soulIdx] : nullptr;
        switch (s.sub) {
          case 0:
            if (m == nullptr) {
              s.state = 27;
              s.deadIdx = 0;
              break;
            }
            // The effect data is read once for the whole list; later monsters re-enter at sub 5,
            // and it is released after the last one.
            BtlEfc_ReadEffectData(92);
            s.sub = 5;
            return endFrame();
          case 5:
            BtlCam_SetCamOneMonsterFront(m);
            BtlEfc_SetEffectObject(92, m, 255);
            s.counter = 0;
            s.sub = 6;
            return endFrame();
          case 6:
            // The counter is compared before it goes up, so values 0 to 30 wait: 31 frames in all.
            if (s.counter++ <= 30) return endFrame();
            s.sub = 8;
            return endFrame();
          case 8:
            BtlMns_SetDeath(m, true, m->side);
            BtlMns_SetPrmHp(m, 0);
            m->hp_ref = static_cast<int16_t>(BtlMns_GetPrmHpMax(m, true, true));
            BattleCallback::MnsActDamage(m->side, m->slot, 0);
            // Comes before state 27, which puts to death the monsters still in livingDead.
            BtlMain_ResetLivingDeadMns(m);
            s.sub = 10;
            return endFrame();
          case 10:
            if (BtlMns_CheckEndDeathTarget(m, m->side) == 0) return endFrame();
            ++s.soulIdx;
            s.sub = 100;
            return endFrame();
          default:
            if (s.soulIdx < 8 && s.soulLink[s.soulIdx] != nullptr) {
              s.sub = 5;
            } else {
              BtlEfc_ReleaseEffectData(92);
              s.soulIdx = 0;
              s.sub = 0;
              s.state = 27;
              s.deadIdx = 0;
            }
            return endFrame();
        }
        break;
      }
      case 27: {
        BTLMNS* m = s.deadIdx < 2 ? s.livingDead[s.deadIdx] : nullptr;
        // Set once there is nothing left to put to death, so the finish check sees the final state
        // of both parties.
        bool check = false;
        switch (s.sub) {
          case 0:
            if (m == nullptr) {
              check = true;
              break;
            }
            s.sub = 5;
            return endFrame();
          case 5:
            BtlCam_SetCamOneMonsterFront(m);
            msg(1, 0, 58, D2BtlGetPalSide(m->side));
            BtlSts_ClrStatus(m, 63);
            BtlMns_SetDeath(m, true, isAlly(m) ? 1 : 0);
            BtlMns_SetPrmHp(m, 0);
            m->hp_ref = static_cast<int16_t>(BtlMns_GetPrmHpMax(m, true, true));
            s.sub = 10;
            return endFrame();
          case 10:
            if (BtlMns_CheckEndDeathTarget(m, m->side) == 0) return endFrame();
            s.sub = 20;
            return endFrame();
          case 20:
            ++s.deadIdx;
            // Goes straight to the second monster if there is one; otherwise sub 100 closes the
            // message and clears the list.
            s.sub = s.deadIdx < 2 && s.livingDead[s.deadIdx] != nullptr ? 5 : 100;
            return endFrame();
          default:
            s.sub = 0;
            s.deadIdx = 0;
            D2BtlCloseWndMsgData();
            s.livingDead[0] = s.livingDead[1] = nullptr;
            check = true;
            break;
        }
        if (check) {
          s.sub = 0;
          if (BtlMainDetail::finishCheck()) {
            goCombo(59);
          } else {
            s.state = 28;
          }
        }
        break;
      }
      case 28: {
        // Counted first, because the turn limits below read the new number.
        Btl_IncTurnCnt();
        s.allyOnly = 0;
        s.enmyOnlyPreAtck = 0;
        s.enmyOnlyLost = 0;
        BtlMain_UpdateFldAttr();
        const int turn = Btl_GetTurnCnt();
        // Under rule 22 the count reaches 5 after four turns, under rule 23 it reaches 10 after
        // nine, and state 56 then judges the fight.
        if ((turn >= 5 && rule(22)) || (turn >= 10 && rule(23))) {
          s.state = 56;
        } else if (s.changeParty != 0) {
          BtlMns_SetZenmetsuChange(s.changePartySide);
          BtlFin_SetFinMode(7);
          s.state = 59;
        } else {
          s.state = 1;
        }
        break;
      }
      case 29:
        if (s.sub == 0) {
          BtlItem_CleanData(true);
          // sub keeps this to once per attempt, however many frames the wait below takes.
          Btl_IncFleeCnt();
          s.sub = 10;
        }
        if (BtlCine_GetState() != 0) return endFrame();
        s.sub = 0;
        // Asked a single time after the wait, since it draws random numbers.
        if (escapes()) {
          BtlFin_SetFinMode(3);
          s.state = 59;
        } else {
          s.state = 30;
        }
        return endFrame();
      case 30:
        if (s.sub == 0) {
          msg(1, 0, 5, D2BtlGetPalSide(0));
          BtlCam_SetCurCam(49);
          BtlCam_SetShadowLargeSettingSide(1, false);
          BtlCam_SetShadowOffsetZ_Side(1, false);
          BtlCam_LargeMnsSetAnimScale(1);
          BtlCam_SetAnimOffsetBoss(-1, 1);
          Btl_SetDispAll(false, true);
          BtlSnd_PlaySe(0x100034F, 1);
          BtlMain_CancelStatus();
          s.sub = 10;
        }
        if (BtlCam_CheckPlayAnim(-1)) return endFrame();
        D2BtlCloseWndMsgData();
        D2BtlDeleteWndMsg();
        BtlAI_SetRandomEnmyActOnly();
        // The failed escape gives the turn to the enemies, as a failed scout does, and goes
        // straight to state 3 without a new command.
        s.enmyOnlyLost = 1;
        s.sub = 0;
        s.state = 3;
        return endFrame();
      case 31: collectTurnFeats(); break;
      case 32:
        if (!runTurnFeat()) return endFrame();
        break;
      case 33:
        s.spellPos = 0;
        s.sub = 0;
        s.state = 34;
        break;
      case 34: {
        BtlMainDetail::SpellEntry& e = s.spell[s.spellPos];
        if (s.sub == 0) {
          // The list ends at the first empty action or at the count, whichever comes first.
          if (e.act == 0 || s.spellPos >= s.spellCnt) {
            BtlMns_CheckActCntReservedAct(0);
            BtlMns_CheckActCntReservedAct(1);
            BtlMain_ResetStartTurnSpell();
            if (BtlMainDetail::finishCheck()) {
              goCombo(27);
            } else {
              goConvi(45);
            }
            break;
          }
          s.targetSide = static_cast<uint8_t>(e.mns != nullptr && isAlly(e.mns) ? 1 : 0);
          s.sub = 10;
          return endFrame();
        }
        if (s.sub == 10) {
          BtlTkg_SetTkgNo(e.act);
          s.actor = e.mns;
          s.target = BtlMns_GetExsitTarget(s.targetSide);
          BtlTkg_Init(0);
          s.keptSubMp = BtlTkg_SetSubMp(false);
          s.sub = 20;
          return endFrame();
        }
        if (BtlTkg_Main() == 0) return endFrame();
        BtlTkg_SetSubMp(s.keptSubMp);
        ++s.spellPos;
        s.sub = 0;
        // Comes back to this state for the next spell; sub is already 0, so the entry is read
        // afresh.
        goCounter(34);
        return endFrame();
      }
      case 35:
        BtlFin_SetFinMode(7);
        s.state = 59;
        break;
      case 36:
        if (Btl_GetPreAtck() != 0) {
          BattleCallback::PreAttack();
          s.sub = 0;
          s.state = 37;
        } else {
          // The start traits are collected on this path; a fight opened by a first strike goes to
          // state 37 and on from there.
          s.state = 38;
        }
        break;
      case 37: {
        const int v = Btl_GetPreAtck();
        if (s.sub == 0) {
          msg(1, 0, v == 1 ? 6 : v == 2 ? 64 : 7, D2BtlGetPalSide(v == 3 ? 1 : 0));
          BtlCam_SetPause(1);
          Btl_SetDispAll(false, true);
          s.counter = 0;
          s.sub = 10;
          return endFrame();
        }
        if (s.sub == 10) {
          if (++s.counter < 45) return endFrame();
          D2BtlCloseWndMsgData();
          s.sub = 100;
          return endFrame();
        }
        // Value 3 is the enemies' first strike: the allies get no command, and the turn starts
        // directly in state 3. For other values the allies choose in state 1 and act alone.
        if (v == 3) {
          BtlAI_SetRandomEnmyActOnly();
          s.enmyOnlyPreAtck = 1;
        } else {
          s.allyOnly = 1;
        }
        D2BtlDeleteWndMsg();
        s.sub = 0;
        BtlCam_SetPause(0);
        s.state = v == 3 ? 3 : 1;
        break;
      }
      case 38: collectStartFeats(); break;
      case 39:
        if (s.sub == 0) {
          BtlSTDuel_Init(s.startFeat, BtlMainDetail::kStartFeatNum);
          s.sub = 10;
        } else if (s.sub == 10) {
          if (BtlSTDuel_Main()) s.sub = 100;
        } else {
          s.sub = 0;
          s.state = 40;
        }
        return endFrame();
      case 40:
        runStartFeat();
        return endFrame();
      case 41:
        BtlCt_Init(false);
        s.state = 42;
        return endFrame();
      case 42:
        if (BtlCt_Main() == 0) return endFrame();
        if (BtlMainDetail::finishCheck()) {
          // A counter can end the fight, so the stored return state is dropped in that case.
          goCombo(27);
        } else {
          s.state = s.counterReturn;
        }
        break;
      case 43:
        s.sub = 0;
        s.state = 44;
        break;
      case 44:
        if (!showConvi()) return endFrame();
        break;
      case 45: {
        s.actor = prioMns(s.mnsCnt);
        // A combo can start only between actors: no combo is running and the next monster has not
        // acted yet.
        if (s.combo == 0 && s.actCnt == 0 && BtlCombo_CheckStart(s.mnsCnt, s.prioNum)) {
          BtlCombo_StartInit();
          s.combo = 1;
          s.comboActNum = 0;
          Btl_SetGuideBitFlg(25);
          s.state = 46;
        } else {
          s.state = 4;
        }
        break;
      }
      case 46:
        if (BtlCombo_StartMain() == 0) return endFrame();
        s.state = 4;
        break;
      case 47:
        // Past the end of the order there is no monster, and the last actor is kept.
        s.actor = prioMns(s.mnsCnt) != nullptr ? prioMns(s.mnsCnt) : s.actor;
        if (BtlCombo_CheckEnd(s.mnsCnt, s.prioNum)) {
          BtlCombo_EndInit();
          s.state = 48;
        } else {
          s.state = s.comboReturn;
        }
        break;
      case 48:
        if (BtlCombo_EndMain() == 0) return endFrame();
        s.combo = 0;
        s.comboActNum = 0;
        s.state = s.comboReturn;
        break;
      case 49:
        s.actor = prioMns(s.mnsCnt);
        if (s.combo != 0) {
          // A running combo rules out an overlap, so the monster goes back to the ordinary
          // dispatch.
          s.state = 4;
        } else {
          BtlOverlap_Init();
          Btl_SetGuideBitFlg(24);
          s.state = 50;
        }
        break;
      case 50:
        if (BtlOverlap_Main() == 0) return endFrame();
        s.state = 4;
        break;
      case 51: {
        BTLMNS* a = s.actor;
        if (s.combo != 0) {
          // During a combo the messages aren't shown, but the queue is emptied so that none turn
          // up later.
          while (a != nullptr && BtlMns_PopStsTurnCancel(a) != -1) {
          }
          D2BtlDeleteWndMsg();
          goCombo(24);
          break;
        }
        if (s.sub == 0) {
          s.stsId = a != nullptr ? BtlMns_PopStsTurnCancel(a) : -1;
          if (s.stsId == -1) {
            s.sub = 100;
          } else {
            BtlCam_SetCamOneMonsterFront(a);
            msg(1, 5, s.stsId, D2BtlGetPalSide(a->side));
            s.counter = 0;
            s.sub = 10;
            return endFrame();
          }
        }
        if (s.sub == 10) {
          if (++s.counter < 30) return endFrame();
          D2BtlCloseWndMsgData();
          // The next message is taken while the old window is closing; sub 20 shows it once that
          // window is gone. -1 means the queue is empty.
          s.stsId = BtlMns_PopStsTurnCancel(a);
          s.sub = s.stsId == -1 ? 100 : 20;
          return endFrame();
        }
        if (s.sub == 20) {
          if (D2BtlWndMsg_IsDisp()) return endFrame();
          msg(1, 5, s.stsId, D2BtlGetPalSide(a->side));
          s.counter = 0;
          s.sub = 10;
          return endFrame();
        }
        D2BtlDeleteWndMsg();
        s.sub = 0;
        goCombo(24);
        break;
      }
      case 52: {
        BTLMNS* a = s.actor;
        if (s.sub == 0) {
          BtlCam_SetCamOneMonsterFront(a);
          msg(1, 0, 56, D2BtlGetPalSide(a != nullptr ? a->side : 0));
          s.counter = 0;
          s.sub = 10;
          return endFrame();
        }
        if (s.sub == 10) {
          if (++s.counter < 30) return endFrame();
          D2BtlCloseWndMsgData();
          s.sub = 100;
          return endFrame();
        }
        D2BtlDeleteWndMsg();
        s.sub = 0;
        s.state = 15;
        break;
      }
      case 56:
        BtlFin_SetFinMode(static_cast<uint8_t>(BtlMns_Judge()));
        s.state = 59;
        return endFrame();
      case 57: {
        int mode = 11;
        if (rule(34)) {
          mode = s.forfeit != 0 ? 12 : 5;
        } else if (Btl_IsCommunicationBattle()) {
          const bool mine = Communication::BtlSubMenu_GetWlessCmdKind(0) == 4;
          const bool peer = Communication::BtlSubMenu_GetWlessCmdKind(1) == 4;
          // Both sides sending kind 4 gives 13, the peer alone 12, and any other case 11.
          mode = mine && peer ? 13 : peer ? 12 : 11;
        }
        BtlFin_SetFinMode(static_cast<uint8_t>(mode));
        s.state = 59;
        return endFrame();
      }
      case 58:
        if (s.sub == 0) {
          // Decided once on the first frame and kept for the later steps. Without the hook the
          // result is a defeat.
          s.autoWin = g_battleHooks.autoVictory != nullptr && g_battleHooks.autoVictory();
          msg(1, 25, 0, 0);
          s.counter = 0;
          s.sub = 10;
          return endFrame();
        }
        if (s.sub == 10) {
          if (++s.counter < 60) return endFrame();
          D2BtlCloseWndMsgData();
          if (s.autoWin) {
            for (int slot = 0; slot < 4; ++slot) {
              BTLMNS* m = BtlMns_GetBtlMns(1, slot);
              if (m == nullptr || m->exist == 0) continue;
              BtlMns_SetEnemyLastDead(m);
              BtlMns_SetDeath(m, true, 0);
            }
            BtlFin_SetFinMode(1);
          } else {
            // Side 2 counts as allied by parity, so it falls together with side 0.
            for (int side : {0, 2}) {
              for (int slot = 0; slot < 4; ++slot) {
                BTLMNS* m = BtlMns_GetBtlMns(side, slot);
                if (m != nullptr && m->exist != 0) BtlMns_SetDeath(m, true, 1);
              }
            }
            BtlFin_SetFinMode(2);
          }
          BtlCine_Normal();
          s.sub = 100;
          return endFrame();
        }
        // Waits for the deaths and the camera work to finish before the fight is closed.
        if (BtlMns_CheckEndDeathTarget(nullptr, 1) == 0 || BtlCine_GetState() != 0) return endFrame();
        s.sub = 0;
        s.counter = 0;
        s.state = 59;
        break;
      case 59:
        s.sub = 0;
        // Runs in the same frame that answers 1, so the caller finds the clean-up already done.
        BmsTerm();
        return 1;
      default:
        // No state of the machine: the fight cannot go on.
        BtlFin_SetFinMode(5);
        s.state = 59;
        break;
    }
  }
}
