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

// The file functions of Main. Every table reader names its file by a UTF-16 path such as
// "rom:/data/Param/ItemTbl.bin"; the prefix "rom:/data/" is dropped and the rest is looked up
// in the engine's search paths. They read through the framework's file accessor in its slot;
// before the game has stored one, a built-in accessor of the same kind serves.
namespace Main {

using FileRPtr = std::unique_ptr<Vop::Mobile::FileR>;
// Write results; the accessor never makes one.
using FileWPtr = std::unique_ptr<Vop::Mobile::File>;

// The file accessor slot: storing a new accessor deletes the one held before.
Vop::Mobile::FileAccessor* FileAccessor();
void SetFileAccessor(std::unique_ptr<Vop::Mobile::FileAccessor> accessor);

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
// The accessor writes nothing and answers no handle: the save file has its own writer.
FileWPtr FileWrite(const char16_t* path, const void* data, uint32_t length, uint32_t number, int archive);
FileWPtr FileWriteSync(const char16_t* path, const void* data, uint32_t length, uint32_t number, int archive);
// Empty steps before the owner resets its pointer.
void FileDestroy(FileRPtr& file);
void FileDestroy(FileWPtr& file);
// Deletes a bare handle; none is ignored.
void FileDestroy(Vop::Mobile::FileR* file);

}  // namespace Main
