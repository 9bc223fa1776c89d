/*
 * Answers questions about monster kinds and kept monsters from the game's tables and records, and
 * turns script messages into display text. The kind lists and the completion rate rest on one
 * test, hasLibraryNumber, so their counts agree with each other. The message overloads that take a
 * group, file and number look up the message and pass it to the pointer overloads.
 */
#include "Corvane/System/SharedFunctions.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "Battle/BtlMns.h"

#include "Corvane/Coupling/CouplingUtil.h"
#include "GameData/EnmyKind.h"
#include "GameData/MonsterInfo.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameLibrary.h"
#include "GameData/SynGameMonster.h"
#include "GameData/SynGameParty.h"
#include "Script/MsgAnalysis.h"
#include "Script/MsgData.h"

namespace Corvane {

namespace {

constexpr int kKindNum = 2048;
constexpr int kSlotNum = 4;

// Only the low 13 bits count as the number: 0x2005 gives 5 and passes, while 0x2000 gives 0 and
// fails like a missing row.
bool hasLibraryNumber(int kind) {
  const ENMYKINDTBL_STRC* row = EnmyKind_GetEnmyKindInfo(kind);
  return row != nullptr && (row->library_no & 0x1FFF) != 0;
}

// Empty slots are skipped, so an index in the result is not a slot number: slots 7, 0, 9, 0 give
// {7, 9}.
std::vector<unsigned int> nonZeroUids(unsigned (*slot)(int)) {
  std::vector<unsigned int> uids;
  for (int i = 0; i < kSlotNum; ++i) {
    if (const unsigned uid = slot(i); uid != 0) uids.push_back(uid);
  }
  return uids;
}

}  // namespace

int MonsterKindParamHelper::getValidKindNum() {
  int n = 0;
  for (int kind = 0; kind < kKindNum; ++kind) n += hasLibraryNumber(kind) ? 1 : 0;
  return n;
}

std::vector<int> MonsterKindParamHelper::makeValidKindList() {
  std::vector<int> kinds;
  for (int kind = 0; kind < kKindNum; ++kind) {
    if (hasLibraryNumber(kind)) kinds.push_back(kind);
  }
  return kinds;
}

std::vector<unsigned int> makePartyUidList() { return nonZeroUids(SynGame_GetPartyMonsterUid); }

std::vector<unsigned int> makeStandbyUidList() { return nonZeroUids(SynGame_GetStandbyMonsterUid); }

bool isMonsterEncounted(int kind) {
  // The range test comes first, so the record is read only for kinds 1-2047; kind 0 and negative
  // kinds answer false.
  return kind >= 1 && kind < kKindNum && SynGame_GetMonsterEncountRecord(kind) != 0;
}

bool isMonsterJoined(int kind) {
  return kind >= 1 && kind < kKindNum && SynGame_GetMonsterNakamaRecord(kind, 3) != 0;
}

std::vector<int> makeMonsterJoinedList(const std::function<bool(int)>& filter) {
  std::vector<int> kinds;
  for (int kind = 0; kind < kKindNum; ++kind) {
    // An empty filter accepts nothing; calling it would throw.
    if (hasLibraryNumber(kind) && filter && filter(kind)) kinds.push_back(kind);
  }
  return kinds;
}

std::pair<float, std::string> calcMonsterCompletePer(const std::function<bool(int)>& filter) {
  const int total = MonsterKindParamHelper::getValidKindNum();
  const int joined = static_cast<int>(makeMonsterJoinedList(filter).size());
  // An empty kind table would divide by zero; it shows as nothing complete.
  const float per = total == 0 ? 0.0f : static_cast<float>(joined) / static_cast<float>(total) * 100.0f;
  char text[32];
  // Cut, not rounded, so an incomplete list never reads as full: 2047 of 2048 is 99.951, shown as
  // 99.9%, where rounding would show 100.0%. The returned number keeps its full precision.
  std::snprintf(text, sizeof(text), "%.1f%%", static_cast<double>(std::floor(per * 10.0f) / 10.0f));
  return {per, text};
}

bool isHibernateMonster(unsigned int uid) {
  const MONSTER_INFO* monster = SynGame_GetMonsterInfo(uid);
  return monster != nullptr && monster->sleep_flg != 0;
}

bool isUnknownIcon(const MONSTER_INFO* monster) {
  if (monster == nullptr) return false;
  // Once the neo breeding is unlocked, a rank 9 monster still goes on to the crest test below.
  if (EnmyKind_GetRank(monster->kind, monster->step, monster->couple_plus) == 9 &&
      !CouplingUtil::UnLockCheckNeoCoupling()) {
    return true;
  }
  return monster->optional_feat.crest_id != 0 && SynGame_GetEvtBitFlg(1270) == 0;
}

bool convertBtlmnsToMonster_Info(const BTLMNS* battleMonster, MONSTER_INFO* monster) {
  if (battleMonster == nullptr || battleMonster->info == nullptr || monster == nullptr) return false;
  const BTLMNSINFO& slot = *battleMonster->info;
  // Cleared only after the null checks, so a refused call leaves the record alone. Fields not set
  // below stay zero.
  std::memset(static_cast<void*>(monster), 0, sizeof(MONSTER_INFO));
  // Copies the full size of the record's name, so the slot's name field must be at least that
  // long.
  std::memcpy(monster->name, slot.name, sizeof(monster->name));
  monster->uid = slot.uid;
  monster->kind = slot.kind;
  monster->step = slot.step;
  monster->sex = slot.sex;
  monster->optional_feat = slot.optional_feat;
  monster->couple_plus = slot.couple_plus;
  monster->couple_count = slot.couple_count;
  monster->prm = battleMonster->prm;
  monster->family = slot.family;
  for (int i = 0; i < 6; ++i) {
    monster->skill[i].id = slot.skill[i].id;
    monster->skill[i].value = slot.skill[i].value;
  }
  return true;
}

namespace ChangeCode {

// Replaces the old content of the string, with empty text for a null message, and returns the same
// string so that calls can be nested.
std::string& GetTextBoxMsg(const unsigned char* message, std::string& utf8) {
  utf8 = message == nullptr ? std::string() : CreateAnalysisMessageUtf8(message, true);
  return utf8;
}

char16_t* GetTextBoxMsg(const unsigned char* message, char16_t* utf16) {
  // A null buffer is handed back as it came, and a null message ends the text at its first unit.
  if (utf16 == nullptr) return utf16;
  if (message == nullptr) {
    utf16[0] = 0;
    return utf16;
  }
  CreateAnalysisMessage(message, utf16, true);
  return utf16;
}

char16_t* GetTextBoxMsg(unsigned char group, unsigned char file, unsigned short number, char16_t* utf16) {
  // If the lookup answers null, the result is empty text through the overload above.
  return GetTextBoxMsg(GetMessageStartPoint(group, file, number), utf16);
}

std::string& GetTextBoxMsg(unsigned char group, unsigned char file, unsigned short number, std::string& utf8) {
  return GetTextBoxMsg(GetMessageStartPoint(group, file, number), utf8);
}

// The index must be 0-8; index 2, for example, gives 0xFF0000FF, full red without green or blue.
uint32_t GetTextColor8(int index) {
  static constexpr uint32_t kColors[] = {
      0xFFFFFFFFu, 0x909090FFu, 0xFF0000FFu, 0x29CAFFFFu, 0x00C857FFu,
      0xED4A84FFu, 0xFFFA14FFu, 0x00A0E9FFu, 0x3C3C3CFFu,
  };
  return kColors[index];
}

}  // namespace ChangeCode

}  // namespace Corvane
