#pragma once

#include <cstdint>
#include <memory>

namespace Vop {
namespace Mobile {

// A read handle: the bytes of one file, either in the caller's buffer or in one it owns.
class FileR {
public:
  enum State_ { kRunning = 0, kFinished = 1, kFailed = 2 };

  FileR() = default;
  virtual ~FileR() = default;
  FileR(const FileR&) = delete;
  FileR& operator=(const FileR&) = delete;

  int State() const { return m_state; }
  // Null until the read has finished, and after a failed read.
  void* Buf() const { return m_buf; }
  uint32_t BufSize() const { return m_bufSize; }
  // The real size of the file, also when only a part of it fitted a caller's buffer.
  uint32_t FileSize() const { return m_fileSize; }

  // The reader's side.
  void finishOwned(std::unique_ptr<unsigned char[]> data, uint32_t size) {
    m_owned = std::move(data);
    m_buf = m_owned.get();
    m_bufSize = size;
    m_fileSize = size;
    m_state = kFinished;
  }
  void finishInCaller(void* buf, uint32_t room, uint32_t fileSize) {
    m_owned.reset();
    m_buf = buf;
    m_bufSize = room;
    m_fileSize = fileSize;
    m_state = kFinished;
  }
  void fail() {
    m_owned.reset();
    m_buf = nullptr;
    m_bufSize = 0;
    m_fileSize = 0;
    m_state = kFailed;
  }

private:
  int m_state = kRunning;
  void* m_buf = nullptr;
  uint32_t m_bufSize = 0;
  uint32_t m_fileSize = 0;
  std::unique_ptr<unsigned char[]> m_owned;
};

}  // namespace Mobile
}  // namespace Vop
