/*
 * Builds the player's own master profile for showing and upload, and supplies the rank titles and
 * joined-monster figures that go with it. setupProfile starts from a copy of the saved profile and
 * overwrites the fields that must reflect the current game, so the order of copy first, updates
 * after has to stay. Rank titles come from message data; the higher ones share two messages whose
 * step is passed through a macro slot before the text is used.
 */
#include "Corvane/OnlineForeignMaster/Data/SaveAccessor.h"

#include <algorithm>
#include <cstring>

#include "Base/Digit.h"
#include "Corvane/System/SharedFunctions.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/EnmyKind.h"
#include "GameData/ProfileUtility.h"
#include "GameData/RecordAccess.h"
#include "GameData/SaveData.h"
#include "GameData/SynGameKey.h"
#include "GameData/SynGameMonster.h"
#include "GameData/SynGameParty.h"
#include "GameData/SynGamePlayer.h"
#include "GameData/SynGameTally.h"
#include "Script/MsgData.h"
#include "Script/MsgMacro.h"

namespace Corvane {
namespace OnlineForeignMaster {
namespace Data {
namespace SaveAccessor {

namespace {
constexpr int kNakamaWords = sizeof(Data::Profile::monster_nakama) / sizeof(uint32_t);
// The highest kind that has a bit in the joined set; a larger one would index past the last word.
constexpr int kLastKind = kNakamaWords * 32 - 1;
constexpr int kRowSize = 4;

constexpr unsigned char kTitleGroup = 4;
constexpr unsigned char kTitleFile = 74;
// Ranks 0 to 19 have a message each, 54 to 73. From rank 20 on, message 74 serves up to rank 30
// and message 75 the ranks above.
constexpr unsigned short kTitleFirst = 54;
constexpr unsigned short kTitleStepLow = 74;
constexpr unsigned short kTitleStepHigh = 75;
constexpr int kFirstStepRank = 20;
constexpr int kStarRankLow = 30;
constexpr int kFirstHighRank = 31;
}  // namespace

void Profile::setProfileDataMonsterNakama(Data::Profile& target) {
  const uint32_t* game = SynGame_GetGameData()->monster_record.nakama;
  const uint32_t* extra = SynGame_GetExtraData()->neo_nakama_recored;
  for (int i = 0; i < kNakamaWords; ++i) target.monster_nakama[i] = game[i] | extra[i];
}

std::pair<float, std::string> Profile::monsterKindCompletionPercentage() const {
  const uint32_t* bits = m_profile->monster_nakama;
  return calcMonsterCompletePer([bits](int kind) {
    // The range is tested before the bit is read. Kind 37, for example, is bit 5 of word 1.
    return kind >= 0 && kind <= kLastKind && EnmyKind_CheckValid(kind) &&
           ((bits[kind / 32] >> (kind % 32)) & 1u) != 0;
  });
}

const unsigned char* Profile::fameRankMessageForTarno(int rank) {
  rank = std::clamp(rank, 0, fameRankMax());
  if (rank < kFirstStepRank) {
    return GetMessageStartPoint(kTitleGroup, kTitleFile, static_cast<unsigned short>(kTitleFirst + rank));
  }
  char16_t step[8] = {};  // the plus sign, at most three digits, the end
  int n = 0;
  // The last rank of each stepped group, 30 and 131, shows a star in place of a number.
  if (rank == kStarRankLow || rank == fameRankMax()) {
    step[n++] = u'+';
    step[n++] = u'\u2605';
  } else {
    // Steps count from the group's first rank: 25 gives 5 and the text "+5", 57 gives 26 and
    // "+26". The first rank of a group, 20 or 31, gives 0 and gets a full-width space, so no "+0"
    // appears.
    const int d = rank <= kStarRankLow ? rank - kFirstStepRank : rank - kFirstHighRank;
    if (d == 0) {
      step[n++] = u'\u3000';
    } else {
      step[n++] = u'+';
      foreachDigit(d, [&step, &n](long long digit, int) { step[n++] = static_cast<char16_t>(u'0' + digit); });
    }
  }
  // The macro slot is shared, so the next call for a rank from 20 on replaces this step; use or
  // convert the returned text before asking for another.
  SetMcrMesBuf16_ExitMsg(step, 0);
  return GetMessageStartPoint(kTitleGroup, kTitleFile, rank <= kStarRankLow ? kTitleStepLow : kTitleStepHigh);
}

std::string Profile::fameRankMessageForUTF8(int rank) {
  const unsigned char* text = fameRankMessageForTarno(rank);
  // A missing message gives an empty string, as the converter is not called with null.
  return text != nullptr ? Ui::Utils::mesToUtf8(text) : std::string();
}

void DataSet::setupProfile(Data::Profile& out, bool takeParty, bool takeStandby, bool /*unused*/) {
  const Root root;
  out = root.profile();
  out.play_sec = SynGame_GetGameData()->system.play_time;
  if (takeParty || takeStandby) {
    // Clearing the whole party first keeps saved members from lingering in slots that the current,
    // smaller party does not fill. Either flag renews both rows.
    out.party = Data::Party();
    // Limited to the four slots of the row, whatever number the game reports.
    const int members = std::min(SynGame_GetPartyMonsterNum(), kRowSize);
    for (int i = 0; i < members; ++i) {
      if (const MONSTER_INFO* m = SynGame_GetPartyMonsterInfo(i)) out.party.party_monster_infos[i] = *m;
    }
    const int standby = std::min(SynGame_GetStandbyMonsterNum(), kRowSize);
    for (int i = 0; i < standby; ++i) {
      if (const MONSTER_INFO* m = SynGame_GetStandbyMonsterInfo(i)) out.party.standby_monster_infos[i] = *m;
    }
    const int custom = SynGame_GetUseCustomMonsterNo();
    // -1 means that no custom monster is in use; the one from the saved profile then stays.
    if (custom != -1) {
      if (const CUSTOMMONSTER_PARAM* param = SynGame_GetCustomMonsterData(custom)) out.custom_param = *param;
    }
  }
  Profile::setProfileDataMonsterNakama(out);
  // The wins over masters are counted in the record by applyBattleResult, so the profile's copy is
  // refreshed from there.
  out.master_of_won = root.record().number_of_won;
  // Zeroed first so that a shorter name leaves no tail of the old one. A name as long as the field
  // is cut to fit and then has no terminating zero, so readers must respect the field's size.
  std::memset(out.name, 0, sizeof out.name);
  PLAYER_INFO* player = SynGame_GetPlayerInfo();
  // The stored name need not carry its end code: a copy with one is converted.
  unsigned char name[sizeof player->name + 2] = {};
  std::memcpy(name, player->name, sizeof player->name);
  const std::string utf8 = Ui::Utils::mesToUtf8(name);
  std::memcpy(out.name, utf8.data(), std::min(utf8.size(), sizeof out.name));
  out.clothes_id = static_cast<uint8_t>(SynGame_GetPlayerClothes());
  // The leading colons are needed because plain Profile here names this namespace's class. Going
  // through unsigned char keeps the type within 0 to 255, where a negative char would widen to a
  // huge number.
  out.avatar_type = ::Profile::Utility::AvatarIdOf(static_cast<unsigned>(static_cast<unsigned char>(SynGame_GetPlayerType())));
  if (SynGame_GetKeyInfo(out.key_info.uid) == nullptr) std::memset(&out.key_info, 0, sizeof out.key_info);
}

}  // namespace SaveAccessor
}  // namespace Data
}  // namespace OnlineForeignMaster
}  // namespace Corvane
