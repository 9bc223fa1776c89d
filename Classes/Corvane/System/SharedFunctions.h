#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

struct BTLMNS;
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

// A monster in battle as a kept-monster record: names, kind, traits, family and skills from
// its hand-over slot, the parameters as they stand in battle. False, the record untouched,
// without the monster or its slot.
bool convertBtlmnsToMonster_Info(const BTLMNS* battleMonster, MONSTER_INFO* monster);

// Drops what the engine and the settings cache hold that nothing uses any more.
void deleteUnusedCache();
void deleteParticleCache();

namespace ChangeCode {
// A message as display text with its control codes resolved; answers the buffer. The UTF-16
// buffers hold kAnalysisBufferUnits units.
std::string& GetTextBoxMsg(const unsigned char* message, std::string& utf8);
char16_t* GetTextBoxMsg(const unsigned char* message, char16_t* utf16);
char16_t* GetTextBoxMsg(unsigned char group, unsigned char file, unsigned short number, char16_t* utf16);
std::string& GetTextBoxMsg(unsigned char group, unsigned char file, unsigned short number, std::string& utf8);
// Text colours 0-8, red in the highest byte; the index is not checked.
uint32_t GetTextColor8(int index);
}  // namespace ChangeCode

namespace Common {
namespace AppVersion {
// The application's version as the platform reports it.
std::string getString();
}  // namespace AppVersion
}  // namespace Common

}  // namespace Corvane
