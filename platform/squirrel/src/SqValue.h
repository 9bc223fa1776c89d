#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "squirrel.h"

namespace sq {

class State;

inline bool isCounted(SQObjectType t) { return t >= OT_STRING; }

// Base of every counted object. Containers are also linked into their state's list so that
// closing a machine frees cycles that counting alone would keep.
struct Object {
  Object(State* s, SQObjectType k) : kind(k), state(s) {}
  virtual ~Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // Drops every reference this object holds to others.
  virtual void clear() {}

  uint32_t refs = 0;
  SQObjectType kind;
  State* state;
  Object* prev = nullptr;
  Object* next = nullptr;
  std::size_t charged = 0;
};

void disposeObject(Object* o);

class Value {
public:
  Value() { u.i = 0; }
  explicit Value(Object* o) : type(o->kind) {
    u.o = o;
    ++o->refs;
  }
  Value(const Value& v) : type(v.type), u(v.u) {
    if (isCounted(type)) ++u.o->refs;
  }
  Value(Value&& v) noexcept : type(v.type), u(v.u) {
    v.type = OT_NULL;
    v.u.i = 0;
  }
  Value& operator=(const Value& v) {
    if (isCounted(v.type)) ++v.u.o->refs;
    release();
    type = v.type;
    u = v.u;
    return *this;
  }
  Value& operator=(Value&& v) noexcept {
    if (this != &v) {
      release();
      type = v.type;
      u = v.u;
      v.type = OT_NULL;
      v.u.i = 0;
    }
    return *this;
  }
  ~Value() { release(); }

  static Value integer(SQInteger i) {
    Value v;
    v.type = OT_INTEGER;
    v.u.i = i;
    return v;
  }
  static Value number(SQFloat f) {
    Value v;
    v.type = OT_FLOAT;
    v.u.f = f;
    return v;
  }
  static Value boolean(bool b) {
    Value v;
    v.type = OT_BOOL;
    v.u.i = b ? 1 : 0;
    return v;
  }
  static Value userPointer(SQUserPointer p) {
    Value v;
    v.type = OT_USERPOINTER;
    v.u.p = p;
    return v;
  }

  void release() {
    if (isCounted(type)) {
      Object* o = u.o;
      type = OT_NULL;
      u.i = 0;
      if (--o->refs == 0) disposeObject(o);
    } else {
      type = OT_NULL;
      u.i = 0;
    }
  }

  bool isNull() const { return type == OT_NULL; }
  bool isNumber() const { return type == OT_INTEGER || type == OT_FLOAT; }
  SQFloat toFloat() const { return type == OT_INTEGER ? static_cast<SQFloat>(u.i) : u.f; }
  template <class T>
  T* as() const {
    return static_cast<T*>(u.o);
  }

  SQObjectType type = OT_NULL;
  union {
    SQInteger i;
    SQFloat f;
    SQUserPointer p;
    Object* o;
  } u;
};

// Identity as a table key: numbers by value and type, strings by their interned object.
inline bool rawEqual(const Value& a, const Value& b) {
  if (a.type != b.type) return false;
  switch (a.type) {
    case OT_NULL:
      return true;
    case OT_INTEGER:
    case OT_BOOL:
      return a.u.i == b.u.i;
    case OT_FLOAT: {
      uint32_t x, y;
      std::memcpy(&x, &a.u.f, 4);
      std::memcpy(&y, &b.u.f, 4);
      return x == y;
    }
    case OT_USERPOINTER:
      return a.u.p == b.u.p;
    default:
      return a.u.o == b.u.o;
  }
}

inline uint64_t mix64(uint64_t x) {
  x ^= x >> 33;
  x *= 0xff51afd7ed558ccdULL;
  x ^= x >> 33;
  return x;
}

// SQFloat to SQInteger toward zero, without the undefined overflow of a plain cast.
inline SQInteger floatToInteger(SQFloat f) {
  if (!(f == f)) return 0;
  if (f >= 9223372036854775807.0f) return INT64_MAX;
  if (f <= -9223372036854775808.0f) return INT64_MIN;
  return static_cast<SQInteger>(f);
}

}  // namespace sq
