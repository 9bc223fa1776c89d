/*
 * Owns the file accessor in one slot, lends it to the reading side, and passes writes to the
 * accessor in use. The writes turn the UTF-16 path into a wide string first; a null path or a
 * failed conversion answers null without reaching the accessor.
 */
#include "App/MainFile.h"

#include <string>

#include "Mobile/FileAccessor.h"
#include "Text/Utf16String.h"

namespace Main {

namespace {

std::unique_ptr<Vop::Mobile::FileAccessor> g_accessor;

Vop::Mobile::FileAccessor::Archive archiveOf(int archive) {
  return static_cast<Vop::Mobile::FileAccessor::Archive>(archive);
}

}  // namespace

// Null while the slot is empty. The slot keeps ownership, so the pointer is good only until the
// next SetFileAccessor.
Vop::Mobile::FileAccessor* FileAccessor() { return g_accessor.get(); }

void SetFileAccessor(std::unique_ptr<Vop::Mobile::FileAccessor> accessor) {
  // Lent before the old one goes, so that no read meets a deleted accessor.
  SetReadAccessor(accessor.get());
  g_accessor = std::move(accessor);
}

FileWPtr FileWrite(const char16_t* path, const void* data, uint32_t length, uint32_t /*number*/, int archive) {
  std::wstring wide;
  if (path == nullptr || !Corvane::Utility::String::toWstring(wide, path)) return nullptr;
  return AccessorInUse().Write(wide.c_str(), archiveOf(archive), data, length);
}

FileWPtr FileWriteSync(const char16_t* path, const void* data, uint32_t length, uint32_t /*number*/, int archive) {
  std::wstring wide;
  if (path == nullptr || !Corvane::Utility::String::toWstring(wide, path)) return nullptr;
  return AccessorInUse().WriteSync(wide.c_str(), archiveOf(archive), data, length);
}

void FileDestroy(FileWPtr& /*file*/) {}

}  // namespace Main
