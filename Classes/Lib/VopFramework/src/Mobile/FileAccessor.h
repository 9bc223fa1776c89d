#pragma once

#include <memory>
#include <string>

#include "Mobile/FileR.h"

namespace Vop {
namespace Mobile {

// "rom:/data/Param/ActTbl.bin" -> "Param/ActTbl.bin"; other paths pass unchanged.
std::string getWCharToChar(const wchar_t* path);

// The framework's file access by "rom:/data/" paths over the engine extensions' file
// functions. Save data is written elsewhere: the save operations do nothing.
class FileAccessor {
public:
  // Taken by every operation and not used: every file comes through the engine's file utilities.
  enum Archive : int {};

  FileAccessor();
  virtual ~FileAccessor();
  FileAccessor(const FileAccessor&) = delete;
  FileAccessor& operator=(const FileAccessor&) = delete;

  void Initialize(bool, bool) {}
  void Finalize() {}

  // The whole file, read now; n is passed on and not used.
  std::unique_ptr<FileR> ReadSync(const wchar_t* path, Archive archive, int n);
  // The whole file, completed on the main thread in a later frame; poll State().
  std::unique_ptr<FileR> Read(const wchar_t* path, Archive archive, int n);
  // The file's first bytes into the window buf + offset (size bytes when size > 0, else the
  // rest of the buffer); without a buffer the whole file.
  std::unique_ptr<FileR> ReadSync(const wchar_t* path, Archive archive, void* buf, long bufSize, long offset,
                                  long size);
  // The same: these forms complete at once.
  std::unique_ptr<FileR> Read(const wchar_t* path, Archive archive, void* buf, long bufSize, long offset,
                              long size);
  bool Exist(const wchar_t* path, Archive archive);
  // Frees the result and a buffer its read allocated.
  void Destroy(std::unique_ptr<File> file);

  std::unique_ptr<File> Write(const wchar_t* path, Archive archive, const void* data, long size);
  std::unique_ptr<File> WriteSync(const wchar_t* path, Archive archive, const void* data, long size);
  bool Delete(const wchar_t* path, Archive archive);
  bool DeleteSync(const wchar_t* path, Archive archive);
  bool Try(const wchar_t* path, Archive archive);
  void CommitSave() {}
  void MountSave() {}
  void UnmountSave() {}
  void FormatSave() {}
  void FormatSaveSync() {}
  void WaitFormatSave() {}
  bool IsFormatSave() const { return false; }
};

}  // namespace Mobile
}  // namespace Vop
