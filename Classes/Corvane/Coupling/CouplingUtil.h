#pragma once

#include "GameData/SynGameFlag.h"

// The breeding rules' shared checks, as far as the game state needs them before breeding
// exists: neo breeding is unlocked by event flag 1250.
class CouplingUtil {
public:
  static bool UnLockCheckNeoCoupling() { return SynGame_GetEvtBitFlg(1250) != 0; }
};
