/*
 * Presents a file read as a handle whose state, buffer and sizes come from an ImplBase. That is
 * either an implementation passed in, or an ImplStored that starts as running and is completed by
 * finishOwned, finishInCaller or fail. Those three go through stored(), which replaces any other
 * implementation first. Sizes are 64-bit inside and narrowed only when read from the handle.
 */
#include "Mobile/FileR.h"

#include <algorithm>
#include <limits>

namespace Vop {
namespace Mobile {

namespace {
// Game files are far below 4 GiB; a larger count is shown as the largest one.
std::uint32_t narrowSize(std::int64_t size) {
  // A negative size would wrap in the cast: -1 would become 4294967295.
  if (size <= 0) return 0;
  return static_cast<std::uint32_t>(
      std::min<std::int64_t>(size, std::numeric_limits<std::uint32_t>::max()));
}
}  // namespace

class FileR::ImplStored : public FileR::ImplBase {
public:
  void* Buf() const override { return m_buf; }
  std::int64_t BufSize() const override { return m_bufSize; }
  std::int64_t FileSize() const override { return m_fileSize; }

  void finishOwned(std::unique_ptr<unsigned char[]> data, std::uint32_t size) {
    m_owned = std::move(data);
    // Taken from m_owned, because data is empty after the move.
    m_buf = m_owned.get();
    m_bufSize = size;
    m_fileSize = size;
    m_state = kFinished;
  }
  void finishInCaller(void* buf, std::uint32_t room, std::uint32_t fileSize) {
    // Drops a buffer owned from an earlier finish. The new one stays the caller's and must outlive
    // its use through this handle; room 100 with fileSize 250 means the file did not fit.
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

protected:
  int Result() const override { return m_state; }

private:
  int m_state = kRunning;
  void* m_buf = nullptr;
  std::int64_t m_bufSize = 0;
  std::int64_t m_fileSize = 0;
  std::unique_ptr<unsigned char[]> m_owned;
};

File::~File() = default;

FileR::ImplBase::~ImplBase() = default;

void FileR::ImplBase::ReadROM(FileR& /*file*/, int /*archive*/, const wchar_t* /*path*/) {}

int FileR::ImplBase::State() const {
  switch (Result()) {
    case kRunning: return kRunning;
    case kFinished: return kFinished;
    // Unknown results count as failed, so a loop polling for the end of kRunning stops.
    default: return kFailed;
  }
}

void FileR::ImplBase::Access(FileR& file, int archive, const wchar_t* path) {
  if (archive == 0 || archive == 1) ReadROM(file, archive, path);
}

FileR::FileR() : m_impl(std::make_unique<ImplStored>()) {}

FileR::FileR(std::unique_ptr<ImplBase> impl) : m_impl(std::move(impl)) {
  // Keeps m_impl non-null, which State, Buf and the size getters rely on.
  if (!m_impl) m_impl = std::make_unique<ImplStored>();
}

FileR::~FileR() = default;

int FileR::State() const { return m_impl->State(); }

void* FileR::Buf() const { return m_impl->Buf(); }
std::uint32_t FileR::BufSize() const { return narrowSize(m_impl->BufSize()); }
std::uint32_t FileR::FileSize() const { return narrowSize(m_impl->FileSize()); }

FileR::ImplStored& FileR::stored() {
  auto* impl = dynamic_cast<ImplStored*>(m_impl.get());
  if (impl == nullptr) {
    auto fresh = std::make_unique<ImplStored>();
    impl = fresh.get();
    // Destroys the previous implementation with whatever it owned; impl already points at the new
    // object, which the move does not relocate.
    m_impl = std::move(fresh);
  }
  return *impl;
}

void FileR::finishOwned(std::unique_ptr<unsigned char[]> data, std::uint32_t size) {
  stored().finishOwned(std::move(data), size);
}

void FileR::finishInCaller(void* buf, std::uint32_t room, std::uint32_t fileSize) {
  stored().finishInCaller(buf, room, fileSize);
}

void FileR::fail() { stored().fail(); }

}  // namespace Mobile
}  // namespace Vop
