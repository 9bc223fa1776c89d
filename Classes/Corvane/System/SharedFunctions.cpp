#include "Corvane/System/SharedFunctions.h"

#include "Corvane/Coupling/CouplingUtil.h"
#include "GameData/EnmyKind.h"
#include "GameData/MonsterInfo.h"
#include "GameData/SynGameFlag.h"

namespace Corvane {

bool isUnknownIcon(const MONSTER_INFO* monster) {
  if (monster == nullptr) return false;
  if (EnmyKind_GetRank(monster->kind, monster->step, monster->couple_plus) == 9 &&
      !CouplingUtil::UnLockCheckNeoCoupling()) {
    return true;
  }
  return monster->optional_feat.crest_id != 0 && SynGame_GetEvtBitFlg(1270) == 0;
}

}  // namespace Corvane
