#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "SqString.h"
#include "SqValue.h"
#include "sqlimits.h"

namespace sq {

// What all machines of one sq_open share: the root table, the compile-time constants, the
// string pool, the objects made and the bounds.
class State {
public:
  State();
  ~State();
  State(const State&) = delete;
  State& operator=(const State&) = delete;

  Value newString(std::string_view s);

  template <class T, class... A>
  T* create(A&&... args) {
    T* o = new T(this, std::forward<A>(args)...);
    link(o);
    charge(o, sizeof(T));
    return o;
  }
  template <class T, class... A>
  Value make(A&&... args) {
    return Value(create<T>(std::forward<A>(args)...));
  }

  void dispose(Object* o);
  void charge(Object* o, std::size_t bytes) {
    memUsed += bytes;
    if (o != nullptr) o->charged += bytes;
  }
  bool overMemory() const { return memUsed > memLimit; }
  bool roomFor(std::size_t bytes) const { return memUsed <= memLimit && bytes <= memLimit - memUsed; }

  SQVM* mainVm() const { return m_main.get(); }

  Value root;
  Value consts;
  // Methods every value of a kind answers (len, append, tostring, ...).
  Value numberMethods;
  Value stringMethods;
  Value arrayMethods;
  Value tableMethods;
  // References taken with sq_addref: the object, a strong value and the count.
  std::unordered_map<Object*, std::pair<Value, std::size_t>> refs;

  int64_t stepLimit = SQ_DEFAULT_STEP_LIMIT;
  int64_t stepsLeft = 0;
  std::size_t memLimit = SQ_DEFAULT_MEMORY_LIMIT;
  std::size_t memUsed = 0;
  // Calls from outside that are running; the step budget starts afresh at the outermost one.
  int outerCalls = 0;

private:
  void link(Object* o);
  void unlink(Object* o);
  void growStrings();

  std::unique_ptr<SQVM> m_main;
  std::vector<String*> m_buckets;
  std::size_t m_strings = 0;
  Object* m_head = nullptr;
  std::vector<Object*> m_pending;
  bool m_draining = false;
};

}  // namespace sq
