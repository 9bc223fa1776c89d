#pragma once

struct BTLMNS;

// Rules of the online-exchange module that the turn asks of it and that are not built yet,
// each with the least behaviour. They move to their module when it grows.

// --- online command exchange ---
namespace Communication {
// This side's command input timed out more than once.
bool BattleCmdTimeOutLimitation();
// The command kind held in exchanged slot 0 (this side) or 1 (the peer).
int BtlSubMenu_GetWlessCmdKind(int slot);
}  // namespace Communication
