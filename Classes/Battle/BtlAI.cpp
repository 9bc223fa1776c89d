/*
 * Keeps the chosen action of each monster slot, the turn's action order and the excluded actions
 * per side, all in one static State. Actions have to be in place before the order is built,
 * because sorting reads each monster's class through its act_no. Building draws speeds, sorts by
 * class and speed, shuffles ties and then treats monsters under status 55, which can cancel
 * actions. Later calls look entries up by side and slot or move them within the finished table.
 * The draws come from SynRnd in sequence, so adding or reordering one shifts those after it.
 */
#include "Battle/BtlAI.h"

#include <climits>

#include "Battle/Action.h"
#include "Battle/Btl.h"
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
#include "Data/Serialize/Process.h"
#include "GameData/SynRnd.h"

namespace {

struct State {
  BTLAI_ACT act[2][4];
  AI_PRIO prio[kBtlAIPrioNum];
  int32_t prioCnt;
  uint16_t exclude[2][kBtlAIExcludeNum];
  uint8_t giveUp;
};
State s{};

constexpr AI_PRIO kEmpty{-1, -1, 0};

int sideIndex(int side) { return side == 0 ? 0 : 1; }

// An action without a row takes no class of the order and so goes last.
constexpr int kNoClass = INT_MIN;
int actClass(int act) {
  const ACTTBL* row = Action_GetActInfo(act);
  return row != nullptr ? row->one_act : kNoClass;
}

int entryClass(const AI_PRIO& e) {
  const BTLAI_ACT* a = BtlAI_GetActorAction(e.side, e.slot);
  return a != nullptr ? actClass(a->act_no) : kNoClass;
}

// Empty entries carry side -1, which sideIndex never yields, so they match no monster and a search
// may run past prioCnt.
bool same(const AI_PRIO& e, int side, int slot) { return e.side == sideIndex(side) && e.slot == slot; }

int find(int side, int slot, int end) {
  for (int i = 0; i < end; ++i) {
    if (same(s.prio[i], side, slot)) return i;
  }
  return -1;
}

// Moves the entry at `from` to `to`; the entries between close up.
void move(int from, int to) {
  const AI_PRIO e = s.prio[from];
  for (; from < to; ++from) s.prio[from] = s.prio[from + 1];
  for (; from > to; --from) s.prio[from] = s.prio[from - 1];
  s.prio[to] = e;
}

void addEntries(int side, int num, int& n) {
  for (int slot = 0; slot < num && slot < 4; ++slot) {
    const BTLMNS* m = BtlMns_GetBtlMns(side, slot);
    const int quick = m != nullptr ? BtlMns_GetPrmQuick(m, true) : 0;
    // A draw of 0-50 leaves 50 to 100 percent of quick, cut to a whole number: quick 45 and draw
    // 20 give 45 * 70 / 100 = 31. A slot without a monster draws too, so the number of draws
    // depends on the counts alone.
    const int speed = quick * (50 + SynRnd_GetRand(51)) / 100;
    const FEAT* feat = m != nullptr && m->info != nullptr ? &m->info->feat : nullptr;
    s.prio[n++] = AI_PRIO{static_cast<int8_t>(side), static_cast<int8_t>(slot), FeatBtl_Order(feat, speed)};
  }
}

// Exchange sort, one class at a time: entries of class c are pulled to the front of the unsorted
// rest, the fastest first. Field attribute bit 1 selects the other class order and puts the
// slowest first, so speeds 80 and 120 in one class then act as 80, 120. Classes outside the list
// stay behind at the end, unsorted.
void sortByClass(int n) {
  static const int kOrdinary[] = {3, 2, 1, 0, -1, -2, -3, -4};
  static const int kReversed[] = {2, -1, 1, 0, 3, -2, -3, -4};
  const bool reversed = (BtlMain_GetFldAttr() & 2u) != 0;
  int p = 0;
  for (int c : reversed ? kReversed : kOrdinary) {
    for (int a = p; a < n; ++a) {
      for (int b = a; b < n; ++b) {
        const int ca = entryClass(s.prio[a]);
        const int cb = entryClass(s.prio[b]);
        const bool faster = reversed ? s.prio[b].speed < s.prio[a].speed : s.prio[b].speed > s.prio[a].speed;
        if ((ca != c && cb == c) || (ca == c && cb == c && faster)) std::swap(s.prio[a], s.prio[b]);
      }
    }
    // p steps over the entries just placed, so the next class cannot disturb them.
    for (int i = p; i < n; ++i) {
      if (entryClass(s.prio[i]) == c) ++p;
    }
  }
}

// Entries equal in both speed and class are ordered by a random byte, the higher one first: 40 and
// 200 change places. The bytes are drawn up front, one per entry, and travel with their entries in
// each swap; equal bytes leave the order as it is.
void breakTies(int n) {
  int bytes[kBtlAIPrioNum];
  for (int i = 0; i < n; ++i) bytes[i] = SynRnd_GetRand(256);
  for (int round = 0; round < 8; ++round) {
    for (int a = 0; a < n; ++a) {
      for (int b = a; b < n; ++b) {
        if (s.prio[a].speed == s.prio[b].speed && entryClass(s.prio[a]) == entryClass(s.prio[b]) && bytes[a] < bytes[b]) {
          std::swap(s.prio[a], s.prio[b]);
          std::swap(bytes[a], bytes[b]);
        }
      }
    }
  }
}

// Monsters under status 55 may act only once per side before the positive classes.
void applyStatus55(int n) {
  bool positive[2] = {false, false};
  bool zero[2] = {false, false};
  for (int i = 0; i < n; ++i) {
    const AI_PRIO e = s.prio[i];
    const BTLMNS* m = BtlMns_GetBtlMns(e.side, e.slot);
    if (m == nullptr || m->sts.level[55] == 0) continue;
    const int side = sideIndex(e.side);
    const int c = entryClass(e);
    // Once a monster of this side under the status has a positive class ahead in the order, each
    // later one under it loses its action, whatever its class.
    if (positive[side]) {
      BTLAI_ACT* a = BtlAI_GetActorAction(e.side, e.slot);
      a->act_no = kBtlAINopAct;
      a->tgt_pno = -1;
      a->fixed = 1;
    } else if (c > 0 && c != kNoClass) {
      positive[side] = true;
    } else if (c == 0) {
      if (!zero[side]) {
        zero[side] = true;
        continue;
      }
      // A second or later class 0 monster is pulled up directly behind the nearest earlier entry
      // of its own side, whether or not that one has the status. Only entries already visited
      // shift, so the outer loop skips none.
      for (int k = i - 1; k >= 0; --k) {
        if (s.prio[k].side != e.side) continue;
        if (k + 1 < i) move(i, k + 1);
        break;
      }
    }
  }
}

}  // namespace

void BTLAI_ACT::process(Serialize::Processor& p) {
  Serialize::Log::ScopeIndent scope(p, "BTLAI_ACT");
  Serialize::process(p, act_no);
  Serialize::process(p, tgt_side);
  Serialize::process(p, tgt_pno);
  Serialize::process(p, fixed);
  Serialize::process(p, overlap);
}

void BtlAi_InitStaticVariable() { s = State{}; }

int BtlAI_MakePrioTbl(int allyNum, int enemyNum) {
  for (AI_PRIO& e : s.prio) e = kEmpty;
  int n = 0;
  // The side added first takes the first draws. In a linked battle the parent starts with its
  // allies and the other machine with its enemies, so both begin with the same party.
  if (Btl_IsNotReverse()) {
    addEntries(0, allyNum, n);
    addEntries(1, enemyNum, n);
  } else {
    addEntries(1, enemyNum, n);
    addEntries(0, allyNum, n);
  }
  sortByClass(n);
  breakTies(n);
  applyStatus55(n);
  s.prioCnt = n;
  return n;
}

int BtlAI_SortActPrio() { return BtlAI_MakePrioTbl(BtlMns_GetPrtyNum(0), BtlMns_GetPrtyNum(1)); }

const AI_PRIO* BtlAI_GetPrioEntry(int position) {
  return position >= 0 && position < kBtlAIPrioNum ? &s.prio[position] : nullptr;
}
int BtlAI_GetPrioCnt() { return s.prioCnt; }

BTLAI_ACT* BtlAI_GetActorAction(int side, int slot) {
  if (slot < 0 || slot > 3) return nullptr;
  return &s.act[sideIndex(side)][slot];
}

// Side 1, slot 2 packs to 0x0201; an empty entry packs to 0xFFFF, since each -1 is masked to a
// byte.
int BtlAI_GetActorFromPrio(int position, int* side, int* slot) {
  const AI_PRIO& e = position >= 0 && position < kBtlAIPrioNum ? s.prio[position] : kEmpty;
  if (side != nullptr) *side = e.side;
  if (slot != nullptr) *slot = e.slot;
  return (e.side & 0xFF) | ((e.slot & 0xFF) << 8);
}

bool BltAI_CheckActionYet(int position, int side, int slot) {
  const int at = find(side, slot, kBtlAIPrioNum);
  return at >= 0 && at > position;
}

bool BtlAI_IsFirstActMonster(int side, int slot) { return same(s.prio[0], side, slot); }

bool BtlAI_IsLastActMonster(int side, int slot) {
  return s.prioCnt > 0 && s.prioCnt <= kBtlAIPrioNum && same(s.prio[s.prioCnt - 1], side, slot);
}

// True for the first entry of the monster's own side, or for the last entry of the whole order;
// being merely the last of its side is not enough.
bool BtlAI_IsLastOrFirstSideActMonster(int side, int slot) {
  bool sideBefore = false;
  for (int i = 0; i < s.prioCnt && i < kBtlAIPrioNum; ++i) {
    if (same(s.prio[i], side, slot)) return !sideBefore || i == s.prioCnt - 1;
    if (s.prio[i].side == sideIndex(side)) sideBefore = true;
  }
  return false;
}

// Takes the monster count from BtlMain as the position to search from; an entry of the side at or
// after it means the side still has a turn to come.
bool BtlAI_IsAllActEnd(int side) {
  const int from = BtlMain_GetMnsCnt();
  if (from >= s.prioCnt) return true;
  for (int i = from < 0 ? 0 : from; i < kBtlAIPrioNum; ++i) {
    if (s.prio[i].side == sideIndex(side)) return false;
  }
  return true;
}

void BtlAI_ChangeBtlAiPrioTblEnd(int side, int slot) {
  const int at = find(side, slot, s.prioCnt);
  if (at >= 0) move(at, s.prioCnt - 1);
}

// Puts partner directly behind first, counting only monsters that BtlMns_GetOverlap accepts. If
// first is not among them, partner goes to the front of the order.
void BtlAI_ChangeActPrioOverlap(const BTLMNS* first, const BTLMNS* partner) {
  int firstAt = -1;
  int partnerAt = -1;
  for (int i = 0; i < s.prioCnt && i < kBtlAIPrioNum; ++i) {
    const BTLMNS* m = BtlMns_GetBtlMns(s.prio[i].side, s.prio[i].slot);
    if (!BtlMns_GetOverlap(m)) continue;
    if (m == first) firstAt = i;
    if (m == partner) partnerAt = i;
  }
  if (partnerAt < 0) return;
  if (firstAt < 0) {
    move(partnerAt, 0);
  } else {
    // Taking out a partner that stands earlier shifts first down by one, so firstAt is then the
    // place behind it: with partner at 1 and first at 4, they end at 4 and 3.
    move(partnerAt, partnerAt > firstAt ? firstAt + 1 : firstAt);
  }
}

namespace {
bool setChosen(int side, int slot, int act, int tgtSide, int tgtSlot, int fixed) {
  BTLAI_ACT* a = BtlAI_GetActorAction(side, slot);
  if (act < 0 || a == nullptr) return false;
  a->act_no = static_cast<uint16_t>(act);
  a->tgt_side = static_cast<uint8_t>(tgtSide);
  // Target slot 5 is stored as slot 0; other values, -1 included, are kept.
  a->tgt_pno = static_cast<int8_t>(tgtSlot == 5 ? 0 : tgtSlot);
  a->fixed = static_cast<uint8_t>(fixed);
  return true;
}
}  // namespace

bool BtlAI_SetBtlAiAllyTbl(int slot, int act, int tgtSide, int tgtSlot) { return setChosen(0, slot, act, tgtSide, tgtSlot, 1); }

bool BtlAI_SetBtlAiEnmyTbl(int slot, int act, int tgtSide, int tgtSlot, int fixed) {
  return setChosen(1, slot, act, tgtSide, tgtSlot, fixed);
}

void BtlAI_ChangeAct(int act, int side, int slot, int tgtSlot) {
  BTLAI_ACT* a = BtlAI_GetActorAction(side, slot);
  if (a == nullptr) return;
  const ACTTBL* row = Action_GetActInfo(act);
  // A zero in bits 4-7 of kind aims at the actor's own side; any other value, or an action without
  // a row, aims at the opposite side.
  const bool own = row != nullptr && ((row->kind >> 4) & 0xF) == 0;
  a->act_no = static_cast<uint16_t>(act);
  a->tgt_side = static_cast<uint8_t>(own ? sideIndex(side) : 1 - sideIndex(side));
  a->tgt_pno = static_cast<int8_t>(tgtSlot);
}

void BtlAI_SetNop(int side, int slot) {
  if (BTLAI_ACT* a = BtlAI_GetActorAction(side, slot)) {
    a->act_no = kBtlAINopAct;
    a->tgt_pno = -1;
    // Marked as standing, so that re-thinking does not replace the cancelled action.
    a->fixed = 1;
  }
}

void BtlAI_SetOverlap(int side, int slot) {
  if (BTLAI_ACT* a = BtlAI_GetActorAction(side, slot)) a->overlap = 1;
}

void BtlAI_SetSecondEnable(int side, int slot) {
  if (BTLAI_ACT* a = BtlAI_GetActorAction(side, slot)) a->fixed = 0;
}

int BtlAI_GetMnsActCnt(int side, int slot) {
  BTLMNS* m = BtlMns_GetBtlMns(side, slot);
  return m != nullptr ? FeatBtl_MultiAction(m) : 1;
}

void BtlAI_AddExcludeActParty(int act, int side) {
  uint16_t* list = s.exclude[sideIndex(side)];
  // The whole list is searched before a place is taken, because removals leave gaps and a copy may
  // stand behind a free one. With no free place left the list stays unchanged.
  for (int i = 0; i < kBtlAIExcludeNum; ++i) {
    if (list[i] == static_cast<uint16_t>(act)) return;
  }
  for (int i = 0; i < kBtlAIExcludeNum; ++i) {
    if (list[i] == 0) {
      list[i] = static_cast<uint16_t>(act);
      return;
    }
  }
}

void BtlAI_SubExcludeActParty(int act, int side) {
  for (uint16_t& a : s.exclude[sideIndex(side)]) {
    if (a == static_cast<uint16_t>(act)) a = 0;
  }
}

bool BtlAI_CheckExcludeActParty(int act, int side) {
  // 0 marks a free place in the list, so without this test it would be found as excluded.
  if (act == 0) return false;
  for (uint16_t a : s.exclude[sideIndex(side)]) {
    if (a == static_cast<uint16_t>(act)) return true;
  }
  return false;
}

void BtlAI_ResetExcludeActParty() {
  for (auto& list : s.exclude) {
    for (uint16_t& a : list) a = 0;
  }
}

// Weighted choice: for draws 0-99 the answers 0 to 4 have 60, 5, 5, 10 and 20 percent; a draw of
// 72 gives 3.
int BtlAI_GetRandCustomKeyEnmyTact() {
  const int r = SynRnd_GetRand(100);
  if (r < 60) return 0;
  if (r < 65) return 1;
  if (r < 70) return 2;
  if (r < 80) return 3;
  return 4;
}

uint8_t BtlAI_GetGiveUp() { return s.giveUp; }
void BtlAI_SetGiveUp(uint8_t mark) { s.giveUp = mark; }

// Empties the order only; chosen actions and exclusions stay.
void BtlAI_ClearPrioTbl() {
  for (AI_PRIO& e : s.prio) e = kEmpty;
  s.prioCnt = 0;
}
