#include "Corvane/OnlineForeignMaster/Menu/MasterUpdate.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>
#include <utility>

#include "Base/TimeUtility.h"
#include "Corvane/OnlineForeignMaster/Data/Check.h"
#include "Corvane/OnlineForeignMaster/Data/SaveAccessor.h"
#include "Corvane/System/NGWord.h"
#include "GameData/EnmyKind.h"
#include "GameData/OnlineRecords.h"
#include "Math/Random.h"

namespace Corvane {
namespace OnlineForeignMaster {
namespace Menu {
namespace MasterUpdate {
namespace {

using Data::Profile;

constexpr int kSlots = 10;
constexpr uint64_t kDayStart = 14400;   // 04:00
constexpr int kZoneOffset = 32400;      // UTC+9
constexpr int kBandLow[8] = {0, 4000, 8000, 12000, 18000, 32000, 46000, 74000};
constexpr int kBandHigh[8] = {3999, 7999, 11999, 17999, 31999, 45999, 73999, INT_MAX};

// Moves profiles of power [low, high] from the front of `from` to `to`, in order, until `count`
// moved; the rest keep their order. The number still missing.
int take(std::vector<Profile>& from, std::vector<Profile>& to, int count, int low, int high, const PowerOf& power) {
  auto it = from.begin();
  while (count > 0 && it != from.end()) {
    const int p = power(*it);
    if (p >= low && p <= high) {
      to.push_back(*it);
      it = from.erase(it);
      --count;
    } else {
      ++it;
    }
  }
  return count;
}

void dropFailing(std::vector<Profile>& list) {
  list.erase(std::remove_if(list.begin(), list.end(), [](const Profile& p) { return Data::Check::profile(p).has_value(); }),
             list.end());
}

// Without a banned-word checker nothing outside reaches the screen unchecked.
void clearTexts(Profile& p) {
  std::memset(p.name, 0, sizeof(p.name));
  std::memset(p.free_comment, 0, sizeof(p.free_comment));
  std::memset(p.wifi_battle_free_comment, 0, sizeof(p.wifi_battle_free_comment));
}

void storeOfficial(Data::Save& save, const Data::OfficialNpc& official, uint64_t serverTime) {
  save.official_npc = official;
  Data::OfficialNpcHistory* entries = save.player.record.official_npc_historys;
  constexpr int kEntries = sizeof(save.player.record.official_npc_historys) / sizeof(Data::OfficialNpcHistory);
  Data::OfficialNpcHistory* entry = nullptr;
  for (int i = 0; i < kEntries && entry == nullptr; ++i) {
    if (entries[i].unique_id == official.unique_id) entry = &entries[i];
  }
  if (entry == nullptr) {
    for (int i = 0; i < kEntries && entry == nullptr; ++i) {
      if (entries[i].updated_unix_time == 0) entry = &entries[i];
    }
    if (entry == nullptr) {
      entry = &entries[0];
      for (int i = 1; i < kEntries; ++i) {
        if (entries[i].updated_unix_time < entry->updated_unix_time) entry = &entries[i];
      }
      if (entry->updated_unix_time == UINT64_MAX) return;
    }
    *entry = Data::OfficialNpcHistory{};
    entry->unique_id = official.unique_id;
  }
  entry->updated_unix_time = serverTime;
  if (entry->entry_count < official.entry_count) {
    entry->entry_count = official.entry_count;
    entry->is_won = 0;
  }
}

}  // namespace

uint32_t gameSeed() { return static_cast<uint32_t>(Vop::Random::Rand()); }

std::vector<Network::Qen::OnlineForeignMasterRequest> requests(int partyRank) {
  return {{0, 1, 4}, {2, 5, 6}, {6, 7, 4}, {std::max(partyRank - 1, 0), std::min(partyRank + 1, 7), 6}};
}

bool isSameDay(uint64_t lastUpdate, uint64_t serverTime) {
  return TimeUtility::isSameDay(lastUpdate - kDayStart, serverTime - kDayStart, kZoneOffset).value_or(false);
}

int masterPower(const Profile& profile) {
  EnmyKind_SetCustomMonsterData(&profile.custom_param);
  const int power = Data::SaveAccessor::Party(profile.party).power();
  EnmyKind_ResetCustomMonsterData();
  return power;
}

void apply(Data::Save& save, Downloaded& downloaded, int partyRank, const SeedSource& seed, const PowerOf& power) {
  for (Data::OtherPlayer& slot : save.other_players) slot = Data::OtherPlayer{};
  dropFailing(downloaded.masters);
  dropFailing(downloaded.defaults);

  std::mt19937 engine(seed());
  std::vector<Profile>& defaults = downloaded.defaults;
  if (defaults.size() > 1) {
    for (size_t p = 0; p + 1 < defaults.size(); ++p) {
      const size_t k = std::uniform_int_distribution<size_t>(0, defaults.size() - 1 - p)(engine);
      if (k != 0) std::swap(defaults[p], defaults[p + k]);
    }
  }

  const int rank = std::clamp(partyRank, 0, 7);
  std::vector<Profile> chosen;
  auto step = [&](int count, int low, int high) {
    const int missing = take(downloaded.masters, chosen, count, low, high, power);
    take(defaults, chosen, missing, low, high, power);
  };
  step(2, 0, 7999);
  step(3, 8000, 45999);
  step(2, 46000, INT_MAX);
  step(3, kBandLow[rank], kBandHigh[rank]);
  step(kSlots - static_cast<int>(chosen.size()), INT_MIN, INT_MAX);

  std::unique_ptr<NGWord> words = NGWord::create();
  for (Profile& p : chosen) {
    if (words) {
      words->filterProfile(p);
    } else {
      clearTexts(p);
    }
  }
  std::vector<std::pair<int, size_t>> order;
  for (size_t i = 0; i < chosen.size(); ++i) order.emplace_back(power(chosen[i]), i);
  std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (size_t i = 0; i < order.size() && i < kSlots; ++i) save.other_players[i].profile = chosen[order[i].second];

  auto official = std::find_if(downloaded.officials.begin(), downloaded.officials.end(), [](const Data::OfficialNpc& o) {
    return !Data::Check::profile(o.other_player.profile).has_value();
  });
  // Only the first official master counts; one failing the check leaves none.
  if (downloaded.officials.empty() || official != downloaded.officials.begin()) {
    save.official_npc = Data::OfficialNpc{};
  } else {
    storeOfficial(save, *official, downloaded.serverTime);
  }
  save.player.record.updated_unix_time = downloaded.serverTime;
}

}  // namespace MasterUpdate
}  // namespace Menu
}  // namespace OnlineForeignMaster
}  // namespace Corvane
