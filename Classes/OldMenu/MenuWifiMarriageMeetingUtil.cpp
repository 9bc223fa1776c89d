/*
 * Keeps the record's block of offers: tells whether it holds any monster and refills it from a new
 * list. The functions share the one block that SynGame_GetNetworkMarriageMeeting returns, where a
 * slot is empty when its kind is zero.
 */
#include "OldMenu/MenuWifiMarriageMeetingUtil.h"

#include <cstring>

#include "GameData/OnlineRecords.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameOnline.h"

int MenuWifiMarriageMeetingUtil::mReturnMode = 0;
bool MenuWifiMarriageMeetingUtil::mIsFromField = false;

namespace {

// The offer state shares the byte at 30 of an entry.
uint8_t& offerState(NetworkMarriageMeetingMonster& m) { return m.plus; }

bool holdsMonster(const NetworkMarriageMeetingSaveData& block) {
  for (const NetworkMarriageMeetingMonster& m : block.monsters.monster) {
    // The cast leaves the low 16 bits of kind to decide.
    if (static_cast<uint16_t>(m.kind) != 0) return true;
  }
  return false;
}

}  // namespace

bool MenuWifiMarriageMeetingUtil::IsMarriageEnable() {
  const NetworkMarriageMeetingSaveData* block = SynGame_GetNetworkMarriageMeeting();
  return block->is_marriaged == 0 && holdsMonster(*block);
}

bool MenuWifiMarriageMeetingUtil::isExistDownloadData() { return holdsMonster(*SynGame_GetNetworkMarriageMeeting()); }

void MenuWifiMarriageMeetingUtil::UpdateMarriageList(NetworkMarriageMeetingMonsters& offers) {
  NetworkMarriageMeetingSaveData* block = SynGame_GetNetworkMarriageMeeting();
  block->is_marriaged = 0;
  constexpr int kSlots = 5;
  int next = 0;
  auto copyState = [&](uint8_t state) {
    for (NetworkMarriageMeetingMonster& offer : offers.monster) {
      if (offerState(offer) != state || next >= kSlots) continue;
      block->monsters.monster[next] = offer;
      // State and plus are the same byte, so a state left in the copy would be read as the
      // monster's plus value.
      offerState(block->monsters.monster[next]) = 0;
      ++next;
    }
  };
  copyState(1);
  // With two offers of state 1 and four of state 2, the latter take slots 2 to 4 and the last is
  // dropped.
  if (SynGame_GetEvtNumFlg(0) > 5) copyState(2);
  for (; next < kSlots; ++next) std::memset(&block->monsters.monster[next], 0, sizeof(NetworkMarriageMeetingMonster));
}
