/*
 * Keeps one script machine and hands its root-table values out as plain C++ types through SqUtil.
 * Load and Deserialize both fill slot "ConstRes" with a function and then run it, which creates
 * the slots the readers look up by name. The value readers start from a default that SqUtil
 * overwrites only on success, so a failed lookup needs no branch of its own. They do not look at
 * the loaded flag.
 */
#include "Script/ConstRes.h"

#include <climits>
#include <cstdint>

#include <squirrel.h>

#include "Script/SqUtil.h"

namespace Vop {

namespace {

constexpr const char* kSlot = "ConstRes";

// Keeps the low 32 bits and their sign: where SQInteger has 64 bits, 4294967301 (2^32 + 5) comes
// back as 5, while -1 stays -1.
int low32(SQInteger v) { return static_cast<int>(static_cast<int32_t>(static_cast<uint32_t>(v))); }

}  // namespace

struct ConstRes::Impl {
  Impl() : vm(sq_open(1024)) {}
  ~Impl() {
    if (vm != nullptr) sq_close(vm);
  }
  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;

  // Null when sq_open fails, which is why the methods that use it test it first.
  HSQUIRRELVM vm;
  bool loaded = false;
};

ConstRes::ConstRes() : m_impl(std::make_unique<Impl>()) {}

ConstRes::~ConstRes() = default;

bool ConstRes::Load(const void* text, std::size_t size) {
  if (text == nullptr || size == 0 || m_impl->vm == nullptr) return false;
  // Cleared before the attempt, so after a failed reload IsLoaded answers false even though slots
  // of the earlier load can still be read.
  m_impl->loaded = false;
  if (!SqUtil::Compile(m_impl->vm, kSlot, static_cast<const char*>(text), static_cast<SQInteger>(size))) return false;
  if (!SqUtil::Call(m_impl->vm, kSlot)) return false;
  m_impl->loaded = true;
  return true;
}

bool ConstRes::IsLoaded() const { return m_impl->loaded; }

int ConstRes::CalcSerializedSize() const {
  if (m_impl->vm == nullptr) return 0;
  const SQInteger n = SqUtil::CalcWriteSize(m_impl->vm, kSlot);
  // The -1 of a failed write passes through, and a size beyond int is reported as -1 too.
  return n > INT_MAX ? -1 : static_cast<int>(n);
}

bool ConstRes::Serialize(void* buffer, std::size_t size) const {
  if (buffer == nullptr || size == 0 || m_impl->vm == nullptr) return false;
  // A buffer smaller than CalcSerializedSize cuts the writer short, and the answer is then false.
  return SqUtil::WriteClosure(m_impl->vm, kSlot, buffer, static_cast<SQInteger>(size));
}

bool ConstRes::Deserialize(const void* bytes, std::size_t size) {
  if (bytes == nullptr || size == 0 || m_impl->vm == nullptr) return false;
  m_impl->loaded = false;
  if (!SqUtil::ReadClosure(m_impl->vm, kSlot, bytes, static_cast<SQInteger>(size))) return false;
  // The bytes hold the compiled function, not the values it makes, so it has to run again here.
  if (!SqUtil::Call(m_impl->vm, kSlot)) return false;
  m_impl->loaded = true;
  return true;
}

bool ConstRes::Bool(const char* name) const {
  bool v = false;
  if (m_impl->vm != nullptr) SqUtil::Bool(m_impl->vm, v, name);
  return v;
}

int ConstRes::Int(const char* name) const {
  SQInteger v = 0;
  if (m_impl->vm != nullptr) SqUtil::Int(m_impl->vm, v, name);
  return low32(v);
}

float ConstRes::Float(const char* name) const {
  SQFloat v = 0.0f;
  if (m_impl->vm != nullptr) SqUtil::Float(m_impl->vm, v, name);
  return v;
}

const char* ConstRes::Str(const char* name) const {
  const SQChar* v = "";
  if (m_impl->vm != nullptr) SqUtil::Str(m_impl->vm, v, name);
  return v;
}

bool ConstRes::BoolFromArray(const char* name, int index) const {
  bool v = false;
  if (m_impl->vm != nullptr) SqUtil::BoolFromArray(m_impl->vm, v, name, index);
  return v;
}

int ConstRes::IntFromArray(const char* name, int index) const {
  SQInteger v = 0;
  if (m_impl->vm != nullptr) SqUtil::IntFromArray(m_impl->vm, v, name, index);
  return low32(v);
}

float ConstRes::FloatFromArray(const char* name, int index) const {
  SQFloat v = 0.0f;
  if (m_impl->vm != nullptr) SqUtil::FloatFromArray(m_impl->vm, v, name, index);
  return v;
}

const char* ConstRes::StrFromArray(const char* name, int index) const {
  const SQChar* v = "";
  if (m_impl->vm != nullptr) SqUtil::StrFromArray(m_impl->vm, v, name, index);
  return v;
}

int ConstRes::SizeOfArray(const char* name) const {
  SQInteger v = 0;
  if (m_impl->vm != nullptr) SqUtil::SizeOfArray(m_impl->vm, v, name);
  // The -1 for a value without a size gets through, because SqUtil stores it before reporting
  // failure; a missing name leaves the 0.
  return v > INT_MAX ? INT_MAX : static_cast<int>(v);
}

bool ConstRes::BoolFromTable(const char* name, const char* key) const {
  bool v = false;
  if (m_impl->vm != nullptr) SqUtil::BoolFromTable(m_impl->vm, v, name, key);
  return v;
}

int ConstRes::IntFromTable(const char* name, const char* key) const {
  SQInteger v = 0;
  if (m_impl->vm != nullptr) SqUtil::IntFromTable(m_impl->vm, v, name, key);
  return low32(v);
}

float ConstRes::FloatFromTable(const char* name, const char* key) const {
  SQFloat v = 0.0f;
  if (m_impl->vm != nullptr) SqUtil::FloatFromTable(m_impl->vm, v, name, key);
  return v;
}

const char* ConstRes::StrFromTable(const char* name, const char* key) const {
  const SQChar* v = "";
  if (m_impl->vm != nullptr) SqUtil::StrFromTable(m_impl->vm, v, name, key);
  return v;
}

int ConstRes::SizeOfTable(const char* name) const { return SizeOfArray(name); }

}  // namespace Vop
