#include "Corvane/OnlineForeignMaster/Data/SaveAccessor.h"

#include "Corvane/System/SharedFunctions.h"
#include "GameData/EnmyKind.h"
#include "GameData/SaveData.h"

namespace Corvane {
namespace OnlineForeignMaster {
namespace Data {
namespace SaveAccessor {

namespace {
constexpr int kNakamaWords = sizeof(Data::Profile::monster_nakama) / sizeof(uint32_t);
constexpr int kLastKind = kNakamaWords * 32 - 1;
}  // namespace

void Profile::setProfileDataMonsterNakama(Data::Profile& target) {
  const uint32_t* game = SynGame_GetGameData()->monster_record.nakama;
  const uint32_t* extra = SynGame_GetExtraData()->neo_nakama_recored;
  for (int i = 0; i < kNakamaWords; ++i) target.monster_nakama[i] = game[i] | extra[i];
}

std::pair<float, std::string> Profile::monsterKindCompletionPercentage() const {
  const uint32_t* bits = m_profile->monster_nakama;
  return calcMonsterCompletePer([bits](int kind) {
    return kind >= 0 && kind <= kLastKind && EnmyKind_CheckValid(kind) &&
           ((bits[kind / 32] >> (kind % 32)) & 1u) != 0;
  });
}

}  // namespace SaveAccessor
}  // namespace Data
}  // namespace OnlineForeignMaster
}  // namespace Corvane
