/*
 * Settles a successful key quest and works out what the screen shows for it. LimitQuestRecord
 * bounds the raw counters, RateFlagsOf picks which of them count for the key, and Rate turns those
 * into a rank. SettleSuccess joins these steps, draws a level gain for the rank and writes the new
 * level back to the game data. Each call draws and writes again, so it should run once per
 * success. Ranks index the tables in the order C, B, A, S.
 */
#include "Corvane/Menu/Mission/ResultRule.h"

#include <algorithm>
#include <cstdio>

#include "GameData/KeyRule.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameKey.h"
#include "GameData/SynRnd.h"

namespace Corvane {
namespace Menu {
namespace Mission {
namespace ResultRule {
namespace {

constexpr int kNetworkLevelMax = 100;
constexpr long kShownHoursMax = 9999;
constexpr int kShownCountMax = 99;
constexpr int kVivedudizFlagBase = 340;

// Clamps the rank so that a value outside the enum picks an end column instead of reading past a
// table.
int rankIndex(Key::RESULTRANK rank) { return std::min(std::max(static_cast<int>(rank), 0), 3); }

// Each row caps the rank: above the first bound C, above the second B, above the third A.
struct Criterion {
  int flag;
  // Ordered from loosest to strictest; the index of the first bound exceeded is itself the capped
  // rank. A value equal to a bound does not exceed it.
  long bounds[3];
};
constexpr Criterion kCriteria[] = {
    {kRateTime, {600, 450, 300}},
    {kRateTurns, {15, 10, 5}},
    {kRateBattles, {5, 2, 0}},
    {kRateFallen, {2, 1, 0}},
};

long valueOf(const QuestRecord& record, int flag) {
  switch (flag) {
    case kRateTime: return record.totalSeconds();
    case kRateTurns: return record.turns;
    case kRateBattles: return record.battles;
    default: return record.fallen;
  }
}

}  // namespace

QuestRecord LimitQuestRecord(ChangeCode::TimeSpan playTime, int turns, int battles, int fallen) {
  QuestRecord record;
  // From the whole span, so parts stored past 59 carry upwards.
  const int64_t total = std::max<int64_t>(playTime.TotalNanoseconds() / 1000000000LL, 0);
  // The cap is one above the shown maximum so that overflow still shows below, while the value
  // fits a 32-bit long. 10000 hours or more end as 9999:59:59.
  record.hours = static_cast<long>(std::min<int64_t>(total / 3600, kShownHoursMax + 1));
  record.minutes = static_cast<long>(total / 60 % 60);
  record.seconds = static_cast<long>(total % 60);
  if (record.hours > kShownHoursMax) {
    record.hours = kShownHoursMax;
    record.minutes = 59;
    record.seconds = 59;
  }
  // Counters never run negative; a bad one reads as none rather than a better rank.
  auto limit = [](int n) { return std::min(std::max(n, 0), kShownCountMax); };
  record.turns = limit(turns);
  record.battles = limit(battles);
  record.fallen = limit(fallen);
  return record;
}

bool IsRatedKey(const KEY_INFO* key) {
  return key && (key->type == Key::kNetwork || key->type == Key::kCustom || key->type == Key::kEndContents);
}

int RateFlagsOf(const KEY_INFO* key) {
  if (!IsRatedKey(key)) return 0;
  switch (key->type) {
    case Key::kNetwork: return kRateTime | kRateTurns | kRateFallen;
    case Key::kEndContents: return kRateTurns | kRateFallen;
    default: {
      const Key::SecondKeywordData* keyword = Key::GetSecondKeywordData(key->custom.second_keyword_id);
      // A missing keyword gives no flags, and Rate then returns S because nothing lowers it.
      return keyword ? keyword->result_rate_flag & (kRateTime | kRateTurns | kRateBattles | kRateFallen) : 0;
    }
  }
}

// Starts at S and lets each flagged criterion only lower the rank, so the worst one decides. With
// time, turns and fallen flagged, 400 seconds caps at A, 12 turns at B and 0 fallen not at all,
// giving B.
Key::RESULTRANK Rate(const QuestRecord& record, int flags) {
  int rank = Key::RESULTRANK_S;
  for (const Criterion& c : kCriteria) {
    if (rank == Key::RESULTRANK_C) break;
    if (!(flags & c.flag)) continue;
    const long value = valueOf(record, c.flag);
    for (int cap = 0; cap < 3; ++cap) {
      if (value > c.bounds[cap]) {
        rank = std::min(rank, cap);
        break;
      }
    }
  }
  return static_cast<Key::RESULTRANK>(rank);
}

int NetworkLevelGainBase(Key::RESULTRANK rank) {
  static constexpr int kBase[] = {1, 2, 8, 18};
  return kBase[rankIndex(rank)];
}

int NetworkLevelGainExtra(Key::RESULTRANK rank) {
  static constexpr int kExtra[] = {0, 3, 4, 4};
  return kExtra[rankIndex(rank)];
}

// The draw is clamped to the rank's extra, then the sum to the room left below the maximum. Rank S
// at level 90 with a draw of 4 gives 18 + 4 = 22, cut to 10.
int NetworkLevelGain(Key::RESULTRANK rank, int level, int drawnExtra) {
  const int gain = NetworkLevelGainBase(rank) + std::min(std::max(drawnExtra, 0), NetworkLevelGainExtra(rank));
  return std::max(0, std::min(gain, kNetworkLevelMax - level));
}

int DrawNetworkLevelGain(Key::RESULTRANK rank, int level) {
  return NetworkLevelGain(rank, level, SynRnd_GetBetweenRand(0, NetworkLevelGainExtra(rank)));
}

std::pair<int, int> CustomLevelGainRange(int level, Key::RESULTRANK rank) {
  // Rows: 10 or less, 11-30, 31-100, over 100; columns C, B, A, S.
  static constexpr std::pair<int, int> kRange[4][4] = {
      {{0, 0}, {0, 0}, {1, 1}, {1, 3}},
      {{0, 0}, {1, 1}, {2, 2}, {3, 5}},
      {{1, 1}, {2, 2}, {3, 3}, {5, 7}},
      {{0, 0}, {0, 0}, {0, 0}, {0, 0}},
  };
  const int band = level <= 10 ? 0 : level <= 30 ? 1 : level <= 100 ? 2 : 3;
  return kRange[band][rankIndex(rank)];
}

// A level already above the maximum leaves negative room, which becomes a gain of 0.
int CustomLevelGain(int level, int drawn, int levelMax) {
  return std::max(0, std::min(drawn, levelMax - level));
}

int DrawCustomLevelGain(Key::RESULTRANK rank, int level, int levelMax) {
  const std::pair<int, int> range = CustomLevelGainRange(level, rank);
  return CustomLevelGain(level, SynRnd_GetBetweenRand(range.first, range.second), levelMax);
}

int GoldExpMultiplier(Key::RESULTRANK rank) {
  static constexpr int kMul[] = {1, 5, 10, 25};
  return kMul[rankIndex(rank)];
}

int OddsMultiplier(Key::RESULTRANK rank) {
  static constexpr int kMul[] = {1, 5, 8, 10};
  return kMul[rankIndex(rank)];
}

std::string RankFrameName(Key::RESULTRANK rank, bool second) {
  static constexpr const char* kLetter[] = {"C", "B", "A", "S"};
  return std::string("rank_") + kLetter[rankIndex(rank)] + (second ? "_02.png" : ".png");
}

double OddsPercent(float odds) {
  const double percent = static_cast<double>(odds) * 100.0;
  if (!(percent >= 0.00001)) return 0.00001;  // also a NaN
  return std::min(percent, 100.0);
}

std::string FormatBaseOdds(float odds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.7f", OddsPercent(odds));
  return text;
}

// Six significant digits padded to width 6, so small values turn to exponent form: the floor
// prints as 1e-05 after one space.
std::string FormatFinalOdds(float odds) {
  char text[32];
  std::snprintf(text, sizeof text, "%6g", OddsPercent(odds));
  return text;
}

// A tenth of the remaining distance, but at least 2 so the count does not crawl near the end. The
// last step can overshoot: from 99 towards 100 it is still 2.
float CountUpStep(float target, float value) { return std::max((target - value) / 10.0f, 2.0f); }

int KeyIconIndex(const KEY_INFO* key) {
  if (!key) return 4;
  // Tested before the type, so such a key gets its own icon whatever its type.
  if (Key::IsVivedudizKey(key)) return 3;
  switch (key->type) {
    case Key::kScenario: return 0;
    case Key::kSpecial:
    case Key::kEndContents: return 1;
    case Key::kNetwork: return 2;
    case Key::kCustom: return key->material < 4 ? key->material + 4 : 4;
    default: return 4;
  }
}

Settlement SettleSuccess(unsigned keyInUse, const QuestRecord& record) {
  Settlement out;
  out.record = record;
  const KEY_INFO* key = SynGame_GetKeyInfo(keyInUse);
  // An unknown key falls back to the last one in the list.
  if (!key && SynGame_GetKeyNum() > 0) key = &SynGame_GetAllKeyInfo()[SynGame_GetKeyNum() - 1];
  if (!key || key->uid == 0) return out;
  out.uid = key->uid;
  SynGame_SetKeyClearFlag(out.uid);
  // Looked up again by uid so that nothing below relies on the pointer from before the flag was
  // set; IsRatedKey also covers a null result.
  key = SynGame_GetKeyInfo(out.uid);
  if (!IsRatedKey(key)) return out;

  out.rated = true;
  out.flags = RateFlagsOf(key);
  out.rank = Rate(record, out.flags);
  switch (key->type) {
    case Key::kNetwork: {
      const int level = key->network.level;
      // Read before the level is written, so the key is not touched after that call.
      const bool vivedudiz = Key::IsVivedudizKey(key);
      const int vivedudizFlag = key->network.vivedudiz_type + kVivedudizFlagBase;
      out.shownLevel = level;
      out.levelGain = DrawNetworkLevelGain(out.rank, level);
      out.newLevel = level + out.levelGain;
      SynGame_SetNetworkKeyLevel(out.uid, out.newLevel);
      if (vivedudiz) SynGame_SetEvtBitFlg(vivedudizFlag, 1);
      break;
    }
    case Key::kCustom: {
      const int level = key->custom.level;
      const int levelMax = Key::GetLevelMaxOf(key->material);
      out.shownLevel = level;
      out.levelGain = DrawCustomLevelGain(out.rank, level, levelMax);
      // The inner max keeps a level already above its maximum from being lowered.
      out.newLevel = std::min(level + out.levelGain, std::max(level, levelMax));
      SynGame_SetCustomKeyLevel(out.uid, out.newLevel);
      break;
    }
    // Only kEndContents gets here: it is ranked and shows a fixed level, but no level is drawn or
    // written.
    default:
      out.shownLevel = kNetworkLevelMax;
      break;
  }
  return out;
}

}  // namespace ResultRule
}  // namespace Mission
}  // namespace Menu
}  // namespace Corvane
