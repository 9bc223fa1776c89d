#include "GameData/MenuLibraryUtil.h"

#include "GameData/GameDataHooks.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameLibrary.h"

namespace {

// The event flag that opens the further breeding stage, the one the breeding rules test.
constexpr int kNeoCouplingFlag = 1250;

}  // namespace

int MenuLibraryUtil::GetMaxStep() { return SynGame_GetEvtBitFlg(kNeoCouplingFlag) != 0 ? 2 : 1; }

bool MenuLibraryUtil::IsEncountMonster(const unsigned short& kind) { return SynGame_GetMonsterEncountRecord(kind) != 0; }

bool MenuLibraryUtil::IsClearStage(int /*stage*/) { return false; }

bool MenuLibraryUtil::IsEnteredMap(const char* mapCode) {
  if (mapCode == nullptr) return false;
  return SynGame_GetEvtBitFlg(GameData_AreaEnteredFlag(mapCode)) != 0;
}
