#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

// The file operations of the save file. The game uses the device's files; a test puts its own
// disk in their place to stop a save at any step.
class SaveFileSystem {
public:
  // One file opened for writing ("wb": created or truncated).
  class Writer {
  public:
    virtual ~Writer() = default;
    // Writes every byte or answers false.
    virtual bool Write(const void* bytes, std::size_t size) = 0;
    // Flushes what was written to the device.
    virtual bool Sync() = 0;
    // Closes the file; false when the close reports an error. Called once.
    virtual bool Close() = 0;
  };

  struct ReadResult {
    bool opened = false;  // false: missing or unreadable
    bool failed = false;  // a read error after opening
    std::size_t size = 0;  // bytes read, at most the capacity
    bool longer = false;  // the file holds more than the capacity
  };

  virtual ~SaveFileSystem() = default;

  virtual bool CreateDirectory(const std::string& dir) = 0;
  // True when the device of dir has more than `bytes` free.
  virtual bool HasFreeSpace(const std::string& dir, uint32_t bytes) = 0;
  virtual bool Exists(const std::string& path) = 0;
  // Reads at most capacity bytes from the start of the file.
  virtual ReadResult Read(const std::string& path, void* buffer, std::size_t capacity) = 0;
  // Null when the file cannot be opened.
  virtual std::unique_ptr<Writer> Create(const std::string& path) = 0;
  // Replaces `to` by `from` in one step.
  virtual bool Rename(const std::string& from, const std::string& to) = 0;
  // Makes the renames and removals in dir durable.
  virtual bool SyncDirectory(const std::string& dir) = 0;
  // True when the file is gone afterwards (a missing file is no error).
  virtual bool Remove(const std::string& path) = 0;

  // Replaces `path` (in `dir`) by the bytes so that, wherever the write stops, the old file or
  // the new one is there: written to `temp`, synced, renamed over `path`, the folder synced.
  // A failed step removes `temp` and leaves `path` as it was.
  enum class Replaced { kDone, kCannotCreate, kWriteFailed, kRenameFailed };
  Replaced ReplaceFile(const std::string& dir, const std::string& temp, const std::string& path, const void* bytes,
                       std::size_t size);

  // The device's files through the C library; free space is asked of the platform.
  static SaveFileSystem& Device();
};
