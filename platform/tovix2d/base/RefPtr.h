#pragma once

#include <cstddef>
#include <utility>

#include "tovix2d/base/Ref.h"

namespace tovix2d {

// Holds one reference to an engine object for as long as it lives.
template <class T>
class RefPtr {
public:
  RefPtr() = default;
  RefPtr(std::nullptr_t) {}
  RefPtr(T* p) : m_ptr(p) { retainPtr(); }
  RefPtr(const RefPtr& o) : m_ptr(o.m_ptr) { retainPtr(); }
  RefPtr(RefPtr&& o) noexcept : m_ptr(o.m_ptr) { o.m_ptr = nullptr; }
  template <class U>
  RefPtr(const RefPtr<U>& o) : m_ptr(o.get()) { retainPtr(); }
  ~RefPtr() { releasePtr(); }

  RefPtr& operator=(const RefPtr& o) {
    reset(o.m_ptr);
    return *this;
  }
  RefPtr& operator=(RefPtr&& o) noexcept {
    if (this != &o) {
      releasePtr();
      m_ptr = o.m_ptr;
      o.m_ptr = nullptr;
    }
    return *this;
  }
  RefPtr& operator=(T* p) {
    reset(p);
    return *this;
  }
  RefPtr& operator=(std::nullptr_t) {
    reset();
    return *this;
  }

  // Retains the new object before releasing the old one, so self-assignment is safe.
  void reset(T* p = nullptr) {
    T* old = m_ptr;
    m_ptr = p;
    retainPtr();
    if (old) old->release();
  }

  T* get() const { return m_ptr; }
  T* operator->() const { return m_ptr; }
  T& operator*() const { return *m_ptr; }
  operator T*() const { return m_ptr; }

private:
  void retainPtr() {
    if (m_ptr) m_ptr->retain();
  }
  void releasePtr() {
    if (m_ptr) m_ptr->release();
    m_ptr = nullptr;
  }

  T* m_ptr = nullptr;
};

// Takes over the creator's reference of a new object (no autorelease pool involved).
template <class T>
RefPtr<T> adoptRef(T* fresh) {
  RefPtr<T> held(fresh);
  if (fresh) fresh->release();
  return held;
}

template <class U, class T>
RefPtr<U> dynamicRefCast(const RefPtr<T>& p) {
  return RefPtr<U>(dynamic_cast<U*>(p.get()));
}

// Makes a T with init(args...) and answers it held; empty when init fails.
template <class T, class... Args>
RefPtr<T> makeRef(Args&&... args) {
  return RefPtr<T>(createAutoreleased<T>(std::forward<Args>(args)...));
}

}  // namespace tovix2d
