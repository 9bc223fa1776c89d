#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "SqFunction.h"
#include "SqValue.h"

namespace sq {
class State;
struct Thread;
}  // namespace sq

// One machine: its stack, its call frames and its last error. Threads made by sq_newthread
// are further machines over the same state.
struct SQVM {
  struct Frame {
    sq::FuncProto* proto;
    const uint32_t* ip;
    std::size_t base;  // index of `this`; the callee sits just below
    bool entry;        // returns to the caller outside
    bool ctor;         // answers `this`, the new instance, instead of the returned value
  };

  SQVM(sq::State* s, sq::Thread* owner, std::size_t stackSize = 64);
  ~SQVM();
  SQVM(const SQVM&) = delete;
  SQVM& operator=(const SQVM&) = delete;

  void reset();

  // Stack as the interface sees it: 1 is the first value of the current call, -1 the top.
  sq::Value* at(SQInteger idx);
  void push(sq::Value v);
  void pop(std::size_t n);
  std::size_t apiTop() const { return top - apiBase; }

  // Calls stack[callee] with the nargs values above it (`this` first) and leaves the stack at
  // callee + 1. False on a run-time error, whose text is in lastError.
  bool call(std::size_t callee, std::size_t nargs, sq::Value& result);

  bool fail(const std::string& message);

  // Reads and writes of slots with the language's rules; false with lastError set on failure.
  bool get(const sq::Value& self, const sq::Value& key, sq::Value& out);
  bool set(const sq::Value& self, const sq::Value& key, const sq::Value& val);
  bool newSlot(const sq::Value& self, const sq::Value& key, const sq::Value& val);

  sq::State* ss;
  sq::Thread* thread;
  std::vector<sq::Value> stack;
  std::size_t top = 0;
  std::size_t apiBase = 0;
  std::vector<Frame> frames;
  sq::Value lastError;
  int nativeDepth = 0;

private:
  bool ensureStack(std::size_t n);
  bool execute();
  bool callNative(std::size_t callee, std::size_t nargs, sq::Value& result);
  bool enterClosure(std::size_t callee, std::size_t nargs, bool entry, bool ctor);
  void unwindTo(std::size_t frameCount, std::size_t callee);

public:
  // Reads without the methods every value of a kind answers.
  bool rawGet(const sq::Value& self, const sq::Value& key, sq::Value& out);

private:
  sq::Value m_result;
};

namespace sq {

struct Thread final : Object {
  Thread(State* s, std::size_t stackSize);
  ~Thread() override;
  void clear() override { vm->reset(); }

  std::unique_ptr<SQVM> vm;
};

}  // namespace sq
