/*
 * Carries out whole-file reads and writes through the engine's FileUtils and reports each as a
 * request object. The synchronous calls return a request that is already settled, while the
 * asynchronous ones may return a pending one that a callback settles later. Request and callback
 * share a small Link whose pointer the request clears in its destructor, so a late completion
 * finds null and is dropped. Arguments that cannot be used give a failed request, not a null
 * pointer.
 */
#include "Tovix2dEx/File.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tovix2d/platform/FileUtils.h"

namespace Tovix2dEx {

// The request an asynchronous operation completes; cleared when the request goes first.
struct FileR::Link {
  FileR* request = nullptr;
};

struct FileW::Link {
  FileW* request = nullptr;
};

namespace {

tovix2d::FileUtils& files() { return *tovix2d::FileUtils::getInstance(); }

// The window of a partial read, or none when the offset lies outside the buffer.
bool windowOf(void* buf, std::int64_t bufSize, std::int64_t offset, std::int64_t size, void*& at,
              std::int64_t& length) {
  // A null buffer fails here too; reading into a new block is left to the overloads without a
  // window.
  if (buf == nullptr || bufSize <= 0 || offset < 0 || offset >= bufSize) return false;
  at = calcBufferPtr(buf, offset);
  // For a buffer of 100 and offset 80, size 50 is cut to 20, and size 0 also gives the remaining
  // 20.
  length = std::min(calcReadSize(bufSize, offset, size), bufSize - offset);
  return true;
}

std::unique_ptr<FileR> windowRequest(void* buf, std::int64_t bufSize, std::int64_t offset, std::int64_t size) {
  void* at = nullptr;
  std::int64_t length = 0;
  if (!windowOf(buf, bufSize, offset, size, at, length)) {
    // The request is already failed, so callers test for kPending and return it before touching
    // the file.
    auto request = std::make_unique<FileR>(nullptr, 0);
    request->fail();
    return request;
  }
  return std::make_unique<FileR>(at, length);
}

// The bytes of a write, or false when the range is not a range of data.
bool writeBytes(const void* data, std::uint64_t size, std::int64_t offset, tovix2d::Data& out) {
  // The sign is tested before the cast, which would turn a negative offset into a huge unsigned
  // one.
  if (offset < 0 || static_cast<std::uint64_t>(offset) > size) return false;
  const std::uint64_t count = size - static_cast<std::uint64_t>(offset);
  // An offset equal to size is a valid empty write: out stays empty and data may be null.
  if (count == 0) return true;
  if (data == nullptr) return false;
  return out.copy(static_cast<const unsigned char*>(data) + offset, static_cast<std::size_t>(count));
}

}  // namespace

File::~File() = default;

FileR::FileR(void* buf, std::int64_t size) : m_buf(buf), m_buf_size(buf != nullptr ? size : 0) {}

FileR::~FileR() {
  // Must happen while the link is still held, since a running read may keep the Link alive after
  // this object is gone.
  if (m_link) m_link->request = nullptr;
  if (m_owns_buf) std::free(m_buf);
}

// Creates the link on first use. It stores this object's address, which stays valid until the
// destructor because requests cannot be copied.
std::shared_ptr<FileR::Link> FileR::link() {
  if (!m_link) {
    m_link = std::make_shared<Link>();
    m_link->request = this;
  }
  return m_link;
}

void* FileR::releaseBuf() {
  void* buf = m_buf;
  if (buf == nullptr) return nullptr;
  m_buf = nullptr;
  m_buf_size = 0;
  m_file_size = 0;
  // Giving up ownership keeps the destructor from freeing a block the caller now holds. The result
  // is left unchanged.
  m_owns_buf = false;
  return buf;
}

void FileR::setResult(tovix2d::Data& data) {
  // The first outcome stands; later calls change nothing.
  if (m_result != kPending) return;
  if (data.isNull()) {
    m_result = kFailed;
    return;
  }
  const auto size = static_cast<std::int64_t>(data.getSize());
  if (m_buf != nullptr) {
    // Copies no more than the window holds: a file of 1000 bytes with a window of 20 copies 20 and
    // still reports a file size of 1000.
    std::memcpy(m_buf, data.getBytes(), static_cast<std::size_t>(std::min(size, m_buf_size)));
    m_file_size = size;
    m_owns_buf = false;
  } else {
    std::size_t taken = 0;
    // The block is taken over from data without a copy, and the destructor frees it unless
    // releaseBuf() has handed it on.
    m_buf = data.takeBuffer(&taken);
    m_buf_size = static_cast<std::int64_t>(taken);
    m_file_size = m_buf_size;
    m_owns_buf = true;
  }
  m_result = kSucceeded;
}

void FileR::fail() {
  if (m_result == kPending) m_result = kFailed;
}

FileW::~FileW() {
  if (m_link) m_link->request = nullptr;
}

std::shared_ptr<FileW::Link> FileW::link() {
  if (!m_link) {
    m_link = std::make_shared<Link>();
    m_link->request = this;
  }
  return m_link;
}

bool isFileExist(const char* path) { return path != nullptr && files().isFileExist(path); }

std::unique_ptr<FileR> fileReadSync(const char* path, void* buf, std::int64_t bufSize, std::int64_t offset,
                                    std::int64_t size) {
  auto request = windowRequest(buf, bufSize, offset, size);
  if (request->result() != File::kPending) return request;
  tovix2d::Data data;
  // With a null path data stays empty, which setResult() records as a failure.
  if (path != nullptr) data = files().getDataFromFile(path);
  request->setResult(data);
  return request;
}

std::unique_ptr<FileR> fileReadSync(const char* path, int /*n*/) {
  auto request = std::make_unique<FileR>(nullptr, 0);
  tovix2d::Data data;
  if (path != nullptr) data = files().getDataFromFile(path);
  request->setResult(data);
  return request;
}

std::unique_ptr<FileR> fileRead(const char* path, void* buf, std::int64_t bufSize, std::int64_t offset,
                                std::int64_t size) {
  auto request = windowRequest(buf, bufSize, offset, size);
  if (request->result() != File::kPending) return request;
  if (path == nullptr) {
    request->fail();
    return request;
  }
  auto link = request->link();
  // The callback captures the link, not the request, so the caller may destroy the request at any
  // time. Until completion or that destruction, the caller's buffer must stay valid, because
  // setResult() copies into it.
  files().getDataFromFile(path, [link](tovix2d::Data data) {
    if (link->request != nullptr) link->request->setResult(data);
  });
  return request;
}

std::unique_ptr<FileR> fileRead(const char* path, int /*n*/) {
  auto request = std::make_unique<FileR>(nullptr, 0);
  if (path == nullptr) {
    request->fail();
    return request;
  }
  auto link = request->link();
  files().getDataFromFile(path, [link](tovix2d::Data data) {
    if (link->request != nullptr) link->request->setResult(data);
  });
  return request;
}

std::unique_ptr<FileW> fileWriteSync(const char* path, const void* data, std::uint64_t size, std::int64_t offset) {
  auto request = std::make_unique<FileW>();
  tovix2d::Data bytes;
  // The offset skips bytes of the source data; it is not a position in the file. With size 10 and
  // offset 4, the six bytes from data + 4 are written.
  if (path == nullptr || !writeBytes(data, size, offset, bytes)) {
    request->setResult(false);
    return request;
  }
  request->setResult(files().writeDataToFile(bytes, path));
  return request;
}

std::unique_ptr<FileW> fileWrite(const char* path, const void* data, std::uint64_t size, std::int64_t offset) {
  auto request = std::make_unique<FileW>();
  tovix2d::Data bytes;
  if (path == nullptr || !writeBytes(data, size, offset, bytes)) {
    request->setResult(false);
    return request;
  }
  auto link = request->link();
  // The bytes were copied by writeBytes(), so the caller may free data once this returns.
  // Destroying the request does not stop the write; only its outcome is lost.
  files().writeDataToFile(std::move(bytes), path, [link](bool ok) {
    if (link->request != nullptr) link->request->setResult(ok);
  });
  return request;
}

void fileDestroy(std::unique_ptr<FileR>& request) { request.reset(); }
void fileDestroy(std::unique_ptr<FileW>& request) { request.reset(); }

// Does no range check; windowOf() calls it only after validating buffer and offset.
void* calcBufferPtr(void* buf, std::int64_t offset) { return static_cast<unsigned char*>(buf) + offset; }

std::int64_t calcReadSize(std::int64_t bufSize, std::int64_t offset, std::int64_t size) {
  // A positive size is returned as it is, even past the end of the buffer, so the caller has to
  // cut it as windowOf() does.
  return size > 0 ? size : bufSize - offset;
}

}  // namespace Tovix2dEx
