/*
 * Evaluates the language's operators on values: truth tests, type names, conversion to text,
 * arithmetic, equality and ordering. arith tries its cases in a fixed order, text first, then two
 * integers, then mixed numbers, and falls through to mismatch when none fits. It reports failure
 * as false with the reason in err, while compare returns a bare false. The shared state serves
 * concatenation alone, which asks it for room and takes the result from the string pool.
 */
#include "SqOps.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "SqOpcodes.h"
#include "SqState.h"
#include "SqString.h"

namespace sq {

// Objects count as true whatever they hold, so an empty string or table is true. NaN differs from
// 0.0f and is true too; -0.0 is false.
bool truthy(const Value& v) {
  switch (v.type) {
    case OT_NULL:
      return false;
    case OT_INTEGER:
    case OT_BOOL:
      return v.u.i != 0;
    case OT_FLOAT:
      return v.u.f != 0.0f;
    default:
      return true;
  }
}

const char* typeName(SQObjectType t) {
  switch (t) {
    case OT_NULL: return "null";
    case OT_INTEGER: return "integer";
    case OT_FLOAT: return "float";
    case OT_BOOL: return "bool";
    case OT_USERPOINTER: return "userpointer";
    case OT_STRING: return "string";
    case OT_TABLE: return "table";
    case OT_ARRAY: return "array";
    case OT_CLOSURE:
    case OT_NATIVECLOSURE: return "function";
    case OT_CLASS: return "class";
    case OT_INSTANCE: return "instance";
    case OT_THREAD: return "thread";
    case OT_FUNCPROTO: return "funcproto";
  }
  return "unknown";
}

std::string toText(const Value& v) {
  char buf[64];
  switch (v.type) {
    case OT_INTEGER: {
      // 64 bytes are ample: the longest 64-bit integer takes 20 characters with its sign.
      auto r = std::to_chars(buf, buf + sizeof buf, v.u.i);
      return std::string(buf, r.ptr);
    }
    case OT_FLOAT: {
      if (std::isnan(v.u.f)) return "nan";
      if (std::isinf(v.u.f)) return v.u.f < 0 ? "-inf" : "inf";
      // Six significant digits, as the language prints a float ("%g").
      const int n = std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v.u.f));
      return std::string(buf, n > 0 ? static_cast<std::size_t>(n) : 0);
    }
    case OT_NULL:
      return "null";
    case OT_BOOL:
      return v.u.i != 0 ? "true" : "false";
    case OT_STRING:
      return std::string(v.as<String>()->view());
    default:
      // No addresses: the text of a value must not change from one run to the next.
      return std::string("(") + typeName(v.type) + ")";
  }
}

namespace {

// Signed overflow is undefined in C++ while unsigned wraps, so sums go through this pair: the
// largest integer plus 1 becomes the smallest.
uint64_t u(SQInteger x) { return static_cast<uint64_t>(x); }
SQInteger s(uint64_t x) { return static_cast<SQInteger>(x); }

const char* opText(uint8_t op) {
  switch (op) {
    case OP_ADD: return "+";
    case OP_SUB: return "-";
    case OP_MUL: return "*";
    case OP_DIV: return "/";
    case OP_MOD: return "%";
    case OP_BAND: return "&";
    case OP_BOR: return "|";
    case OP_BXOR: return "^";
    case OP_SHL: return "<<";
    case OP_SHR: return ">>";
    default: return ">>>";
  }
}

// The constant false lets arith fill err and fail in a single return statement.
bool mismatch(uint8_t op, const Value& a, const Value& b, std::string& err) {
  err = std::string("operator ") + opText(op) + " between '" + typeName(a.type) + "' and '" + typeName(b.type) + "'";
  return false;
}

}  // namespace

bool arith(State& ss, uint8_t op, const Value& a, const Value& b, Value& out, std::string& err) {
  // One string operand is enough: 1 + "a" gives "1a" and null + "a" gives "nulla".
  if (op == OP_ADD && (a.type == OT_STRING || b.type == OT_STRING)) {
    const std::string sa = toText(a);
    const std::string sb = toText(b);
    // Asked before the joined text is built, so that an oversized result is refused instead of
    // allocated.
    if (!ss.roomFor(sa.size() + sb.size() + sizeof(String))) {
      err = "out of memory";
      return false;
    }
    std::string r;
    r.reserve(sa.size() + sb.size());
    r.append(sa).append(sb);
    out = ss.newString(r);
    return true;
  }
  if (a.type == OT_INTEGER && b.type == OT_INTEGER) {
    const SQInteger x = a.u.i, y = b.u.i;
    SQInteger r = 0;
    switch (op) {
      case OP_ADD: r = s(u(x) + u(y)); break;
      case OP_SUB: r = s(u(x) - u(y)); break;
      case OP_MUL: r = s(u(x) * u(y)); break;
      case OP_DIV:
        if (y == 0) { err = "division by zero"; return false; }
        // The smallest integer divided by -1 has no signed result and may trap; negating it
        // unsigned wraps back to itself. The remainder below needs the same special case.
        r = (y == -1) ? s(0 - u(x)) : x / y;
        break;
      case OP_MOD:
        if (y == 0) { err = "modulo by zero"; return false; }
        r = (y == -1) ? 0 : x % y;
        break;
      case OP_BAND: r = x & y; break;
      case OP_BOR: r = x | y; break;
      case OP_BXOR: r = x ^ y; break;
      // Shift counts of 64 or more are undefined in C++, so only the low six bits count: 1 << 65
      // gives 2.
      case OP_SHL: r = s(u(x) << (y & 63)); break;
      case OP_SHR: r = x >> (y & 63); break;
      case OP_USHR: r = s(u(x) >> (y & 63)); break;
      default: return mismatch(op, a, b, err);
    }
    out = Value::integer(r);
    return true;
  }
  // At least one side is a float here: 7 / 2 gave 3 above, 7 / 2.0 gives 3.5. A zero divisor is no
  // error in this branch, and the bitwise operators fall out to mismatch.
  if (a.isNumber() && b.isNumber()) {
    const SQFloat x = a.toFloat(), y = b.toFloat();
    switch (op) {
      case OP_ADD: out = Value::number(x + y); return true;
      case OP_SUB: out = Value::number(x - y); return true;
      case OP_MUL: out = Value::number(x * y); return true;
      case OP_DIV: out = Value::number(x / y); return true;
      case OP_MOD: out = Value::number(std::fmod(x, y)); return true;
      default: break;
    }
  }
  return mismatch(op, a, b, err);
}

bool equal(const Value& a, const Value& b) {
  // Compared as integers because a float keeps 24 significant bits: 16777217 and 16777216 would
  // come out equal as floats.
  if (a.type == OT_INTEGER && b.type == OT_INTEGER) return a.u.i == b.u.i;
  if (a.isNumber() && b.isNumber()) return a.toFloat() == b.toFloat();
  return rawEqual(a, b);
}

bool compare(const Value& a, const Value& b, int& out) {
  if (a.type == OT_INTEGER && b.type == OT_INTEGER) {
    out = a.u.i < b.u.i ? -1 : (a.u.i > b.u.i ? 1 : 0);
    return true;
  }
  if (a.isNumber() && b.isNumber()) {
    const SQFloat x = a.toFloat(), y = b.toFloat();
    out = x < y ? -1 : (x > y ? 1 : 0);
    return true;
  }
  if (a.type == OT_STRING && b.type == OT_STRING) {
    const std::string_view x = a.as<String>()->view(), y = b.as<String>()->view();
    const int c = x.compare(y);
    out = c < 0 ? -1 : (c > 0 ? 1 : 0);
    return true;
  }
  // Other pairings have no order, and out is left untouched.
  return false;
}

}  // namespace sq
