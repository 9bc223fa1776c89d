#pragma once

#include <cstddef>
#include <memory>

namespace Vop {

// One constant table: a script compiled into its own machine and run once, read afterwards by
// name, array index or table key. The compiled script can be kept as bytes and restored
// without compiling again. Not for use from two threads at once.
class ConstRes {
public:
  ConstRes();
  virtual ~ConstRes();
  ConstRes(const ConstRes&) = delete;
  ConstRes& operator=(const ConstRes&) = delete;

  // Compiles the text into root slot "ConstRes" and runs it; slots of an earlier load remain
  // unless replaced. False for no text, a compile error or a run-time error (slots made
  // before the error stay).
  bool Load(const void* text, std::size_t size);
  bool IsLoaded() const;
  // Bytes Serialize needs; -1 when writing fails, 0 without a compiled script.
  int CalcSerializedSize() const;
  bool Serialize(void* buffer, std::size_t size) const;
  // As Load, from bytes written by Serialize.
  bool Deserialize(const void* bytes, std::size_t size);

  // Readers answer false, 0, 0.0 or "" for a missing name, key or index or another type.
  // Strings point into the table and live as long as it and its slot.
  bool Bool(const char* name) const;
  int Int(const char* name) const;
  float Float(const char* name) const;
  const char* Str(const char* name) const;
  bool BoolFromArray(const char* name, int index) const;
  int IntFromArray(const char* name, int index) const;
  float FloatFromArray(const char* name, int index) const;
  const char* StrFromArray(const char* name, int index) const;
  // Elements of an array, slots of a table, bytes of a string; 0 when missing, -1 otherwise.
  int SizeOfArray(const char* name) const;
  bool BoolFromTable(const char* name, const char* key) const;
  int IntFromTable(const char* name, const char* key) const;
  float FloatFromTable(const char* name, const char* key) const;
  const char* StrFromTable(const char* name, const char* key) const;
  int SizeOfTable(const char* name) const;

private:
  struct Impl;
  std::unique_ptr<Impl> m_impl;
};

}  // namespace Vop
