/*
 * Holds the opposing team as copies in one array, four party slots followed by four standby slots,
 * along with a few settings for the battle. Changing a copy leaves the kept monster as it was.
 * Party lookups require a kind, while standby lookups go by uid alone.
 */
#include "GameData/VirtualEditData.h"

#include <cstring>

#include "GameData/SynGameMonster.h"

namespace {

constexpr int kSlotNum = 4;

MONSTER_INFO g_other[2 * kSlotNum];  // party slots, then standby slots
bool g_rankingTeam = false;
// Not owned: nothing here frees it, so the object has to live as long as it is in use.
CUSTOMMONSTER_PARAM* g_rankingTeamCustom = nullptr;
bool g_teamEditPtn = false;
BATTLE_RULE g_rule = BATTLE_RULE_NONE;

MONSTER_INFO* party() { return g_other; }
MONSTER_INFO* standby() { return g_other + kSlotNum; }
// The cast turns a negative slot into a huge number, so one comparison covers both ends.
bool validSlot(int slot) { return static_cast<unsigned>(slot) < static_cast<unsigned>(kSlotNum); }

void clear(MONSTER_INFO* slots) {
  for (int i = 0; i < kSlotNum; ++i) slots[i] = MONSTER_INFO{};
}

void set(MONSTER_INFO* slots, const unsigned (&uids)[kSlotNum], bool needKind) {
  clear(slots);
  int n = 0;
  for (unsigned uid : uids) {
    const MONSTER_INFO* m = SynGame_GetMonsterInfo(uid);
    // Only an accepted monster advances n: if the second uid is not found, the third lands in slot
    // 1.
    if (m == nullptr || (needKind && m->kind == 0)) continue;
    slots[n++] = *m;
  }
}

void removeSlot(MONSTER_INFO* slots, int slot) {
  if (!validSlot(slot)) return;
  // Records move between slots, so a pointer handed out earlier may show another monster: after
  // slot 0 is removed, a pointer to slot 1 shows the former slot 2.
  for (int i = slot; i < kSlotNum - 1; ++i) slots[i] = slots[i + 1];
  slots[kSlotNum - 1] = MONSTER_INFO{};
}

int used(const MONSTER_INFO* slots) {
  int n = 0;
  // Counts by kind, so a standby monster stored with kind 0 is left out although its uid can still
  // be read.
  for (int i = 0; i < kSlotNum; ++i) n += slots[i].kind != 0 ? 1 : 0;
  return n;
}

}  // namespace

void ClearVirtualEditData() {
  clear(party());
  clear(standby());
}

void ClearOtherParty() { clear(party()); }
void ClearOtherStandby() { clear(standby()); }

void SetOtherParty(unsigned uid0, unsigned uid1, unsigned uid2, unsigned uid3) {
  set(party(), {uid0, uid1, uid2, uid3}, true);
}

void SetOtherStandby(unsigned uid0, unsigned uid1, unsigned uid2, unsigned uid3) {
  set(standby(), {uid0, uid1, uid2, uid3}, false);
}

unsigned GetOtherParty(int slot) { return validSlot(slot) && party()[slot].kind != 0 ? party()[slot].uid : 0; }
unsigned GetOtherStandby(int slot) { return validSlot(slot) ? standby()[slot].uid : 0; }

MONSTER_INFO* GetOtherPartyInfo(int slot) {
  return validSlot(slot) && party()[slot].kind != 0 ? &party()[slot] : nullptr;
}

MONSTER_INFO* GetOtherStandbyInfo(int slot) { return validSlot(slot) ? &standby()[slot] : nullptr; }

void GetOtherPartyInfoDel(int slot) { removeSlot(party(), slot); }
void GetOtherStandbyInfoDel(int slot) { removeSlot(standby(), slot); }
int GetOtherPartyNum() { return used(party()); }
int GetOtherStandbyNum() { return used(standby()); }

MONSTER_INFO* GetOtherInfo(unsigned uid) {
  // Standby slots are matched by uid alone, so 0 is turned away before it can match an empty one.
  if (uid == 0) return nullptr;
  for (int i = 0; i < kSlotNum; ++i) {
    if (party()[i].kind != 0 && party()[i].uid == uid) return &party()[i];
  }
  for (int i = 0; i < kSlotNum; ++i) {
    if (standby()[i].uid == uid) return &standby()[i];
  }
  return nullptr;
}

// Goes slot by slot across both rows, unlike GetOtherInfo, which finishes the party first. For a
// uid in party slot 2 and standby slot 0 this answers 1, while GetOtherInfo returns the party
// copy.
int GetOtherMonsterAssign(unsigned uid) {
  if (uid == 0) return 2;
  for (int i = 0; i < kSlotNum; ++i) {
    if (party()[i].kind != 0 && party()[i].uid == uid) return 0;
    if (standby()[i].uid == uid) return 1;
  }
  return 2;
}

void Virtual_SetRankingTeam(bool on) {
  g_rankingTeam = on;
  if (!on) g_rankingTeamCustom = nullptr;
}

bool Virtual_GetRankingTeam() { return g_rankingTeam; }
void Virtual_SetRankingTeamCustomParam(CUSTOMMONSTER_PARAM* param) { g_rankingTeamCustom = param; }
CUSTOMMONSTER_PARAM* Virtual_GetRankingTeamCustomParam() { return g_rankingTeamCustom; }
void Virtual_SetTeamEditPtn(bool on) { g_teamEditPtn = on; }
bool Virtual_GetTeamEditPtn() { return g_teamEditPtn; }
void Virtual_SetRule(BATTLE_RULE rule) { g_rule = rule; }
BATTLE_RULE Virtual_GetRule() { return g_rule; }
