#include "SqVm.h"

#include <algorithm>
#include <new>

#include "SqArray.h"
#include "SqClass.h"
#include "SqOpcodes.h"
#include "SqOps.h"
#include "SqState.h"
#include "SqTable.h"

using sq::Value;

namespace {

constexpr std::size_t kMaxFrames = 512;
constexpr std::size_t kMaxStack = 1u << 20;
constexpr int kMaxOuterCalls = 64;

std::string keyText(const Value& key) {
  std::string t = sq::toText(key);
  if (t.size() > 64) t = t.substr(0, 64) + "...";
  return t;
}

}  // namespace

namespace sq {

Thread::Thread(State* s, std::size_t stackSize) : Object(s, OT_THREAD), vm(std::make_unique<SQVM>(s, this, stackSize)) {}
Thread::~Thread() = default;

const Value* Class::lookup(const Value& key) const {
  const Class* c = this;
  // Base chains are made by sq_newclass from existing classes only, so they end.
  while (c != nullptr) {
    if (const Value* v = c->members.as<Table>()->find(key)) return v;
    c = c->base.type == OT_CLASS ? c->base.as<Class>() : nullptr;
  }
  return nullptr;
}

}  // namespace sq

SQVM::SQVM(sq::State* s, sq::Thread* owner, std::size_t stackSize) : ss(s), thread(owner) {
  stack.resize(std::clamp<std::size_t>(stackSize, 16, kMaxStack));
}

SQVM::~SQVM() = default;

void SQVM::reset() {
  frames.clear();
  for (Value& v : stack) v.release();
  top = 0;
  apiBase = 0;
  lastError.release();
}

Value* SQVM::at(SQInteger idx) {
  if (idx > 0) {
    const std::size_t i = apiBase + static_cast<std::size_t>(idx) - 1;
    return i < top ? &stack[i] : nullptr;
  }
  if (idx < 0) {
    const std::size_t back = static_cast<std::size_t>(-(idx + 1)) + 1;
    return back <= top - apiBase ? &stack[top - back] : nullptr;
  }
  return nullptr;
}

void SQVM::push(Value v) {
  if (top >= stack.size()) stack.resize(stack.size() * 2);
  stack[top++] = std::move(v);
}

void SQVM::pop(std::size_t n) {
  n = std::min(n, top - apiBase);
  while (n-- > 0) stack[--top].release();
}

bool SQVM::fail(const std::string& message) {
  lastError = ss->newString(message);
  return false;
}

bool SQVM::ensureStack(std::size_t n) {
  if (n > kMaxStack) return fail("stack overflow");
  if (n > stack.size()) stack.resize(std::min(std::max(n, stack.size() * 2), kMaxStack));
  return true;
}

bool SQVM::rawGet(const Value& self, const Value& key, Value& out) {
  switch (self.type) {
    case OT_TABLE:
      if (const Value* v = self.as<sq::Table>()->find(key)) {
        out = *v;
        return true;
      }
      return false;
    case OT_ARRAY: {
      if (!key.isNumber()) return false;
      const SQInteger i = key.type == OT_INTEGER ? key.u.i : sq::floatToInteger(key.u.f);
      const auto& items = self.as<sq::Array>()->items;
      if (i < 0 || static_cast<uint64_t>(i) >= items.size()) return false;
      out = items[static_cast<std::size_t>(i)];
      return true;
    }
    case OT_STRING: {
      if (key.type != OT_INTEGER) return false;
      const sq::String* s = self.as<sq::String>();
      if (key.u.i < 0 || static_cast<uint64_t>(key.u.i) >= s->len) return false;
      out = Value::integer(static_cast<unsigned char>(s->data()[key.u.i]));
      return true;
    }
    case OT_INSTANCE: {
      const sq::Instance* in = self.as<sq::Instance>();
      if (const Value* v = in->values.as<sq::Table>()->find(key)) {
        out = *v;
        return true;
      }
      if (const Value* v = in->klass.as<sq::Class>()->lookup(key)) {
        out = *v;
        return true;
      }
      return false;
    }
    case OT_CLASS:
      if (const Value* v = self.as<sq::Class>()->lookup(key)) {
        out = *v;
        return true;
      }
      return false;
    default:
      return false;
  }
}

bool SQVM::get(const Value& self, const Value& key, Value& out) {
  if (rawGet(self, key, out)) return true;
  if (key.type == OT_STRING) {
    const Value* methods = nullptr;
    switch (self.type) {
      case OT_INTEGER:
      case OT_FLOAT:
      case OT_BOOL: methods = &ss->numberMethods; break;
      case OT_STRING: methods = &ss->stringMethods; break;
      case OT_ARRAY: methods = &ss->arrayMethods; break;
      case OT_TABLE: methods = &ss->tableMethods; break;
      default: break;
    }
    if (methods != nullptr) {
      if (const Value* m = methods->as<sq::Table>()->find(key)) {
        out = *m;
        return true;
      }
    }
  }
  return fail("the index '" + keyText(key) + "' does not exist");
}

bool SQVM::set(const Value& self, const Value& key, const Value& val) {
  switch (self.type) {
    case OT_TABLE:
      if (Value* v = self.as<sq::Table>()->find(key)) {
        *v = val;
        return true;
      }
      break;
    case OT_ARRAY:
      if (key.isNumber()) {
        const SQInteger i = key.type == OT_INTEGER ? key.u.i : sq::floatToInteger(key.u.f);
        auto& items = self.as<sq::Array>()->items;
        if (i >= 0 && static_cast<uint64_t>(i) < items.size()) {
          items[static_cast<std::size_t>(i)] = val;
          return true;
        }
      }
      break;
    case OT_INSTANCE: {
      sq::Instance* in = self.as<sq::Instance>();
      sq::Table* values = in->values.as<sq::Table>();
      if (values->find(key) != nullptr || in->klass.as<sq::Class>()->lookup(key) != nullptr) {
        values->set(key, val);
        return true;
      }
      break;
    }
    case OT_CLASS:
      if (Value* v = self.as<sq::Class>()->members.as<sq::Table>()->find(key)) {
        *v = val;
        return true;
      }
      break;
    default:
      return fail(std::string("cannot set a slot of a value of type '") + sq::typeName(self.type) + "'");
  }
  return fail("the index '" + keyText(key) + "' does not exist");
}

bool SQVM::newSlot(const Value& self, const Value& key, const Value& val) {
  if (key.isNull()) return fail("null cannot be used as index");
  switch (self.type) {
    case OT_TABLE:
      self.as<sq::Table>()->set(key, val);
      break;
    case OT_CLASS:
      self.as<sq::Class>()->members.as<sq::Table>()->set(key, val);
      break;
    default:
      return fail(std::string("cannot create a slot in a value of type '") + sq::typeName(self.type) + "'");
  }
  if (ss->overMemory()) return fail("out of memory");
  return true;
}

bool SQVM::callNative(std::size_t callee, std::size_t nargs, Value& result) {
  if (nativeDepth >= kMaxOuterCalls) return fail("native calls nested too deeply");
  sq::NativeClosure* nc = stack[callee].as<sq::NativeClosure>();
  const std::size_t savedBase = apiBase;
  top = callee + 1 + nargs;
  if (!ensureStack(top + nc->freevars.size() + 32)) return false;
  for (const Value& f : nc->freevars) stack[top++] = f;
  apiBase = callee + 1;
  // An error text left from before must not pass for this function's.
  lastError.release();
  ++nativeDepth;
  const SQInteger r = nc->fn(this);
  --nativeDepth;
  const bool ok = r >= 0;
  if (ok) result = (r > 0 && top > apiBase) ? stack[top - 1] : Value();
  while (top > callee + 1) stack[--top].release();
  apiBase = savedBase;
  if (!ok && lastError.isNull()) return fail("a native function failed");
  return ok;
}

bool SQVM::enterClosure(std::size_t callee, std::size_t nargs, bool entry, bool ctor) {
  sq::FuncProto* p = stack[callee].as<sq::Closure>()->fp();
  if (nargs < p->nparams || (nargs > p->nparams && !p->varargs)) return fail("wrong number of parameters");
  if (frames.size() >= kMaxFrames) return fail("stack overflow: calls nested too deeply");
  const std::size_t base = callee + 1;
  const std::size_t used = std::max<std::size_t>(p->nlocals, nargs);
  if (!ensureStack(base + used + p->maxstack + 1)) return false;
  for (std::size_t i = base + p->nparams; i < base + used; ++i) stack[i].release();
  frames.push_back(Frame{p, p->code.data(), base, entry, ctor});
  return true;
}

void SQVM::unwindTo(std::size_t frameCount, std::size_t callee) {
  frames.resize(frameCount);
  for (std::size_t i = callee + 1; i < stack.size(); ++i) stack[i].release();
  top = callee + 1;
}

namespace {

// A class called as a function: the new instance takes the place of `this`, and the callee
// slot takes the constructor when there is one.
bool prepareInstance(SQVM& vm, std::size_t callee, std::size_t nargs, bool& hasCtor) {
  sq::State& ss = *vm.ss;
  Value cls = vm.stack[callee];
  Value inst = ss.make<sq::Instance>(cls, ss.make<sq::Table>());
  const sq::Value ctorName = ss.newString("constructor");
  const Value* ctor = cls.as<sq::Class>()->lookup(ctorName);
  hasCtor = ctor != nullptr && (ctor->type == OT_CLOSURE || ctor->type == OT_NATIVECLOSURE);
  if (!hasCtor && nargs > 1) return vm.fail("wrong number of parameters");
  if (hasCtor) vm.stack[callee] = *ctor;
  vm.stack[callee + 1] = inst;
  return true;
}

}  // namespace

bool SQVM::call(std::size_t callee, std::size_t nargs, Value& result) {
  if (nargs == 0) return fail("a call needs `this`");
  if (ss->outerCalls >= kMaxOuterCalls) return fail("calls nested too deeply");
  if (ss->outerCalls == 0) ss->stepsLeft = ss->stepLimit;
  struct Count {
    int& n;
    explicit Count(int& c) : n(c) { ++n; }
    ~Count() { --n; }
  } count(ss->outerCalls);

  const std::size_t frameCount = frames.size();
  // The caller finds the function it called where it was, also when that was a class.
  const Value called = stack[callee];
  bool ok = false;
  try {
    bool ctor = false;
    SQObjectType type = stack[callee].type;
    Value instance;
    if (type == OT_CLASS) {
      bool hasCtor = false;
      if (!prepareInstance(*this, callee, nargs, hasCtor)) {
        unwindTo(frameCount, callee);
        stack[callee] = called;
        return false;
      }
      instance = stack[callee + 1];
      ctor = true;
      type = hasCtor ? stack[callee].type : OT_NULL;
    }
    switch (type) {
      case OT_CLOSURE:
        ok = enterClosure(callee, nargs, true, ctor) && execute();
        if (ok) result = std::move(m_result);
        break;
      case OT_NATIVECLOSURE:
        ok = callNative(callee, nargs, result);
        if (ok && ctor) result = instance;
        break;
      case OT_NULL:
        if (ctor) {
          result = instance;
          ok = true;
          break;
        }
        [[fallthrough]];
      default:
        fail(std::string("attempt to call a value of type '") + sq::typeName(type) + "'");
        break;
    }
  } catch (const std::bad_alloc&) {
    fail("out of memory");
    ok = false;
  }
  if (!ok) unwindTo(frameCount, callee);
  else {
    for (std::size_t i = callee + 1; i < top; ++i) stack[i].release();
    top = callee + 1;
  }
  stack[callee] = called;
  return ok;
}

bool SQVM::execute() {
  using namespace sq;
  Frame* f = &frames.back();
  Value* stk = stack.data();
  Value* L = stk + f->base;
  Value* sp = L + f->proto->nlocals;
  const uint32_t* code = f->proto->code.data();
  const uint32_t* ip = f->ip;
  const Value* K = f->proto->consts.data();
  Value tmp;
  std::string err;

  // After a call or a return the frame, and after any call the stack storage, may change.
#define SQ_RELOAD(spIndex)                       \
  do {                                           \
    f = &frames.back();                          \
    stk = stack.data();                          \
    L = stk + f->base;                           \
    sp = stk + (spIndex);                        \
    code = f->proto->code.data();                \
    ip = f->ip;                                  \
    K = f->proto->consts.data();                 \
  } while (0)
#define SQ_FAIL(msg)   \
  do {                 \
    fail(msg);         \
    goto error;        \
  } while (0)
#define SQ_CHECK(cond) \
  do {                 \
    if (!(cond)) goto error; \
  } while (0)
#define SQ_POP() (--sp)->release()

  for (;;) {
    if (--ss->stepsLeft < 0) SQ_FAIL("step limit exceeded: the script runs too long");
    const uint32_t w = *ip++;
    switch (opOf(w)) {
      case OP_PUSHNULL:
        ++sp;
        break;
      case OP_PUSHTRUE:
        *sp++ = Value::boolean(true);
        break;
      case OP_PUSHFALSE:
        *sp++ = Value::boolean(false);
        break;
      case OP_PUSHINT:
        *sp++ = Value::integer(immOf(w));
        break;
      case OP_PUSHK:
        *sp++ = K[argOf(w)];
        break;
      case OP_PUSHLOCAL:
        *sp++ = L[argOf(w)];
        break;
      case OP_PUSHROOT:
        *sp++ = ss->root;
        break;
      case OP_SETLOCAL:
        L[argOf(w)] = sp[-1];
        break;
      case OP_STORELOCAL:
        L[argOf(w)] = std::move(*--sp);
        break;
      case OP_LOADNULL:
        L[argOf(w)].release();
        break;
      case OP_GETENV: {
        const Value& key = K[argOf(w)];
        if (rawGet(L[0], key, tmp) || rawGet(ss->root, key, tmp)) {
          *sp++ = std::move(tmp);
          break;
        }
        SQ_FAIL("the index '" + keyText(key) + "' does not exist");
      }
      case OP_SETENV: {
        const Value& key = K[argOf(w)];
        if (rawGet(L[0], key, tmp)) {
          SQ_CHECK(set(L[0], key, sp[-1]));
        } else if (rawGet(ss->root, key, tmp)) {
          SQ_CHECK(set(ss->root, key, sp[-1]));
        } else {
          SQ_FAIL("the index '" + keyText(key) + "' does not exist");
        }
        tmp.release();
        break;
      }
      case OP_NEWSLOTENV:
        SQ_CHECK(newSlot(L[0], K[argOf(w)], sp[-1]));
        break;
      case OP_GET:
        SQ_CHECK(get(sp[-2], sp[-1], tmp));
        SQ_POP();
        sp[-1] = std::move(tmp);
        break;
      case OP_GETK:
        SQ_CHECK(get(sp[-1], K[argOf(w)], tmp));
        sp[-1] = std::move(tmp);
        break;
      case OP_SET:
        SQ_CHECK(set(sp[-3], sp[-2], sp[-1]));
        sp[-3] = std::move(sp[-1]);
        SQ_POP();
        SQ_POP();
        break;
      case OP_SETK:
        SQ_CHECK(set(sp[-2], K[argOf(w)], sp[-1]));
        sp[-2] = std::move(sp[-1]);
        SQ_POP();
        break;
      case OP_NEWSLOT:
        SQ_CHECK(newSlot(sp[-3], sp[-2], sp[-1]));
        sp[-3] = std::move(sp[-1]);
        SQ_POP();
        SQ_POP();
        break;
      case OP_NEWSLOTK:
        SQ_CHECK(newSlot(sp[-2], K[argOf(w)], sp[-1]));
        sp[-2] = std::move(sp[-1]);
        SQ_POP();
        break;
      case OP_GETMETHOD:
        SQ_CHECK(get(sp[-2], sp[-1], tmp));
        sp[-1] = std::move(sp[-2]);
        sp[-2] = std::move(tmp);
        break;
      case OP_GETMETHODK:
        SQ_CHECK(get(sp[-1], K[argOf(w)], tmp));
        sp[0] = std::move(sp[-1]);
        sp[-1] = std::move(tmp);
        ++sp;
        break;
      case OP_NEWTABLE:
        *sp++ = ss->make<Table>(argOf(w));
        if (ss->overMemory()) SQ_FAIL("out of memory");
        break;
      case OP_NEWARRAY: {
        *sp++ = ss->make<Array>();
        const std::size_t hint = std::min<std::size_t>(argOf(w), 4096);
        if (!ss->roomFor(hint * sizeof(Value))) SQ_FAIL("out of memory");
        sp[-1].as<Array>()->items.reserve(hint);
        ss->charge(sp[-1].u.o, hint * sizeof(Value));
        break;
      }
      case OP_TABLESLOT:
        SQ_CHECK(newSlot(sp[-3], sp[-2], sp[-1]));
        SQ_POP();
        SQ_POP();
        break;
      case OP_TABLESLOTK:
        SQ_CHECK(newSlot(sp[-2], K[argOf(w)], sp[-1]));
        SQ_POP();
        break;
      case OP_APPEND: {
        if (sp[-2].type != OT_ARRAY) SQ_FAIL("append to a value that is no array");
        Array* a = sp[-2].as<Array>();
        if (a->items.size() == a->items.capacity()) {
          const std::size_t more = std::max<std::size_t>(a->items.size(), 4) * sizeof(Value);
          if (!ss->roomFor(more)) SQ_FAIL("out of memory");
          ss->charge(a, more);
        }
        a->items.push_back(std::move(sp[-1]));
        SQ_POP();
        break;
      }
      case OP_CLOSURE:
        *sp++ = ss->make<Closure>(f->proto->funcs[argOf(w)]);
        if (ss->overMemory()) SQ_FAIL("out of memory");
        break;
      case OP_ADD:
        if (sp[-2].type == OT_INTEGER && sp[-1].type == OT_INTEGER) {
          sp[-2].u.i = static_cast<SQInteger>(static_cast<uint64_t>(sp[-2].u.i) + static_cast<uint64_t>(sp[-1].u.i));
          SQ_POP();
          break;
        }
        [[fallthrough]];
      case OP_SUB:
      case OP_MUL:
      case OP_DIV:
      case OP_MOD:
      case OP_BAND:
      case OP_BOR:
      case OP_BXOR:
      case OP_SHL:
      case OP_SHR:
      case OP_USHR:
        if (!arith(*ss, opOf(w), sp[-2], sp[-1], tmp, err)) SQ_FAIL(err);
        SQ_POP();
        sp[-1] = std::move(tmp);
        break;
      case OP_EQ:
      case OP_NE: {
        const bool eq = equal(sp[-2], sp[-1]);
        SQ_POP();
        sp[-1] = Value::boolean(opOf(w) == OP_EQ ? eq : !eq);
        break;
      }
      case OP_LT:
      case OP_LE:
      case OP_GT:
      case OP_GE:
      case OP_CMP3: {
        int c = 0;
        if (!compare(sp[-2], sp[-1], c))
          SQ_FAIL(std::string("comparison between '") + typeName(sp[-2].type) + "' and '" + typeName(sp[-1].type) + "'");
        SQ_POP();
        switch (opOf(w)) {
          case OP_LT: sp[-1] = Value::boolean(c < 0); break;
          case OP_LE: sp[-1] = Value::boolean(c <= 0); break;
          case OP_GT: sp[-1] = Value::boolean(c > 0); break;
          case OP_GE: sp[-1] = Value::boolean(c >= 0); break;
          default: sp[-1] = Value::integer(c); break;
        }
        break;
      }
      case OP_IN: {
        const bool has = rawGet(sp[-1], sp[-2], tmp);
        tmp.release();
        SQ_POP();
        sp[-1] = Value::boolean(has);
        break;
      }
      case OP_NEG:
        if (sp[-1].type == OT_INTEGER) sp[-1].u.i = static_cast<SQInteger>(0 - static_cast<uint64_t>(sp[-1].u.i));
        else if (sp[-1].type == OT_FLOAT) sp[-1].u.f = -sp[-1].u.f;
        else SQ_FAIL(std::string("negation of a value of type '") + typeName(sp[-1].type) + "'");
        break;
      case OP_NOT:
        sp[-1] = Value::boolean(!truthy(sp[-1]));
        break;
      case OP_BNOT:
        if (sp[-1].type != OT_INTEGER) SQ_FAIL(std::string("operator ~ on a value of type '") + typeName(sp[-1].type) + "'");
        sp[-1].u.i = ~sp[-1].u.i;
        break;
      case OP_TYPEOF:
        sp[-1] = ss->newString(typeName(sp[-1].type));
        break;
      case OP_POP:
        SQ_POP();
        break;
      case OP_DUP:
        sp[0] = sp[-1];
        ++sp;
        break;
      case OP_DUP2:
        sp[0] = sp[-2];
        sp[1] = sp[-1];
        sp += 2;
        break;
      case OP_JMP:
        ip = code + argOf(w);
        break;
      case OP_JZ:
      case OP_JNZ: {
        const bool c = truthy(sp[-1]);
        SQ_POP();
        if (c == (opOf(w) == OP_JNZ)) ip = code + argOf(w);
        break;
      }
      case OP_JZKEEP:
      case OP_JNZKEEP:
        if (truthy(sp[-1]) == (opOf(w) == OP_JNZKEEP)) ip = code + argOf(w);
        else SQ_POP();
        break;
      case OP_CALL: {
        const std::size_t n = argOf(w);
        const std::size_t callee = static_cast<std::size_t>(sp - stk) - n - 2;
        f->ip = ip;
        top = static_cast<std::size_t>(sp - stk);
        SQObjectType type = stk[callee].type;
        bool ctor = false;
        if (type == OT_CLASS) {
          bool hasCtor = false;
          SQ_CHECK(prepareInstance(*this, callee, n + 1, hasCtor));
          ctor = true;
          if (!hasCtor) {
            stack[callee] = std::move(stack[callee + 1]);
            for (std::size_t i = callee + 1; i < top; ++i) stack[i].release();
            SQ_RELOAD(callee + 1);
            break;
          }
          type = stack[callee].type;
        }
        if (type == OT_CLOSURE) {
          SQ_CHECK(enterClosure(callee, n + 1, false, ctor));
          const std::size_t newSp = frames.back().base + frames.back().proto->nlocals;
          SQ_RELOAD(newSp);
          break;
        }
        if (type == OT_NATIVECLOSURE) {
          Value instance = ctor ? stack[callee + 1] : Value();
          SQ_CHECK(callNative(callee, n + 1, tmp));
          stack[callee] = ctor ? std::move(instance) : std::move(tmp);
          tmp.release();
          SQ_RELOAD(callee + 1);
          break;
        }
        SQ_FAIL(std::string("attempt to call a value of type '") + typeName(type) + "'");
      }
      case OP_RETURN:
      case OP_RETURNNULL: {
        Value ret;
        if (opOf(w) == OP_RETURN) ret = std::move(*--sp);
        const Frame done = *f;
        if (done.ctor) ret = L[0];
        for (Value* p = L; p < sp; ++p) p->release();
        frames.pop_back();
        if (done.entry) {
          m_result = std::move(ret);
          top = done.base;
          return true;
        }
        stack[done.base - 1] = std::move(ret);
        SQ_RELOAD(done.base);
        break;
      }
      case OP_INCLOCAL:
      case OP_PINCLOCAL: {
        Value& x = L[argOf(w) >> 1];
        const int delta = (argOf(w) & 1) ? -1 : 1;
        if (opOf(w) == OP_PINCLOCAL) *sp++ = x;
        if (x.type == OT_INTEGER) x.u.i = static_cast<SQInteger>(static_cast<uint64_t>(x.u.i) + static_cast<uint64_t>(delta));
        else if (x.type == OT_FLOAT) x.u.f += static_cast<SQFloat>(delta);
        else SQ_FAIL(std::string("operator ++ or -- on a value of type '") + typeName(x.type) + "'");
        if (opOf(w) == OP_INCLOCAL) *sp++ = x;
        break;
      }
      case OP_INC:
      case OP_PINC:
      case OP_INCENV:
      case OP_PINCENV: {
        const bool env = opOf(w) == OP_INCENV || opOf(w) == OP_PINCENV;
        const bool post = opOf(w) == OP_PINC || opOf(w) == OP_PINCENV;
        const int delta = (argOf(w) & 1) ? -1 : 1;
        Value self, key, old;
        if (env) {
          key = K[argOf(w) >> 1];
          if (rawGet(L[0], key, old)) self = L[0];
          else if (rawGet(ss->root, key, old)) self = ss->root;
          else SQ_FAIL("the index '" + keyText(key) + "' does not exist");
        } else {
          self = sp[-2];
          key = sp[-1];
          SQ_CHECK(get(self, key, old));
        }
        Value now;
        if (old.type == OT_INTEGER) now = Value::integer(static_cast<SQInteger>(static_cast<uint64_t>(old.u.i) + static_cast<uint64_t>(delta)));
        else if (old.type == OT_FLOAT) now = Value::number(old.u.f + static_cast<SQFloat>(delta));
        else SQ_FAIL(std::string("operator ++ or -- on a value of type '") + typeName(old.type) + "'");
        SQ_CHECK(set(self, key, now));
        if (!env) {
          SQ_POP();
          SQ_POP();
        }
        *sp++ = post ? std::move(old) : std::move(now);
        break;
      }
      case OP_FOREACH: {
        const uint32_t exit = *ip++;
        Value* slots = L + argOf(w);
        if (slots[1].type != OT_INTEGER) SQ_FAIL("foreach position lost");
        const SQInteger pos = slots[1].u.i;
        bool more = false;
        switch (slots[0].type) {
          case OT_ARRAY: {
            const auto& items = slots[0].as<Array>()->items;
            if (pos >= 0 && static_cast<uint64_t>(pos) < items.size()) {
              tmp = items[static_cast<std::size_t>(pos)];
              slots[2] = Value::integer(pos);
              slots[3] = std::move(tmp);
              slots[1].u.i = pos + 1;
              more = true;
            }
            break;
          }
          case OT_TABLE: {
            std::size_t p = pos < 0 ? SIZE_MAX : static_cast<std::size_t>(pos);
            const Table::Entry* e = nullptr;
            if (slots[0].as<Table>()->next(p, e)) {
              Value k = e->key;
              tmp = e->val;
              slots[2] = std::move(k);
              slots[3] = std::move(tmp);
              slots[1].u.i = static_cast<SQInteger>(p + 1);
              more = true;
            }
            break;
          }
          case OT_STRING: {
            const String* s = slots[0].as<String>();
            if (pos >= 0 && static_cast<uint64_t>(pos) < s->len) {
              slots[2] = Value::integer(pos);
              slots[3] = Value::integer(static_cast<unsigned char>(s->data()[pos]));
              slots[1].u.i = pos + 1;
              more = true;
            }
            break;
          }
          default:
            SQ_FAIL(std::string("cannot iterate a value of type '") + typeName(slots[0].type) + "'");
        }
        if (!more) ip = code + exit;
        break;
      }
      default:
        SQ_FAIL("bad instruction");
    }
  }

error: {
  // Back to the frame this run began with; its caller cleans the stack.
  std::size_t entry = frames.size();
  while (entry > 0 && !frames[entry - 1].entry) --entry;
  if (entry > 0) --entry;
  const std::size_t callee = frames[entry].base - 1;
  unwindTo(entry, callee);
  return false;
}
#undef SQ_RELOAD
#undef SQ_FAIL
#undef SQ_CHECK
#undef SQ_POP
}
