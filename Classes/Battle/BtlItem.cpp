/*
 * Runs the use of one item in battle as a state machine stepped once a frame by BtlItem_Main.
 * BtlItem_SetItem stores the item and its aim in sItemInfo, BtlItem_Init prepares the sequence,
 * and BtlItem_Main is then called until it returns 1. The path is the tamer's throw, the camera
 * and effect on the target, one state chosen by the item's category that applies the result, and a
 * closing step that takes the item from the stock and clears the choice. States share g_seq for
 * the current step and g_bytes for their own sub-step, counter and effect handle.
 */
#include "Battle/BtlItem.h"

#include <algorithm>
#include <cmath>

#include "Battle/Action.h"
#include "Battle/BattleCallback.h"
#include "Battle/Btl.h"
#include "Battle/BtlAtckLocal.h"
#include "Battle/BtlCam.h"
#include "Battle/BtlD2d.h"
#include "Battle/BtlDlvr.h"
#include "Battle/BtlDmg.h"
#include "Battle/BtlEfc.h"
#include "Battle/BtlHuman.h"
#include "Battle/BtlMain.h"
#include "Battle/BtlMns.h"
#include "Battle/BtlSct.h"
#include "Battle/BtlSeq.h"
#include "Battle/BtlSnd.h"
#include "Battle/BtlStsTbl.h"
#include "Battle/ItemTbl.h"
#include "Data/Serialize/Process.h"
#include "GameData/Item.h"
#include "GameData/SynGameItem.h"
#include "GameData/SynRnd.h"

namespace {
// The chosen item and its aim; item 0 means that no item action is set. The states read it again
// on each frame, so it has to stay unchanged until the action ends.
BTLITEM_INFO sItemInfo{};
}  // namespace

// The fields are processed in the order item, side, slot; changing that order changes the layout
// of the serialized data.
void BTLITEM_INFO::process(Serialize::Processor& p) {
  Serialize::Log::ScopeIndent scope(p, "BTLITEM_INFO");
  Serialize::process(p, item);
  Serialize::process(p, side);
  Serialize::process(p, slot);
}

const BTLITEM_INFO& BtlItem_GetInfo() { return sItemInfo; }
void BtlItem_SetInfo(const BTLITEM_INFO& info) { sItemInfo = info; }

namespace {

constexpr uint64_t kRuleDoubleRecovery = 0x400;

// The fixed status of each effect kind, 0 none; kind 6 and 31 are lists of their own.
int fixedStatus(int kind) {
  switch (kind) {
    case 4: return 6;
    case 5: return 9;
    case 7: return 16;
    case 8: case 35: return 1;
    case 9: return 22;
    case 10: return 5;
    case 32: return 10;
    case 33: return 11;
    case 34: return 8;
    case 36: case 39: return 2;
    case 37: case 40: return 3;
    case 38: case 41: return 4;
    default: return 0;
  }
}

}  // namespace

// Returns what was really gained, after the cap: with 90 of 100 HP and a roll of 40, the result is
// 10. An unknown item, a null monster or an effect kind other than 1 (HP) and 2 (MP) gives -1 and
// changes nothing.
int BtlItem_UseRecoverItem(BTLMNS* m, int item) {
  const ITEMTBL_STRC* row = Item_GetItemInfo(item);
  if (m == nullptr || row == nullptr || (row->effect_kind != 1 && row->effect_kind != 2)) return -1;
  const bool hp = row->effect_kind == 1;
  const int max = hp ? BtlMns_GetPrmHpMax(m, true, true) : BtlMns_GetPrmMpMax(m, true, true);
  int amount = max;
  // A minimum of 255 means full recovery and skips both the roll and the doubling. Otherwise the
  // bounds are inclusive: 30 to 40 gives a span of 11 values.
  if (row->value_min != 255) {
    const int lo = row->value_min;
    const int span = static_cast<int>(row->value_max) - lo + 1;
    amount = lo + (span > 0 ? SynRnd_GetRand(span) : 0);
    // The doubling comes before the cap and applies to side 0 only.
    if (Btl_GetRule(kRuleDoubleRecovery) != 0 && m->side == 0) amount *= 2;
  }
  const int old = hp ? BtlMns_GetPrmHp(m) : BtlMns_GetPrmMp(m);
  const int now = static_cast<int16_t>(std::min(old + amount, max));
  if (hp) {
    BtlMns_SetPrmHp(m, now);
  } else {
    BtlMns_SetPrmMp(m, now);
  }
  return now - old;
}

// Fills list with the statuses the item acts on and returns their count, dropping whatever exceeds
// room. A null m is allowed and skips the checks that depend on a monster's current state.
int BtlItem_GetInflStatus(const BTLMNS* m, int item, uint8_t* list, int room) {
  const ITEMTBL_STRC* row = Item_GetItemInfo(item);
  if (row == nullptr || list == nullptr || room <= 0) return 0;
  int n = 0;
  auto add = [&](int id) {
    if (n < room) list[n++] = static_cast<uint8_t>(id);
  };
  switch (row->effect_kind) {
    case 6:
      for (int id = 0; id < kBtlItemInflStatusMax; ++id) {
        const BTLSTSTBL* s = BtlDat_GetStatusInfo(id);
        if (s == nullptr || (s->sts_flag & 0x1) == 0) continue;
        // Two cases are left out for a given monster: a status whose turn byte is 254, and a
        // status that can go below zero while its level is currently 0 or higher. So of such
        // two-way statuses only a lowered one is listed.
        if (m != nullptr && (static_cast<uint8_t>(m->sts.turn[id]) == 254 || (s->lv_min < 0 && m->sts.level[id] >= 0))) {
          continue;
        }
        add(id);
      }
      break;
    case 31:
      add(10);
      add(11);
      break;
    default:
      if (const int id = fixedStatus(row->effect_kind)) add(id);
      break;
  }
  return n;
}

uint8_t BtlItem_GetInflParam(int item) {
  static const uint8_t kKinds[43] = {0, 3, 4, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 4, 5, 6, 7, 8, 0, 0, 0,
                                     0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 6, 7, 8, 6, 7, 8, 3};
  const ITEMTBL_STRC* row = Item_GetItemInfo(item);
  // The bound matches the table's 43 entries; a higher kind or an unknown item gives 0.
  return row != nullptr && row->effect_kind < 43 ? kKinds[row->effect_kind] : 0;
}

// Range 1 takes the four slots of the side and ignores target. Returns how many monsters were
// handled; empty slots, refused revivals and, unless effect_sub is 1, living monsters are passed
// over.
int BtlItem_ReviveMonster(BTLMNS* target, int item, int side) {
  const ITEMTBL_STRC* row = Item_GetItemInfo(item);
  if (row == nullptr) return 0;
  BTLMNS* list[4] = {};
  int count = 0;
  if (row->range == 1) {
    for (int slot = 0; slot < 4; ++slot) list[count++] = BtlMns_GetBtlMns(side, slot);
  } else {
    list[count++] = target;
  }
  int handled = 0;
  for (int i = 0; i < count; ++i) {
    BTLMNS* m = list[i];
    if (m == nullptr || m->exist == 0) continue;
    if (m->prm.death != 0) {
      if (BtlMns_Revive(m, true, 0) == 0) continue;
    } else if (row->effect_sub != 1) {
      continue;
    }
    const int max = BtlMns_GetPrmHpMax(m, true, true);
    const int old = BtlMns_GetPrmHp(m);  // 0 after a revival
    // A percentage of the maximum plus 1, capped: for 250 HP, 50 percent gives 125 + 1 = 126, and
    // 100 percent gives 251, cut to 250. A negative share is set to -1 so that adding 1 makes it
    // 0.
    int share = max * row->value_max / 100;
    if (share < 0) share = -1;
    // A living monster never loses HP to a revival, and the number shows what it gained.
    const int now = std::max(old, std::min(share + 1, max));
    BtlMns_SetPrmHp(m, now);
    // Read back from the monster, so that the number shown matches what the setter really stored.
    const int gain = std::max(0, BtlMns_GetPrmHp(m) - old);
    BtlEfc_ResetDamageEffectPos(m);
    BtlEfc_SetRecoverEffect(m, gain, BtlItem_GetInflParam(item));
    // Healing is reported through the damage callback as a negative amount.
    BattleCallback::MnsActDamage(m->side, m->slot, -gain);
    // Restarts the fade counter from which revive() derives the monster's alpha.
    m->fade_frame = 0;
    ++handled;
  }
  return handled;
}

// The item action.

namespace {

using BtlAtckDetail::StepByte;

constexpr uint32_t kSndThrow = 16777448u;
constexpr uint32_t kSndMiss = 16778081u;
constexpr uint32_t kSndHit = 16778077u;
constexpr uint32_t kSndCut = 16778078u;
constexpr int kEfcThrow = 374;
constexpr int kEfcScoutOn = 439;

// Working data of one state. handle is not cleared by next(), so a state has to set it before
// waiting on it.
struct StateBytes {
  StepByte sub;
  StepByte cnt;
  int handle = 0;
};

struct Seq {
  uint8_t state;
  uint16_t msgNo;  // status message shown during the effect, 0 none
};

Seq g_seq{};
StateBytes g_bytes[16];
StepByte g_awakeSub;

// Picks the entry of the current state, so the same call means other data once g_seq.state has
// changed.
StateBytes& bytes() { return g_bytes[g_seq.state & 15]; }

// An item without a table entry yields an all-zero row, which spares the callers a null check.
const ITEMTBL_STRC& row() {
  static const ITEMTBL_STRC kNone{};
  const ITEMTBL_STRC* r = Item_GetItemInfo(BtlItem_GetInfo().item);
  return r != nullptr ? *r : kNone;
}

int side() { return BtlItem_GetInfo().side != 0 ? 1 : 0; }
bool wholeSide() { return BtlItem_GetInfo().slot >= 4; }
// Null when the whole side is aimed at, that is for slot 4 and above, so callers test the result
// first.
BTLMNS* target() { return wholeSide() ? nullptr : BtlMns_GetBtlMns(side(), BtlItem_GetInfo().slot); }

// The monsters the effect state works on: the four of the side for a range-1 item.
int targets(BTLMNS** out) {
  int n = 0;
  if (row().range == 1 || wholeSide()) {
    for (int slot = 0; slot < 4; ++slot) out[n++] = BtlMns_GetBtlMns(side(), slot);
  } else {
    out[n++] = target();
  }
  return n;
}

// The counter was set to 1 when the wait started; true on the frame it reaches n + 1.
bool counted(StateBytes& b, int n) {
  unsigned char& c = b.cnt();
  if (c < 255) ++c;
  if (c < n + 1) return false;
  c = 0;
  return true;
}

void next(uint8_t state) {
  // The bytes are cleared before the state changes, because bytes() would otherwise return the new
  // state's entry and leave the old one dirty for its next use.
  bytes().sub() = 0;
  bytes().cnt() = 0;
  g_seq.state = state;
}

bool revivable(const BTLMNS* m) { return BtlMns_IsRevive(m); }

// Sub-steps: 0 sets up the scene and goes straight on to 10, 10 waits for motion slot 3 and starts
// slot 4 with the effect, 20 waits for that effect, 100 tidies up. The effect data is read at the
// start, so it is requested before step 10 attaches the effect.
void throwItem() {
  StateBytes& b = bytes();
  unsigned char& sub = b.sub();
  if (sub == 0) {
    D2BtlOpenWndMsgData(3, 0, BtlItem_GetInfo().item, true, 0, 0);
    BtlCam_SetCurCam(50);
    Btl_SetDispAll(false, false);
    BtlCam_SetAnimRotY(-1, BtlHuman_GetPlyrDir());
    BtlCam_SetAnimOffset(-1, BtlHuman_GetPlyrPos());
    // Animation skipping is off for the tamer during the throw, since the sequence waits on the
    // motion's frames, and is switched on again at the end.
    BtlHuman_SetSkipAnimMode(0, false);
    BtlHuman_SetDisp(0, true);
    BtlHuman_SetMotAnim(0, 3, 0);
    BtlEfc_ReadEffectData(kEfcThrow);
    sub = 10;
  }
  if (sub == 10) {
    if (!BtlHuman_CheckMotAnimEnd(0)) return;
    BtlHuman_SetMotAnim(0, 4, 0);
    b.handle = BtlHuman_SetPlyrEffect(kEfcThrow);
    BtlSnd_PlaySe(kSndThrow, 1);
    b.cnt() = 1;
    sub = 20;
    return;
  }
  if (sub == 20) {
    // Raising the counter from 1 to 31 keeps the throw on screen for at least 30 frames, even if
    // the effect ends sooner.
    if (b.cnt() < 31) ++b.cnt();
    if (b.cnt() >= 31 && BtlEfc_CheckAnimEnd(b.handle)) sub = 100;
    return;
  }
  BtlHuman_SetSkipAnimMode(0, true);
  BtlEfc_ReleaseEffectData(kEfcThrow);
  D2BtlCloseWndMsgData();
  next(3);
}

// The camera number depends on the side, on whether one monster or the whole side is aimed at, and
// on monster size. Rotation follows the target's facing, or that of slot 0 for a whole side; only
// a single target also moves the camera to its position.
void aimCamera() {
  const int s = side();
  if (wholeSide()) {
    if (BtlMns_GetPrtyLargeOverNo(s) != 0) {
      BtlCam_SetCurCam(s == 0 ? 30 : 29);
      BtlCam_LargeMnsSetAnimScale(s);
    } else {
      BtlCam_SetCurCam(BtlMns_CheckPrtyMonsterDataSize(s, 1) ? 28 : 27);
    }
    if (const BTLMNS* first = BtlMns_GetBtlMns(s, 0)) BtlCam_SetAnimRotY(-1, first->dir);
  } else if (BTLMNS* t = target()) {
    const int over = BtlMns_GetLargeOverNo(t);
    if (over != 0) {
      // One camera for each slot: enemy slot 2 uses 81 + 2 = 83, ally slot 2 uses 77 + 2 = 79.
      BtlCam_SetCurCam((s == 0 ? 77 : 81) + t->slot);
      BtlCam_MnsSetAnimScale(t);
    } else {
      BtlCam_SetCurCam(BtlMns_GetMonsterDataSize(t) == 1 ? 21 : 20);
    }
    BtlCam_SetAnimRotY(-1, t->dir);
    BtlCam_SetAnimOffset(-1, Vop::Mobile::Vector3(t->pos[0], t->pos[1], t->pos[2]));
  }
  Btl_SetDispAll(s == 0, s != 0);
  BtlHuman_SetMotAnim(0, 0, 0);
}

void placeEffect(StateBytes& b) {
  const ITEMTBL_STRC& r = row();
  const int efc = r.effect_no;
  // Bit 0x80 of the attach value selects placement in the world or on the map instead of on a
  // monster.
  const bool global = (BtlEfc_GetEffectPrmAttach(efc) & 0x80) != 0;
  const bool revival = Item_GetCategory0(BtlItem_GetInfo().item) == 8;
  if (!wholeSide()) {
    BTLMNS* t = target();
    b.handle = global ? BtlEfc_SetEffectGlobal(efc, t) : BtlEfc_SetEffectObject(efc, t, -1);
  } else if (global) {
    b.handle = BtlEfc_SetEffectMap(efc, side());
  } else {
    // With one effect per monster only the last handle is kept, so the wait in showEffect()
    // follows that one; 255 remains if no monster qualified.
    b.handle = 255;
    for (int slot = 0; slot < 4; ++slot) {
      BTLMNS* m = BtlMns_GetBtlMns(side(), slot);
      if (revival ? revivable(m) : BtlMns_CheckExsit(m)) b.handle = BtlEfc_SetEffectObject(efc, m, -1);
    }
  }
  BTLMNS* list[4] = {};
  const int n = targets(list);
  // The fallen monsters are shown while the effect plays, and their fade counter starts at 0 for
  // the pulsing alpha in showEffect().
  if (revival) {
    for (int i = 0; i < n; ++i) {
      if (!revivable(list[i])) continue;
      BtlMns_SetDisp(list[i], true);
      list[i]->fade_frame = 0;
    }
  }
  // Items that add one of the statuses 1 to 4 announce it during the effect. The message number is
  // kept in g_seq.msgNo so that showEffect() knows there is a window to close.
  if (Item_GetCategory0(BtlItem_GetInfo().item) == 2 && r.effect_kind != 6) {
    uint8_t ids[kBtlItemInflStatusMax];
    const int k = BtlItem_GetInflStatus(nullptr, BtlItem_GetInfo().item, ids, kBtlItemInflStatusMax);
    for (int i = 0; i < k; ++i) {
      if (ids[i] < 1 || ids[i] > 4) continue;
      const BTLSTSTBL* s = BtlDat_GetStatusInfo(ids[i]);
      if (s != nullptr && s->msg_add != 0) {
        g_seq.msgNo = static_cast<uint16_t>(s->msg_add);
        D2BtlOpenWndMsgData(1, 0, s->msg_add, true, D2BtlGetPalSide(side()), 0);
      }
      break;
    }
  }
}

// Maps the item's category to the state that applies it. Categories not listed go to the recovery
// state 6, except that an effect_sub of 47 selects state 13.
uint8_t effectState() {
  switch (Item_GetCategory0(BtlItem_GetInfo().item)) {
    case 1: return 6;
    case 2: return 7;
    case 8: return 8;
    case 9: return 12;
    case 10: return 10;
    case 11: return 9;
    case 12: return 11;
    case 13: return 13;
    default: return row().effect_sub == 47 ? 13 : 6;
  }
}

// Placement waits for the frame after the read request, and the release comes only after the
// effect has ended. An item with effect number 0 jumps from step 10 to 100 and moves on in the
// same frame.
void showEffect() {
  StateBytes& b = bytes();
  unsigned char& sub = b.sub();
  const bool revival = Item_GetCategory0(BtlItem_GetInfo().item) == 8;
  if (sub == 0) {
    aimCamera();
    sub = 10;
  }
  if (sub == 10) {
    if (row().effect_no != 0) {
      BtlEfc_ReadEffectData(row().effect_no);
      sub = 15;
      return;
    }
    sub = 100;
  }
  switch (sub) {
    case 15:
      placeEffect(b);
      sub = 20;
      return;
    case 20: {
      BTLMNS* list[4] = {};
      const int n = revival ? targets(list) : 0;
      const bool ended = BtlEfc_CheckAnimEnd(b.handle);
      for (int i = 0; i < n; ++i) {
        BTLMNS* m = list[i];
        if (!revivable(m)) continue;
        if (ended) {
          // Hidden again when the effect ends, because the success roll is made only afterwards,
          // in revive().
          BtlMns_SetDisp(m, false);
          m->fade_frame = 0;
        } else {
          if (!BtlMns_GetDisp(m)) BtlMns_SetDisp(m, true);
          const double rad = m->fade_frame * 32.0 * 3.14159 / 180.0;
          // A pulse between 4 and 24: fade_frame 0 gives (1 + 1) * 10 + 4 = 24, and a cosine of -1
          // gives 4. At 32 degrees a step, one pulse takes a little over 11 steps.
          BtlMns_SetAlpha(m, static_cast<int>((std::cos(rad) + 1.0) * 10.0 + 4.0));
        }
      }
      if (ended) sub = 25;
      return;
    }
    case 25:
      BtlEfc_ReleaseEffectData(row().effect_no);
      if (g_seq.msgNo != 0) D2BtlCloseWndMsgData();
      g_seq.msgNo = 0;
      sub = 100;
      return;
    default:
      next(effectState());
      return;
  }
}

// The recovery is applied once, in sub-step 0; the remaining frames only leave time for the
// numbers to be seen.
void recover() {
  StateBytes& b = bytes();
  if (b.sub() == 0) {
    BTLMNS* list[4] = {};
    const int n = targets(list);
    for (int i = 0; i < n; ++i) {
      BTLMNS* m = list[i];
      if (!BtlMns_CheckExsit(m)) continue;
      BtlMns_SetMotAnim(m, 0, true);
      const int amount = BtlItem_UseRecoverItem(m, BtlItem_GetInfo().item);
      BtlEfc_SetRecoverEffect(m, std::max(amount, 0), BtlItem_GetInflParam(BtlItem_GetInfo().item));
      BattleCallback::MnsActDamage(m->side, m->slot, -amount);
    }
    b.cnt() = 1;
    b.sub() = 10;
    return;
  }
  if (counted(b, 45)) next(14);
}

// Applied once in sub-step 0, followed by a wait of 30 frames.
void statuses() {
  StateBytes& b = bytes();
  if (b.sub() == 0) {
    const ITEMTBL_STRC& r = row();
    BTLMNS* list[4] = {};
    const int n = targets(list);
    for (int i = 0; i < n; ++i) {
      BTLMNS* m = list[i];
      if (!BtlMns_CheckExsit(m)) continue;
      BtlMns_SetMotAnim(m, 0, true);
      uint8_t ids[kBtlItemInflStatusMax];
      // Asked again for each monster, since a curing item's list depends on what that monster has.
      const int k = BtlItem_GetInflStatus(m, BtlItem_GetInfo().item, ids, kBtlItemInflStatusMax);
      // Only enemies get the resistance check; on side 0 the item takes effect without one.
      if (m->side == 1 &&
          !BtlMain_CheckSuccessByToler(-1, r.toler_kind, r.toler_tbl, nullptr, m, false, false, false, false)) {
        BtlEfc_SetDamageEffect(m, 0, 0, 3, false, true);
        BtlSnd_PlaySe(kSndMiss, 1);
        continue;
      }
      for (int j = 0; j < k; ++j) {
        if (r.effect_kind == 6) {
          BtlMns_ClrStatus(m, ids[j], false);
        } else {
          // The byte is read as signed, so a stored 255 means -1 and lowers the level.
          BtlMns_AddStatusLevel(m, ids[j], static_cast<int8_t>(r.value_min), 0, false);
        }
      }
      // Kind 34 acts on status 8, so the effect shows the level after the change just made.
      if (r.effect_kind == 34) BtlEfc_SetTensionEffect(m, m->sts.level[8]);
    }
    b.cnt() = 1;
    b.sub() = 10;
    return;
  }
  if (counted(b, 30)) next(14);
}

void revive() {
  StateBytes& b = bytes();
  unsigned char& sub = b.sub();
  BTLMNS* list[4] = {};
  const int n = targets(list);
  const uint16_t item = BtlItem_GetInfo().item;
  switch (sub) {
    case 0:
      // A failed roll skips to 100, which ends the state without healing; the closing step of
      // BtlItem_Main still handles the item as used.
      sub = SynRnd_GetRand(100) < Item_GetReviveProb(item) ? 10 : 100;
      return;
    case 10:
      BtlItem_ReviveMonster(target(), item, side());
      b.cnt() = 0;
      sub = 20;
      [[fallthrough]];
    case 20: {
      bool done = true;
      for (int i = 0; i < n; ++i) {
        BTLMNS* m = list[i];
        if (m == nullptr || m->exist == 0 || BtlMns_GetAlpha(m) >= 31) continue;
        // Alpha rises by 2 per fade step: step 15 gives 30, and from step 16 on it is 31, which
        // counts as finished.
        BtlMns_SetAlpha(m, m->fade_frame < 16 ? 2 * m->fade_frame : 31);
        if (m->fade_frame <= 15) done = false;
      }
      if (b.cnt() < 255) ++b.cnt();
      // The counter limits the wait, so the sequence goes on at a count of 31 even if a monster
      // has not faded in.
      if (!done && b.cnt() <= 30) return;
      b.cnt() = 1;
      sub = 30;
      return;
    }
    case 30:
      if (counted(b, 30)) {
        b.cnt() = 0;
        sub = 50;
      }
      return;
    // Sub-steps 50 to 53 stand for slots 0 to 3. Each stays on its monster until BtlAwakeHeal
    // returns 1, so the heals run one after another; a single target uses 50 alone.
    case 50: case 51: case 52: case 53:
      if (row().range == 1 || wholeSide()) {
        BTLMNS* m = BtlMns_GetBtlMns(side(), sub - 50);
        if (BtlMns_CheckExsit(m) && BtlAwakeHeal(m) == 0) return;
        sub = sub == 53 ? 100 : static_cast<unsigned char>(sub + 1);
      } else {
        BTLMNS* t = target();
        if (t != nullptr && BtlAwakeHeal(t) == 0) return;
        sub = 100;
      }
      return;
    default:
      next(14);
      return;
  }
}

void meat() {
  StateBytes& b = bytes();
  unsigned char& sub = b.sub();
  const ITEMTBL_STRC& r = row();
  if (sub == 0) {
    b.cnt() = 0;
    BtlSct_CalcMeat(r.value_min);
    // The default is to finish at once; the checks below replace it when there is something to
    // wait for.
    sub = 100;
    if (r.effect_sub == 4) {
      BTLMNS* list[4] = {};
      int n = 0;
      if (wholeSide() || target() == nullptr) {
        for (int slot = 0; slot < 4; ++slot) list[n++] = BtlMns_GetBtlMns(side(), slot);
      } else {
        list[n++] = target();
      }
      for (int i = 0; i < n; ++i) {
        if (!BtlMns_CheckExsit(list[i])) continue;
        if (BtlMain_CheckChangeStatus(125, nullptr, list[i], false, false, false, false)) {
          BtlMain_ExecChangeStatus(125, list[i], false, false);
          sub = 30;
        }
      }
    }
    // Tested after the status change, so the full-meter message takes the place of that shorter
    // wait.
    if (BtlSct_CheckFullMeat(r.value_max)) {
      sub = 20;
      D2BtlOpenWndMsgData(1, 2, 10, true, 0, 0);
    }
    return;
  }
  unsigned char& c = b.cnt();
  switch (sub) {
    case 30:
      if (++c > 30) {
        c = 0;
        sub = 100;
      }
      return;
    case 20:
      // The counter starts at 0 here, so the message stays for 61 frames, against 31 for the
      // status change.
      if (++c > 60) {
        c = 0;
        D2BtlCloseWndMsgData();
        sub = 100;
      }
      return;
    default:
      next(14);
      return;
  }
}

// Rolls damage for each target separately, applies it in sub-step 0, waits 45 frames and then lets
// a single target's death play out.
void damage() {
  StateBytes& b = bytes();
  unsigned char& sub = b.sub();
  const ITEMTBL_STRC& r = row();
  if (sub == 0) {
    BTLMNS* list[4] = {};
    const int n = targets(list);
    for (int i = 0; i < n; ++i) {
      BTLMNS* m = list[i];
      if (!BtlMns_CheckExsit(m)) continue;
      int dmg = 0;
      if (!BtlMns_CheckIronBody(m)) {
        // Both bounds are read as signed bytes and are inclusive; a negative roll becomes 0. An
        // iron body takes 0 without a roll.
        const int lo = static_cast<int8_t>(r.value_min);
        const int span = static_cast<int8_t>(r.value_max) - lo + 1;
        dmg = std::max(0, lo + (span > 0 ? SynRnd_GetRand(span) : 0));
      }
      // The number is shown even for 0 damage, but then only the miss sound follows, with no hit
      // motion or HP loss.
      BtlEfc_SetDamageEffect(m, dmg, -1, BtlItem_GetInflParam(BtlItem_GetInfo().item), false, true);
      if (dmg >= 1) {
        BtlMns_SetMotAnim(m, 4, false);
        BtlDmg_SubParam(m, dmg, 0);
        BattleCallback::MnsActDamage(m->side, m->slot, dmg);
        BtlSnd_PlaySe(kSndHit, 1);
      } else {
        BtlSnd_PlaySe(kSndMiss, 1);
      }
    }
    b.cnt() = 1;
    sub = 10;
    return;
  }
  if (sub == 10) {
    if (!counted(b, 45)) return;
    BTLMNS* t = target();
    // target() is null for a whole side, so this death step is reached for a single aimed monster
    // only.
    sub = t != nullptr && BtlMns_CheckDeathTarget(t, 0, side()) ? 20 : 100;
    return;
  }
  if (sub == 20) {
    if (BtlMns_CheckEndDeathTarget(target(), side()) == 0) return;
  }
  next(14);
}

// Leaves a monster with 1 HP: 120 HP takes 119 damage. One already at 1 HP or less is shown 0 and
// is not touched.
void cutToOne() {
  StateBytes& b = bytes();
  if (b.sub() == 0) {
    BTLMNS* list[4] = {};
    const int n = targets(list);
    for (int i = 0; i < n; ++i) {
      BTLMNS* m = list[i];
      if (!BtlMns_CheckExsit(m)) continue;
      const int hp = BtlMns_GetPrmHp(m);
      // A boss battle refuses it to every monster.
      if (BtlDlvr_GetBossFlg() != 0 || BtlMns_GetToler(m, 12) > 1 || BtlMns_CheckIronBody(m)) {
        BtlEfc_SetDamageEffect(m, 0, -1, 3, false, true);
        BtlSnd_PlaySe(kSndMiss, 1);
        continue;
      }
      const int dmg = hp < 2 ? 0 : hp - 1;
      BtlEfc_SetDamageEffect(m, dmg, -1, 3, false, true);
      if (hp > 1) {
        BtlMns_SetMotAnim(m, 4, false);
        BtlDmg_SubParam(m, dmg, 0);
        BattleCallback::MnsActDamage(m->side, m->slot, dmg);
        BtlSnd_PlaySe(kSndCut, 1);
      }
    }
    b.cnt() = 1;
    b.sub() = 10;
    return;
  }
  if (counted(b, 45)) next(14);
}

// Hands each existing target to BtlTkg_SetAyashi once, then waits 45 frames before closing.
void weakest() {
  StateBytes& b = bytes();
  if (b.sub() == 0) {
    BTLMNS* list[4] = {};
    const int n = targets(list);
    for (int i = 0; i < n; ++i) {
      if (BtlMns_CheckExsit(list[i])) BtlTkg_SetAyashi(nullptr, list[i], 6, nullptr);
    }
    b.cnt() = 1;
    b.sub() = 10;
    return;
  }
  if (counted(b, 45)) next(14);
}

void scoutOn() {
  StateBytes& b = bytes();
  unsigned char& sub = b.sub();
  // Works on side 1 whatever side was stored; the mask turns the whole-side slot 4 into slot 0.
  BTLMNS* t = BtlMns_GetBtlMns(1, BtlItem_GetInfo().slot & 3);
  switch (sub) {
    case 0:
      // The switch needs the rule bit and can only succeed while no change has been made yet.
      // Otherwise step 50 shows a different message, after waiting for any open window to go.
      if ((Btl_GetRule(0x80000000ull) != 0) && !BtlSct_GetEnableChanged()) {
        BtlSct_SetEnable();
        sub = 10;
      } else {
        sub = 50;
      }
      return;
    case 10:
      BtlEfc_ReadEffectData(kEfcScoutOn);
      b.handle = BtlEfc_SetEffectObject(kEfcScoutOn, t, -1);
      sub = 20;
      return;
    case 20:
      if (!BtlEfc_CheckAnimEnd(b.handle)) return;
      BtlEfc_ReleaseEffectData(kEfcScoutOn);
      D2BtlOpenWndMsgData(1, 0, 8, true, 0, 0);
      b.cnt() = 0;
      sub = 60;
      return;
    case 50:
      if (D2BtlWndMsg_IsDisp()) return;
      D2BtlOpenWndMsgData(1, 0, 43, true, 0, 0);
      b.cnt() = 0;
      sub = 60;
      return;
    case 60:
      if (++b.cnt() >= 30) {
        b.cnt() = 0;
        sub = 100;
      }
      return;
    default:
      D2BtlCloseWndMsgData();
      next(14);
      return;
  }
}

}  // namespace

void BtlItem_InitStaticVariable() {
  BtlItem_SetInfo(BTLITEM_INFO{});
  g_seq = Seq{};
}

// Builds a fresh record, so nothing from an earlier choice remains. Call it before BtlItem_Init,
// which may correct the slot.
void BtlItem_SetItem(uint16_t item, uint8_t side, uint8_t slot) {
  BTLITEM_INFO info{};
  info.item = item;
  info.side = side;
  info.slot = slot;
  BtlItem_SetInfo(info);
}

uint16_t BtlItem_GetItemNo() { return BtlItem_GetInfo().item; }
bool BtlItem_CheckActItem() { return BtlItem_GetInfo().item != 0; }

void BtlItem_CleanData(bool flag) {
  BtlItem_SetInfo(BTLITEM_INFO{});
  if (flag) BattleCallback::ClearItemIcon();
}

void BtlItem_Init() {
  BTLITEM_INFO info = BtlItem_GetInfo();
  // If the chosen enemy is gone by the time the item is used, the aim moves to another existing
  // one; with none left the slot stays as it was. Whole-side aims and side 0 are not changed.
  if (info.side == 1 && info.slot < 4 && !BtlMns_CheckExsit(BtlMns_GetBtlMns(1, info.slot))) {
    if (const BTLMNS* m = BtlMns_GetExsitTarget(1)) info.slot = m->slot;
    BtlItem_SetInfo(info);
  }
  g_seq.state = 0;
  g_seq.msgNo = 0;
}

// Returns 0 while the action runs and 1 on the frame it ends. States call next(14) when done, so
// the closing part below runs on the following call.
int BtlItem_Main() {
  if (g_seq.state == 0) {
    if (wholeSide()) {
      BtlMain_ClrAllMnsDmgCnt(side());
    } else if (BTLMNS* t = target()) {
      BtlEfc_ResetDamageEffectPos(t);
    }
    g_seq.state = 1;
    return 0;  // state 1 ends the frame
  }
  switch (g_seq.state) {
    // The state becomes 2 before the first throwItem() call, so that the throw keeps its bytes in
    // one entry throughout.
    case 1: g_seq.state = 2; throwItem(); return 0;
    case 2: throwItem(); return 0;
    case 3: showEffect(); return 0;
    case 6: recover(); return 0;
    case 7: statuses(); return 0;
    case 8: revive(); return 0;
    case 9: meat(); return 0;
    case 10: damage(); return 0;
    case 11: cutToOne(); return 0;
    case 12: weakest(); return 0;
    case 13: scoutOn(); return 0;
    default: break;
  }
  // States 14, 5 and 15 pass within the frame.
  const uint16_t item = BtlItem_GetInfo().item;
  if (Item_JudgeBreak(item)) SynGame_AddItem(item, -1);
  D2BtlDeleteWndMsg();
  BtlItem_CleanData(true);
  g_seq.state = 0;
  return 1;
}

// Called each frame until it returns 1, which happens only when the monster has neither feat. Feat
// 867 is tested first and wins over 367 if both are active.
int BtlAwakeHeal(BTLMNS* m) {
  unsigned char& s = g_awakeSub();
  if (s == 0) {
    int skill = 0;
    int feat = 0;
    if (BtlMns_IsActFeat(m, 867)) {
      skill = 418;
      feat = 867;
    } else if (BtlMns_IsActFeat(m, 367)) {
      skill = 416;
      feat = 367;
    } else {
      return 1;
    }
    BtlTkg_SetCounterTarget(m);
    BtlTkg_SetCounterActor(m);
    BtlTkg_Init(3);
    BtlTkg_SetTkgNo(skill);
    BtlTkg_SetMsgNo(8, 0, feat, 2);
    s = 10;
    return 0;
  }
  if (BtlTkg_Main() == 0) return 0;
  // Both feats are cleared, so a monster that had both heals once. This call still returns 0; the
  // next one finds neither feat and returns 1, which lets revive() move on.
  BtlMns_ClearActFeat(m, 367);
  BtlMns_ClearActFeat(m, 867);
  s = 0;
  return 0;
}
