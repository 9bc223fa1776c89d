/*
 * Adds and clears a monster's statuses and answers questions about them from its level and turn
 * arrays and a table row per id. A status is on when its level is not 0, negative levels included.
 * Adding first checks whether a present status blocks the new one, then writes level and turns,
 * then clears what the new status cancels. Adding and clearing report to the battle callback
 * unless they return early.
 */
#include "Battle/BtlSts.h"

#include "Battle/BattleCallback.h"
#include "Battle/BtlMns.h"
#include "Battle/BtlStsTbl.h"
#include "GameData/SynRnd.h"

namespace {

bool validId(int id) { return id >= 0 && id < kBtlStsNum; }

bool anyOn(const BTLSTS* sts, std::initializer_list<int> ids) {
  if (sts == nullptr) return false;
  for (int id : ids) {
    if (sts->level[id] != 0) return true;
  }
  return false;
}

// r must be 0 to 7. Kinds 5, 6 and 8 share the rows of 0, 1 and 3, and other kinds take the last
// row; kind 1 with r 5 gives 3.
int extraTurns(int kind, int r) {
  static const int kTurns[4][8] = {
      {1, 2, 2, 3, 3, 4, 4, 4}, {1, 1, 1, 2, 2, 3, 3, 4}, {1, 1, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 2, 3, 4}};
  int row = 3;
  if (kind == 0 || kind == 5) row = 0;
  if (kind == 1 || kind == 6) row = 1;
  if (kind == 3 || kind == 8) row = 2;
  return kTurns[row][r];
}

// Level 0 also takes the minus word, provided the row has one.
int keyWord(const BTLSTSTBL* row, int level) { return level <= 0 && row->efc_minus != 0 ? row->efc_minus : row->efc_plus; }

int codeOfKey(int key) {
  switch (key) {
    case 206: return 0;
    case 207: return 1;
    case 208: return 2;
    case 205: return 3;
    case 630: return 4;
    case 16: return 5;
    case 17: return 6;
    case 209: return 7;
    default: return 255;
  }
}

void report(const BTLMNS* m) { BattleCallback::MnsChgStatus(m->side, m->slot); }

}  // namespace

int BtlSts_GetStsTurn(int id, bool extra) {
  const BTLSTSTBL* row = BtlDat_GetStatusInfo(id);
  if (row == nullptr) return 0;
  const int base = row->turn_base;
  // The cast makes 254 and 255 match even where the field reads as -2 and -1.
  const int asRead = static_cast<uint8_t>(row->turn_base);
  if (asRead == 254 || asRead == 255) return base;
  const int r = SynRnd_GetRand(8);
  int turns = base + extraTurns(row->turn_kind, r);
  // Base 2, kind 5 and a draw of 3 give 2 + 3 turns, and 6 with extra.
  if (extra && row->turn_kind > 4) ++turns;
  return turns;
}

bool BtlSts_AddStatus(BTLMNS* mns, int id, int delta, int turns, bool extra) {
  const BTLSTSTBL* row = BtlDat_GetStatusInfo(id);
  if (mns == nullptr || row == nullptr) return false;
  // Written before the blocking check, so a refused status is remembered here too.
  mns->last_sts = static_cast<uint8_t>(id);
  BTLSTS& s = mns->sts;
  for (int t = 0; t < kBtlStsNum; ++t) {
    if (s.level[t] != 0 && BtlDat_CheckOccurSts(id, t) == 0) return false;
  }
  int next = static_cast<int8_t>(s.level[id] + delta);
  if (next < row->lv_min) next = row->lv_min;
  // With limits -2 and 2, level 1 plus 2 is held at 2 and counts as changed; repeating it changes
  // nothing.
  if (next > row->lv_max) next = row->lv_max;
  const bool changed = next != s.level[id];
  if (changed) s.level[id] = static_cast<int8_t>(next);
  if (turns == 0) turns = BtlSts_GetStsTurn(id, extra);
  if (turns >= 1) {
    const uint8_t stored = static_cast<uint8_t>(s.turn[id]);
    // A stored count with the top bit set, such as 254, stays. Otherwise only a longer count
    // replaces it: over a stored 3, 5 is written and 2 is not.
    if ((stored & 0x80) == 0 && static_cast<unsigned>(turns) > stored) s.turn[id] = static_cast<int8_t>(turns);
  } else {
    // Counts below 1 overwrite whatever is stored; -2 becomes the byte 254, the fixed count.
    s.turn[id] = static_cast<int8_t>(turns);
  }
  if (delta >= 1 && changed) {
    for (int t = 1; t < kBtlStsNum; ++t) {
      if (BtlDat_CheckCancelSts(id, t) == 0 || static_cast<uint8_t>(s.turn[t]) == kBtlStsTurnFixed) continue;
      // A cancelled lowering gives its stored amount back, as any other clearing does.
      if (s.level[t] != 0) {
        BtlSts_ClrStatus(mns, t);
      } else {
        // BtlSts_ClrStatus returns at once on level 0, so a leftover turn count is zeroed here.
        s.turn[t] = 0;
      }
    }
  }
  report(mns);
  return changed;
}

bool BtlSts_ClrStatus(BTLMNS* mns, int id) {
  if (mns == nullptr || !validId(id) || mns->sts.level[id] == 0) return false;
  mns->sts.level[id] = 0;
  mns->sts.turn[id] = 0;
  if (id == 75 || id == 76 || id == 62) {
    if (id == 76) mns->down_mpmax = 0;
    if (id == 75) mns->down_hpmax = 0;
    if (id == 62) {
      BtlMns_SetPrmHp(mns, BtlMns_GetPrmHp(mns));
      BtlMns_SetPrmMp(mns, BtlMns_GetPrmMp(mns));
    }
    BattleCallback::MnsActDamage(mns->side, mns->slot, 0);
  }
  report(mns);
  return true;
}

int BtlSts_ClrStatusAll(BTLMNS* mns) {
  int n = 0;
  // Only the level decides, so statuses with a fixed turn count are cleared as well.
  for (int id = 0; id < kBtlStsNum; ++id) n += BtlSts_ClrStatus(mns, id) ? 1 : 0;
  return n;
}

int BtlSts_GetCondFromSts(int id, int level, int turns) {
  // Level 2 gives 9 and level -2 gives 13.
  if (id == 8) return level > 0 ? 7 + level : level < 0 ? 11 - level : 255;
  if (id == 52) return turns >= 1 && turns <= 4 ? 20 - turns : 255;
  if (id == 62) return 20;
  if (id == 70) return 21;
  const BTLSTSTBL* row = BtlDat_GetStatusInfo(id);
  return row == nullptr ? 255 : codeOfKey(keyWord(row, level));
}

int BtlSts_GetEfcFromSts(int id, int level) {
  const BTLSTSTBL* row = BtlDat_GetStatusInfo(id);
  return row == nullptr ? 255 : codeOfKey(keyWord(row, level));
}

bool BtlSts_IsAbsentStatus(const BTLSTS* sts) { return anyOn(sts, {12, 13, 14, 15, 32}); }

bool BtlSts_IsRetryActStatus(const BTLSTS* sts) { return anyOn(sts, {33, 34, 59, 67, 77, 89, 90}); }

bool BtlSts_IsActionStatus(const BTLSTS* sts) {
  // Repeats the ids of the absent and retry queries and adds 9, 10 and 30, so a change to those
  // lists belongs here too.
  return sts != nullptr && !anyOn(sts, {12, 13, 14, 15, 32, 33, 34, 59, 67, 77, 89, 90, 10, 9, 30});
}

uint16_t BtlSts_GetReplayAct(const BTLSTS* sts) {
  if (sts == nullptr) return 0xFFFF;
  for (int id = 79; id <= 84; ++id) {
    // The lowest id wins when several are on; 81 gives 297.
    if (sts->level[id] != 0) return static_cast<uint16_t>(295 + id - 79);
  }
  return 0xFFFF;
}

void BtlSts_ClearReplayActStatus(BTLMNS* mns) {
  for (int id = 79; id <= 84; ++id) BtlSts_ClrStatus(mns, id);
}

bool BtlSts_IsInflStatus(const BTLSTS* sts, int id) {
  const BTLSTSTBL* row = BtlDat_GetStatusInfo(id);
  if (sts == nullptr || row == nullptr || (row->sts_flag & 0x1) == 0) return false;
  if (sts->level[id] == 0 || static_cast<uint8_t>(sts->turn[id]) == kBtlStsTurnFixed) return false;
  // Where the table allows negative levels, only a lowered one counts: with lv_min -2, level -1
  // answers true and level 1 false.
  return row->lv_min >= 0 || sts->level[id] < 0;
}
