#pragma once

// Fills the hooks through which the libraries below the game reach its upper areas (the
// expansion download's messages). Called at start, before any of them is used.
void ConnectLibraryHooks();
