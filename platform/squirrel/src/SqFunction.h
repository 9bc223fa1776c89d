#pragma once

#include <cstdint>
#include <vector>

#include "SqValue.h"

namespace sq {

// A compiled function: stack code, its constants (integers, floats, strings) and the
// functions defined inside it. Slot 0 of its frame is `this`, then the parameters.
struct FuncProto final : Object {
  explicit FuncProto(State* s) : Object(s, OT_FUNCPROTO) {}
  void clear() override {
    std::vector<Value>().swap(consts);
    std::vector<Value>().swap(funcs);
    name.release();
    source.release();
  }

  std::vector<uint32_t> code;
  std::vector<Value> consts;
  std::vector<Value> funcs;
  Value name;
  Value source;
  uint32_t nparams = 1;
  uint32_t nlocals = 1;
  uint32_t maxstack = 0;
  bool varargs = false;
};

struct Closure final : Object {
  Closure(State* s, const Value& p) : Object(s, OT_CLOSURE), proto(p) {}
  void clear() override { proto.release(); }
  FuncProto* fp() const { return proto.as<FuncProto>(); }

  Value proto;
};

struct NativeClosure final : Object {
  NativeClosure(State* s, SQFUNCTION f) : Object(s, OT_NATIVECLOSURE), fn(f) {}
  void clear() override { std::vector<Value>().swap(freevars); }

  SQFUNCTION fn;
  std::vector<Value> freevars;
};

}  // namespace sq
