// The sign-in flag file on arbitrary bytes, on a disk in memory: a flag reads as declined only
// from a tagged file, and a flag stored over any file reads back.
#include <cstddef>
#include <cstdint>

#include "../../GameData/Save/MemoryDisk.h"
#include "Corvane/System/SignInCancelSave.h"

using Corvane::System::SignInCancelSave;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  MemoryDisk disk;
  const std::string path = SignInCancelSave::getSaveDataFilePath();
  disk.files[path].assign(data, data + size);
  const bool declined = SignInCancelSave::read(disk);
  const bool tagged = size >= 8 && data[0] == 0x73 && data[1] == 0xCF && data[2] == 0x2F && data[3] == 0x01;
  if (declined && !tagged) __builtin_trap();
  SignInCancelSave::store(!declined, disk);
  if (SignInCancelSave::read(disk) == declined || disk.files[path].size() != 8) __builtin_trap();
  return 0;
}
