/*
 * Keeps one yes-or-no flag in an 8-byte file: a 4-byte tag, then the flag as 0 or 1. Storing
 * builds the whole record in memory and hands it to the save file system as one replacement.
 * Reading checks the length and the tag before it looks at the flag, so a file it can't recognise
 * reads as false.
 */
#include "Corvane/System/SignInCancelSave.h"

#include <cstdint>
#include <string>

#include "GameData/SaveFileSystem.h"
#include "tovix2d/tovix2d.h"

namespace Corvane {
namespace System {

namespace {

constexpr uint32_t kTag = 0x012FCF73u;
constexpr std::size_t kFileSize = 8;

void putLe32(unsigned char* at, uint32_t v) {
  // Lowest byte first, whatever the CPU's own order: kTag is stored as 73 CF 2F 01.
  for (int i = 0; i < 4; ++i) at[i] = static_cast<unsigned char>(v >> (8 * i));
}

uint32_t getLe32(const unsigned char* at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | at[i];
  return v;
}

}  // namespace

std::string SignInCancelSave::getSaveDataFilePath() {
  return tovix2d::FileUtils::getInstance()->getSavedataPath() + "signin_save";
}

void SignInCancelSave::store(bool declined) { store(declined, SaveFileSystem::Device()); }

void SignInCancelSave::store(bool declined, SaveFileSystem& files) {
  unsigned char bytes[kFileSize];
  putLe32(bytes, kTag);
  putLe32(bytes + 4, declined ? 1u : 0u);
  const std::string dir = tovix2d::FileUtils::getInstance()->getSavedataPath();
  const std::string path = getSaveDataFilePath();
  files.ReplaceFile(dir, path + "_temp", path, bytes, sizeof(bytes));
}

bool SignInCancelSave::read() { return read(SaveFileSystem::Device()); }

bool SignInCancelSave::read(SaveFileSystem& files) {
  unsigned char bytes[kFileSize];
  const SaveFileSystem::ReadResult got = files.Read(getSaveDataFilePath(), bytes, sizeof(bytes));
  if (!got.opened || got.failed || got.size < kFileSize) return false;
  // A file of another kind under this name says nothing about the player.
  if (getLe32(bytes) != kTag) return false;
  // Any nonzero value counts as declined, though store writes only 0 or 1.
  return getLe32(bytes + 4) != 0;
}

}  // namespace System
}  // namespace Corvane
