#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

struct MONSTER_INFO;

// Small game-wide functions over kept monsters and monster kinds that many screens share.
namespace Corvane {

class MonsterKindParamHelper {
public:
  // Kinds 0-2047 with a library number.
  static int getValidKindNum();
  static std::vector<int> makeValidKindList();
};

// Non-zero uids of party (standby) slots 0-3, in slot order.
std::vector<unsigned int> makePartyUidList();
std::vector<unsigned int> makeStandbyUidList();
inline bool isValidMonsterUid(unsigned int uid) { return uid != 0; }
bool isMonsterEncounted(int kind);
bool isMonsterJoined(int kind);
// Kinds with a library number that the filter accepts, ascending.
std::vector<int> makeMonsterJoinedList(const std::function<bool(int)>& filter);
// The share of listed kinds the filter accepts, in percent, and its text cut to one decimal.
std::pair<float, std::string> calcMonsterCompletePer(const std::function<bool(int)>& filter);
bool isHibernateMonster(unsigned int uid);

// Shown with the unknown icon: a neo-rank monster before the neo breeding is unlocked, or a
// crested one before event flag 1270; false for null.
bool isUnknownIcon(const MONSTER_INFO* monster);

namespace ChangeCode {
// Text colours 0-8, red in the highest byte; the index is not checked.
uint32_t GetTextColor8(int index);
}  // namespace ChangeCode

}  // namespace Corvane
