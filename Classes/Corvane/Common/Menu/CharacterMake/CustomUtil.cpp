#include "Corvane/Common/Menu/CharacterMake/CustomUtil.h"

#include "GameData/SynGameFlag.h"
#include "OldMenu/PlayerSetting.h"

namespace CustomUtil {
namespace {

constexpr int kMakeCustomMonsterNum = 120;
constexpr int kMadeFlag[2] = {946, 947};

}  // namespace

int GetMakeCustomMonsterNum() { return SynGame_GetEvtNumFlg(kMakeCustomMonsterNum); }

void SetMakeCustomMonsterNum(int num) { SynGame_SetEvtNumFlg(kMakeCustomMonsterNum, static_cast<unsigned char>(num)); }

bool GetUseOrb() {
  if (const PlayerSetting* setting = PlayerSetting::GetInstance(); setting != nullptr && setting->mIsNewGame) {
    return false;
  }
  const int num = GetMakeCustomMonsterNum();
  if (num != 0 && num != 1) return false;
  return SynGame_GetEvtBitFlg(kMadeFlag[num]) > 0;
}

}  // namespace CustomUtil
