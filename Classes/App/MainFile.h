#pragma once

#include <cstdint>
#include <memory>

#include "Mobile/FileR.h"

// The file functions of Main. Every table reader names its file by a UTF-16 path such as
// "rom:/data/Param/ItemTbl.bin"; the prefix "rom:/data/" is dropped and the rest is looked up
// in the engine's search paths.
namespace Main {

using FileRPtr = std::unique_ptr<Vop::Mobile::FileR>;

// Reads the whole file now. With a buffer, copies what fits into buffer + offset (at most
// `size` bytes when size > 0, else bufferSize - offset); without one, the handle owns the
// bytes and bufferSize, offset and size are ignored. A missing file gives a failed handle.
FileRPtr FileReadSync(const char16_t* path, void* buffer, uint32_t bufferSize, uint32_t offset,
                      uint32_t size, int archive);
// Same as FileReadSync: these forms also read at once.
FileRPtr FileRead(const char16_t* path, void* buffer, uint32_t bufferSize, uint32_t offset,
                  uint32_t size, int archive);
// An empty step before the owner resets its pointer.
void FileDestroy(FileRPtr& file);

}  // namespace Main
