#pragma once

#include <cstdint>
#include <memory>

#include "tovix2d/base/Data.h"

namespace Tovix2dEx {

// A file request: pending until its outcome is stored, then succeeded or failed for good.
class File {
public:
  enum Result : std::uint8_t { kPending = 0, kSucceeded = 1, kFailed = 2 };

  File() = default;
  virtual ~File();
  File(const File&) = delete;
  File& operator=(const File&) = delete;
};

// A read: the whole file in a block it allocated, or the file's first bytes copied into a
// window of the caller's buffer.
class FileR : public File {
public:
  // A request with this window (none: the read allocates); pending, owning nothing.
  FileR(void* buf, std::int64_t size);
  ~FileR() override;

  std::uint8_t result() const { return m_result; }
  void* buf() const { return m_buf; }
  std::int64_t bufSize() const { return m_buf_size; }
  // The size of the file's data, also when only a part of it fitted the window.
  std::int64_t fileSize() const { return m_file_size; }
  bool ownsBuf() const { return m_owns_buf; }

  // Hands the buffer over: a block the read allocated is then the caller's (free()).
  void* releaseBuf();
  // Stores a read's outcome; empty data (missing, unreadable or empty file) fails it.
  void setResult(tovix2d::Data& data);
  // A request that cannot be carried out fails without reading.
  void fail();

private:
  friend std::unique_ptr<FileR> fileRead(const char* path, void* buf, std::int64_t bufSize, std::int64_t offset,
                                         std::int64_t size);
  friend std::unique_ptr<FileR> fileRead(const char* path, int n);
  struct Link;
  std::shared_ptr<Link> link();

  std::uint8_t m_result = kPending;
  void* m_buf = nullptr;
  std::int64_t m_buf_size = 0;
  std::int64_t m_file_size = 0;
  bool m_owns_buf = false;
  // Shared with a running asynchronous read, which completes the request only while it lives.
  std::shared_ptr<Link> m_link;
};

using FileRPtr = std::unique_ptr<FileR>;

class FileW : public File {
public:
  FileW() = default;
  ~FileW() override;

  std::uint8_t result() const { return m_result; }
  void setResult(bool ok) { m_result = ok ? kSucceeded : kFailed; }

private:
  friend std::unique_ptr<FileW> fileWrite(const char* path, const void* data, std::uint64_t size,
                                          std::int64_t offset);
  struct Link;
  std::shared_ptr<Link> link();

  std::uint8_t m_result = kPending;
  std::shared_ptr<Link> m_link;
};

// Names are the engine's: looked up through its search paths.
bool isFileExist(const char* path);

// The whole file is read from its first byte into the window buf + offset, of size bytes when
// size > 0, else the rest of the buffer. An offset outside the buffer fails the request; a
// window reaching past the buffer is cut at its end.
std::unique_ptr<FileR> fileReadSync(const char* path, void* buf, std::int64_t bufSize, std::int64_t offset,
                                    std::int64_t size);
// The same, completed on the main thread in a later frame; poll result().
std::unique_ptr<FileR> fileRead(const char* path, void* buf, std::int64_t bufSize, std::int64_t offset,
                                std::int64_t size);
// The whole file in a new block; n is not used.
std::unique_ptr<FileR> fileReadSync(const char* path, int n);
std::unique_ptr<FileR> fileRead(const char* path, int n);

// Writes the bytes data + offset up to data + size.
std::unique_ptr<FileW> fileWriteSync(const char* path, const void* data, std::uint64_t size, std::int64_t offset);
std::unique_ptr<FileW> fileWrite(const char* path, const void* data, std::uint64_t size, std::int64_t offset);

void fileDestroy(std::unique_ptr<FileR>& request);
void fileDestroy(std::unique_ptr<FileW>& request);

void* calcBufferPtr(void* buf, std::int64_t offset);
std::int64_t calcReadSize(std::int64_t bufSize, std::int64_t offset, std::int64_t size);

}  // namespace Tovix2dEx
