#pragma once

// The phone's asset access (open an asset of the application package by name, read, seek,
// close), over a folder that stands for the package's assets.
#include <sys/types.h>

#include <cstddef>

extern "C" {

struct AAssetManager;
struct AAsset;

enum { AASSET_MODE_UNKNOWN = 0, AASSET_MODE_RANDOM = 1, AASSET_MODE_STREAMING = 2, AASSET_MODE_BUFFER = 3 };

// Null when there is no such asset.
AAsset* AAssetManager_open(AAssetManager* mgr, const char* filename, int mode);
// Bytes read, 0 at the end, negative on error.
int AAsset_read(AAsset* asset, void* buf, std::size_t count);
// The new position, -1 when it would leave the asset.
off_t AAsset_seek(AAsset* asset, off_t offset, int whence);
off_t AAsset_getLength(AAsset* asset);
off_t AAsset_getRemainingLength(AAsset* asset);
void AAsset_close(AAsset* asset);
}
