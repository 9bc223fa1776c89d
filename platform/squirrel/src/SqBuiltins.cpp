/*
 * Supplies the methods that scripts call on numbers, strings, arrays and tables. installBuiltins()
 * makes one table of native closures for each of these kinds and leaves it in the State. A native
 * finds its `this` at stack index 1 and its arguments from index 2 on. It answers the number of
 * values it pushed, 1 or 0, or -1 after giving the machine a message. Since a method can be called
 * on a foreign `this`, each one that needs a certain kind tests for it first.
 */
#include "SqBuiltins.h"

#include <charconv>
#include <cmath>

#include "SqArray.h"
#include "SqOps.h"
#include "SqState.h"
#include "SqTable.h"
#include "SqVm.h"

namespace sq {

namespace {

SQInteger fail(HSQUIRRELVM v, const char* message) {
  v->fail(message);
  return -1;
}

SQInteger answer(HSQUIRRELVM v, Value r) {
  v->push(std::move(r));
  return 1;
}

Value* self(HSQUIRRELVM v) { return v->at(1); }

// A method taken from one kind of value can still be called with another as `this`.
template <class T>
T* selfAs(HSQUIRRELVM v, SQObjectType kind) {
  // The cast comes only after the type matches; callers turn the null pointer into a script error.
  Value* s = v->at(1);
  return s != nullptr && s->type == kind ? s->as<T>() : nullptr;
}

SQInteger len(HSQUIRRELVM v) {
  const Value& s = *self(v);
  switch (s.type) {
    case OT_STRING: return answer(v, Value::integer(static_cast<SQInteger>(s.as<String>()->len)));
    case OT_ARRAY: return answer(v, Value::integer(static_cast<SQInteger>(s.as<Array>()->items.size())));
    case OT_TABLE: return answer(v, Value::integer(static_cast<SQInteger>(s.as<Table>()->size())));
    default: return fail(v, "len() of a value without size");
  }
}

// The whole text must be a number: an optional sign, then decimal digits or 0x and hexadecimal
// ones. "-0x10" gives -16, while "0x" fails, because with only two characters it is read as
// decimal and stops at the x.
bool parseInteger(std::string_view t, SQInteger& out) {
  int base = 10;
  std::size_t at = 0;
  bool neg = false;
  if (at < t.size() && (t[at] == '-' || t[at] == '+')) neg = t[at++] == '-';
  if (t.size() - at > 2 && t[at] == '0' && (t[at + 1] == 'x' || t[at + 1] == 'X')) {
    base = 16;
    at += 2;
  }
  uint64_t magnitude = 0;
  auto r = std::from_chars(t.data() + at, t.data() + t.size(), magnitude, base);
  if (r.ec != std::errc() || r.ptr != t.data() + t.size() || at == t.size()) return false;
  // The sign is applied to the unsigned value, so "-9223372036854775808" works without signed
  // overflow, and "0xffffffffffffffff" becomes -1.
  out = static_cast<SQInteger>(neg ? 0 - magnitude : magnitude);
  return true;
}

SQInteger tointeger(HSQUIRRELVM v) {
  const Value& s = *self(v);
  switch (s.type) {
    case OT_INTEGER: return answer(v, s);
    case OT_FLOAT: return answer(v, Value::integer(floatToInteger(s.u.f)));
    case OT_BOOL: return answer(v, Value::integer(s.u.i));
    case OT_STRING: {
      SQInteger i = 0;
      if (!parseInteger(s.as<String>()->view(), i)) return fail(v, "cannot convert the string to an integer");
      return answer(v, Value::integer(i));
    }
    default: return fail(v, "tointeger() of a value that is no number");
  }
}

SQInteger tofloat(HSQUIRRELVM v) {
  const Value& s = *self(v);
  switch (s.type) {
    case OT_INTEGER: return answer(v, Value::number(static_cast<SQFloat>(s.u.i)));
    case OT_FLOAT: return answer(v, s);
    case OT_BOOL: return answer(v, Value::number(s.u.i != 0 ? 1.0f : 0.0f));
    case OT_STRING: {
      const std::string_view t = s.as<String>()->view();
      double d = 0;
      auto r = std::from_chars(t.data(), t.data() + t.size(), d);
      if (r.ec == std::errc::result_out_of_range) d = HUGE_VAL;
      else if (r.ec != std::errc() || r.ptr != t.data() + t.size() || t.empty())
        return fail(v, "cannot convert the string to a float");
      // The text was read as a double. Converting one outside the range of a float is undefined in
      // C++, so such values become infinity with the same sign: "-1e39" gives minus infinity.
      return answer(v, Value::number(std::fabs(d) > 3.4028234663852886e38 ? static_cast<SQFloat>(std::copysign(INFINITY, d))
                                                                           : static_cast<SQFloat>(d)));
    }
    default: return fail(v, "tofloat() of a value that is no number");
  }
}

SQInteger tostring(HSQUIRRELVM v) { return answer(v, v->ss->newString(toText(*self(v)))); }

// Only the low eight bits count: 321 & 0xff is 65, which gives "A".
SQInteger tochar(HSQUIRRELVM v) {
  const Value& s = *self(v);
  if (s.type != OT_INTEGER) return fail(v, "tochar() of a value that is no integer");
  const char c = static_cast<char>(s.u.i & 0xff);
  return answer(v, v->ss->newString(std::string_view(&c, 1)));
}

// A float argument is accepted and converted; out keeps its value when the argument is missing or
// no number, which leaves the caller's default in place.
bool intArg(HSQUIRRELVM v, SQInteger idx, SQInteger& out) {
  const Value* a = v->at(idx);
  if (a == nullptr || !a->isNumber()) return false;
  out = a->type == OT_INTEGER ? a->u.i : floatToInteger(a->u.f);
  return true;
}

// Negative positions count from the end, and the end itself is excluded. For "abcde", slice(-3,
// -1) turns into 2 and 4 and gives "cd".
SQInteger slice(HSQUIRRELVM v) {
  const String* str = selfAs<String>(v, OT_STRING);
  if (str == nullptr) return fail(v, "slice() of a value that is no string");
  const std::string_view t = str->view();
  const SQInteger n = static_cast<SQInteger>(t.size());
  SQInteger from = 0, to = n;
  const std::size_t args = v->apiTop();
  if (args < 2 || !intArg(v, 2, from) || (args >= 3 && !intArg(v, 3, to))) return fail(v, "slice(start[, end]) needs integers");
  if (from < 0) from += n;
  if (to < 0) to += n;
  // Testing from >= 0 and from <= to also rules out an end that is still negative, so the casts
  // below cannot wrap.
  if (from < 0 || to > n || from > to) return fail(v, "slice out of range");
  return answer(v, v->ss->newString(t.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from))));
}

SQInteger append(HSQUIRRELVM v) {
  if (v->apiTop() != 2) return fail(v, "append(value) takes one value");
  Array* a = selfAs<Array>(v, OT_ARRAY);
  if (a == nullptr) return fail(v, "append() of a value that is no array");
  // Room is asked for before the array changes, so reaching the memory limit ends in a script
  // error with the array as it was; the bytes are charged once the value is in.
  if (!v->ss->roomFor(sizeof(Value))) return fail(v, "out of memory");
  a->items.push_back(*v->at(2));
  v->ss->charge(a, sizeof(Value));
  return 0;
}

SQInteger pop(HSQUIRRELVM v) {
  Array* a = selfAs<Array>(v, OT_ARRAY);
  if (a == nullptr || a->items.empty()) return fail(v, "pop() needs an array that is not empty");
  // The value is moved out first, so its reference passes to the stack instead of being dropped by
  // pop_back().
  Value last = std::move(a->items.back());
  a->items.pop_back();
  return answer(v, std::move(last));
}

SQInteger topOf(HSQUIRRELVM v) {
  Array* a = selfAs<Array>(v, OT_ARRAY);
  if (a == nullptr || a->items.empty()) return fail(v, "top() needs an array that is not empty");
  return answer(v, a->items.back());
}

// Only the presence of the key counts, so a slot that holds null gives true.
SQInteger rawin(HSQUIRRELVM v) {
  const Table* t = selfAs<Table>(v, OT_TABLE);
  const Value* key = v->at(2);
  if (t == nullptr || key == nullptr) return fail(v, "rawin(key) takes a table and one key");
  return answer(v, Value::boolean(t->find(*key) != nullptr));
}

SQInteger rawget(HSQUIRRELVM v) {
  const Table* t = selfAs<Table>(v, OT_TABLE);
  const Value* key = v->at(2);
  if (t == nullptr || key == nullptr) return fail(v, "rawget(key) takes a table and one key");
  const Value* val = t->find(*key);
  if (val == nullptr) return fail(v, "the index does not exist");
  return answer(v, *val);
}

struct Method {
  const char* name;
  SQFUNCTION fn;
};

// Names become strings of this State, and each function is wrapped in a native closure of its own,
// so one function entered under two names gives two closures.
Value methodTable(State& ss, std::initializer_list<Method> methods) {
  Value t = ss.make<Table>(methods.size());
  for (const Method& m : methods) t.as<Table>()->set(ss.newString(m.name), ss.make<NativeClosure>(m.fn));
  return t;
}

}  // namespace

void installBuiltins(State& ss) {
  ss.numberMethods = methodTable(ss, {{"tointeger", tointeger}, {"tofloat", tofloat}, {"tostring", tostring}, {"tochar", tochar}});
  ss.stringMethods = methodTable(ss, {{"len", len}, {"tointeger", tointeger}, {"tofloat", tofloat}, {"tostring", tostring},
                                      {"slice", slice}});
  // push and append are two names for the same function.
  ss.arrayMethods = methodTable(ss, {{"len", len}, {"append", append}, {"push", append}, {"pop", pop}, {"top", topOf},
                                     {"tostring", tostring}});
  ss.tableMethods = methodTable(ss, {{"len", len}, {"rawin", rawin}, {"rawget", rawget}, {"tostring", tostring}});
}

}  // namespace sq
