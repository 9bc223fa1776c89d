/*
 * Forwards file reads to whichever accessor is in use, after turning the UTF-16 path into a wide
 * string. The lent accessor is looked up anew on each call, so a change takes effect with the next
 * read. A path that cannot be converted does not reach the accessor: reads answer with a failed
 * handle and the existence test with false.
 */
#include "Utility/RomFile.h"

#include <string>

#include "Mobile/FileAccessor.h"
#include "Text/Utf16String.h"

namespace Main {

namespace {

// Borrowed, not owned: nothing here deletes it.
Vop::Mobile::FileAccessor* g_lent = nullptr;

Vop::Mobile::FileAccessor::Archive archiveOf(int archive) {
  return static_cast<Vop::Mobile::FileAccessor::Archive>(archive);
}

// A path the accessor can take: none, or one that is not UTF-16, is no file.
bool wideOf(const char16_t* path, std::wstring& wide) {
  // The null test must come first, as the conversion is given the path directly.
  return path != nullptr && Corvane::Utility::String::toWstring(wide, path);
}

// Gives a real handle in the failed state, so callers can ask for its state without a null test.
FileRPtr failed() {
  auto file = std::make_unique<Vop::Mobile::FileR>();
  file->fail();
  return file;
}

}  // namespace

void SetReadAccessor(Vop::Mobile::FileAccessor* accessor) { g_lent = accessor; }

Vop::Mobile::FileAccessor& AccessorInUse() {
  if (g_lent != nullptr) return *g_lent;
  // Built on the first call that finds nothing lent, then shared by later ones.
  static Vop::Mobile::FileAccessor s_builtIn;
  return s_builtIn;
}

FileRPtr FileReadSync(const char16_t* path, void* buffer, uint32_t bufferSize, uint32_t offset, uint32_t size,
                      int archive) {
  std::wstring wide;
  if (!wideOf(path, wide)) return failed();
  return AccessorInUse().ReadSync(wide.c_str(), archiveOf(archive), buffer, bufferSize, offset, size);
}

std::vector<unsigned char> FileReadWhole(const char16_t* path, int archive) {
  // With no buffer passed, the handle owns the bytes. They are copied out because the handle is
  // freed on return; any state but finished leaves the result empty.
  FileRPtr file = FileReadSync(path, nullptr, 0, 0, 0, archive);
  std::vector<unsigned char> out;
  if (file && file->State() == Vop::Mobile::FileR::kFinished && file->Buf() != nullptr) {
    const auto* b = static_cast<const unsigned char*>(file->Buf());
    out.assign(b, b + file->BufSize());
  }
  if (file) FileDestroy(file);
  return out;
}

FileRPtr FileRead(const char16_t* path, void* buffer, uint32_t bufferSize, uint32_t offset, uint32_t size,
                  int archive) {
  std::wstring wide;
  if (!wideOf(path, wide)) return failed();
  return AccessorInUse().Read(wide.c_str(), archiveOf(archive), buffer, bufferSize, offset, size);
}

FileRPtr FileReadSync(const char16_t* path, int mode, int archive) {
  std::wstring wide;
  if (!wideOf(path, wide)) return failed();
  return AccessorInUse().ReadSync(wide.c_str(), archiveOf(archive), mode);
}

FileRPtr FileRead(const char16_t* path, int mode, int archive) {
  std::wstring wide;
  if (!wideOf(path, wide)) return failed();
  return AccessorInUse().Read(wide.c_str(), archiveOf(archive), mode);
}

bool FileExist(const char16_t* path, int archive) {
  std::wstring wide;
  if (!wideOf(path, wide)) return false;
  return AccessorInUse().Exist(wide.c_str(), archiveOf(archive));
}

void FileDestroy(FileRPtr& /*file*/) {}

// Takes ownership of the bare pointer and passes it on to the accessor, so the caller must not use
// it afterwards.
void FileDestroy(Vop::Mobile::FileR* file) { AccessorInUse().Destroy(std::unique_ptr<Vop::Mobile::File>(file)); }

}  // namespace Main
