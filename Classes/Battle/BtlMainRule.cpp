// The rules the running turn answers: its state, field attributes, type conversions, the
// monster lists of the turn, the Ganbariya follow-ups, the command clock and turn limits.
#include <cstring>
#include <initializer_list>

#include "Battle/Action.h"
#include "Battle/Btl.h"
#include "Battle/BtlAI.h"
#include "Battle/BtlChg.h"
#include "Battle/BtlDmg.h"
#include "Battle/BtlMain.h"
#include "Battle/Communication.h"
#include "Battle/BtlMainState.h"
#include "Battle/BtlMns.h"
#include "Battle/BtlSeq.h"
#include "Battle/BtlSts.h"
#include "Battle/BtlStsTbl.h"
#include "Battle/EquipBtl.h"
#include "Battle/FeatBtl.h"
#include "GameData/EnmyKind.h"
#include "GameData/Feat.h"

using BtlMainDetail::state;

namespace {

// Answers questions about the running turn and updates the state behind them, which lives in the
// shared object returned by state(). Field attributes are set as bits by BtlMain_AddFldAttr, and
// BtlMain_UpdateFldAttr starts and counts down their turns. Type conversions go through tryConvi,
// which rolls per monster and lists the slots that succeed, by side. Other lists hold pointers to
// monster places, so they must be kept in step with changes of the line-up. BtlGanbariya is a
// small state machine that has to be called repeatedly until it returns 1.
constexpr uint64_t kRule(int bit) { return 1ull << bit; }

bool rule(int bit) { return Btl_GetRule(kRule(bit)) != 0; }

bool hasFeat(const BTLMNS* m, int t) {
  return m != nullptr && m->info != nullptr && Feat_GetMasterFeatureNum(t, &m->info->feat) > 0;
}

// The nine field attributes in their countdown order, with the status each shows, the sides
// it covers (bit 0 side 0, bit 1 side 1) and whether it keeps extra turns.
struct FldAttr {
  uint16_t bit;
  int status;
  int sides;
  bool extra;
};
// A row's position is also its index into fldCount and fldExtra, so reordering rows moves their
// counters. Bits 0x4 and 0x8 share status 55 without clashing, because each covers a different
// side.
constexpr FldAttr kFldAttr[BtlMainDetail::kFldAttrNum] = {
    {0x2, 45, 3, false},  {0x1, 44, 3, true},  {0x4, 55, 1, false},  {0x8, 55, 2, false},  {0x10, 54, 3, true},
    {0x20, 58, 3, false}, {0x40, 60, 3, true}, {0x80, 61, 3, true}, {0x100, 78, 3, true},
};

// Matches one single bit. A combined mask such as 0x3 finds no row and gives -1.
int fldIndex(unsigned short bit) {
  for (int i = 0; i < BtlMainDetail::kFldAttrNum; ++i) {
    if (kFldAttr[i].bit == bit) return i;
  }
  return -1;
}

int turnBase(int status) {
  const BTLSTSTBL* row = BtlDat_GetStatusInfo(status);
  return row != nullptr ? row->turn_base : 0;
}

// The status of one attribute on the monsters it covers; turns < 0 never counts down.
void showFldAttr(const FldAttr& a, bool on, int turns) {
  for (int side = 0; side < 2; ++side) {
    if ((a.sides & (1 << side)) == 0) continue;
    for (int slot = 0; slot < 4; ++slot) {
      BTLMNS* m = BtlMns_GetBtlMns(side, slot);
      if (m == nullptr || m->exist == 0) continue;
      if (on) {
        BtlMns_SetStatus(m, a.status, turns, false);
      } else {
        BtlMns_ClrStatus(m, a.status, false);
      }
    }
  }
}

// The family sits above the low four bits of rank_family. Missing data gives -1, which matches no
// conversion row, as their families run from 1 to 8.
int family(const BTLMNS* m) {
  if (m == nullptr || m->info == nullptr) return -1;
  const ENMYKINDTBL_STRC* k = EnmyKind_GetEnmyKindInfo(m->info->kind);
  return k != nullptr ? k->rank_family >> 4 : -1;
}

struct ConviRow {
  int family;
  int base[3];  // side 0, side 1, tamer battle
};

// Looks through the used part of one side's list; entries past conviCnt are stale.
bool listed(int side, int slot) {
  const auto& s = state();
  for (int i = 0; i < s.conviCnt[side]; ++i) {
    if (s.conviList[i][side] == slot) return true;
  }
  return false;
}

// One try of a type conversion for m; 1 when it was listed.
int tryConvi(BTLMNS* m, const ConviRow& row, bool needHp, bool once) {
  if (!BtlMain_IsInvokeTypeConvi(m) || family(m) != row.family) return 0;
  // Rows with needHp leave out monsters whose HP is gone.
  if (needHp && m->prm.hp <= 0) return 0;
  const int side = m->side & 1;
  // Stops a monster from being listed again by the conversions that try both sides.
  if (once && listed(side, m->slot)) return 0;
  // The third base value replaces the side's own value when Btl_IsEnmyUser holds.
  int b = Btl_IsEnmyUser() ? row.base[2] : row.base[side];
  // Larger monsters get a better chance, in whole numbers: a base of 5 becomes 7 at size 1, 10 at
  // size 2 and 12 at size 3.
  switch (BtlMns_GetMonsterDataSize(m)) {
    case 1: b = b * 3 / 2; break;
    case 2: b = b * 2; break;
    case 3: b = b * 5 / 2; break;
    default: break;
  }
  // The first helper of the same family in slot order decides, and m itself can be that helper.
  // With trait 291 in slot 0 and 791 in slot 1 the chance is doubled, not tripled, and bonuses do
  // not stack. A base of 20 at size 2 is 40 here and becomes 80.
  for (int slot = 0; slot < 4; ++slot) {
    const BTLMNS* o = BtlMns_GetBtlMns(m->side, slot);
    if (!BtlMns_CheckExsit(o) || family(o) != row.family) continue;
    if (hasFeat(o, 291)) {
      b *= 2;
      break;
    }
    if (hasFeat(o, 791)) {
      b *= 3;
      break;
    }
  }
  b = Equip_TensionBurn(m, b);
  // The roll comes before the check for a full list, so a draw is used even if the entry is then
  // dropped.
  if (!FeatBtl_Rand(m, 100, b, false)) return 0;
  auto& s = state();
  // A full list drops the entry.
  if (s.conviCnt[side] >= BtlMainDetail::kTypeConviNum) return 0;
  s.conviList[s.conviCnt[side]++][side] = m->slot;
  return 1;
}

// Passes once as false, so the same slot can be listed several times by repeated calls.
int conviOwn(BTLMNS* m, const ConviRow& row, bool needHp) { return m != nullptr ? tryConvi(m, row, needHp, false) : 0; }

// Tries the four slots of the side opposite m; m itself only tells which side that is.
int conviOther(BTLMNS* m, const ConviRow& row) {
  if (m == nullptr) return 0;
  const int other = (m->side & 1) == 0 ? 1 : 0;
  int n = 0;
  for (int slot = 0; slot < 4; ++slot) {
    BTLMNS* o = BtlMns_GetBtlMns(other, slot);
    if (o != nullptr) n += tryConvi(o, row, false, false);
  }
  return n;
}

// Tries both sides, with the reverse setting deciding which rolls first. A slot already listed is
// left out, so the result counts new entries only.
int conviAll(const ConviRow& row, bool needHp) {
  const int first = Btl_IsNotReverse() ? 0 : 1;
  int n = 0;
  for (int pass = 0; pass < 2; ++pass) {
    const int side = pass == 0 ? first : 1 - first;
    for (int slot = 0; slot < 4; ++slot) {
      BTLMNS* m = BtlMns_GetBtlMns(side, slot);
      if (m != nullptr) n += tryConvi(m, row, needHp, true);
    }
  }
  return n;
}

bool present(const BTLMNS* m) { return BtlMns_CheckExsit(m); }

}  // namespace

// --- turn state ---
BTLMNS* BtlMain_GetActor() { return state().actor; }
BTLMNS* BtlMain_GetTarget() { return state().target; }
int BtlMain_GetTargetSide() { return state().targetSide; }
int BtlMain_GetMnsCnt() { return state().mnsCnt; }
void BtlMain_AddMnsCnt(int n) { state().mnsCnt = static_cast<int8_t>(state().mnsCnt + n); }
int BtlMain_GetMnsActCnt() { return state().actNum; }
// The stored count starts at 0, while callers get the number of the act starting at 1.
int BtlMain_GetActCnt() { return state().actCnt + 1; }
bool BtlMain_IsLastAct() { return state().actCnt + 1 >= state().actNum; }
// Puts the count at its end, so BtlMain_IsLastAct is true from here on.
void BtlMain_NowMonsterTurnEnd() { state().actCnt = state().actNum; }

// The first mnsCnt places of the priority order count as moved, including the monster at the last
// of them. The -1 defaults match no real slot if a place is not filled in.
bool BtlMain_IsMnsMoved(int side, int slot) {
  for (int i = 0; i < state().mnsCnt; ++i) {
    int s = -1;
    int p = -1;
    BtlAI_GetActorFromPrio(i, &s, &p);
    if (s == side && p == slot) return true;
  }
  return false;
}

bool BtlMain_UsedOneAct(const BTLMNS* m, int action) {
  if (!present(m)) return false;
  // The recorded count may exceed the array, so the loop is bounded by the array size too.
  for (int i = 0; i < m->act_record_cnt && i < kBtlMnsActRecordNum; ++i) {
    if (m->act_record[i] == action) return true;
  }
  return false;
}
bool BtlMain_UsedOneAct(int side, int slot, int action) { return BtlMain_UsedOneAct(BtlMns_GetBtlMns(side, slot), action); }

bool BtlMain_GetCombo() { return state().combo != 0; }
void BtlMain_SetCombo(bool on) { state().combo = on ? 1 : 0; }
int BtlMain_GetComboActNum() { return state().comboActNum; }
void BtlMain_SetComboActNum(int n) { state().comboActNum = static_cast<uint8_t>(n); }
void BtlMain_AddComboActNum() {
  ++state().comboActNum;
  D2BtlSetChainNumber(BtlDmg_GetComboDamage(10));
}

int BtlMain_GetCmdKind() { return state().cmdKind; }
void BtlMain_SetCmdKind(unsigned char kind) {
  auto& s = state();
  if (Btl_IsCommunicationBattle() && kind == 3) kind = 2;
  // The previous kind has to be read before it is overwritten below: under rule 34, going from
  // kind 2 to kind 4 marks a forfeit. In a communication battle kind 3 has already become 2 by
  // then, so it leads to the same result.
  if (kind == 4 && rule(34) && s.cmdKind == 2) s.forfeit = 1;
  s.cmdKind = kind;
}

bool BtlMain_IsRoundCancel() { return state().roundCancel != 0; }
void BtlMain_SetRoundCancel(bool on) { state().roundCancel = on ? 1 : 0; }
void BtlMain_SetChangeParty(bool request, int side) {
  state().changeParty = request ? 1 : 0;
  state().changePartySide = static_cast<uint8_t>(side);
}
bool BtlMain_IsChangeParty() { return state().changeParty != 0; }
bool BtlMain_IsActAllyOnly() { return state().allyOnly != 0; }
bool BtlMain_IsPreAtckAllyTurn() { return state().allyOnly != 0; }
// Either of two separate causes is enough.
bool BtlMain_IsActEnmyOnly() { return state().enmyOnlyPreAtck != 0 || state().enmyOnlyLost != 0; }
bool BtlMain_ActorAbsentStatus() { return state().actorAbsent != 0; }
bool BtlMain_CheckCounter() { return state().state == 42; }
bool BtlMain_IsStartTokuseiDuel() { return state().state == 39; }

void BtlMain_RetryAct(BTLMNS* m, int action, int slot) {
  if (m == nullptr) return;
  auto& s = state();
  // Steps the turn back by one so the replaced act can be reached again. A turn of one act goes
  // back by a monster; otherwise it goes back by an act, for example from actCnt 1 to 0.
  if (s.actNum == 1) {
    --s.mnsCnt;
  } else {
    --s.actCnt;
  }
  BtlAI_ChangeAct(action, m->side, m->slot, slot);
  s.retry = 1;
}
bool BtlMain_IsRetryReserved() { return state().retry != 0; }

void BtlMain_ClrAllMnsDmgCnt(int side) {
  for (int slot = 0; slot < 4; ++slot) {
    BTLMNS* m = BtlMns_GetBtlMns(side, slot);
    if (!present(m)) continue;
    m->hit_cnt = 0;
    BtlEfc_ResetDamageEffectPos(m);
  }
}

// Works on side 0 only.
void BtlMain_CancelStatus() {
  for (int slot = 0; slot < 4; ++slot) {
    BTLMNS* m = BtlMns_GetBtlMns(0, slot);
    if (!present(m)) continue;
    BtlSts_ClrStatus(m, 59);
    BtlMns_SetAlpha(m, 31);
  }
}

bool BtlMain_CheckCanZenmetsuChange(int side) {
  if (rule(25)) return false;
  // Sides 2 and 3 hold the standby monsters of sides 0 and 1, so without a living one there is
  // nobody to bring in.
  if (BtlMns_GetAlivePrtyNum(side == 0 ? 2 : 3) == 0) return false;
  // Rule 22 allows the change through turn 3, and rule 23 through turn 8.
  if (rule(22) && Btl_GetTurnCnt() > 3) return false;
  if (rule(23) && Btl_GetTurnCnt() > 8) return false;
  return true;
}

int BtlMain_TempoUp(unsigned char frames) {
  // The multiplication and shift take two thirds in whole numbers, so 30 frames become 20 in a
  // combo. Quick level 1 then halves that to 10.
  int f = BtlMain_GetCombo() ? static_cast<int>((static_cast<unsigned>(frames) * 43692u) >> 16) : frames;
  const int q = Btl_GetQuickLevel();
  if (q != 0) f /= q + 1;
  return f;
}

// --- field attributes ---
void BtlMain_InitFldAttr() {
  // Clears the bookkeeping only; statuses already shown on monsters stay until something else
  // removes them.
  auto& s = state();
  s.fldAttr = 0;
  s.fldStarted = 0;
  std::memset(s.fldCount, 0, sizeof(s.fldCount));
  std::memset(s.fldExtra, 0, sizeof(s.fldExtra));
}

void BtlMain_AddFldAttr(unsigned short bits, int side, int extraTurns) {
  auto& s = state();
  const int i = fldIndex(bits);
  // The longest request wins: with 2 extra turns stored, asking for 1 changes nothing and asking
  // for 3 stores 3. A mask of several bits has no index, so its extra turns are dropped.
  if (i >= 0 && kFldAttr[i].extra && extraTurns > s.fldExtra[i]) s.fldExtra[i] = static_cast<int16_t>(extraTurns);
  // Adding an attribute that is already active takes away its started mark, so the next update
  // begins its countdown afresh. This must happen before fldAttr changes below.
  s.fldStarted = static_cast<uint16_t>(s.fldStarted & ~(s.fldAttr & bits));
  // The attributes in 0x1F3 exclude one another, so a new one removes the rest. Bits 0x4 and 0x8
  // lie outside that group: they survive, and adding them removes nothing.
  if ((bits & 0x1F3) != 0) s.fldAttr &= 0xFE0C;
  s.fldAttr |= bits;
  s.fldSide = static_cast<int16_t>(side);
}

// Drops the bit but leaves the counter and the shown status alone; BtlMain_SetFldAttrStatus brings
// the monsters in line.
void BtlMain_SubFldAttr(unsigned short bits) { state().fldAttr = static_cast<uint16_t>(state().fldAttr & ~bits); }

void BtlMain_SetFldAttrStatus() {
  // Goes through the inactive attributes as well, so leftover statuses are cleared. Active ones
  // are set without a countdown of their own.
  for (const FldAttr& a : kFldAttr) showFldAttr(a, (state().fldAttr & a.bit) != 0, -1);
}

unsigned short BtlMain_GetFldAttr() { return state().fldAttr; }
int BtlMain_GetFldAttrSide() { return state().fldSide; }

int BtlMain_GetFldAttrTurn(unsigned short bit) {
  const int i = fldIndex(bit);
  if (i < 0) return 0;
  const auto& s = state();
  if ((s.fldAttr & ~s.fldStarted) == 0) return s.fldCount[i];
  // Gives the length BtlMain_UpdateFldAttr would start with, since the counter has not been filled
  // yet.
  return turnBase(kFldAttr[i].status) + (kFldAttr[i].extra ? s.fldExtra[i] : 0);
}

void BtlMain_UpdateFldAttr() {
  auto& s = state();
  for (int i = 0; i < BtlMainDetail::kFldAttrNum; ++i) {
    const FldAttr& a = kFldAttr[i];
    // A bit that is set but not yet marked as started begins its countdown now.
    if ((s.fldAttr & a.bit) != 0 && (s.fldStarted & a.bit) == 0) {
      int n = turnBase(a.status);
      if (a.extra) {
        n += s.fldExtra[i];
        // Extra turns are spent once, so a later restart does not inherit them.
        s.fldExtra[i] = 0;
      }
      s.fldCount[i] = static_cast<int16_t>(n);
      showFldAttr(a, true, n);
    }
    // A fresh countdown loses its first turn in this same call: a length of 4 stands at 3
    // afterwards and ends on the fourth call. A length of 0 is not counted, so that attribute
    // stays until it is removed or replaced.
    if (s.fldCount[i] > 0 && --s.fldCount[i] == 0) {
      s.fldAttr = static_cast<uint16_t>(s.fldAttr & ~a.bit);
      showFldAttr(a, false, 0);
    }
  }
  // Marks the attributes that remain as started, and has to follow the loop so that expired ones
  // are left out.
  s.fldStarted = s.fldAttr;
}

// --- type conversions ---
bool BtlMain_IsInvokeTypeConvi(BTLMNS* m) {
  // The presence test must stay first, because the status reads after it use m directly.
  return present(m) && !BtlMain_GetCombo() && m->sts.level[9] == 0 && m->sts.level[10] == 0 &&
         m->sts.level[30] == 0 && !BtlMns_CheckAbsent(m);
}

// The three values are the chances for side 0, side 1 and a Btl_IsEnmyUser battle, before size and
// helpers are counted.
int BtlMain_SetTypeConvi_Weak(BTLMNS* m) { return conviOwn(m, {1, {20, 10, 25}}, false); }
// Here m is the monster whose opponents make the tries.
int BtlMain_SetTypeConvi_EnmyPowerUp(BTLMNS* m) { return conviOther(m, {2, {5, 5, 10}}); }
int BtlMain_SetTypeConvi_Recover(BTLMNS* m) { return conviOther(m, {3, {20, 10, 20}}); }
int BtlMain_SetTypeConvi_Atck(BTLMNS* m) { return conviOwn(m, {4, {5, 5, 10}}, true); }
int BtlMain_SetTypeConvi_AllyPowerUp(BTLMNS* m) { return conviOwn(m, {5, {10, 5, 10}}, false); }
int BtlMain_SetTypeConvi_SpellAtck(BTLMNS* m) { return conviOwn(m, {6, {5, 5, 10}}, true); }
int BtlMain_SetTypeConvi_Death() { return conviAll({7, {10, 5, 15}}, true); }
int BtlMain_SetTypeConvi_Revive() { return conviAll({8, {20, 10, 25}}, false); }

int BtlMain_SetTypeConvi_Reset(BTLMNS* m) {
  if (m == nullptr) return 0;
  auto& s = state();
  const int side = m->side & 1;
  int kept = 0;
  // Closes the gaps in place and keeps the order of the rest. Removing slot 2 from the list 2, 0,
  // 2 leaves 0 and returns 2.
  for (int i = 0; i < s.conviCnt[side]; ++i) {
    if (s.conviList[i][side] != m->slot) s.conviList[kept++][side] = s.conviList[i][side];
  }
  const int removed = s.conviCnt[side] - kept;
  s.conviCnt[side] = static_cast<uint8_t>(kept);
  return removed;
}

void BtlMain_ClearTypeConvi() {
  state().conviCnt[0] = 0;
  state().conviCnt[1] = 0;
}
int BtlMain_GetTypeConviCnt(int side) { return side == 0 || side == 1 ? state().conviCnt[side] : 0; }
int BtlMain_GetTypeConviSlot(int side, int index) {
  // The count is 0 for a side other than 0 or 1, so this test also guards the side index below.
  if (index < 0 || index >= BtlMain_GetTypeConviCnt(side)) return -1;
  return state().conviList[index][side];
}

// --- monster lists of the turn ---
void BtlMain_SetSoulLinkMns(int side, int slot) {
  BTLMNS* m = BtlMns_GetBtlMns(side, slot);
  if (!present(m)) return;
  // Takes the first free place without looking for duplicates; when none is free the monster is
  // not stored.
  for (BTLMNS*& place : state().soulLink) {
    if (place == nullptr) {
      place = m;
      return;
    }
  }
}
BTLMNS* BtlMain_GetSoulLinkMns(int index) { return index >= 0 && index < 8 ? state().soulLink[index] : nullptr; }

void BtlMain_SetLivingDeadMns(int side, int slot) {
  auto& s = state();
  BTLMNS* m = BtlMns_GetBtlMns(side, slot);
  // Holds at most one monster for each side: the second place is used only when the first belongs
  // to the other side. A first entry that is no longer present is simply overwritten.
  if (present(s.livingDead[0])) {
    if (s.livingDead[0]->side == side) return;
    if (present(s.livingDead[1])) return;
    s.livingDead[1] = m;
    return;
  }
  s.livingDead[0] = m;
}

void BtlMain_ResetLivingDeadMns(const BTLMNS* m) {
  auto& s = state();
  // Removing the first entry leaves a gap, and the second stays where it is. A call that names
  // neither entry, null included, moves the second one forward, so index 0 may be empty while
  // index 1 is not.
  if (m != nullptr && s.livingDead[0] == m) {
    s.livingDead[0] = nullptr;
  } else if (m != nullptr && s.livingDead[1] == m) {
    s.livingDead[1] = nullptr;
  } else if (s.livingDead[0] == nullptr && s.livingDead[1] != nullptr) {
    s.livingDead[0] = s.livingDead[1];
    s.livingDead[1] = nullptr;
  }
}

bool BtlMain_IsLivingDeadMns(int side) {
  for (const BTLMNS* m : state().livingDead) {
    if (present(m) && m->side == side) return true;
  }
  return false;
}
bool BtlMain_IsLivingDeadMns(const BTLMNS* m) {
  return m != nullptr && (state().livingDead[0] == m || state().livingDead[1] == m);
}
BTLMNS* BtlMain_GetLivingDeadMns(int index) { return index == 0 || index == 1 ? state().livingDead[index] : nullptr; }

void BtlMain_SetStartTurnSpell(BTLMNS* m, int action) {
  auto& s = state();
  // A full list drops the spell.
  if (s.spellCnt < 0 || s.spellCnt >= BtlMainDetail::kSpellNum - 1) return;
  s.spell[s.spellCnt++] = {static_cast<uint16_t>(action), m};
  // Keeps an empty entry behind the last spell, which is why the list takes one spell fewer than
  // its size.
  s.spell[s.spellCnt] = {0, nullptr};
}

void BtlMain_ResetStartTurnSpell() {
  auto& s = state();
  std::memset(s.spell, 0, sizeof(s.spell));
  s.spellCnt = 0;
  s.spellPos = 0;
}
int BtlMain_GetStartTurnSpellCnt() { return state().spellCnt; }
BTLMNS* BtlMain_GetStartTurnSpellActor(int index) {
  return index >= 0 && index < state().spellCnt ? state().spell[index].mns : nullptr;
}

// Points queued spells at the places their monsters will have in lineUp. The uid is read through
// the old place, so this has to run before the monsters themselves are moved.
void BtlMain_SwapStartTurnSpellActor(int side, const BTLCHG_PARTY* lineUp) {
  if (lineUp == nullptr) return;
  auto& s = state();
  for (int e = 0; e < s.spellCnt; ++e) {
    BTLMNS* m = s.spell[e].mns;
    if (m == nullptr || m->exist == 0 || m->side != side || m->info == nullptr) continue;
    const uint32_t u = m->info->uid;
    // The monster keeps its place, so the entry is already right.
    if (m->slot < 4 && lineUp->party[m->slot] == u) continue;
    for (int i = 0; i < 4; ++i) {
      if (lineUp->party[i] == u) {
        s.spell[e].mns = BtlMns_GetBtlMns(side, i);
        break;
      }
      if (lineUp->standby[i] == u) {
        // Standby places are reached as side + 2: a side 0 monster found at standby 1 becomes side
        // 2, slot 1. A uid found in neither list leaves the entry unchanged.
        s.spell[e].mns = BtlMns_GetBtlMns(side + 2, i);
        break;
      }
    }
  }
}

// --- Ganbariya follow-ups ---
bool isGanbariya(BTLMNS* m) {
  if (!present(m)) return false;
  // These must match the traits in the table of BtlGanbariya, or a monster would be reported with
  // no follow-up to run.
  for (int t : {365, 865, 361, 861, 963}) {
    if (BtlMns_IsActFeat(m, t)) return true;
  }
  return false;
}
bool BtlMain_IsGanbariya(BTLMNS* m) { return isGanbariya(m); }

int BtlGanbariya(BTLMNS* m) {
  auto& s = state();
  // A follow-up is running, so this call only advances it. Even when it ends the result is 0, and
  // the next call looks for another one.
  if (s.ganbariyaSub == 10 || s.ganbariyaSub == 20) {
    if (BtlTkg_Main() != 0) s.ganbariyaSub = 0;
    return 0;
  }
  struct Pick {
    int trait;
    int skill;
    bool first;
  };
  // The order is the priority. The first flag splits the traits into two groups, each running at
  // most one follow-up per activation.
  static const Pick kPicks[] = {{963, 408, true}, {861, 407, true}, {361, 407, true}, {865, 412, false}, {365, 411, false}};
  for (const Pick& p : kPicks) {
    if (m == nullptr || !BtlMns_IsActFeat(m, p.trait)) continue;
    BtlTkg_SetCounterTarget(m);
    BtlTkg_SetCounterActor(m);
    BtlTkg_Init(3);
    BtlTkg_SetTkgNo(p.skill);
    BtlTkg_SetMsgNo(8, 0, p.trait, 2);
    if (p.first) {
      // Clears the whole group, not just the chosen trait, or the next search would start it
      // again. With 861 and 365 active, skill 407 runs first, then 411, and then the function
      // returns 1.
      for (int t : {361, 861, 963}) BtlMns_ClearActFeat(m, t);
      s.ganbariyaSub = 10;
    } else {
      for (int t : {865, 365}) BtlMns_ClearActFeat(m, t);
      s.ganbariyaSub = 20;
    }
    return 0;
  }
  return 1;
}
int BtlMain_Ganbariya(BTLMNS* m) { return BtlGanbariya(m); }

// --- command time and turn limits ---
void BtlMain_ResetBtlCmdLimit() {
  BtlMainDetail::CmdLimit& c = state().cmdLimit;
  c.limit = rule(27) ? 15.0f : 30.0f;
  // Comes after the normal choice because it overrides both 15 and 30; -1 stands for no limit.
  if (Btl_GetBtlType() == 2 && Communication::BattleCmdTimeOutLimitation()) c.limit = -1.0f;
  c.elapsed = 0.0f;
}

int BtlMain_GetBtlCmdRestTime() { return static_cast<int>(state().cmdLimit.getLimit()); }

bool BtlMain_CheckRedBtlCmdRestTime() {
  BtlMainDetail::CmdLimit& c = state().cmdLimit;
  // The last third counts as red: below 10 with a limit of 30, and below 5 with 15.
  return c.getLimit() < c.limit / 3.0f;
}

int BtlMain_GetBtlCmdElapcedTime() { return static_cast<int>(state().cmdLimit.getElapsedTime()); }
bool BtlMain_CheckTimeUpRule() { return rule(27) || rule(28); }
bool BtlMain_CheckBtlTurnRule() { return rule(22) || rule(23); }

int BtlMain_GetLimitTurn() {
  if (!BtlMain_CheckBtlTurnRule()) return -1;
  // Rule 22 takes precedence if both are set. On turn 3 it leaves 2 turns, and past the limit the
  // result stays at 0, while -1 is kept for fights without a turn rule.
  const int left = (rule(22) ? 5 : 10) - Btl_GetTurnCnt();
  return left < 0 ? 0 : left;
}
