#pragma once

// Fills the game data's message hooks (GameData/MessageHooks.h) with the message engine of
// this area. The game calls it once at start; tests that reach messages through the game data
// or the battle call it the same way.
void ConnectMessageHooks();
