#pragma once

#include <jni.h>

#include <utility>

namespace Jni {

class VMHelper;

namespace Internal {
// A new global reference of the object (null stays null).
jobject newGlobalReference(VMHelper& vm, jobject object);
// Deletes a local or a global reference on the calling thread.
void deleteReference(VMHelper& vm, bool isLocal, jobject object);
// For destructors: deletes the reference and reports a failure on the standard error stream.
void deleteReferenceNoThrow(VMHelper& vm, bool isLocal, jobject object) noexcept;
}  // namespace Internal

// Owns one Java reference; moving hands it over, destroying deletes it.
template <class T>
class Reference {
public:
  Reference(VMHelper& vm, T object, bool isGlobal) : m_vm_helper(&vm), m_object(object), m_is_global(isGlobal) {}
  explicit Reference(VMHelper& vm) : Reference(vm, nullptr, true) {}
  ~Reference() { reset(); }

  Reference(Reference&& other) noexcept
      : m_vm_helper(other.m_vm_helper), m_object(std::exchange(other.m_object, nullptr)),
        m_is_global(other.m_is_global) {}
  Reference& operator=(Reference&& other) noexcept {
    if (this != &other) {
      reset();
      m_vm_helper = other.m_vm_helper;
      m_object = std::exchange(other.m_object, nullptr);
      m_is_global = other.m_is_global;
    }
    return *this;
  }
  Reference(const Reference&) = delete;
  Reference& operator=(const Reference&) = delete;

  T get() const { return m_object; }
  bool isGlobal() const { return m_is_global; }
  explicit operator bool() const { return m_object != nullptr; }
  VMHelper& vmHelper() const { return *m_vm_helper; }

  // Gives the reference up without deleting it.
  T release() { return std::exchange(m_object, nullptr); }

private:
  void reset() noexcept {
    if (m_object != nullptr) {
      Internal::deleteReferenceNoThrow(*m_vm_helper, !m_is_global, std::exchange(m_object, nullptr));
    }
  }

  VMHelper* m_vm_helper;  // by reference; a pointer so that handles can move
  T m_object;
  bool m_is_global;
};

// A global reference handle made from a local reference; the local one is deleted.
template <class T>
Reference<T> globalFromLocal(VMHelper& vm, T local) {
  if (local == nullptr) {
    return Reference<T>(vm, nullptr, true);
  }
  Reference<jobject> localHandle(vm, local, false);
  return Reference<T>(vm, static_cast<T>(Internal::newGlobalReference(vm, local)), true);
}

}  // namespace Jni
