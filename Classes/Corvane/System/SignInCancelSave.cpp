#include "Corvane/System/SignInCancelSave.h"

#include <cstdint>
#include <cstdio>

#include "tovix2d/tovix2d.h"

namespace Corvane {
namespace System {

namespace {

constexpr uint32_t kTag = 0x012FCF73u;
constexpr std::size_t kFileSize = 8;

void putLe32(unsigned char* at, uint32_t v) {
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

void SignInCancelSave::store(bool declined) {
  unsigned char bytes[kFileSize];
  putLe32(bytes, kTag);
  putLe32(bytes + 4, declined ? 1u : 0u);
  std::FILE* file = std::fopen(getSaveDataFilePath().c_str(), "wb");
  if (file == nullptr) return;
  std::fwrite(bytes, 1, sizeof(bytes), file);
  std::fclose(file);
}

bool SignInCancelSave::read() {
  std::FILE* file = std::fopen(getSaveDataFilePath().c_str(), "rb");
  if (file == nullptr) return false;
  unsigned char bytes[kFileSize];
  const std::size_t got = std::fread(bytes, 1, sizeof(bytes), file);
  std::fclose(file);
  if (got < kFileSize) return false;
  return getLe32(bytes + 4) != 0;
}

}  // namespace System
}  // namespace Corvane
