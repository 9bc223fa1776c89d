#include "App/MainFile.h"

#include <fstream>
#include <limits>

#include "tovix2d/platform/FileUtils.h"

namespace Main {

namespace {

// Paths are written in the code as plain ASCII; anything else cannot name a data file.
bool narrowPath(const char16_t* path, std::string& out) {
  out.clear();
  if (path == nullptr) return false;
  for (const char16_t* p = path; *p != 0; ++p) {
    if (*p >= 0x80) return false;
    out.push_back(static_cast<char>(*p));
  }
  return true;
}

// "rom:/data/" is the game's data, looked up in the engine's search paths.
std::string fullPath(const std::string& path) {
  static const char kPrefix[] = "rom:/data/";
  std::string rest = path;
  if (rest.compare(0, sizeof(kPrefix) - 1, kPrefix) == 0) rest.erase(0, sizeof(kPrefix) - 1);
  return tovix2d::FileUtils::getInstance()->fullPathForFilename(rest);
}

FileRPtr readWhole(const char16_t* path, void* buffer, uint32_t bufferSize, uint32_t offset, uint32_t size) {
  auto file = std::make_unique<Vop::Mobile::FileR>();
  std::string narrow;
  if (!narrowPath(path, narrow)) {
    file->fail();
    return file;
  }
  const std::string full = fullPath(narrow);
  std::ifstream in(full, std::ios::binary | std::ios::ate);
  if (full.empty() || !in) {
    file->fail();
    return file;
  }
  const std::streamoff length = in.tellg();
  if (length < 0 || static_cast<unsigned long long>(length) > std::numeric_limits<uint32_t>::max()) {
    file->fail();
    return file;
  }
  const uint32_t fileSize = static_cast<uint32_t>(length);
  in.seekg(0);
  if (buffer == nullptr) {
    auto data = std::make_unique<unsigned char[]>(fileSize == 0 ? 1 : fileSize);
    if (fileSize > 0 && !in.read(reinterpret_cast<char*>(data.get()), fileSize)) {
      file->fail();
      return file;
    }
    file->finishOwned(std::move(data), fileSize);
    return file;
  }
  uint32_t room = 0;
  if (size > 0) {
    room = size;
  } else if (bufferSize > offset) {
    room = bufferSize - offset;
  }
  unsigned char* at = static_cast<unsigned char*>(buffer) + offset;
  const uint32_t copy = fileSize < room ? fileSize : room;
  if (copy > 0 && !in.read(reinterpret_cast<char*>(at), copy)) {
    file->fail();
    return file;
  }
  file->finishInCaller(at, room, fileSize);
  return file;
}

}  // namespace

FileRPtr FileReadSync(const char16_t* path, void* buffer, uint32_t bufferSize, uint32_t offset, uint32_t size,
                      int /*archive*/) {
  return readWhole(path, buffer, bufferSize, offset, size);
}

FileRPtr FileRead(const char16_t* path, void* buffer, uint32_t bufferSize, uint32_t offset, uint32_t size,
                  int /*archive*/) {
  return readWhole(path, buffer, bufferSize, offset, size);
}

void FileDestroy(FileRPtr& /*file*/) {}

}  // namespace Main
