#include "App/MainFile.h"

#include <string>

#include "Mobile/FileAccessor.h"
#include "Text/Utf16String.h"

namespace Main {

namespace {

std::unique_ptr<Vop::Mobile::FileAccessor> g_accessor;

// The accessor keeps no state, so before the game has stored one, one of its own kind serves.
Vop::Mobile::FileAccessor& accessor() {
  if (g_accessor) return *g_accessor;
  static Vop::Mobile::FileAccessor s_fallback;
  return s_fallback;
}

Vop::Mobile::FileAccessor::Archive archiveOf(int archive) {
  return static_cast<Vop::Mobile::FileAccessor::Archive>(archive);
}

}  // namespace

Vop::Mobile::FileAccessor* FileAccessor() { return g_accessor.get(); }

void SetFileAccessor(std::unique_ptr<Vop::Mobile::FileAccessor> accessor) {
  // Lent before the old one goes, so that no read meets a deleted accessor.
  SetReadAccessor(accessor.get());
  g_accessor = std::move(accessor);
}

FileWPtr FileWrite(const char16_t* path, const void* data, uint32_t length, uint32_t /*number*/, int archive) {
  std::wstring wide;
  if (path == nullptr || !Corvane::Utility::String::toWstring(wide, path)) return nullptr;
  return accessor().Write(wide.c_str(), archiveOf(archive), data, length);
}

FileWPtr FileWriteSync(const char16_t* path, const void* data, uint32_t length, uint32_t /*number*/, int archive) {
  std::wstring wide;
  if (path == nullptr || !Corvane::Utility::String::toWstring(wide, path)) return nullptr;
  return accessor().WriteSync(wide.c_str(), archiveOf(archive), data, length);
}

void FileDestroy(FileWPtr& /*file*/) {}

}  // namespace Main
