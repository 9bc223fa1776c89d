/*
 * Gives access to the foreign-masters section of the save and works out ranks, powers and battle
 * results from it. Root holds a pointer to the live section, so the references it hands out, even
 * from const methods, write straight into the save. Master lookups come together in
 * findOtherPlayer, which answers null, and otherPlayer, which throws instead. Profile and Party
 * wrap a record owned by someone else, which must outlive them. Loading this code also sets the
 * battle hook through which fights find a master.
 */
#include "Corvane/OnlineForeignMaster/Data/SaveAccessor.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "Battle/BattleHooks.h"
#include "Corvane/OnlineForeignMaster/EventFlag.h"
#include "GameData/MonsterPower.h"
#include "GameData/SaveData.h"
#include "GameData/SynGameOnline.h"
#include "GameData/WiFiDanStage.h"

namespace Corvane {
namespace OnlineForeignMaster {
namespace Data {
namespace SaveAccessor {

namespace {

constexpr int kOtherPlayerNum = sizeof(Save::other_players) / sizeof(Save::other_players[0]);
constexpr uint32_t kCounterMax = UINT32_MAX;
constexpr unsigned kFamePointMax = 999999;

// Builds the lowest fame points of each rank in segments with growing steps: rank 12 lies in the
// segment starting at 400, so it needs 400 + 100 * 4 = 800. The values must keep rising, because
// fameRank takes the first match from the top.
constexpr std::array<unsigned, 132> makeFameThresholds() {
  std::array<unsigned, 132> t{};
  t[0] = 0;
  t[1] = 10;
  t[2] = 50;
  for (int r = 3; r <= 7; ++r) t[r] = 100 + 50 * static_cast<unsigned>(r - 3);
  for (int r = 8; r <= 14; ++r) t[r] = 400 + 100 * static_cast<unsigned>(r - 8);
  for (int r = 15; r <= 19; ++r) t[r] = 2000 + 1000 * static_cast<unsigned>(r - 15);
  for (int r = 20; r <= 40; ++r) t[r] = 10000 + 4000 * static_cast<unsigned>(r - 20);
  for (int r = 41; r <= 130; ++r) t[r] = 100000 + 10000 * static_cast<unsigned>(r - 41);
  t[131] = kFamePointMax;
  return t;
}
constexpr std::array<unsigned, 132> kFameThresholds = makeFameThresholds();
// Checks the ends of the two long segments, so a wrong step or bound there stops the build.
static_assert(kFameThresholds[40] == 90000 && kFameThresholds[130] == 990000, "fame thresholds");

// Stops at the largest value; a plain increment would wrap a full counter to 0.
void saturatingIncrement(uint32_t& counter) {
  if (counter < kCounterMax) ++counter;
}

}  // namespace

Root::Root() : m_save(SynGame_GetOnlineForeignMaster()) {}

OtherPlayer* Root::findOtherPlayer(int masterNo) const {
  // The two special masters are matched by number first, as their numbers are not indexes into the
  // slot array.
  if (masterNo == EventFlag::officialNpcMasterNo()) return &m_save->official_npc.other_player;
  if (masterNo == EventFlag::invitationMasterNo()) return &m_save->invitation_master;
  if (masterNo >= 0 && masterNo < kOtherPlayerNum) return &m_save->other_players[masterNo];
  return nullptr;
}

OtherPlayer& Root::otherPlayer(int masterNo) const {
  OtherPlayer* other = findOtherPlayer(masterNo);
  if (other == nullptr) throw std::out_of_range("array::at");
  return *other;
}

OtherPlayer& Root::otherPlayerByEventNum(int eventNumber) const {
  // The translated number goes through otherPlayer, so an event number that leads to no master
  // throws here too.
  return otherPlayer(EventFlag::numToMasterNo(eventNumber));
}
Data::Profile& Root::otherPlayerProfileByEventNum(int eventNumber) const {
  return otherPlayerByEventNum(eventNumber).profile;
}
Data::Party& Root::otherPlayerPartyByEventNum(int eventNumber) const {
  return otherPlayerProfileByEventNum(eventNumber).party;
}

bool Root::isOfficialNpc(int masterNo) const { return masterNo == EventFlag::officialNpcMasterNo(); }
bool Root::isInvitationMaster(int masterNo) const { return masterNo == EventFlag::invitationMasterNo(); }

void Root::applyBattleResult(int masterNo, std::optional<bool> won) const {
  // Looked up before anything is written, so an unknown number throws with the save unchanged.
  OtherPlayer& other = otherPlayer(masterNo);
  other.is_battled = 1;
  // A battle without a result counts as fought but leaves the win mark and the counters as they
  // were.
  if (!won.has_value()) return;
  other.is_won = *won ? 1 : 0;
  Record& rec = record();
  // The invited master matches neither branch: its own marks are set, but no counter or history
  // changes.
  if (masterNo >= 0 && masterNo < kOtherPlayerNum) {
    saturatingIncrement(rec.number_of_battle);
    if (*won) saturatingIncrement(rec.number_of_won);
  } else if (isOfficialNpc(masterNo) && *won) {
    for (OfficialNpcHistory& history : rec.official_npc_historys) {
      // The history is matched by unique id, not by position. It is only ever set here, so a later
      // loss clears the master's win mark but not the win in the history.
      if (history.unique_id == m_save->official_npc.unique_id) history.is_won = 1;
    }
  }
}

bool Root::hasOtherPlayer() const {
  auto any = [](const OtherPlayer& other) { return Party(other.profile.party).isValid(); };
  return std::any_of(std::begin(m_save->other_players), std::end(m_save->other_players), any) ||
         any(m_save->official_npc.other_player);
}

uint8_t Root::getDanStage() const {
  return static_cast<uint8_t>(WiFiDanStage::calcDanStageFromPoint(profile().stage_point));
}

// Walks down from the top rank: 130 points fail rank 4 at 150 and meet rank 3 at 100, giving 3.
// Rank 0 needs 0 points, so every amount finds a rank.
int Profile::fameRank(unsigned points) {
  for (int rank = fameRankMax(); rank >= 0; --rank) {
    if (kFameThresholds[static_cast<std::size_t>(rank)] <= points) return rank;
  }
  return 0;
}

int Profile::fameRankMax() { return static_cast<int>(kFameThresholds.size()) - 1; }

unsigned Profile::famePointAtRank(int rank) {
  return kFameThresholds[static_cast<std::size_t>(std::clamp(rank, 0, fameRankMax()))];
}

void Profile::addFamePoint(int points) {
  // A negative gift takes at most what is held: in unsigned arithmetic it would wrap to the
  // maximum.
  const long long sum = static_cast<long long>(m_profile->fame_point) + points;
  // The cap works the same way at the other end: 999,990 plus 50 is stored as 999,999.
  m_profile->fame_point = static_cast<uint32_t>(std::clamp<long long>(sum, 0, kFamePointMax));
}

int Profile::danStage() const { return WiFiDanStage::calcDanStageFromPoint(m_profile->stage_point); }

int Profile::monsterPowerOfParty() const { return GetPartyMonsterPower(m_profile->party.party_monster_infos, 4); }

int Profile::monsterPowerOfStandby() const {
  return GetPartyMonsterPower(m_profile->party.standby_monster_infos, 4);
}

void Profile::updateDanRanking(int ranking) {
  Data::Profile& own = Root().profile();
  const uint32_t value = static_cast<uint32_t>(ranking);
  // A smaller ranking is better. A stored best of 0 means none, and subtracting 1 in unsigned
  // arithmetic turns it into the largest value, so any ranking replaces it. With a best of 5, a 3
  // satisfies 4 >= 3 and is taken, while another 5 is not.
  if (own.highest_ranking - 1u >= value) own.highest_ranking = value;
  own.ranking = value;
}

bool Party::isValid() const {
  const MONSTER_INFO* row = m_party->party_monster_infos;
  return std::any_of(row, row + 4, [](const MONSTER_INFO& m) { return m.uid != 0; });
}

int Party::power() const {
  int sum = 0;
  for (const MONSTER_INFO& m : m_party->party_monster_infos) {
    // Slots without a uid are empty, and what remains in them must not add to the sum.
    if (m.uid != 0) sum += GetMonsterPower(&m, nullptr, nullptr, nullptr);
  }
  return sum;
}

int Party::rank() const { return GetPowerStar(power()); }

namespace {
// Filled as the save's masters come to be read, so that whatever keeps them has the battle's
// master fights find their parties.
[[maybe_unused]] const bool g_battleHooksFilled = [] {
  // A Root is made at each call, not when the hook is set, so the section is asked for only once a
  // battle needs it. Unknown numbers come back as null instead of throwing.
  g_battleHooks.foreignMaster = [](int masterNo) -> const OtherPlayer* { return Root().findOtherPlayer(masterNo); };
  return true;
}();
}  // namespace

}  // namespace SaveAccessor
}  // namespace Data
}  // namespace OnlineForeignMaster
}  // namespace Corvane
