#pragma once

#include <memory>
#include <new>
#include <utility>

namespace tovix2d {

// The engine's reference-counted object. A new object holds one reference owned by its
// creator; autorelease() hands that reference to the current autorelease pool, which drops
// it when the pool is cleared (once per frame).
class Ref {
public:
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;
  virtual ~Ref();

  void retain();
  void release();
  Ref* autorelease();
  unsigned int getReferenceCount() const { return m_referenceCount; }

protected:
  Ref() = default;

private:
  unsigned int m_referenceCount = 1;
};

// Run-time type test over the engine's objects.
template <class T>
bool isKindOf(const Ref* object) {
  return dynamic_cast<const T*>(object) != nullptr;
}

// Makes a T, runs init(args...) and hands it to the autorelease pool; none when init fails.
template <class T, class... Args>
T* createAutoreleased(Args&&... args) {
  std::unique_ptr<T> object(new (std::nothrow) T());
  if (!object || !object->init(std::forward<Args>(args)...)) return nullptr;
  T* raw = object.release();
  raw->autorelease();
  return raw;
}

// The same with an initialiser of its own: initFn(T&) answers whether it succeeded.
template <class T, class InitFn>
T* createAutoreleasedBy(InitFn&& initFn) {
  std::unique_ptr<T> object(new (std::nothrow) T());
  if (!object || !initFn(*object)) return nullptr;
  T* raw = object.release();
  raw->autorelease();
  return raw;
}

}  // namespace tovix2d
