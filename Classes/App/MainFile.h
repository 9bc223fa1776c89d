#pragma once

#include <cstdint>
#include <memory>

#include "Utility/RomFile.h"

namespace Vop {
namespace Mobile {
class FileAccessor;
}
}  // namespace Vop

// The file functions of Main: the reading ones are declared below the game data
// (Utility/RomFile.h); here is the slot of the framework's file accessor they read through,
// and the writes.
namespace Main {

// Write results; the accessor never makes one.
using FileWPtr = std::unique_ptr<Vop::Mobile::File>;

// The file accessor slot: storing a new accessor deletes the one held before and lends the
// new one to the reads.
Vop::Mobile::FileAccessor* FileAccessor();
void SetFileAccessor(std::unique_ptr<Vop::Mobile::FileAccessor> accessor);

// The accessor writes nothing and answers no handle: the save file has its own writer.
FileWPtr FileWrite(const char16_t* path, const void* data, uint32_t length, uint32_t number, int archive);
FileWPtr FileWriteSync(const char16_t* path, const void* data, uint32_t length, uint32_t number, int archive);
// Empty step before the owner resets its pointer.
void FileDestroy(FileWPtr& file);

}  // namespace Main
