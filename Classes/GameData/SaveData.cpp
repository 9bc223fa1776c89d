#include "GameData/SaveData.h"

#include <cstring>

GAMEDATA::GAMEDATA()
    : qen_user_data{}, online_foreign_master{}, network_marriage_meeting{}, network_history_list{} {
  // Only the notice heads and texts; the five trailing bytes of each notice are left alone.
  for (OperatorInformationData& notice : operator_information_data) {
    std::memset(&notice, 0, offsetof(OperatorInformationData, reserved_20227));
  }
}

namespace {

SAVEDATA g_saveData;

}  // namespace

SAVEDATA* SynGame_GetSaveData() { return &g_saveData; }

GAMEDATA* SynGame_GetGameData() { return &g_saveData.game_data; }

EXTRA_DATA* SynGame_GetExtraData() { return &g_saveData.extra_data; }
