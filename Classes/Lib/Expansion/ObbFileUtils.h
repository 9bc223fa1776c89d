#pragma once

#include "Expansion/ObbFile.h"

namespace obb {

// The one reader of the expansion file, consulted by the engine's file utilities: a relative
// resource name is looked up in it as a member of exactly that name.
ObbFile& sharedObbFile();

// The package's assets, where an expansion file is looked for when its path does not open.
void setAssetManager(AAssetManager* manager);
// Sets the expansion file up from the activity's main-file path: read as the archive when it
// exists (true when its header is sound), else no expansion file (true).
bool readObbFile();
// Drops the expansion file; resources come from the search paths alone again.
void releaseObbFile();

}  // namespace obb
