#pragma once

#include <string>
#include <vector>

#include "GameData/OnlineRecords.h"
#include "GameData/SaveData.h"

// The present box of the game record: how downloaded presents merge into its 128 slots, what
// the list shows, and how receive-all hands them to the player.
namespace Corvane::Title::Menu::Presents {

using Box = GAMEDATA::NETWORK_PRESENT_BOX;

// One downloaded present with the service's id.
struct Download {
  std::string id;
  NetworkPresent present;
};

constexpr uint32_t kMaxCount = 999;

// Merges the downloads in order and answers the ids to report as received. Identical presents
// (item, heading and text) share a slot, counts stop at 999; a new one goes into the last empty
// slot; an owned outfit is reported, not stored. One that finds no slot, or whose item is outside
// the item table or whose count is not positive, is neither stored nor reported.
std::vector<std::string> mergePresents(Box& box, const std::vector<Download>& downloads);

// The list row type of a slot: 3 above 998, else 2.
int rowType(const NetworkPresent& present);

// Receive all: each non-empty slot in order to the player, as far as there is room. Answers
// whether the equipment stock was full (the rest stays in the slot).
bool receiveAll(Box& box);

}  // namespace Corvane::Title::Menu::Presents
