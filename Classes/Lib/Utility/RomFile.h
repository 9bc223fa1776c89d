#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Mobile/FileR.h"

namespace Vop {
namespace Mobile {
class FileAccessor;
}
}  // namespace Vop

// The reading half of Main's file functions, below every area that reads game data. A file is
// named by a UTF-16 path such as "rom:/data/Param/ItemTbl.bin"; the prefix "rom:/data/" is
// dropped and the rest is looked up in the engine's search paths. Reads go through the
// framework's file accessor that App's file layer lends (App/MainFile.h); before it has lent
// one (table readers and tests read before the game starts), a built-in accessor of the same
// kind serves: the accessor keeps no state.
namespace Main {

using FileRPtr = std::unique_ptr<Vop::Mobile::FileR>;

// The accessor reads go through from now on; none gives back the built-in one. The owner
// keeps it alive while it is lent.
void SetReadAccessor(Vop::Mobile::FileAccessor* accessor);
// The accessor reads (and App's writes) go through: the lent one, else the built-in one.
Vop::Mobile::FileAccessor& AccessorInUse();

// Reads the whole file now. With a buffer, copies what fits into buffer + offset (at most
// `size` bytes when size > 0, else bufferSize - offset); without one, the handle owns the
// bytes and bufferSize, offset and size are ignored. A missing or empty file gives a failed
// handle. FileSize() tells the real size, so a caller can see that a file did not fit.
FileRPtr FileReadSync(const char16_t* path, void* buffer, uint32_t bufferSize, uint32_t offset,
                      uint32_t size, int archive);
// The whole file's bytes now; empty for a missing, empty or unreadable file.
std::vector<unsigned char> FileReadWhole(const char16_t* path, int archive);
// Same as FileReadSync: these forms also read at once.
FileRPtr FileRead(const char16_t* path, void* buffer, uint32_t bufferSize, uint32_t offset,
                  uint32_t size, int archive);
// The whole file now, into a buffer the handle owns (mode is not used).
FileRPtr FileReadSync(const char16_t* path, int mode, int archive);
// In the background: State() stays 0 until the data came, then 1 or 2. Poll once a frame.
FileRPtr FileRead(const char16_t* path, int mode, int archive);
bool FileExist(const char16_t* path, int archive);
// Empty step before the owner resets its pointer.
void FileDestroy(FileRPtr& file);
// Deletes a bare handle; none is ignored.
void FileDestroy(Vop::Mobile::FileR* file);

}  // namespace Main
