#pragma once

#include <string>

#include "android/asset_manager.h"

namespace tovix2d {

// An asset manager whose assets are the files below folder (the host and the tests hand it
// to the game where the phone hands the package's). The caller destroys it after every asset.
AAssetManager* createAssetManager(const std::string& folder);
void destroyAssetManager(AAssetManager* manager);

}  // namespace tovix2d
