/*
 * Maps the framework's wide "rom:/data/" paths to narrow engine paths and wraps engine read
 * requests as FileR handles. A read converts its path with getWCharToChar, starts the request and
 * hands it to an ImplRequest, from which the FileR later takes its state, buffer and sizes. The
 * write, delete and try operations return null or false at once, so a caller must expect a null
 * File.
 */
#include "Mobile/FileAccessor.h"

#include "Text/WideText.h"
#include "Tovix2dEx/File.h"

namespace Vop {
namespace Mobile {

namespace {

constexpr char kRomPrefix[] = "rom:/data/";

// A framework result over one request of the engine extensions.
class ImplRequest : public FileR::ImplBase {
public:
  // Takes over the request, which lives as long as the handle. Each getter asks it anew, so
  // progress made after wrapping shows up when polling.
  explicit ImplRequest(std::unique_ptr<Tovix2dEx::FileR> request) : m_request(std::move(request)) {}

  void* Buf() const override { return m_request->buf(); }
  std::int64_t BufSize() const override { return m_request->bufSize(); }
  std::int64_t FileSize() const override { return m_request->fileSize(); }

protected:
  int Result() const override { return m_request->result(); }

private:
  std::unique_ptr<Tovix2dEx::FileR> m_request;
};

std::unique_ptr<FileR> wrap(std::unique_ptr<Tovix2dEx::FileR> request) {
  return std::make_unique<FileR>(std::make_unique<ImplRequest>(std::move(request)));
}

}  // namespace

std::string getWCharToChar(const wchar_t* path) {
  std::string narrow;
  WChar2Char(narrow, path);
  // sizeof counts the terminating zero, hence the - 1: ten characters are compared and erased.
  // Only a prefix at the very start matches.
  if (narrow.compare(0, sizeof(kRomPrefix) - 1, kRomPrefix) == 0) narrow.erase(0, sizeof(kRomPrefix) - 1);
  return narrow;
}

FileAccessor::FileAccessor() = default;
FileAccessor::~FileAccessor() = default;

std::unique_ptr<FileR> FileAccessor::ReadSync(const wchar_t* path, Archive /*archive*/, int n) {
  return wrap(Tovix2dEx::fileReadSync(getWCharToChar(path).c_str(), n));
}

std::unique_ptr<FileR> FileAccessor::Read(const wchar_t* path, Archive /*archive*/, int n) {
  return wrap(Tovix2dEx::fileRead(getWCharToChar(path).c_str(), n));
}

std::unique_ptr<FileR> FileAccessor::ReadSync(const wchar_t* path, Archive archive, void* buf, long bufSize,
                                              long offset, long size) {
  // Without a buffer, bufSize, offset and size are ignored.
  if (buf == nullptr) return ReadSync(path, archive, 4);
  return wrap(Tovix2dEx::fileReadSync(getWCharToChar(path).c_str(), buf, bufSize, offset, size));
}

std::unique_ptr<FileR> FileAccessor::Read(const wchar_t* path, Archive archive, void* buf, long bufSize,
                                          long offset, long size) {
  // A null buffer also ends in a synchronous whole-file read here, unlike the three-argument Read.
  return ReadSync(path, archive, buf, bufSize, offset, size);
}

bool FileAccessor::Exist(const wchar_t* path, Archive /*archive*/) {
  return Tovix2dEx::isFileExist(getWCharToChar(path).c_str());
}

// Buf() pointers into a buffer the handle owned are invalid after this.
void FileAccessor::Destroy(std::unique_ptr<File> file) { file.reset(); }

std::unique_ptr<File> FileAccessor::Write(const wchar_t*, Archive, const void*, long) { return nullptr; }
std::unique_ptr<File> FileAccessor::WriteSync(const wchar_t*, Archive, const void*, long) { return nullptr; }
bool FileAccessor::Delete(const wchar_t*, Archive) { return false; }
bool FileAccessor::DeleteSync(const wchar_t*, Archive) { return false; }
bool FileAccessor::Try(const wchar_t*, Archive) { return false; }

}  // namespace Mobile
}  // namespace Vop
