#pragma once

// Fills the game state's hooks into the field: the map table (area-entered flags, habitat
// names) and the key calculators (a network key's prize, a custom key's area, the field key's
// play status). The application calls it at start; a test of those answers calls it too.
void ConnectFieldGameDataHooks();
