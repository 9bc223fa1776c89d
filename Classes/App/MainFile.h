#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Mobile/FileR.h"

// The file functions of Main. Every table reader names its file by a UTF-16 path such as
// "rom:/data/Param/ItemTbl.bin"; the prefix "rom:/data/" stands for the game's data root.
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

// The folder that "rom:/data/" stands for, set by the host and the tests until the
// engine's file utilities take over the look-up.
void SetFileRoot(const std::string& folder);
const std::string& FileRoot();

}  // namespace Main
