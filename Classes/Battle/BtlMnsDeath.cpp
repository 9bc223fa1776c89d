// Death, revival and replacement of monsters in battle.
#include <algorithm>
#include <optional>

#include "Battle/BattleCallback.h"
#include "Battle/BattleHooks.h"
#include "Battle/Btl.h"
#include "Battle/BtlAI.h"
#include "Battle/BtlFin.h"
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
#include "Battle/BtlStsTbl.h"
#include "BattleView/BattleCharacter.h"
#include "GameData/Feat.h"
#include "GameData/SynRnd.h"

namespace {

constexpr uint64_t kRuleAllBoss = 1ull << 30;

bool isBoss(const BTLMNS* m) {
  return m->boss_class == 1 || m->boss_class == 2 || (m->side == 1 && Btl_GetRule(kRuleAllBoss) != 0);
}

// Mark 253 or 753 is used up here and leads to state 5, with no fade and no defeat counted.
// Otherwise a fall already in state 1 or 2 is not restarted; only death_act is replaced.
void fall(BTLMNS* m, int act) {
  if (BtlMns_IsActFeat(m, 253) || BtlMns_IsActFeat(m, 753)) {
    BtlMns_ClearActFeat(m, 253);
    BtlMns_ClearActFeat(m, 753);
    m->death_state = 5;
  } else if (m->death_state != 1 && m->death_state != 2) {
    m->death_state = 1;
    BtlMain_SetTypeConvi_Death();
    BtlMain_SetTypeConvi_Reset(m);
  }
  m->death_act = static_cast<int16_t>(act);
}

// Statuses that do not survive a fall; the AI forgets the action of one that loses a status
// that kept it from acting.
void clearForRevival(BTLMNS* m) {
  for (int id = 0; id < kBtlStsNum; ++id) {
    const BTLSTSTBL* row = BtlDat_GetStatusInfo(id);
    // A status with bit 0x40 is passed over; one without a table row is cleared like the rest.
    if (row != nullptr && (row->sts_flag & 0x40) != 0) continue;
    BtlMns_ClrStatus(m, id, false);
  }
}

void comeBack(BTLMNS* m) {
  m->prm.death = 0;
  clearForRevival(m);
  m->dmg_turn = 0;
  // The caller has to give HP afterwards: at 0 the monster counts as present again, and the next
  // BtlMns_CheckDeathTarget on its side would make it fall once more.
  m->prm.hp = 0;
  m->death_act = 0;
}

bool hasFeat(const BTLMNS* m, int feat) { return m->info != nullptr && Feat_GetMasterFeatureNum(feat, &m->info->feat) >= 1; }

constexpr int kEfcDeath = 4;
constexpr uint32_t kSeDeath = 0x1000355;
constexpr int kEfcFlee = 256;
constexpr uint32_t kSeFlee = 0x100034F;
constexpr int kStsReviveOnDeath = 37;
constexpr int kStsNoRevive = 70;
constexpr unsigned short kFldAttrNoRevive = 0x10;

// Alpha is 31 at frame 0, 1 at frame 15 and 0 from frame 16 on, so the rest of a 24 or 48 frame
// fade passes with the model invisible.
int fadeAlpha(const BTLMNS* m) { return std::max(0, 31 - 2 * m->fade_frame); }

void setAlpha(BTLMNS* m, int alpha) {
  if (m->chr != nullptr) m->chr->SetAlpha(static_cast<unsigned char>(alpha));
}

void hide(BTLMNS* m) {
  if (m->chr != nullptr) m->chr->SetDisp(false);
}

// The camp whose deed the fall was: the acting monster's, else the opponents'.
int fellBy(const BTLMNS* m) {
  const BTLMNS* actor = BtlMain_GetActor();
  return actor != nullptr ? actor->side : 1 - m->side % 2;
}

void countDefeat(const BTLMNS* m) {
  BTLENDINFO* end = BtlFin_GetBtlEndInfo();
  if (end == nullptr) return;
  const int size = std::clamp(BtlMns_GetMonsterDataSize(m), 0, 3);
  uint16_t& n = m->side % 2 == 0 ? end->dead_ally[size] : end->dead_enemy[size];
  // The count stops at 65535 instead of wrapping to 0.
  if (n < 0xFFFF) ++n;
}

// The fall as the turn rules and the menus see it, on the frame the fade starts.
void startDeath(BTLMNS* m) {
  m->fade_frame = 0;
  m->death_state = 2;
  BtlEfc_SetEffectObject(kEfcDeath, m, 0xFF);
  BtlSnd_PlaySe(kSeDeath, 1);
  clearForRevival(m);
  BattleCallback::MnsActDead(m->side, m->slot);
  BtlAI_SetNop(m->side, m->slot);
  for (int mark : {10, 49, 510, 549}) BtlMns_ClearActFeat(m, mark);
  // The defeat is counted as the fade begins, so a monster that endFade sends to a way back has
  // been counted too.
  countDefeat(m);
  BtlAppeal_AddAppeal(APPEAL_TYPE_KNOCKDOWN, fellBy(m), m->side, m->death_act, false);
}

void die(BTLMNS* m) {
  BtlSts_ClrStatus(m, kStsReviveOnDeath);
  m->death_state = 6;
  m->prm.death = 1;
  BtlMns_RecordEnemyDead(m);
  BtlAppeal_AddAppeal(APPEAL_TYPE_ANNIHILATE, fellBy(m), m->side, false);
}

// The end of the fade decides between death and the three ways back.
void endFade(BTLMNS* m) {
  const bool autoRevive = BtlMns_IsActFeat(m, 37) || BtlMns_IsActFeat(m, 537);
  // The order sets the priority: status 70 rules out both ways back, and an auto-revive mark comes
  // before status 37. The field attribute blocks only status 37, so a marked monster still reaches
  // state 3 on such a field.
  if (m->sts.level[kStsNoRevive] != 0) {
    die(m);
  } else if (autoRevive) {
    m->death_state = 3;
  } else if (m->sts.level[kStsReviveOnDeath] == 0 || (BtlMain_GetFldAttr() & kFldAttrNoRevive) != 0) {
    die(m);
  } else {
    m->death_state = 4;
  }
  hide(m);
}

}  // namespace

int BtlMns_GetDeathFadeFrames() { return BtlMain_GetCombo() || Btl_GetQuickLevel() != 0 ? 24 : 48; }

int BtlMns_GetFleeFadeFrames() { return Btl_GetQuickLevel() != 0 ? 24 : 48; }

void BtlMns_UpdateDeath(BTLMNS* m) {
  if (!BtlMns_CheckExsit(m)) return;
  switch (m->death_state) {
    case 1: startDeath(m); break;
    case 2:
      setAlpha(m, fadeAlpha(m));
      if (m->fade_frame > BtlMns_GetDeathFadeFrames()) endFade(m);
      break;
    case 3:
      // States 3 to 5 call their handler every frame until it answers non-zero; only then does the
      // sequence end and BtlMns_CheckDeathEffect turn false.
      if (FeatEfc_AutoRevive(m) != 0) m->death_state = 0;
      break;
    case 4:
      if (BtlTkg_ReRevive(m) != 0) m->death_state = 0;
      break;
    case 5:
      if (BtlTkg_LivingDead(m) != 0) m->death_state = 0;
      break;
    default: break;
  }
}

void BtlMns_UpdateFlee(BTLMNS* m) {
  if (m == nullptr || m->exist == 0) return;
  if (m->flee_state == 1) {
    m->fade_frame = 0;
    m->flee_state = 2;
    BtlEfc_SetEffectObject(kEfcFlee, m, 0xFF);
    BtlSnd_PlaySe(kSeFlee, 1);
  } else if (m->flee_state == 2) {
    setAlpha(m, fadeAlpha(m));
    if (m->fade_frame >= BtlMns_GetFleeFadeFrames()) {
      m->flee_state = 3;
      // From here BtlMns_CheckExsit fails for this monster, although exist stays set.
      if (m->info != nullptr) m->info->absent = 1;
      hide(m);
    }
  }
}

bool BtlMns_CheckDeathTarget(BTLMNS* m, int act, int side) {
  bool fell = false;
  for (int slot = 0; slot < 4; ++slot) {
    BTLMNS* t = BtlMns_GetBtlMns(side, slot);
    // A null m checks the whole side; otherwise only m is checked, and only if it stands on the
    // given side.
    if (t == nullptr || (m != nullptr && t != m)) continue;
    if (t->exist == 0 || t->prm.death != 0 || t->info == nullptr || t->info->absent != 0 || t->prm.hp > 0) continue;
    if (isBoss(t)) {
      const int max = BtlMns_GetPrmHpMax(t, true, false);
      // A boss stays at 1 HP, and its reduction is held below the maximum: with a maximum of 500,
      // a reduction of 500 becomes 499, which leaves room for that 1.
      if (t->down_hpmax >= max) t->down_hpmax = static_cast<int16_t>(max - 1);
      t->prm.hp = 1;
      continue;
    }
    fall(t, act);
    fell = true;
  }
  return fell;
}

// Works without looking at HP or boss class. The way back restores only the data; BtlMns_Revive
// also handles the model, the callback and the traits.
int BtlMns_SetDeath(BTLMNS* m, bool die, int act) {
  if (m == nullptr) return 0;
  if (die) {
    if (m->prm.death != 0) return 0;
    fall(m, act);
    return 1;
  }
  if (m->prm.death == 0) return 0;
  comeBack(m);
  return 1;
}

// Answers 0 while a death sequence runs, 2 when it is over and someone lives, and 1 when nobody
// does. With m given, side is ignored.
int BtlMns_CheckEndDeathTarget(const BTLMNS* m, int side) {
  bool alive = false;
  for (int slot = 0; slot < 4; ++slot) {
    const BTLMNS* t = m != nullptr ? m : BtlMns_GetBtlMns(side, slot);
    if (t == nullptr) break;
    if (t->exist != 0) {
      if (BtlMns_CheckDeathEffect(t)) return 0;
      if (t->prm.death == 0) alive = true;
    }
    if (m != nullptr) break;
  }
  return alive ? 2 : 1;
}

bool BtlMns_CheckDeathEffect(const BTLMNS* m) { return m != nullptr && m->death_state >= 1 && m->death_state <= 5; }

bool BtlMns_IsRevive(const BTLMNS* m) { return m != nullptr && m->exist != 0 && m->prm.death != 0 && m->sts.level[70] == 0; }

int BtlMns_Revive(BTLMNS* m, bool show, int alpha) {
  if (!BtlMns_IsRevive(m)) return 0;
  comeBack(m);
  // This must follow comeBack, since BtlMns_CheckExsit fails while prm.death is set. Alpha is set
  // as well because the fade left the model fully transparent.
  if (show && BtlMns_CheckExsit(m) && m->chr != nullptr) m->chr->SetDisp(true);
  if (m->chr != nullptr) m->chr->SetAlpha(alpha);
  BattleCallback::MnsActRebirth(m->side, m->slot);
  FeatBtl_AlwaysStatus(m);
  BtlMain_SetTypeConvi_Revive();
  if (hasFeat(m, 367)) BtlMns_SetActFeat(m, 367);
  if (hasFeat(m, 867)) BtlMns_SetActFeat(m, 867);
  return 1;
}

int BtlMns_ReviveStandby(BTLMNS* m) {
  if (!BtlMns_IsRevive(m)) return 0;
  comeBack(m);
  return 1;
}

void BtlMns_RecordEnemyDead(BTLMNS* m) {
  if (m == nullptr || m->side != 1 || m->info == nullptr) return;
  const BTLMNS* held = BtlMns_GetEnemyLastDead();
  // A held monster with always_getup gives way only to another that has it; without one held, the
  // latest fall replaces the record.
  if (held == nullptr || held->info == nullptr || held->info->always_getup == 0 || m->info->always_getup != 0) {
    BtlMns_SetEnemyLastDead(m);
  }
}

BTLMNS* BtlMns_GetExsitTarget(int side) {
  if (side < 0 || side > 3) {
    SynRnd_GetRand(-1);
    return nullptr;
  }
  const int count = BtlMns_GetPrtyNum(side);
  if (count <= 0) return nullptr;
  const int r = SynRnd_GetRand(count);
  for (int i = 0; i < count; ++i) {
    // The scan wraps round from the drawn slot: with three slots and r = 2 it tries 2, 0, 1.
    // Monsters at 0 HP, such as those still fading, are skipped.
    BTLMNS* m = BtlMns_GetBtlMns(side, (r + i) % count);
    if (BtlMns_CheckExsit(m) && m->prm.hp != 0) return m;
  }
  return nullptr;
}

BTLMNS* BtlMns_GetExsitTarget(BTLMNS* m) {
  if (m == nullptr) return nullptr;
  static const int kRoll[4][2] = {{8, 5}, {2, 1}, {8, 3}, {8, 2}};
  const int d = BtlMns_GetMonsterDataSize(m);
  const bool other = d >= 0 && d <= 3 && FeatBtl_Rand(m, kRoll[d][0], kRoll[d][1]);
  const int own = m->side % 2;
  // Standby sides 2 and 3 are folded onto 0 and 1, so the target always comes from a side in the
  // fight.
  const int side = other ? (own == 0 ? 1 : 0) : own;
  // Slots are drawn until one holds a present monster; a side with none ends the search
  // instead of drawing for ever.
  bool any = false;
  for (int slot = 0; slot < 4; ++slot) any = any || BtlMns_CheckExsit(BtlMns_GetBtlMns(side, slot));
  if (!any) return nullptr;
  for (;;) {
    BTLMNS* t = BtlMns_GetBtlMns(side, SynRnd_GetRand(4));
    if (BtlMns_CheckExsit(t)) return t;
  }
}

int BtlMns_SetZenmetsuChange(int side) {
  const int party = side == 0 ? 0 : 1;
  const int standby = party + 2;
  const int count = BtlMns_GetPrtyNum(standby);
  bool any = false;
  for (int slot = 0; slot < count && slot < 4; ++slot) any = any || BtlMns_CheckExsit(BtlMns_GetBtlMns(standby, slot));
  if (count == 0 || !any) return 0;
  unsigned newParty[4] = {0, 0, 0, 0};
  unsigned newStandby[4] = {0, 0, 0, 0};
  int np = 0;
  int ns = 0;
  for (int slot = 0; slot < 4; ++slot) {
    const BTLMNS* s = BtlMns_GetBtlMns(standby, slot);
    // Fallen monsters are carried over too, and gaps close up: standby slots 0 and 2 become places
    // 0 and 1, with 0 in the places left over.
    if (s->exist != 0 && s->info != nullptr) newParty[np++] = s->info->uid;
    const BTLMNS* p = BtlMns_GetBtlMns(party, slot);
    if (p->exist != 0 && p->info != nullptr) newStandby[ns++] = p->info->uid;
  }
  BtlChg_SetNewParty(side, newParty[0], newParty[1], newParty[2], newParty[3]);
  BtlChg_SetNewParty(party == 0 ? 2 : 3, newStandby[0], newStandby[1], newStandby[2], newStandby[3]);
  return 1;
}

void BtlMns_SetFlee(BTLMNS* m, bool quiet) {
  if (m == nullptr) return;
  // A quiet flight starts at state 2, past the effect and the sound; that also skips the reset in
  // state 1, so fade_frame is cleared here.
  m->flee_state = quiet ? 2 : 1;
  m->fade_frame = 0;
}

int BtlMns_Judge() {
  const int a0 = BtlCine_GetAppealPoint(0);
  const int a1 = BtlCine_GetAppealPoint(1);
  if (a0 > a1) return 9;
  if (a0 < a1) return 10;
  if (Btl_IsVirtual()) BtlCine_AddAppealPoint(0, 10);
  if (!Btl_IsDuel()) return 9;
  // The connection's parent flag (its present mark above the value) settles a tie: the parent's
  // side wins, so both processes pick the same winner.
  unsigned tie = 0;
  if (g_battleHooks.online() && g_battleHooks.onlineParentFlag != nullptr) {
    const std::optional<bool> parent = g_battleHooks.onlineParentFlag();
    if (parent) tie = 0x100u | (*parent ? 1u : 0u);
  }
  // The mark tells "not the parent" (0x100) from no answer (0). Only 0x101 passes both tests;
  // every other tied duel, offline ones included, goes to side 1.
  if (g_battleHooks.online() && tie > 255 && (tie & 0xFF) != 0) {
    BtlCine_AddAppealPoint(0, 10);
    return 9;
  }
  BtlCine_AddAppealPoint(1, 10);
  return 10;
}
