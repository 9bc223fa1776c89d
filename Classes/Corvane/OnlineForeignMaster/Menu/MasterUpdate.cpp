/*
 * Decides which masters to request, whether the update is due, and how the downloaded profiles and
 * the egg's offerings are stored. The apply step drops failing records, picks masters band by band
 * from the downloaded list and then from the shuffled defaults, cleans their texts, sorts them by
 * power and writes them to the save. The fillOfferings step reads those stored slots, so it has to
 * run after apply. Randomness comes from the seed source passed in, one seed for each generator,
 * so adding, removing or reordering a draw changes the result of a replay.
 */
#include "Corvane/OnlineForeignMaster/Menu/MasterUpdate.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>
#include <utility>

#include "Base/TimeUtility.h"
#include "Corvane/OnlineForeignMaster/CrossEggInfoUtil.h"
#include "Corvane/OnlineForeignMaster/Data/Check.h"
#include "Corvane/OnlineForeignMaster/Data/SaveAccessor.h"
#include "Corvane/System/NGWord.h"
#include "GameData/EnmyKind.h"
#include "GameData/OnlineRecords.h"
#include "GameData/SynGameLibrary.h"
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
// Limits by party rank, both inclusive and without gaps: rank 0 ends at 3999 and rank 1 begins at
// 4000.
constexpr int kBandLow[8] = {0, 4000, 8000, 12000, 18000, 32000, 46000, 74000};
constexpr int kBandHigh[8] = {3999, 7999, 11999, 17999, 31999, 45999, 73999, INT_MAX};

// Moves profiles of power [low, high] from the front of `from` to `to`, in order, until `count`
// moved; the rest keep their order. The number still missing.
int take(std::vector<Profile>& from, std::vector<Profile>& to, int count, int low, int high, const PowerOf& power) {
  // Taken profiles leave the source list, so a later step cannot choose the same entry twice. The
  // iterator returned by erase already points at the next profile, so it only advances when
  // nothing was taken.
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
  // The check returns a value when a profile fails, so having a value means removal; the order of
  // the others is kept, which the download-order rule needs.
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
    // The history is searched in three passes: the entry with the same id, then a free one with
    // time 0, then the one with the oldest time.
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
      // If even the oldest time is the maximum, no entry is replaced and the history stays as it
      // is; the official master itself is already stored.
      if (entry->updated_unix_time == UINT64_MAX) return;
    }
    *entry = Data::OfficialNpcHistory{};
    entry->unique_id = official.unique_id;
  }
  entry->updated_unix_time = serverTime;
  // A higher entry count means the official master can be won against anew, so the won mark is
  // cleared. With an equal or lower count the earlier win stays.
  if (entry->entry_count < official.entry_count) {
    entry->entry_count = official.entry_count;
    entry->is_won = 0;
  }
}

namespace Egg = Cross::Egg::InfoUtil;

constexpr int kCustomKinds[2] = {705, 706};
constexpr uint8_t kRitualKindBit = 0x80;

bool eggTakes(Egg::EGG_KIND egg, int kind) {
  // The range test comes before the table lookup. Kind 0, which slotKind uses for an empty place,
  // is refused here too.
  if (kind <= 0 || kind >= kEnmyKindNum) return false;
  const ENMYKINDTBL_STRC* info = EnmyKind_GetEnmyKindInfo(kind);
  return info != nullptr && Egg::EggAcceptsRank(egg, info->rank_family & 0x0F);
}

bool ritualKind(Egg::EGG_KIND egg, int kind) {
  // The unchecked pointer relies on eggTakes having returned true, which it does only when the
  // info is not null.
  return eggTakes(egg, kind) && (EnmyKind_GetEnmyKindInfo(kind)->size_flags & kRitualKindBit) != 0;
}

int uniform(const SeedSource& seed, int low, int high) {
  // Each call takes one seed and builds a new generator from it; both limits can be drawn.
  std::mt19937 engine(seed());
  return std::uniform_int_distribution<int>(low, high)(engine);
}

// The filler kinds: three times in ten one the player has met, else any of the ritual.
class FillerKinds {
public:
  explicit FillerKinds(Egg::EGG_KIND egg) {
    for (int kind = 1; kind < kEnmyKindNum; ++kind) {
      if (!ritualKind(egg, kind)) continue;
      m_qualifying.push_back(kind);
      // The met kinds are a subset of the qualifying ones, so a draw from either list suits the
      // egg.
      if (SynGame_GetMonsterNakamaRecord(kind, 3) != 0) m_met.push_back(kind);
    }
  }
  // 0: no kind qualifies (drawing until one does would never end).
  int draw(const SeedSource& seed) const {
    // The roll comes first and uses a seed even if no met kind exists. Values 0 to 29 choose the
    // met list; an empty one falls through to the qualifying kinds.
    if (uniform(seed, 0, 99) < 30 && !m_met.empty()) {
      return m_met[static_cast<size_t>(uniform(seed, 0, static_cast<int>(m_met.size()) - 1))];
    }
    if (m_qualifying.empty()) return 0;
    return m_qualifying[static_cast<size_t>(uniform(seed, 0, static_cast<int>(m_qualifying.size()) - 1))];
  }

private:
  std::vector<int> m_qualifying;
  std::vector<int> m_met;
};

// One of the party row's kinds the egg takes, after a shuffle; 0 when none.
int slotKind(Egg::EGG_KIND egg, const Data::OtherPlayer& slot, const SeedSource& seed) {
  int kinds[4] = {0, 0, 0, 0};
  bool any = false;
  for (int i = 0; i < 4; ++i) {
    const MONSTER_INFO& m = slot.profile.party.party_monster_infos[i];
    // A party place without a uid counts as empty, whatever kind it still holds.
    const int kind = m.uid != 0 ? m.kind : 0;
    const bool custom = kind == kCustomKinds[0] || kind == kCustomKinds[1];
    if (eggTakes(egg, kind) && !custom && EnmyKind_GetDataSize(kind) != 3) {
      kinds[i] = kind;
      any = true;
    }
  }
  // Leaving here uses no seed, so a slot without a suitable kind does not shift the later draws by
  // itself.
  if (!any) return 0;
  std::mt19937 engine(seed());
  // Each place swaps with itself or a later one: offsets 0 to 3, then 0 to 2, then 0 to 1. The
  // zeros are shuffled as well, and the first nonzero kind is taken, so the suitable places have
  // equal chances.
  for (int p = 0; p < 3; ++p) std::swap(kinds[p], kinds[p + std::uniform_int_distribution<int>(0, 3 - p)(engine)]);
  for (int kind : kinds) {
    if (kind != 0) return kind;
  }
  return 0;
}

Egg::Offering offering(int kind, uint8_t flags) {
  Egg::Offering o{};
  // Kind 0 gives an offering with no flags, so it is not marked present.
  if (kind == 0) return o;
  o.monsterKind = kind;
  o.sex = static_cast<uint32_t>(EnmyKind_GetCouplingSex(kind));
  o.flags = flags;
  return o;
}

// The fill is the one writer of the save's offerings.
void storeOfferings(CROSS_EGG_INFO& info, const Egg::OfferingData& data) {
  for (int i = 0; i < Egg::kOfferingNum; ++i) {
    const Egg::Offering& o = data.offerings[i];
    CROSS_EGG_OFFERING& entry = info.offerings[i];
    entry.monsterKind = static_cast<int16_t>(o.monsterKind);
    entry.sex = static_cast<uint8_t>(o.sex);
    // The save's fields are narrower than the working ones; only the lowest three flag bits are
    // kept.
    entry.flags = static_cast<uint8_t>(o.flags & 7u);
    entry.skillSelect = o.skillSelect;
  }
}

}  // namespace

bool isLucky(uint16_t count) {
  // For 2333 the rest is 333, three times 111, so it is lucky; for 1110 the rest is 110, so it is
  // not.
  const int rest = count % 1000;
  return rest % 111 == 0;
}

bool bringsLuck(const Profile& p) {
  if (isLucky(p.battle_win_count)) return true;
  if (isLucky(p.coupling_count)) return true;
  const uint32_t won = p.master_of_won;
  // The wins are lucky at 0 or when the last two digits match: 11, 100 and 233 count, 7 and 110 do
  // not.
  return isLucky(p.key_get_count) || won == 0 || (won >= 10 && won % 10 == (won / 10) % 10);
}

void fillOfferings(const Data::Save& save, const SeedSource& seed) {
  if (!Egg::EggIsSetToSynGame()) return;
  const Egg::EGG_KIND egg = Egg::GetEggKindFromSynGame();
  const FillerKinds fillers(egg);
  const bool official = save.official_npc.unique_id != 0;
  constexpr uint8_t kFromSlot = Egg::kOfferingPresent;
  constexpr uint8_t kFiller = Egg::kOfferingPresent | Egg::kOfferingFiller;

  Egg::OfferingData data{};
  int next = 0;
  if (official) data.offerings[next++] = offering(fillers.draw(seed), kFiller);
  for (int i = 0; i < kSlots && next < Egg::kOfferingNum; ++i) {
    // A slot without a suitable kind uses up no offering, so the following slot takes the place.
    if (const int kind = slotKind(egg, save.other_players[i], seed)) data.offerings[next++] = offering(kind, kFromSlot);
  }
  while (next < Egg::kOfferingNum) data.offerings[next++] = offering(fillers.draw(seed), kFiller);

  // Without an official master the roll is skipped and no seed is used; with one, a single value
  // in a hundred adds one to the count.
  int lucky = official && uniform(seed, 0, 99) < 1 ? 1 : 0;
  for (int i = 0; i < (official ? kSlots - 1 : kSlots); ++i) lucky += bringsLuck(save.other_players[i].profile) ? 1 : 0;
  // The seconds are folded into rows 0 to 29: 3,645 seconds leave 45, which becomes row 15.
  int row = static_cast<int>(save.other_players[0].profile.play_sec % 60);
  if (row > 29) row -= 30;
  const uint32_t skill = Egg::EggSkillId(row, Egg::SkillStageOfLuckyCount(lucky));
  for (Egg::Offering& o : data.offerings) o.skillSelect = skill;

  Egg::CrossEggInfoFromSynGame guard;
  storeOfferings(*guard.Get(), data);
}

uint32_t gameSeed() { return static_cast<uint32_t>(Vop::Random::Rand()); }

std::vector<Network::Qen::OnlineForeignMasterRequest> requests(int partyRank) {
  // The last range reaches one rank to each side and stops at the ends: rank 3 asks for 2 to 4,
  // rank 0 for 0 to 1, rank 7 for 6 to 7. The fixed ranges 0-1, 2-5 and 6-7 cover the same powers
  // as the first three steps in apply.
  return {{0, 1, 4}, {2, 5, 6}, {6, 7, 4}, {std::max(partyRank - 1, 0), std::min(partyRank + 1, 7), 6}};
}

bool isSameDay(uint64_t lastUpdate, uint64_t serverTime) {
  // Moving both times back four hours turns 04:00 into midnight: 03:59 becomes 23:59 of the day
  // before, so it still belongs to the previous update day.
  return TimeUtility::isSameDay(lastUpdate - kDayStart, serverTime - kDayStart, kZoneOffset).value_or(false);
}

int masterPower(const Profile& profile) {
  // The custom monster data is shared state, so it is set before the power is computed and reset
  // before returning; otherwise this master's monster would stay current.
  EnmyKind_SetCustomMonsterData(&profile.custom_param);
  const int power = Data::SaveAccessor::Party(profile.party).power();
  EnmyKind_ResetCustomMonsterData();
  return power;
}

void apply(Data::Save& save, Downloaded& downloaded, int partyRank, const SeedSource& seed, const PowerOf& power) {
  // Whole slots are replaced, so the battle results of the former masters go as well, and slots
  // left unfilled later stay blank.
  for (Data::OtherPlayer& slot : save.other_players) slot = Data::OtherPlayer{};
  dropFailing(downloaded.masters);
  dropFailing(downloaded.defaults);

  std::mt19937 engine(seed());
  std::vector<Profile>& defaults = downloaded.defaults;
  if (defaults.size() > 1) {
    for (size_t p = 0; p + 1 < defaults.size(); ++p) {
      // The offset runs over the places not yet settled: with three defaults it is 0 to 2, then 0
      // to 1.
      const size_t k = std::uniform_int_distribution<size_t>(0, defaults.size() - 1 - p)(engine);
      if (k != 0) std::swap(defaults[p], defaults[p + k]);
    }
  }

  // The rank indexes the band tables, so it is forced into 0 to 7.
  const int rank = std::clamp(partyRank, 0, 7);
  std::vector<Profile> chosen;
  auto step = [&](int count, int low, int high) {
    // The defaults supply only what the download could not: if one of two weak masters was found,
    // one default is taken.
    const int missing = take(downloaded.masters, chosen, count, low, high, power);
    take(defaults, chosen, missing, low, high, power);
  };
  step(2, 0, 7999);
  step(3, 8000, 45999);
  step(2, 46000, INT_MAX);
  step(3, kBandLow[rank], kBandHigh[rank]);
  // The four steps before add up to ten at most, so this count is never negative. The open range
  // also accepts powers that fitted no band or were left over.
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
  // Pairs of power and index are sorted in place of the profiles, and equal powers keep the order
  // in which they were chosen.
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
