// The library's C interface over the machine, the compiler and the closure stream.

#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "SqArray.h"
#include "SqClass.h"
#include "SqCompiler.h"
#include "SqFunction.h"
#include "SqState.h"
#include "SqStream.h"
#include "SqTable.h"
#include "SqVm.h"
#include "sqlimits.h"
#include "squirrel.h"

using sq::Value;

namespace {

// Misuse through the interface (a bad index, too few values) is answered, never undefined.
const Value kNull;

// A bad index reads as null, so the type tests of the callers refuse it like a script null. The
// reference may point into the stack; callers that pop before using the value take a copy first.
const Value& get(HSQUIRRELVM v, SQInteger idx) {
  const Value* p = v->at(idx);
  return p != nullptr ? *p : kNull;
}

SQRESULT fail(HSQUIRRELVM v, const std::string& message) {
  v->fail(message);
  return SQ_ERROR;
}

}  // namespace

extern "C" {

// The State owns the main machine handed out here, and sq_close() frees both through v->ss.
// Running out of memory gives a null pointer instead of an exception crossing the C interface.
HSQUIRRELVM sq_open(SQInteger initialstacksize) {
  try {
    auto* ss = new sq::State();
    SQVM* v = ss->mainVm();
    // The stack is only ever enlarged here, never cut, and a request above 1048576 values is held
    // to that number.
    if (initialstacksize > 0 && static_cast<std::size_t>(initialstacksize) > v->stack.size()) {
      v->stack.resize(std::min<std::size_t>(static_cast<std::size_t>(initialstacksize), 1u << 20));
    }
    return v;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

// The new machine belongs to the Thread object pushed on friendvm's stack, so the returned pointer
// holds only while something refers to that object. A size of zero or less gives 64 values.
HSQUIRRELVM sq_newthread(HSQUIRRELVM friendvm, SQInteger initialstacksize) {
  const std::size_t size = initialstacksize > 0 ? static_cast<std::size_t>(std::min<SQInteger>(initialstacksize, 1 << 20)) : 64;
  sq::Thread* t = friendvm->ss->create<sq::Thread>(size);
  friendvm->push(Value(t));
  return t->vm.get();
}

// The State goes with everything in it, so every other machine that shares it ends too.
void sq_close(HSQUIRRELVM v) {
  if (v == nullptr) return;
  delete v->ss;
}

// A machine counts as running while it has script frames or is inside a native function.
// SQ_VMSTATE_SUSPENDED is never answered.
SQInteger sq_getvmstate(HSQUIRRELVM v) {
  return (!v->frames.empty() || v->nativeDepth > 0) ? SQ_VMSTATE_RUNNING : SQ_VMSTATE_IDLE;
}

SQRESULT sq_wakeupvm(HSQUIRRELVM v, SQBool, SQBool, SQBool) {
  // Nothing in this build suspends a machine.
  return fail(v, "cannot resume a machine that is not suspended");
}

// On success exactly one closure is pushed; on failure nothing is, and the compiler's message goes
// to the machine through fail(). An absent source name becomes an empty one.
SQRESULT sq_compilebuffer(HSQUIRRELVM v, const SQChar* s, SQInteger size, const SQChar* sourcename, SQBool) {
  if (s == nullptr || size < 0) return fail(v, "no script text");
  Value proto;
  std::string error;
  if (!sq::compileScript(*v->ss, s, static_cast<std::size_t>(size), sourcename != nullptr ? sourcename : "", proto, error)) {
    return fail(v, error);
  }
  v->push(v->ss->make<sq::Closure>(proto));
  return SQ_OK;
}

// params counts `this`, and the function lies just below it. With function, this and one argument
// on the stack, params is 2 and callee is top - 3; params equal to the whole stack height would
// leave no room for the function and is refused.
SQRESULT sq_call(HSQUIRRELVM v, SQInteger params, SQBool retval, SQBool) {
  if (params < 1 || static_cast<std::size_t>(params) >= v->apiTop()) return fail(v, "sq_call: not enough values on the stack");
  const std::size_t callee = v->top - static_cast<std::size_t>(params) - 1;
  Value result;
  if (!v->call(callee, static_cast<std::size_t>(params), result)) return SQ_ERROR;
  if (retval) v->push(std::move(result));
  return SQ_OK;
}

SQRESULT sq_throwerror(HSQUIRRELVM v, const SQChar* err) { return fail(v, err != nullptr ? err : ""); }

void sq_getlasterror(HSQUIRRELVM v) { v->push(v->lastError); }

SQInteger sq_gettop(HSQUIRRELVM v) { return static_cast<SQInteger>(v->apiTop()); }

// A higher top is filled up with nulls, and a negative one changes nothing.
void sq_settop(HSQUIRRELVM v, SQInteger newtop) {
  if (newtop < 0) return;
  const std::size_t want = static_cast<std::size_t>(newtop);
  if (want < v->apiTop()) v->pop(v->apiTop() - want);
  while (v->apiTop() < want) v->push(Value());
}

void sq_pop(HSQUIRRELVM v, SQInteger nelemstopop) {
  if (nelemstopop > 0) v->pop(static_cast<std::size_t>(nelemstopop));
}

void sq_pushroottable(HSQUIRRELVM v) { v->push(v->ss->root); }

// A negative length means the text ends at its first zero byte; text that contains zero bytes
// needs its length given.
void sq_pushstring(HSQUIRRELVM v, const SQChar* s, SQInteger len) {
  if (s == nullptr) {
    v->push(Value());
    return;
  }
  const std::size_t n = len < 0 ? std::strlen(s) : static_cast<std::size_t>(len);
  v->push(v->ss->newString(std::string_view(s, n)));
}

void sq_pushinteger(HSQUIRRELVM v, SQInteger n) { v->push(Value::integer(n)); }

void sq_pushuserpointer(HSQUIRRELVM v, SQUserPointer p) { v->push(Value::userPointer(p)); }

void sq_newtable(HSQUIRRELVM v) { v->push(v->ss->make<sq::Table>()); }

// With hasbase the class on top of the stack is replaced by the new one. If that value is no class
// it stays where it is and the call fails.
SQRESULT sq_newclass(HSQUIRRELVM v, SQBool hasbase) {
  Value base;
  if (hasbase) {
    base = get(v, -1);
    if (base.type != OT_CLASS) return fail(v, "the base of a class must be a class");
    v->pop(1);
  }
  v->push(v->ss->make<sq::Class>(base, v->ss->make<sq::Table>()));
  return SQ_OK;
}

// The free variables are the top n values in stack order: with a, then b on top, and n = 2, they
// become a, b. A count above the stack height is cut to it, and the closure takes the place of the
// values.
void sq_newclosure(HSQUIRRELVM v, SQFUNCTION func, SQUnsignedInteger nfreevars) {
  Value c = v->ss->make<sq::NativeClosure>(func);
  const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(nfreevars), v->apiTop());
  auto& free = c.as<sq::NativeClosure>()->freevars;
  for (std::size_t i = 0; i < n; ++i) free.push_back(v->stack[v->top - n + i]);
  v->pop(n);
  v->push(std::move(c));
}

SQRESULT sq_getbool(HSQUIRRELVM v, SQInteger idx, SQBool* b) {
  const Value& o = get(v, idx);
  if (o.type != OT_BOOL) return SQ_ERROR;
  *b = o.u.i != 0 ? SQTrue : SQFalse;
  return SQ_OK;
}

// Floats are converted as well; for other types *i is left as it was, so the caller must look at
// the result.
SQRESULT sq_getinteger(HSQUIRRELVM v, SQInteger idx, SQInteger* i) {
  const Value& o = get(v, idx);
  if (o.type == OT_INTEGER) *i = o.u.i;
  else if (o.type == OT_FLOAT) *i = sq::floatToInteger(o.u.f);
  else return SQ_ERROR;
  return SQ_OK;
}

// A 32-bit float holds whole numbers exactly only up to 16777216, so the integer 16777217 reads
// back as 16777216.
SQRESULT sq_getfloat(HSQUIRRELVM v, SQInteger idx, SQFloat* f) {
  const Value& o = get(v, idx);
  if (o.type == OT_FLOAT) *f = o.u.f;
  else if (o.type == OT_INTEGER) *f = static_cast<SQFloat>(o.u.i);
  else return SQ_ERROR;
  return SQ_OK;
}

// The text belongs to the string object, so the pointer is good only while something still refers
// to that string.
SQRESULT sq_getstring(HSQUIRRELVM v, SQInteger idx, const SQChar** c) {
  const Value& o = get(v, idx);
  if (o.type != OT_STRING) return SQ_ERROR;
  *c = o.as<sq::String>()->data();
  return SQ_OK;
}

// Bytes for a string, values for an array, slots for a table. Anything else gives SQ_ERROR, which
// is negative and so cannot be taken for a size.
SQInteger sq_getsize(HSQUIRRELVM v, SQInteger idx) {
  const Value& o = get(v, idx);
  switch (o.type) {
    case OT_STRING: return static_cast<SQInteger>(o.as<sq::String>()->len);
    case OT_ARRAY: return static_cast<SQInteger>(o.as<sq::Array>()->items.size());
    case OT_TABLE: return static_cast<SQInteger>(o.as<sq::Table>()->size());
    default: return fail(v, "the value has no size");
  }
}

// idx is resolved while key and value are still on the stack, so a table right below them is -3.
// Both are popped even when the slot cannot be made.
SQRESULT sq_newslot(HSQUIRRELVM v, SQInteger idx, SQBool) {
  if (v->apiTop() < 3) return fail(v, "sq_newslot: not enough values on the stack");
  const Value self = get(v, idx);
  const Value key = get(v, -2);
  const Value val = get(v, -1);
  // The three values were copied above because this pop gives up the stack's own references to the
  // key and the value.
  v->pop(2);
  return v->newSlot(self, key, val) ? SQ_OK : SQ_ERROR;
}

// The key on top is replaced by the value found. On failure the key is gone as well and nothing is
// pushed, so callers must not pop a result then.
SQRESULT sq_get(HSQUIRRELVM v, SQInteger idx) {
  if (v->apiTop() < 2) return fail(v, "sq_get: not enough values on the stack");
  const Value self = get(v, idx);
  Value out;
  const bool ok = v->get(self, get(v, -1), out);
  v->pop(1);
  if (!ok) return SQ_ERROR;
  v->push(std::move(out));
  return SQ_OK;
}

// The key is popped in each case past the first check; the old value is pushed only on success and
// when pushval is set.
SQRESULT sq_deleteslot(HSQUIRRELVM v, SQInteger idx, SQBool pushval) {
  if (v->apiTop() < 2) return fail(v, "sq_deleteslot: not enough values on the stack");
  const Value self = get(v, idx);
  const Value key = get(v, -1);
  v->pop(1);
  if (self.type != OT_TABLE) return fail(v, "slots can be deleted from tables only");
  Value old;
  if (!self.as<sq::Table>()->erase(key, &old)) return fail(v, "the index does not exist");
  if (pushval) v->push(std::move(old));
  return SQ_OK;
}

void sq_resetobject(HSQOBJECT* po) {
  po->_type = OT_NULL;
  po->_unVal.pObject = nullptr;
}

// This copies type and bits without taking a reference. A caller that keeps the object after the
// stack has let go of it must call sq_addref().
SQRESULT sq_getstackobj(HSQUIRRELVM v, SQInteger idx, HSQOBJECT* po) {
  const Value* o = v->at(idx);
  if (o == nullptr) return fail(v, "sq_getstackobj: no value at that index");
  po->_type = o->type;
  switch (o->type) {
    case OT_INTEGER:
    case OT_BOOL: po->_unVal.nInteger = o->u.i; break;
    case OT_FLOAT: po->_unVal.fFloat = o->u.f; break;
    case OT_USERPOINTER: po->_unVal.pUserPointer = o->u.p; break;
    case OT_NULL: po->_unVal.pObject = nullptr; break;
    default: po->_unVal.pObject = o->u.o; break;
  }
  return SQ_OK;
}

// The table holds one Value per object, which keeps it alive, and a count of the outside
// references. The first call makes the entry with count 1, later calls only raise the count.
void sq_addref(HSQUIRRELVM v, HSQOBJECT* po) {
  if (!sq::isCounted(po->_type)) return;
  auto* o = static_cast<sq::Object*>(po->_unVal.pObject);
  auto it = v->ss->refs.find(o);
  if (it == v->ss->refs.end()) v->ss->refs.emplace(o, std::make_pair(Value(o), std::size_t{1}));
  else ++it->second.second;
}

// SQTrue means that no outside reference is left, which also covers uncounted types and objects
// never added. After two sq_addref() calls the first release gives SQFalse and the second SQTrue.
SQBool sq_release(HSQUIRRELVM v, HSQOBJECT* po) {
  if (!sq::isCounted(po->_type)) return SQTrue;
  auto it = v->ss->refs.find(static_cast<sq::Object*>(po->_unVal.pObject));
  if (it == v->ss->refs.end()) return SQTrue;
  if (--it->second.second > 0) return SQFalse;
  // Erased before the value goes, so that freeing the object cannot find its entry.
  Value last = std::move(it->second.first);
  v->ss->refs.erase(it);
  return SQTrue;
}

namespace {
struct Sink {
  SQWRITEFUNC f;
  SQUserPointer up;
};
}  // namespace

// The closure stays on the stack. Its bytes are gathered in memory first and passed to writef in a
// single call, so any answer other than the full size is a failure.
SQRESULT sq_writeclosure(HSQUIRRELVM v, SQWRITEFUNC writef, SQUserPointer up) {
  const Value& c = get(v, -1);
  if (c.type != OT_CLOSURE) return fail(v, "only a compiled script can be written");
  std::vector<uint8_t> bytes;
  try {
    sq::writeFunction(*c.as<sq::Closure>()->fp(), bytes);
  } catch (const std::bad_alloc&) {
    return fail(v, "out of memory");
  }
  if (writef(up, bytes.data(), static_cast<SQInteger>(bytes.size())) != static_cast<SQInteger>(bytes.size())) {
    return fail(v, "io error: the writer took fewer bytes");
  }
  return SQ_OK;
}

// The function read from the stream is wrapped in a new closure on top of the stack; when reading
// fails nothing is pushed and the reason goes into the message.
SQRESULT sq_readclosure(HSQUIRRELVM v, SQREADFUNC readf, SQUserPointer up) {
  Value proto;
  std::string why;
  if (!sq::readFunction(*v->ss, readf, up, proto, why)) return fail(v, "cannot read a compiled script: " + why);
  v->push(v->ss->make<sq::Closure>(proto));
  return SQ_OK;
}

// Negative limits are stored as 0.
void sq_setsteplimit(HSQUIRRELVM v, SQInteger steps) { v->ss->stepLimit = steps > 0 ? steps : 0; }

void sq_setmemorylimit(HSQUIRRELVM v, SQInteger bytes) {
  v->ss->memLimit = bytes > 0 ? static_cast<std::size_t>(bytes) : 0;
}

}  // extern "C"
