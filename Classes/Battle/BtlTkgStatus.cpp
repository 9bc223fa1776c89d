/*
 * Carries out the effect states of a skill that do not deal plain damage: status (6), revival (7),
 * death (8), clearing (9) and a damage skill's second status (15). A state applies its effect at
 * stage 0, waits out the display over later frames and then names the next state. When a target
 * mirrors the skill, s.reflected is set and states 6, 8 and 15 turn the skill around and go to
 * state 3 for another pass. Apart from these, BtlTkg_ReRevive and BtlTkg_LivingDead bring single
 * monsters back and are polled until they answer 1.
 */
#include <algorithm>
#include <cmath>

#include "Battle/ActDmg.h"
#include "Battle/Action.h"
#include "Battle/BattleCallback.h"
#include "Battle/Btl.h"
#include "Battle/BtlAppeal.h"
#include "Battle/BtlD2d.h"
#include "Battle/BtlDmg.h"
#include "Battle/BtlEfc.h"
#include "Battle/BtlMain.h"
#include "Battle/BtlMns.h"
#include "Battle/BtlSnd.h"
#include "Battle/BtlSts.h"
#include "Battle/BtlStsTbl.h"
#include "BattleView/BattleCharacter.h"
#include "Battle/BtlTkg.h"
#include "Battle/BtlTkgLocal.h"
#include "Battle/FeatBtl.h"
#include "GameData/SynRnd.h"

namespace BtlTkgDetail {

void ClearDamageSteps();

namespace {

// Each state has its own stage and counter, so one does not disturb another. reRevive holds one
// stage per monster, indexed by idx, which lets several return at the same time.
struct Steps {
  StepByte s6, s6cnt, s7, s7cnt, s8, s8cnt, s9, s9cnt, s15, s15cnt, sLd, sLdCnt;
  StepByte reRevive[16];
};

Steps& steps() {
  static Steps s;
  return s;
}

int g_reReviveEfc[16];
int g_ldEfc = -1;
// Counts the monsters now in BtlTkg_ReRevive: the first loads effect 140 and the last releases it.
int8_t g_reReviveCnt = 0;

// The answers of one reflect and defence check. The defaults describe a plain hit; cut suppresses
// the miss display even though the hit failed.
struct Check {
  unsigned short kind = 0, parry = 0;
  bool reflected = false, defended = false, hit = true, bounce = false, immune = false, cut = false;
};

// amount may be null, as state9 passes it. With defence false the defence effect lands in a
// throwaway variable and the target's def_efc is left alone.
void check(int act, BTLMNS* user, BTLMNS* t, bool reflected, int* amount, Check& c, bool defence) {
  unsigned short ignored = 0;
  // The defence effect goes straight into the target: the check fills it only while it is 0, so
  // what an earlier pass of the skill set on it stays.
  BtlMain_CheckReflectDef(act, user, t, reflected, amount, &c.kind, &c.reflected, defence ? &t->def_efc : &ignored,
                          &c.defended, &c.hit, &c.bounce, &c.immune, &c.parry, &c.cut, true);
}

void noteReflector(BTLMNS* t, const Check& c) {
  t->reflect_kind = c.kind;
  t->def_msg = c.parry;
}

void placeDef(BTLMNS* t) {
  if (t->def_efc != 0) BtlEfc_SetEffectObject(t->def_efc, t, 255);
}

// With t given just that monster is reset, present or not; otherwise the present ones of the side.
// def_efc must return to 0, or the next skill's check could not fill it.
void resetDef(BTLMNS* t, int side) {
  for (int slot = 0; slot < 4; ++slot) {
    BTLMNS* m = t != nullptr ? t : BtlMns_GetBtlMns(side, slot);
    if (t != nullptr || present(m)) {
      BtlMns_ResetDefSts(m);
      m->def_efc = 0;
    }
    if (t != nullptr) break;
  }
}

// The slots a whole-side death or clearing skill looks at.
int sideOf(const ACTTBL* r, const BTLMNS* a) { return range(r) != 0 ? 1 - a->side % 2 : a->side % 2; }

// Numbers the monsters 0 to 15 over four sides of four slots: side 2, slot 1 is 9.
int idx(const BTLMNS* m) { return (m->side & 3) * 4 + (m->slot & 3); }

}  // namespace

// Answers false, with HP untouched, when there is no monster or BtlMns_Revive refuses. Otherwise
// HP is worked out as a percentage of the maximum and, if scaled is set, adjusted by the user's
// wisdom, chance, feats and tension.
bool reviveOne(BTLMNS* user, BTLMNS* t, int pct, int act, bool scaled) {
  if (t == nullptr || BtlMns_Revive(t, true, 0) == 0) return false;
  const ACTTBL* r = Action_GetActInfo(act);
  const int max = BtlMns_GetPrmHpMax(t, true, true);
  int hp = pct * max / 100;
  if (scaled) {
    // 313 gives half the maximum regardless of pct and skips the wisdom scaling.
    if (act == 313) {
      hp = max / 2;
    } else if (r->prm_lo != 0 && r->prm_hi != r->prm_lo) {
      const int w = BtlMns_GetPrmWise(user, true);
      // At or below prm_lo the result is 1 and the roll, feats and tension are passed over.
      if (w <= r->prm_lo) {
        hp = 1;
      } else {
        // Linear between the two limits: with 100 HP, limits 100 and 300 and wisdom 200, it is 100
        // * 100 / 200 = 50. From prm_hi upward the full amount stays.
        if (w < r->prm_hi) hp = hp * (w - r->prm_lo) / (r->prm_hi - r->prm_lo);
        hp = hp * (95 + ActDmg_GetRand(11, 0)) / 100;
        hp = Feat_Recover(user != nullptr && user->info != nullptr ? &user->info->feat : nullptr, act, hp, user);
        hp = BtlDmg_CalcDmgTension(hp, act, user);
      }
    }
  }
  // A row without a cap of its own (0 or less) is held to 9999.
  const int cap = r->val_cap > 0 ? r->val_cap : 9999;
  // At least 1 HP, so a revived monster cannot come back with 0 after the divisions round down.
  hp = std::clamp(hp, 1, cap);
  BtlMns_SetPrmHp(t, hp);
  BtlEfc_ResetDamageEffectPos(t);
  // The number displayed is held to the maximum, while the callback below gets the amount negated,
  // as healing is negative damage there.
  BtlEfc_SetRecoverEffect(t, std::min(hp, max), 3);
  BattleCallback::MnsActDamage(t->side, t->slot, -hp);
  // The fade in BtlTkg_ReviveMonsterAlphaFade is computed from this count and has to begin at 0.
  t->fade_frame = 0;
  return true;
}

// A stage left above 0 would make the next skill skip stage 0, where its effect is applied.
void ClearEffectSteps() {
  Steps& s = steps();
  for (StepByte* b : {&s.s6, &s.s6cnt, &s.s7, &s.s7cnt, &s.s8, &s.s8cnt, &s.s9, &s.s9cnt, &s.s15, &s.s15cnt}) b->value = 0;
  ClearDamageSteps();
}

// Applies an action's status to one target, or to a whole side when target is null. It returns the
// success count of the last slot handled, 0 if there was none, and leaves s.reflected telling the
// caller whether to turn the skill around.
int statusPass(BTLMNS* user, BTLMNS* target, int act, bool withMotion, bool* powerUp) {
  Module& s = mod();
  const ACTTBL* r = Action_GetActInfo(act);
  // Action 362 takes its reflected mark from burst2, because s.reflected still belongs to its
  // damage part.
  const bool R = (s.act == 362 ? s.burst2 : s.reflected) != 0;
  int st = r->status;
  const int rg = range(r);
  // Without a target the range decides: 1 has a bit in 0xD and means the opposing side, 0 and 2
  // mean the user's own.
  const int side = target != nullptr ? target->side : ((rg & 0xD) != 0 ? 1 - user->side % 2 : user->side % 2);
  int table[4] = {-1, -1, -1, -1};
  if (target != nullptr) {
    table[target->slot & 3] = target->slot;
  } else {
    substituteTable(side, act, table);
  }
  *powerUp = false;
  bool succeeded[4] = {}, missed[4] = {}, shownAny = false, missAny = false, added = false;
  int appeal = 0, f = 0;
  for (int slot = 0; slot < 4; ++slot) {
    BTLMNS* own = BtlMns_GetBtlMns(side, slot);
    if (table[slot] < 0 || !present(own)) continue;
    BTLMNS* t = BtlMns_GetBtlMns(side, table[slot]);
    if (s.burst != 0) t->burst_mark = 1;
    int amount = 0;
    Check c;
    check(act, user, t, R, &amount, c, true);
    // For 362 a target that fails BtlMns_IsHitDmg gets no success roll; f is then the amount, 0
    // unless the check changed it.
    f = s.act != 362 || BtlMns_IsHitDmg(user, t) ? statusSuccess(user, t, act) : amount;
    if (f > 0 && c.hit) {
      bool shown = !(act == 258 || act == 286 || act == 375 || act == 380);
      // BtlTkg_SetAyashi chooses the status itself and writes it to st, which the lookup and the
      // sound below then use.
      if (act == 170) {
        shown = BtlTkg_SetAyashi(user, t, 6, &st) && shown;
      } else if (act == 273) {
        for (int id = 1; id <= 4; ++id) BtlMns_AddStatusLevel(t, id, 1, 0, false);
      } else if (act == 278) {
        BtlMns_AddStatusLevel(t, s.randomSts, 2, 0, false);
      } else {
        const bool self = R || (t == user && !(act >= 275 && act <= 277));
        // f is also the number of times the change is applied: a result of 2 runs it twice.
        for (int i = 0; i < f; ++i) BtlMain_ExecChangeStatus(act, t, true, self, s.act == 362 ? 1 : -1);
      }
      if (withMotion && (t->side % 2 != user->side % 2 || act == 316) && shown) {
        BtlMns_SetMotAnim(t, 4, true);
        FeatBtl_Counter(s.actor, t, st);
        shownAny = true;
      }
      succeeded[t->slot & 3] = true;
      const BTLSTSTBL* info = BtlDat_GetStatusInfo(st);
      if (rg == 1) {
        if (shown) BtlMain_SetTypeConvi_Weak(t);
      } else if (info == nullptr || info->cond_group != 1) {
        *powerUp = true;
        BtlMain_SetTypeConvi_AllyPowerUp(t);
      }
      // Statuses with flag 0x200 earn no appeal; 273 counts 4 because it touches four statuses.
      if (info == nullptr || (info->sts_flag & 0x200) == 0) appeal += act == 273 ? 4 : 1;
    }
    if (f > 0 && !c.hit && !c.reflected) {
      if (!c.cut) missed[t->slot & 3] = true;
      placeDef(t);
    }
    if (f > 0 && c.reflected) {
      // The target becomes a reflector if it can act and has no status 11, or if the hit failed.
      // It is filed as succeeded either way, which keeps the miss plate from appearing on it.
      if ((BtlMns_CheckAction(t) && t->sts.level[11] == 0) || !c.hit) {
        if (addReflector(t, 0, c.bounce)) noteReflector(t, c);
        added = true;
      } else {
        added = false;
      }
      succeeded[t->slot & 3] = true;
    }
    if (f == 0) {
      if (!c.reflected) {
        if (!c.cut) missed[t->slot & 3] = true;
      } else if (s.act != 362 && (BtlMns_CheckAction(t) || !c.hit)) {
        if (addReflector(t, 0, c.bounce)) noteReflector(t, c);
        added = true;
      } else {
        added = false;
      }
      BtlMns_SetDefEfc(t);
      placeDef(t);
    }
    ++t->hit_cnt;
  }
  BtlAppeal_AddAppeal(APPEAL_TYPE(5), user->side, side, appeal, s.reflected != 0);
  for (int slot = 0; slot < 4; ++slot) {
    // With a target given, one round is enough.
    if (target != nullptr && slot > 0) break;
    BTLMNS* m = target != nullptr ? target : BtlMns_GetBtlMns(side, slot);
    if (!present(m)) continue;
    if (st == 8) {
      // For status 8 the tension effect is refreshed on success and failure alike, and no miss
      // plate is shown.
      BtlEfc_SetTensionEffect(m, m->sts.level[8]);
    } else if (missed[m->slot & 3] && !succeeded[m->slot & 3]) {
      BtlEfc_SetMissNoPlateEffect(m);
      missAny = true;
    }
  }
  if (shownAny) {
    const uint32_t snd = st == 6 ? 16778070 : st == 9 ? 16778072 : st == 10 ? 16778071 : 16778077;
    BtlSnd_PlaySe(snd, 1);
  }
  if (missAny) BtlSnd_PlaySe(16778081, 1);
  if (added) {
    BtlSnd_PlaySe(16778082, 1);
    // This is what makes state6 send the skill back. Action 362 keeps its old mark in the branch
    // below, since state15 still has to read it.
    s.reflected = 1;
  } else if (s.act != 362) {
    s.reflected = 0;
  }
  return f;
}

// Shows or hides the monsters a revival skill could bring back; it does nothing for actions that
// are not revivals by effect 3 or by number 56 or 163. The frame count restarts so that the pulse
// of fadeCandidates begins at its brightest.
void showCandidates(BTLMNS* target, int act, bool show) {
  const ACTTBL* r = Action_GetActInfo(act);
  if (target == nullptr || !(effect(r) == 3 || act == 56 || act == 163)) return;
  for (int slot = 0; slot < 4; ++slot) {
    BTLMNS* m = scope(r) == 1 ? BtlMns_GetBtlMns(target->side, slot) : target;
    if (scope(r) != 1 && slot > 0) break;
    if (m == nullptr || m->exist == 0 || !BtlMns_IsRevive(m)) continue;
    if (m->chr != nullptr) m->chr->SetDisp(show);
    m->fade_frame = 0;
  }
}

void fadeCandidates(BTLMNS* target, int act) {
  const ACTTBL* r = Action_GetActInfo(act);
  if (target == nullptr || !(effect(r) == 3 || act == 56 || act == 163)) return;
  for (int slot = 0; slot < 4; ++slot) {
    BTLMNS* m = scope(r) == 1 ? BtlMns_GetBtlMns(target->side, slot) : target;
    if (scope(r) != 1 && slot > 0) break;
    if (m == nullptr || m->exist == 0 || !BtlMns_IsRevive(m) || m->chr == nullptr) continue;
    // Alpha swings between 4 and 24, with 32 degrees to a frame count: count 0 gives 24, count 3
    // (96 degrees) gives 12, and a full swing takes a little over 11 counts.
    const double deg = 32.0 * m->fade_frame * 3.14159265358979 / 180.0;
    m->chr->SetAlpha(static_cast<int>(4 + 10 * (1 + std::cos(deg))));
  }
}

// --- state 6: status skill ---
bool state6() {
  Module& s = mod();
  Steps& st = steps();
  unsigned char& sub = st.s6();
  const ACTTBL* r = row();
  // Null stands for the whole side. A reflected or single pass goes to one target even if the row
  // covers a side.
  BTLMNS* t = s.reflected != 0 || s.single != 0 || scope(r) == 0 ? s.target : nullptr;
  if (sub == 0) {
    s.parryShown = 0;
    bool power = false;
    s.revived = statusPass(s.actor, t, s.act, true, &power);
    if (power) BtlMain_SetTypeConvi_EnmyPowerUp(s.actor);
    st.s6cnt() = 0;
    if (s.reflected != 0) bounceEffects(t);
    // Opens one parry message at most, for the first present monster whose defence effect is 180;
    // parryShown remembers that it must be closed.
    for (int slot = 0; slot < 4 && s.parryShown == 0; ++slot) {
      const BTLMNS* m = BtlMns_GetBtlMns(s.targetSide, slot);
      if (present(m) && m->def_efc == 180) {
        D2BtlOpenWndMsgData(8, 0, m->def_msg, true, 2, 0);
        s.parryShown = 1;
      }
    }
    sub = 10;
  }
  // The wait is dropped only when the appeal display is off, the range is 0 and the status is not
  // 8.
  if (Btl_IsAppealDrawBtl() || range(r) != 0 || r->status == 8) {
    if (!waitTempo(st.s6cnt(), 25)) return false;
  }
  sub = 0;
  resetDef(t, s.targetSide);
  if (s.reflected != 0) {
    clearOneShotReflect();
    turnAround();
    s.state = 3;
    return true;
  }
  if (s.parryShown != 0) closeWnd();
  // Attribute 0x200000 leads on to the after-effects in state 14. With status 52 that happens only
  // if statusPass had a success, whose count was stored in s.revived.
  s.state = Action_CheckActAttr(s.act, 0x200000) && !(s.revived == 0 && r->status == 52) ? 14 : 27;
  return true;
}

// --- state 7: revival skill ---
bool state7() {
  Module& s = mod();
  Steps& st = steps();
  unsigned char& sub = st.s7();
  const ACTTBL* r = row();
  BTLMNS* t = s.target;
  if (sub == 0) {
    s.revived = 0;
    // Nothing is revived if a single target cannot be, if the roll against val_min fails, or while
    // field bit 0x10 is set. The skill still runs through the common ending, with a count of 0.
    const bool none = (scope(r) != 1 && !BtlMns_IsRevive(t)) || !FeatBtl_Rand(s.actor, 100, r->val_min) ||
                      (BtlMain_GetFldAttr() & 0x10) != 0;
    if (none) {
      sub = 100;
    } else {
      s.revived = BtlTkg_ReviveMonster(s.actor, t, s.act, true);
      st.s7cnt() = 0;
      sub = 10;
    }
  }
  if (sub == 10) {
    // Called again on each frame until no monster is left fading; the 30 frame wait starts only
    // then.
    if (!BtlTkg_ReviveMonsterAlphaFade(t, s.act)) return false;
    if (t != nullptr) t->death_state = 0;
    sub = 20;
  }
  if (sub == 20) {
    if (!waitTempo(st.s7cnt(), 30)) return false;
    sub = 100;
  }
  sub = 0;
  // Reached on failure too, so tension is used up whether or not anyone came back.
  clearTension();
  BtlAppeal_AddAppeal(APPEAL_TYPE(4), s.actor->side, s.targetSide, s.revived, s.reflected != 0);
  s.state = Action_CheckActAttr(s.act, 0x200000) ? 14 : 27;
  return true;
}

// --- state 8: death skill ---
bool state8() {
  Module& s = mod();
  Steps& st = steps();
  unsigned char& sub = st.s8();
  const ACTTBL* r = row();
  BTLMNS* a = s.actor;
  BTLMNS* t = s.reflected != 0 || scope(r) == 0 ? s.target : nullptr;
  if (sub == 0) {
    // Without a single target, sideOf turns the range into a side: anything but 0 is the opposing
    // one.
    const int side = t != nullptr ? t->side : sideOf(r, a);
    int table[4] = {-1, -1, -1, -1};
    if (t != nullptr) {
      table[t->slot & 3] = t->slot;
    } else {
      substituteTable(side, s.act, table);
    }
    bool killed[4] = {}, missed[4] = {}, added = false;
    int killedHp = 0, lastSide = side;
    for (int slot = 0; slot < 4; ++slot) {
      BTLMNS* own = BtlMns_GetBtlMns(side, slot);
      if (table[slot] < 0 || !present(own)) continue;
      BTLMNS* d = BtlMns_GetBtlMns(side, table[slot]);
      lastSide = d->side;
      int sc = statusSuccess(a, d, s.act);
      Check c;
      check(s.act, a, d, s.reflected != 0, &sc, c, true);
      if (!BtlMain_IsLivingDeadMns(own) && sc != 0 && c.hit) {
        BtlMns_SetMotAnim(d, 4, true);
        // The old HP is read before it is zeroed, because the callback reports it as the damage
        // dealt.
        const int hp = BtlMns_GetPrmHp(d);
        BtlMns_SetPrmHp(d, 0);
        d->hp_ref = static_cast<int16_t>(BtlMns_GetPrmHpMax(d, true, true));
        BattleCallback::MnsActDamage(d->side, d->slot, hp);
        FeatBtl_Counter(a, d, s.act, false, counterPermit(s.act));
        killed[slot] = true;
        // The appeal grows with the maximum HP of the fallen, not with what they had left.
        killedHp += BtlMns_GetPrmHpMax(d, true, true);
      } else {
        if (c.reflected) {
          // The mirror counts only for a living target without status 68; kind 269 also requires
          // that it can act.
          if (BtlMns_GetPrmHp(d) > 0 && d->sts.level[68] == 0 && (c.kind != 269 || BtlMns_CheckAction(d)) &&
              addReflector(d, 0, c.bounce)) {
            noteReflector(d, c);
            added = true;
          }
        } else if (!c.cut) {
          missed[slot] = true;
        }
        placeDef(d);
        // Cleared once shown, so that a later check can write a new defence effect.
        d->def_efc = 0;
      }
      ++d->hit_cnt;
    }
    BtlAppeal_AddAppeal(APPEAL_TYPE(6), a->side, lastSide, killedHp, s.reflected != 0);
    bool anyKill = false, anyMiss = false;
    for (int slot = 0; slot < 4; ++slot) {
      BTLMNS* m = BtlMns_GetBtlMns(side, slot);
      anyKill = anyKill || killed[slot];
      if (present(m) && missed[slot] && !killed[slot]) {
        BtlEfc_SetMissNoPlateEffect(m);
        anyMiss = true;
      }
    }
    if (anyKill) BtlSnd_PlaySe(16778077, 1);
    if (anyMiss) BtlSnd_PlaySe(16778081, 1);
    if (added) {
      s.reflected = 1;
      BtlSnd_PlaySe(16778082, 1);
      bounceEffects(t);
    } else {
      s.reflected = 0;
    }
    st.s8cnt() = 0;
    sub = 10;
    return false;
  }
  if (sub == 10) {
    if (!waitTempo(st.s8cnt(), 40)) return false;
    sub = 20;
  }
  // May hold the state for several frames; sub stays at 20 meanwhile, so the deaths are not
  // applied again.
  if (!endWait(t, FeatBtl_IsDisplayKiai(s.targetSide), a->side, s.targetSide)) return false;
  sub = 0;
  if (s.reflected != 0) {
    clearOneShotReflect();
    turnAround();
    s.state = 3;
  } else {
    s.state = 27;
  }
  return true;
}

// --- state 9: status clearing ---
bool state9() {
  Module& s = mod();
  Steps& st = steps();
  unsigned char& sub = st.s9();
  const ACTTBL* r = row();
  BTLMNS* a = s.actor;
  BTLMNS* t = s.reflected != 0 || scope(r) == 0 ? s.target : nullptr;
  if (sub == 0) {
    const int n = s.act;
    // The mask selects which statuses an action clears by their sts_flag. Unlisted actions get 0,
    // which matches no status.
    const unsigned mask = n == 58 || n == 427 ? 8 : n == 169 || n == 294 ? 1 : n == 171 ? 4 : n == 328 ? 32 : 0;
    int count = 0;
    bool reflected = false, missed = false;
    for (int slot = 0; slot < 4; ++slot) {
      if (t != nullptr && slot > 0) break;
      BTLMNS* e = t != nullptr ? t : BtlMns_GetBtlMns(s.targetSide, slot);
      if (!present(e)) continue;
      Check c;
      check(n, a, e, s.reflected != 0, nullptr, c, false);
      if (c.hit) {
        if (n == 171) {
          // 171 also lifts a field bit: 4 for an actor on side 1, 8 otherwise, the bit fieldAttr
          // sets when 252 is aimed at the opposing side.
          BtlMain_SubFldAttr(a->side == 1 ? 4 : 8);
          BtlMain_SetFldAttrStatus();
        }
        for (int id = 0; id <= 90; ++id) {
          const BTLSTSTBL* info = BtlDat_GetStatusInfo(id);
          if (info == nullptr || (info->sts_flag & mask) == 0 || static_cast<uint8_t>(e->sts.turn[id]) == kBtlStsTurnFixed) continue;
          const int lv = e->sts.level[id];
          // Statuses that can go below 0 are cleared in one direction: at level 2, action 171
          // removes it and 169 leaves it; at level -2 it is the reverse.
          if (mask == 4 && info->lv_min < 0 && lv <= 0) continue;
          if (mask == 1 && info->lv_min < 0 && lv >= 0) continue;
          BtlMns_ClrStatus(e, id, false);
          // Only statuses that had a level count toward the appeal.
          if (lv != 0) ++count;
        }
      }
      if (c.reflected) {
        noteReflector(e, c);
        reflected = true;
      } else if (!c.hit && !c.cut) {
        BtlEfc_SetMissNoPlateEffect(e);
        missed = true;
      }
    }
    BtlAppeal_AddAppeal(APPEAL_TYPE(5), a->side, s.targetSide, count, s.reflected != 0);
    if (reflected) BtlSnd_PlaySe(16778082, 1);
    s.reflected = reflected ? 1 : 0;
    if (missed) BtlSnd_PlaySe(16778081, 1);
    if (s.reflected != 0) bounceEffects(t);
    st.s9cnt() = 0;
    sub = 10;
    return false;
  }
  if (!waitTempo(st.s9cnt(), 40)) return false;
  sub = 0;
  // A one-shot mirror that sent the skill back is spent before the skill turns around.
  if (s.reflected != 0) clearOneShotReflect();
  return leaveEffect();
}

// --- state 15: second status of a damage skill ---
bool state15() {
  Module& s = mod();
  Steps& st = steps();
  unsigned char& sub = st.s15();
  if (sub == 0) {
    bool power = false;
    statusPass(s.actor, scope(row()) == 0 ? s.target : nullptr, s.act, false, &power);
    if (power) BtlMain_SetTypeConvi_EnmyPowerUp(s.actor);
    // Cleared after the pass, as statusPass reads it as the reflected mark of 362.
    s.burst2 = 0;
    st.s15cnt() = 0;
    sub = 10;
  }
  if (!waitTempo(st.s15cnt(), 15)) return false;
  sub = 0;
  if (s.act == 362 && s.reflected != 0) {
    turnAround();
    s.state = 3;
  } else {
    s.state = 27;
  }
  return true;
}

}  // namespace BtlTkgDetail

using namespace BtlTkgDetail;

// Inflicts the one status the target resists least. Lower tolerance wins, ties are settled by a
// coin flip, and status receives the chosen id, or on failure the last one considered.
bool BtlTkg_SetAyashi(BTLMNS* user, BTLMNS* target, int kind, int* status) {
  // The first number is the tolerance to look up, the second the status that goes with it.
  static const int kPair[17][2] = {{19, 19}, {13, 6},  {22, 16}, {25, 18}, {26, 17}, {16, 11},
                                   {17, 9},  {18, 10}, {27, 1},  {28, 2},  {29, 3},  {30, 4},
                                   {21, 22}, {24, 38}, {23, 39}, {15, 32}, {14, 69}};
  if (status != nullptr) *status = 0;
  if (!present(target)) return false;
  // bound starts at 4 and falls to the best tolerance so far. With 4, 2 and 2 the first is taken,
  // the second replaces it, and the third does so only if the flip is not 0.
  int bound = 4, taken = -1, looked = 0;
  for (const auto& p : kPair) {
    int v = BtlMns_GetToler(target, p[0]) & 0xFF;
    if (user != nullptr) v = FeatBtl_TolerBreak(user, kind, p[0], 0, v, 0);
    if (v > bound) continue;
    looked = p[1];
    const BTLSTSTBL* info = BtlDat_GetStatusInfo(p[1]);
    if (info == nullptr) continue;
    const int lv = target->sts.level[p[1]];
    // Skips a status already at its limit: one with a negative minimum must have room to fall,
    // others room to rise.
    const bool can = info->lv_min < 0 ? lv > info->lv_min : lv < info->lv_max;
    if (!can) continue;
    if (v < bound || taken < 0) {
      taken = p[1];
    } else if (SynRnd_GetRand(2) != 0) {
      taken = p[1];
    }
    bound = v;
  }
  if (taken < 0) {
    BtlSnd_PlaySe(16778081, 1);
    BtlEfc_SetDamageEffect(target, 0, 0, 3, false, true);
    if (status != nullptr) *status = looked;
    return false;
  }
  const BTLSTSTBL* info = BtlDat_GetStatusInfo(taken);
  const int lv = target->sts.level[taken];
  int amount;
  // Status 22 moves one level down and status 6 two levels up, both held at their limit; others go
  // directly to the limit. Status 6 at level 1 with a maximum of 4 gives 3.
  if (taken == 22) {
    amount = lv > info->lv_min ? lv - 1 : info->lv_min;
  } else if (taken == 6) {
    amount = std::min(lv + 2, static_cast<int>(info->lv_max));
  } else {
    amount = info->lv_min < 0 ? info->lv_min : info->lv_max;
  }
  BtlMns_AddStatusLevel(target, taken, amount, 0, false);
  BtlSnd_PlaySe(16778077, 1);
  if (status != nullptr) *status = taken;
  return true;
}

// Returns how many monsters came back: up to 4 for a whole-side row, otherwise 0 or 1. val_max of
// the row is the HP percentage.
int BtlTkg_ReviveMonster(BTLMNS* user, BTLMNS* target, int act, bool scaled) {
  const ACTTBL* r = Action_GetActInfo(act);
  if (target == nullptr || r == nullptr) return 0;
  int n = 0;
  if (scope(r) == 1) {
    for (int slot = 0; slot < 4; ++slot) n += reviveOne(user, BtlMns_GetBtlMns(target->side, slot), r->val_max, act, scaled);
  } else {
    n = reviveOne(user, target, r->val_max, act, scaled) ? 1 : 0;
  }
  return n;
}

bool BtlTkg_ReviveMonsterAlphaFade(BTLMNS* target, int act) {
  const ACTTBL* r = Action_GetActInfo(act);
  if (target == nullptr || r == nullptr) return true;
  bool done = true;
  for (int slot = 0; slot < 4; ++slot) {
    BTLMNS* m = scope(r) == 1 ? BtlMns_GetBtlMns(target->side, slot) : target;
    if (scope(r) != 1 && slot > 0) break;
    if (!present(m) || BtlMns_GetAlpha(m) > 30 || !BtlMns_GetDisp(m) || m->sts.level[59] != 0) continue;
    // The count is doubled, or quadrupled at quick speed. At normal speed count 15 gives 30, still
    // fading, and 16 gives 32, cut to 31 and done; at quick speed count 8 gets there.
    const int a = std::min(31, m->fade_frame << (Btl_GetQuickLevel() != 0 ? 2 : 1));
    BtlMns_SetAlpha(m, a);
    if (a <= 30) done = false;
  }
  return done;
}

// Call it again until it answers 1; leaving early would keep the stage and the use count of effect
// 140 standing.
int BtlTkg_ReRevive(BTLMNS* m) {
  if (m == nullptr) return 1;
  unsigned char& sub = steps().reRevive[idx(m)]();
  if (sub == 0) {
    if (g_reReviveCnt++ == 0) BtlEfc_ReadEffectData(140);
    g_reReviveEfc[idx(m)] = -1;
    if (m->sts.level[37] != 0) {
      g_reReviveEfc[idx(m)] = BtlEfc_SetEffectObject(140, m, 255);
      m->prm.death = 1;
      BtlTkg_ReviveMonster(m, m, 54, true);
    }
    sub = 10;
    return 0;
  }
  // Status 37 doubles as the running mark: it is cleared below once fade and effect are over, and
  // the following call ends here. A monster without it ends on its second call.
  if (m->sts.level[37] == 0) {
    if (--g_reReviveCnt == 0) BtlEfc_ReleaseEffectData(140);
    sub = 0;
    return 1;
  }
  const int h = g_reReviveEfc[idx(m)];
  if (BtlTkg_ReviveMonsterAlphaFade(m, 54) && (h <= 0 || BtlEfc_CheckAnimEnd(h))) BtlMns_ClrStatus(m, 37, false);
  return 0;
}

// Advances at most one stage per call, answering 0 until the last one answers 1. Stage and handle
// exist once, so one monster has to finish before another starts.
int BtlTkg_LivingDead(BTLMNS* m) {
  if (m == nullptr) return 1;
  Steps& st = steps();
  unsigned char& sub = st.sLd();
  unsigned char& cnt = st.sLdCnt();
  switch (sub) {
    case 0:
      BtlEfc_ReadEffectData(378);
      BtlMns_SetPrmHp(m, 1);
      cnt = 0;
      sub = 10;
      return 0;
    case 10:
      if (++cnt < 7) return 0;
      cnt = 0;
      sub = 20;
      return 0;
    case 20:
      // A message still on display gets 15 calls before it is closed to make room for the next.
      if (D2BtlWndMsg_IsDisp()) {
        if (++cnt < 15) return 0;
        D2BtlCloseWndMsgData();
      }
      sub = 30;
      return 0;
    case 30: {
      g_ldEfc = BtlEfc_SetEffectObject(378, m, 255);
      D2BtlOpenWndMsgData(5, 0, hasFeat(m, 753) ? 400 : 268, true, m->side, 0);
      bool power = false;
      Module& s = mod();
      // statusPass both reads and overwrites s.reflected. It is saved and zeroed so that the
      // status lands as a normal one and the interrupted skill gets its mark back.
      const uint8_t refl = s.reflected;
      s.reflected = 0;
      statusPass(m, m, 268, true, &power);
      s.reflected = refl;
      sub = 40;
      return 0;
    }
    case 40:
      if (g_ldEfc > 0 && !BtlEfc_CheckAnimEnd(g_ldEfc)) return 0;
      // Feat 753 adds the tension of action 400, but only while the level of status 8 is 3 or
      // lower.
      sub = hasFeat(m, 753) && m->sts.level[8] <= 3 ? 60 : 50;
      return 0;
    case 60: {
      const ACTTBL* r = Action_GetActInfo(400);
      BtlMns_AddStatusLevel(m, 8, Action_GetStatusLevel(400), -1, true);
      BtlEfc_SetTensionEffect(m, m->sts.level[8]);
      g_ldEfc = r != nullptr && r->efc_invoke > 0 ? BtlEfc_SetEffectObject(r->efc_invoke, m, 255) : -1;
      sub = 70;
      return 0;
    }
    case 70:
      if (g_ldEfc > 0 && !BtlEfc_CheckAnimEnd(g_ldEfc)) return 0;
      sub = 50;
      return 0;
    // Stage 50 ends up here: the stage returns to 0 for the next monster and the data loaded in
    // stage 0 is released.
    default:
      sub = 0;
      BtlEfc_ReleaseEffectData(378);
      g_ldEfc = -1;
      closeWnd();
      return 1;
  }
}
