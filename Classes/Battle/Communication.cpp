/*
 * Runs the battle command exchange with a peer: it packs this side's orders into a record, turns
 * records into bytes and back, and checks and applies the peer's orders. The functions share one
 * State, where cmd[0] is this side, cmd[1] the peer, and a command_kind of 0 means nothing is
 * there yet. The wait check returns false until both records are in or the opponent is flagged as
 * an NPC, so clearing the records between exchanges matters.
 */
#include "Battle/Communication.h"

#include <cstring>
#include <stdexcept>

#include "Battle/BattleHooks.h"
#include "Battle/Btl.h"
#include "Battle/BtlChg.h"
#include "Battle/BtlMain.h"
#include "Battle/BtlMns.h"
#include "Battle/BtlEndless.h"
#include "Battle/BtlItem.h"
#include "Battle/BtlSct.h"
#include "Battle/BtlAppeal.h"
#include "Battle/BtlAppr.h"
#include "Battle/BtlCam.h"
#include "Battle/BtlCine.h"
#include "Battle/BtlHuman.h"
#include "Battle/BtlD2d.h"
#include "Battle/BtlEfc.h"
#include "Battle/BtlSeq.h"
#include "Battle/BtlSnd.h"
#include "Battle/FeatBtl.h"
#include "Data/Serialize/Process.h"
#include "GameData/Item.h"
#include "GameData/SynGameParty.h"

namespace Communication {

namespace {

struct State {
  PLAYER_DATA data[kPlayerDataNum];
  // The marker of the command exchange: it holds nothing else.
  bool initialized = false;
  BTL_TRANSCMD cmd[2] = {};
  bool enemyNpc = false;
  bool sent = false;
  int timeOuts = 0;
  State() : data{} {
    for (PLAYER_DATA& p : data) p.init_flag = true;
  }
};

State& st() {
  static State s;
  return s;
}

// Player data and the initialized marker survive this; only the per-battle fields return to their
// start values.
void clearBattle() {
  st().sent = false;
  st().cmd[0] = BTL_TRANSCMD{};
  st().cmd[1] = BTL_TRANSCMD{};
  st().enemyNpc = false;
  st().timeOuts = 0;
}

bool knownKind(uint32_t kind) { return kind == 2 || kind == 4 || kind == 5; }

// A member change names monsters the opponent brought: each uid at most once, at least one
// in the party.
bool lineUpHeld(const BTL_TRANSCMD& r) {
  // Eight places fit the fullest case, four party and four standby uids, and 0 marks an empty
  // place. Party {7,0,0,0} with standby {7,0,0,0} fails as a duplicate; an empty party fails at
  // the end whatever the standby holds.
  unsigned seen[8] = {};
  int n = 0;
  int inParty = 0;
  for (int i = 0; i < 8; ++i) {
    const unsigned uid = i < 4 ? r.party_uids[i] : r.standby_uids[i - 4];
    if (uid == 0) continue;
    if (BtlMns_GetBtlMnsSetUid(1, uid) == nullptr && BtlMns_GetBtlMnsSetUid(3, uid) == nullptr) return false;
    for (int k = 0; k < n; ++k) {
      if (seen[k] == uid) return false;
    }
    seen[n++] = uid;
    if (i < 4) ++inParty;
  }
  return inParty > 0;
}

}  // namespace

// The order of these calls is the byte layout for both writing and reading. Moving or adding a
// field changes the format, and the total must stay equal to kTransCmdSize or reading refuses it.
void BTL_TRANSCMD::process(Serialize::Processor& p) {
  Serialize::Log::ScopeIndent scope(p, "BTL_TRANSCMD");
  Serialize::process(p, command_kind);
  for (uint8_t& t : slot_tactics) Serialize::process(p, t);
  for (BTLAI_ACT& a : slot_actions) Serialize::process(p, a);
  for (uint32_t& u : party_uids) Serialize::process(p, u);
  for (uint32_t& u : standby_uids) Serialize::process(p, u);
  Serialize::process(p, item_choice);
  Serialize::process(p, scout_party);
}

void PLAYER_DATA::process(Serialize::Processor& p) {
  Serialize::Log::ScopeIndent scope(p, "PLAYER_DATA");
  Serialize::process(p, in_use);
  Serialize::process(p, player_no);
  Serialize::process(p, init_flag);
  for (int8_t& c : player_text) Serialize::process(p, c);
  Serialize::process(p, profile);
  Serialize::process(p, wireless);
}

std::vector<uint8_t> SerializeTransCmd(const BTL_TRANSCMD& record) {
  // process takes a mutable reference because the same routine also restores, so it works on a
  // copy of the const record.
  BTL_TRANSCMD copy = record;
  Serialize::Converter converter;
  Serialize::Processor processor(converter);
  Serialize::process(processor, copy);
  const std::vector<signed char>& b = converter.bytes();
  return std::vector<uint8_t>(b.begin(), b.end());
}

bool DeserializeTransCmd(const uint8_t* bytes, std::size_t size, BTL_TRANSCMD& record) {
  if (bytes == nullptr || size != kTransCmdSize) return false;
  // Reading fills a local first, so a failed read leaves the caller's record untouched.
  BTL_TRANSCMD out{};
  try {
    Serialize::Restorer restorer(bytes, size);
    Serialize::Processor processor(restorer);
    Serialize::process(processor, out);
  } catch (const std::out_of_range&) {
    return false;
  }
  record = out;
  return true;
}

PLAYER_DATA* GetPlayerData(int slot) { return slot >= 0 && slot < kPlayerDataNum ? &st().data[slot] : nullptr; }

PLAYER_DATA* GetPlayerDataByPlayerNo(int n) {
  for (PLAYER_DATA& p : st().data) {
    if (p.in_use && p.player_no == n) return &p;
  }
  return nullptr;
}

// Finding a slot does not claim it: until in_use is set, the next call returns the same one.
PLAYER_DATA* GetDisablePlayerData() {
  for (PLAYER_DATA& p : st().data) {
    if (!p.in_use) return &p;
  }
  return nullptr;
}

void ResetPlayerData() {
  // This leaves init_flag false, whereas the State constructor starts it as true.
  for (PLAYER_DATA& p : st().data) std::memset(static_cast<void*>(&p), 0, sizeof p);
}

void Initialize() { st().initialized = true; }

void Finalize() { st().initialized = false; }

bool IsInitialize() { return st().initialized; }

void BattleInit() { clearBattle(); }

void BattleAllClear() {
  clearBattle();
  ResetPlayerData();
}

bool IsEnemyIsNpc() { return st().enemyNpc; }
void SetEnemyNpc() { st().enemyNpc = true; }
bool IsCommandSended() { return st().sent; }
void CommandSend(bool sent) { st().sent = sent; }

// Time-outs count only in battle type 2. The limit test is > 1, so the first is tolerated and the
// second reaches it.
void BattleCmdTimeOut() {
  if (Btl_GetBtlType() == 2) ++st().timeOuts;
}
void BattleCmdTimeOutReset() { st().timeOuts = 0; }
bool BattleCmdTimeOutLimitation() { return st().timeOuts > 1; }
int CheckError() { return 0; }
int UpdateConnection() { return 1; }
void UpdateConnectionAllFrame() {}

// Expects a zeroed record: slots without a living entry on side 0 are skipped and keep whatever
// the caller passed in. The finished record is also stored as cmd[0].
void WlessSub_CreateCommand(BTL_TRANSCMD& record) {
  for (int i = 0; i < 4; ++i) {
    const BTLMNS* m = BtlMns_GetBtlMns(0, i);
    if (m == nullptr || m->exist == 0) continue;
    if (const BTLAI_ACT* a = BtlAI_GetActorAction(0, i)) record.slot_actions[i] = *a;
    record.slot_tactics[i] = m->prm.tactics;
  }
  for (int i = 0; i < 4; ++i) {
    record.party_uids[i] = SynGame_GetPartyMonsterUid(i);
    record.standby_uids[i] = SynGame_GetStandbyMonsterUid(i);
  }
  record.item_choice = BtlItem_GetInfo();
  record.scout_party = BtlSct_GetTargetPartyNo();
  record.command_kind = static_cast<uint8_t>(BtlMain_GetCmdKind());
  // A member change sends the line-up chosen in the change step, so it must overwrite the current
  // uids filled in above.
  if (record.command_kind == 5) {
    for (int i = 0; i < 4; ++i) {
      record.party_uids[i] = BtlChg_GetChangeParty(i);
      record.standby_uids[i] = BtlChg_GetChangeStandby(i);
    }
  }
  CommandCopy(record, 0);
}

// The local record is dropped on return; the result lives on in cmd[0]. Before turn 0 nothing is
// built and cmd[0] keeps its old content.
void BtlSubMenu_CreateWlessCmdData() {
  if (Btl_GetTurnCnt() < 0) return;
  BTL_TRANSCMD record{};
  WlessSub_CreateCommand(record);
}

void BtlSubMenu_SetWlessCmdData() {
  if (!IsEnemyIsNpc()) BtlSubMenu_CreateWlessCmdData();
}

// n is tested only for its sign; it does not select a slot.
void WlessSub_DataSet(BTL_TRANSCMD& record, int n) {
  if (n >= 0) WlessSub_CreateCommand(record);
}

void CommandCopy(const BTL_TRANSCMD& record, int slot) {
  if (slot == 0 || slot == 1) st().cmd[slot] = record;
}

// The pointer leads into the shared state, so writes through it take effect at once and a later
// clear empties it.
BTL_TRANSCMD* BtlSubMenu_GetTransCmnData(int slot) { return slot == 0 || slot == 1 ? &st().cmd[slot] : nullptr; }

int BtlSubMenu_GetWlessCmdKind(int slot) {
  return slot == 0 || slot == 1 ? static_cast<int>(st().cmd[slot].command_kind) : 0;
}

// Kind 0 in both slots makes the wait check hold again. The sent flag, NPC flag and time-out count
// stay, unlike in clearBattle.
void BtlSubMenu_SetWlessCleanCmdData() {
  st().cmd[0] = BTL_TRANSCMD{};
  st().cmd[1] = BTL_TRANSCMD{};
}

// Repairs the record in place and returns false if anything had to change. Kind 0 passes as it is,
// while kind 3 becomes 2 and scout_party 4 becomes -1.
bool ValidatePeerCommand(BTL_TRANSCMD& r) {
  bool sound = true;
  // A kind no device sends (scouting is sent as orders) is read as orders.
  if (r.command_kind != 0 && !knownKind(r.command_kind)) {
    r.command_kind = 2;
    sound = false;
  }
  for (uint8_t& t : r.slot_tactics) {
    // Tactics are a four-bit value of the monster record.
    if (t > 15) {
      t = 0;
      sound = false;
    }
  }
  const BTLITEM_INFO& it = r.item_choice;
  // Item 0 means no item, so its side and slot are not checked.
  if (it.item != 0 && (it.item >= kItemIdNum || it.side > 1 || it.slot > 3)) {
    r.item_choice = BTLITEM_INFO{};
    sound = false;
  }
  if (r.scout_party < -1 || r.scout_party > 3) {
    r.scout_party = -1;
    sound = false;
  }
  if (r.command_kind == 5 && !lineUpHeld(r)) {
    // A change to monsters the opponent does not have is dropped; its orders still stand.
    r.command_kind = 2;
    sound = false;
  }
  return sound;
}

// True means the turn may go on. A linked peer is waited for until its command arrives or the time
// limit runs out; an opponent already flagged as an NPC is not waited for.
bool BtlSubMenu_CheckCmdWait() {
  const BattleHooks& net = g_battleHooks;
  if (net.exchangeLinked() && !IsEnemyIsNpc()) {
    BTL_TRANSCMD arrived{};
    if (net.exchangeTakeCommand != nullptr && net.exchangeTakeCommand(arrived)) {
      // The stored slots decide, not the local record: a kind of 0 in either keeps the wait going.
      if (st().cmd[0].command_kind == 0 || st().cmd[1].command_kind == 0) return false;
      BTL_TRANSCMD& peer = st().cmd[1];
      // This has to come before the loop and the party change, which use the tactics and uids as
      // they stand.
      ValidatePeerCommand(peer);
      const int n = BtlMns_GetPrtyNum(1);
      for (int i = 0; i < n && i < 4; ++i) {
        BTLMNS* m = BtlMns_GetBtlMns(1, i);
        if (m == nullptr) continue;
        // Only a real change of tactics marks the monster for rethinking and enables its second
        // decision.
        if (m->prm.tactics != peer.slot_tactics[i]) {
          m->prm.tactics = peer.slot_tactics[i];
          m->btl_flg |= BTLMNS_FLG_RETHINK;
          BtlAI_SetSecondEnable(1, i);
        }
        // The peer's record is checked (and mirrored) before it becomes the enemy's action.
        BtlAI_SetBtlAiPeerTbl(i, peer.slot_actions[i]);
      }
      // Side 1 receives the peer's party and side 3 its standby members.
      if (peer.command_kind == 5) {
        BtlChg_SetNewParty(1, peer.party_uids[0], peer.party_uids[1], peer.party_uids[2], peer.party_uids[3]);
        BtlChg_SetNewParty(3, peer.standby_uids[0], peer.standby_uids[1], peer.standby_uids[2],
                           peer.standby_uids[3]);
      }
      return true;
    }
    if (BtlMain_CheckTimeUpRule() && net.exchangeCommandTimeLimit != nullptr &&
        static_cast<float>(BtlMain_GetBtlCmdElapcedTime()) >= net.exchangeCommandTimeLimit()) {
      if (net.exchangeGiveUpPeer != nullptr) net.exchangeGiveUpPeer();
      // The flag lasts until the battle state is cleared, so later calls skip the exchange and
      // return true directly.
      SetEnemyNpc();
    } else {
      return false;
    }
  }
  if (!net.exchangeLinked() && !IsEnemyIsNpc()) return false;
  // Without a peer exchange, a member change left in the slot must not be carried out, so kind 5
  // is reset; other kinds stay.
  if (st().cmd[1].command_kind == 5) st().cmd[1].command_kind = 0;
  return true;
}

}  // namespace Communication
