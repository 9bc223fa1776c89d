#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <vector>

#include "Corvane/Network/Qen.h"

namespace Corvane {
namespace OnlineForeignMaster {
namespace Data {
struct Save;
}
namespace Menu {

// The daily update of the masters met: which masters are asked for, whether a day has passed,
// and how the downloaded ones fill the save.
namespace MasterUpdate {

// Where the update's generators take their seeds; by default the game-wide sequence, so that
// one replay seed gives one update.
using SeedSource = std::function<uint32_t()>;
uint32_t gameSeed();

// The three fixed power bands and the band around the player's party rank (0-7).
std::vector<Network::Qen::OnlineForeignMasterRequest> requests(int partyRank);

// The day of an update starts at 04:00 in UTC+9; a time that does not convert is another day.
bool isSameDay(uint64_t lastUpdate, uint64_t serverTime);

struct Downloaded {
  std::vector<Network::Qen::Profile> masters;
  std::vector<Network::Qen::Profile> defaults;
  std::vector<Network::Qen::OfficialNpc> officials;
  uint64_t serverTime = 0;
};

// The party power a master is sorted and chosen by, with its custom monster current.
int masterPower(const Data::Profile& profile);

// Clears the ten slots and fills them: two weak, three middle, two strong masters and three of
// the player's band, downloaded ones first in download order, the shuffled defaults for what
// is missing, then any to reach ten; sorted by power. Masters failing the record check are not
// stored. Stores the official master and its history entry and the time of the update.
using PowerOf = std::function<int(const Data::Profile&)>;
void apply(Data::Save& save, Downloaded& downloaded, int partyRank, const SeedSource& seed = gameSeed,
           const PowerOf& power = masterPower);

// A count of a master's record whose value modulo 1,000 is one digit three times (0, 111 ... 999).
bool isLucky(uint16_t count);
// A master's record that adds one to the egg's lucky count.
bool bringsLuck(const Data::Profile& profile);

// The ten offerings of the egg set in the save, from the masters just stored: with an official
// master, offering 0 is a filler and the slots give at most nine; each slot gives one of its
// party's kinds the egg takes; fillers (kinds of the ritual the egg takes) make up the rest, an
// offering staying empty when no kind qualifies. Every offering's skill follows the lucky
// count and slot 0's play time. Nothing without an egg.
void fillOfferings(const Data::Save& save, const SeedSource& seed = gameSeed);

}  // namespace MasterUpdate
}  // namespace Menu
}  // namespace OnlineForeignMaster
}  // namespace Corvane
