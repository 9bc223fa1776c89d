#pragma once

#include <cstdint>
#include <memory>

namespace Vop {
namespace Mobile {

// A file result of the framework's file access, polled by State().
class File {
public:
  File() = default;
  File(const File&) = delete;
  File& operator=(const File&) = delete;

  virtual int State() const = 0;
  virtual const wchar_t* FileName() const = 0;
  virtual ~File();
  virtual void Access() = 0;
  // Every file comes through the engine's file functions, none from an archive.
  int Archive() const { return -1; }
};

// A read handle: the bytes of one file, either in the caller's buffer or in one it owns.
class FileR : public File {
public:
  enum State_ { kRunning = 0, kFinished = 1, kFailed = 2 };

  // Where the bytes come from: a file request, or what the reader's side stored.
  class ImplBase {
  public:
    ImplBase() = default;
    ImplBase(const ImplBase&) = delete;
    ImplBase& operator=(const ImplBase&) = delete;
    virtual ~ImplBase();
    // Archives are not read by the framework itself.
    virtual void ReadROM(FileR& file, int archive, const wchar_t* path);
    virtual void* Buf() const = 0;
    virtual std::int64_t BufSize() const = 0;
    virtual std::int64_t FileSize() const = 0;

    // The request's result 0 pending, 1 done, any other value failed.
    int State() const;
    void Access(FileR& file, int archive, const wchar_t* path);

  protected:
    virtual int Result() const = 0;
  };

  // A handle the reader's side completes with finishOwned, finishInCaller or fail.
  FileR();
  explicit FileR(std::unique_ptr<ImplBase> impl);
  ~FileR() override;

  int State() const override;
  const wchar_t* FileName() const override { return nullptr; }
  void Access() override {}

  // Null until the read has finished, and after a failed read.
  void* Buf() const;
  std::uint32_t BufSize() const;
  // The real size of the file, also when only a part of it fitted a caller's buffer.
  std::uint32_t FileSize() const;

  // The reader's side.
  void finishOwned(std::unique_ptr<unsigned char[]> data, std::uint32_t size);
  void finishInCaller(void* buf, std::uint32_t room, std::uint32_t fileSize);
  void fail();

private:
  class ImplStored;
  ImplStored& stored();

  std::unique_ptr<ImplBase> m_impl;
};

}  // namespace Mobile
}  // namespace Vop
