// A duel peer's battle-command packet on arbitrary bytes: read, checked and applied to the
// enemy side through the loopback exchange, exactly as a received packet is. Whatever arrives,
// the enemy's action records stay ones this device could have chosen itself.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "Battle/Btl.h"
#include "Battle/BtlAI.h"
#include "Battle/BtlDlvr.h"
#include "Battle/BtlMain.h"
#include "Battle/BtlMns.h"
#include "Battle/BtlItem.h"
#include "Battle/BtlSct.h"
#include "Battle/Communication.h"
#include "Corvane/Network/BattleExchange.h"

namespace {

namespace Net = Corvane::Network::Battle;

void check(bool ok) {
  if (!ok) std::abort();
}

// Runs for each input, so battle state changed by an earlier packet does not decide the outcome of
// this one.
void setUpDuel() {
  BtlDlvr_Init();
  for (int side = 0; side < 2; ++side) {
    for (int slot = 0; slot < 2; ++slot) {
      BTLMNSINFO& info = (side == 0 ? BtlDlvr_GetPartyAllyInfo(slot) : BtlDlvr_GetPartyEnmyInfo(slot))->info;
      std::memset(static_cast<void*>(&info), 0, sizeof info);
      // Gives each monster its own uid: 500 and 501 on side 0, 504 and 505 on side 1.
      info.uid = static_cast<uint32_t>(500 + side * 4 + slot);
      info.kind = 1;
      info.prm.hp = info.prm.hpmax = 30;
      info.prm.attack = info.prm.defense = info.prm.quick = info.prm.wise = 10;
    }
  }
  BtlMns_AllClearChangeParam();
  BtlMns_Init();
  // Comes after the loop above, since the party infos must be filled before they are copied.
  BtlMns_CopyDlvrToMns();
  BtlAi_InitStaticVariable();
  BtlItem_SetInfo(BTLITEM_INFO{});
  BtlSct_SetTargetPartyNo(-1);
  BtlMain_SetCmdKind(2);
  Btl_SetBtlType(2);
  Communication::BattleAllClear();
  Communication::Initialize();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Communication::BTL_TRANSCMD record{};
  if (Communication::DeserializeTransCmd(data, size, record)) {
    // Validation edits its argument in place, so it gets a copy; the round trip below needs the
    // record as decoded.
    Communication::BTL_TRANSCMD mended = record;
    Communication::ValidatePeerCommand(mended);
    const uint32_t k = mended.command_kind;
    check(k == 0 || k == 2 || k == 4 || k == 5);
    check(mended.scout_party >= -1 && mended.scout_party <= 3);
    // With item 0 the side and slot are left unchecked.
    check(mended.item_choice.item == 0 || (mended.item_choice.side <= 1 && mended.item_choice.slot <= 3));
    // An accepted packet must serialize back to the same bytes, length included.
    check(Communication::SerializeTransCmd(record) == std::vector<uint8_t>(data, data + size));
  }

  setUpDuel();
  auto pair = Net::LoopbackPair::create();
  Net::setLink(&pair->end(0));
  Net::init();
  // End 1 plays the peer; the packet is queued before the update that lets end 0 take it in.
  pair->end(1).send(std::vector<uint8_t>(data, data + size));
  Net::updateConnection();
  // Also reached when decoding fails, so a refused packet must leave these records in range too.
  for (int slot = 0; slot < 4; ++slot) {
    const BTLAI_ACT* a = BtlAI_GetActorAction(1, slot);
    check(a != nullptr);
    check(a->tgt_side <= 1);
    check(a->tgt_pno >= -1 && a->tgt_pno <= 5);
  }
  // The link points into pair, which is destroyed on return, so it is cleared first.
  Net::setLink(nullptr);
  Communication::Finalize();
  return 0;
}
