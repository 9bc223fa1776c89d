/*
 * Answers both questions with constants: limit not reached, command kind 0.
 */
#include "Battle/BtlTurnPending.h"

bool Communication::BattleCmdTimeOutLimitation() { return false; }
int Communication::BtlSubMenu_GetWlessCmdKind(int /*slot*/) { return 0; }
