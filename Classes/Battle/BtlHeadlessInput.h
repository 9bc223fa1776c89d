#pragma once

// The command input of a fight without the command menus on the HUD (engine tests, the headless
// battle tool): the command it gives when the input runs (kind 1).

// --- battle menus: the command chosen while the command input runs ---
void BtlMenu_CommandInput();

namespace BtlHeadlessInput {
// 0: none, the input waits. Reset gives back the default (2).
void SetCommand(int command);
int Command();
void Reset();
}  // namespace BtlHeadlessInput
