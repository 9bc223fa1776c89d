/*
 * Carries out the file steps of a save with POSIX calls and replaces a file in one step. Device()
 * hands out the one DeviceFileSystem, whose Create gives a DeviceWriter that owns the descriptor
 * until Close or destruction. ReplaceFile uses the virtual functions alone, so it runs the same on
 * another implementation. Its order matters: the temporary file is written, synced and closed
 * before it is renamed, and the folder is synced last.
 */
#include "GameData/SaveFileSystem.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "Tovix2dEx/PlatformUtil.h"
#include "tovix2d/platform/FileUtils.h"

namespace {

bool writeAll(int fd, const uint8_t* p, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, p, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // A result of 0 for a non-zero request could repeat for ever, so it counts as a failure.
    if (n == 0) return false;
    p += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// Reads until the buffer is full or the file ends; -1 on a read error.
ssize_t readFull(int fd, uint8_t* p, std::size_t capacity) {
  std::size_t got = 0;
  while (got < capacity) {
    const ssize_t n = ::read(fd, p + got, capacity - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      return -1;
    }
    // 0 is the end of the file; the shorter count is a valid result.
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  return static_cast<ssize_t>(got);
}

class DeviceWriter final : public SaveFileSystem::Writer {
public:
  explicit DeviceWriter(int fd) : m_fd(fd) {}
  ~DeviceWriter() override {
    // Acts for a writer dropped without Close, which sets m_fd to -1.
    if (m_fd >= 0) ::close(m_fd);
  }
  DeviceWriter(const DeviceWriter&) = delete;
  DeviceWriter& operator=(const DeviceWriter&) = delete;

  bool Write(const void* bytes, std::size_t size) override {
    return m_fd >= 0 && writeAll(m_fd, static_cast<const uint8_t*>(bytes), size);
  }
  bool Sync() override { return m_fd >= 0 && ::fsync(m_fd) == 0; }
  bool Close() override {
    if (m_fd < 0) return false;
    const int fd = m_fd;
    // Cleared before the close, so that the destructor cannot close a number the system may have
    // given to another file by then.
    m_fd = -1;
    // Some file systems report a failed write-back only here; EINTR still closed the file.
    return ::close(fd) == 0 || errno == EINTR;
  }

private:
  int m_fd;
};

class DeviceFileSystem final : public SaveFileSystem {
public:
  bool CreateDirectory(const std::string& dir) override { return tovix2d::FileUtils::getInstance()->createDirectory(dir); }

  bool HasFreeSpace(const std::string& dir, uint32_t bytes) override {
    return Tovix2dEx::PlatformUtil::isAvailableDiscSpace(dir, static_cast<int32_t>(bytes));
  }

  bool Exists(const std::string& path) override {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
  }

  ReadResult Read(const std::string& path, void* buffer, std::size_t capacity) override {
    ReadResult result;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return result;
    result.opened = true;
    const ssize_t got = readFull(fd, static_cast<uint8_t*>(buffer), capacity);
    if (got < 0) {
      result.failed = true;
    } else {
      result.size = static_cast<std::size_t>(got);
      // A full buffer does not tell whether the file ends there, so one more byte is tried. With
      // capacity 100, a file of 100 bytes gives longer false, one of 101 gives size 100 and longer
      // true.
      if (result.size == capacity) {
        uint8_t probe = 0;
        const ssize_t more = readFull(fd, &probe, 1);
        if (more < 0) result.failed = true;
        result.longer = more > 0;
      }
    }
    ::close(fd);
    return result;
  }

  std::unique_ptr<Writer> Create(const std::string& path) override {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return nullptr;
    return std::make_unique<DeviceWriter>(fd);
  }

  bool Rename(const std::string& from, const std::string& to) override {
    return std::rename(from.c_str(), to.c_str()) == 0;
  }

  bool SyncDirectory(const std::string& dir) override {
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
  }

  bool Remove(const std::string& path) override { return std::remove(path.c_str()) == 0 || errno == ENOENT; }
};

}  // namespace

SaveFileSystem::Replaced SaveFileSystem::ReplaceFile(const std::string& dir, const std::string& temp,
                                                     const std::string& path, const void* bytes, std::size_t size) {
  std::unique_ptr<Writer> out = Create(temp);
  if (!out) return Replaced::kCannotCreate;
  // Sync is skipped after a failed write, but the close below runs in both cases.
  const bool written = out->Write(bytes, size) && out->Sync();
  const bool closed = out->Close();
  if (!written || !closed) {
    Remove(temp);
    return Replaced::kWriteFailed;
  }
  if (!Rename(temp, path)) {
    Remove(temp);
    return Replaced::kRenameFailed;
  }
  // Its result does not change the answer: the new file already stands under path.
  SyncDirectory(dir);
  return Replaced::kDone;
}

SaveFileSystem& SaveFileSystem::Device() {
  static DeviceFileSystem device;
  return device;
}
