#include "Battle/BtlTurnPending.h"

#include <algorithm>

#include "Battle/Action.h"
#include "Battle/BtlDmg.h"
#include "Battle/BtlMns.h"
#include "GameData/Feat.h"

bool Communication::BattleCmdTimeOutLimitation() { return false; }
int Communication::BtlSubMenu_GetWlessCmdKind(int /*slot*/) { return 0; }
