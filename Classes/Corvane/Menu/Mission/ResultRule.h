#pragma once

#include <string>
#include <utility>

#include "GameData/KeyRecords.h"
#include "GameData/KeyTable.h"
#include "GameData/TimeSpan.h"

// The rules of the key quest result: the rating, the key's level gain and the values its
// windows show. The plain forms take the drawn number; the Draw forms draw it from SynRnd.
namespace Corvane {
namespace Menu {
namespace Mission {
namespace ResultRule {

// The criteria a key is rated by; custom keys take the low bits of their second keyword.
enum RateFlag : int { kRateTime = 1, kRateTurns = 2, kRateBattles = 4, kRateFallen = 8 };

// The quest's counters as shown and rated: 10000 hours or more read 9999:59:59, the
// counts 100 or more read 99.
struct QuestRecord {
  long hours = 0;
  long minutes = 0;
  long seconds = 0;
  int turns = 0;
  int battles = 0;
  int fallen = 0;

  long totalSeconds() const { return hours * 3600 + minutes * 60 + seconds; }
};

QuestRecord LimitQuestRecord(ChangeCode::TimeSpan playTime, int turns, int battles, int fallen);

// Network, custom and end-contents keys are rated; any other key gets C and nothing.
bool IsRatedKey(const KEY_INFO* key);
// The criteria of the key's kind; 0 for a key that is not rated or a custom key whose keyword
// is not in the table.
int RateFlagsOf(const KEY_INFO* key);
Key::RESULTRANK Rate(const QuestRecord& record, int flags);

// Network keys gain base + a draw from 0 to extra, never past level 100.
int NetworkLevelGainBase(Key::RESULTRANK rank);
int NetworkLevelGainExtra(Key::RESULTRANK rank);
int NetworkLevelGain(Key::RESULTRANK rank, int level, int drawnExtra);
int DrawNetworkLevelGain(Key::RESULTRANK rank, int level);

// Custom keys gain a draw between the bounds of the level band before the quest, never past
// the kind's maximum.
std::pair<int, int> CustomLevelGainRange(int level, Key::RESULTRANK rank);
int CustomLevelGain(int level, int drawn, int levelMax);
int DrawCustomLevelGain(Key::RESULTRANK rank, int level, int levelMax);

int GoldExpMultiplier(Key::RESULTRANK rank);
int OddsMultiplier(Key::RESULTRANK rank);

// "rank_S.png", or "rank_S_02.png" for the stamp's second sprite.
std::string RankFrameName(Key::RESULTRANK rank, bool second);
// Odds of 0 to 1 as a percentage held within 0.00001 to 100.
double OddsPercent(float odds);
std::string FormatBaseOdds(float odds);
std::string FormatFinalOdds(float odds);
// Each step of the count-up: a tenth of what is left, at least 2.
float CountUpStep(float target, float value);
// The key icon of the quest record's header.
int KeyIconIndex(const KEY_INFO* key);

// What a cleared key quest settled in the game record.
struct Settlement {
  unsigned uid = 0;  // 0: no key was found, nothing was settled
  bool rated = false;
  Key::RESULTRANK rank = Key::RESULTRANK_C;
  int flags = 0;
  QuestRecord record;
  int levelGain = 0;
  int newLevel = 0;
  int shownLevel = 0;
};

// The key in use, else the last stored key: marks it cleared, rates the quest and raises the
// key's level. Without any key it settles nothing and rates C.
Settlement SettleSuccess(unsigned keyInUse, const QuestRecord& record);

}  // namespace ResultRule
}  // namespace Mission
}  // namespace Menu
}  // namespace Corvane
