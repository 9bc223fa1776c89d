#pragma once

#include <memory>
#include <string>

// Diagnostic text gathered in a 4096-byte pool that empties itself once it holds 2048 bytes
// or when text has aged 120 updates. It writes no file: the file name and the switch are kept
// for a file output the game does not have.
class PoolFileLog {
public:
  PoolFileLog();
  virtual ~PoolFileLog();
  PoolFileLog(const PoolFileLog&) = delete;
  PoolFileLog& operator=(const PoolFileLog&) = delete;

  void Print(const char* text);
  void Update();
  void SetFileName(const std::u16string& name);
  void SetFileWrite(bool flag);

  const char* Text() const;
  int Length() const;
  const std::u16string& FileName() const;
  bool IsFileWrite() const;

private:
  class Impl;
  std::unique_ptr<Impl> m_impl;
};
