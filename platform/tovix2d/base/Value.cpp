/*
 * Implements a tagged value: the type says which field counts, and the constructors leave the
 * others at their defaults. Conversions go through a few wide readings, with asInt narrowing
 * asInt64 and asFloat narrowing asDouble, and clamp instead of overflowing. Lists and dictionaries
 * are owned through pointers and copied in depth.
 */
#include "tovix2d/base/Value.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace tovix2d {

const Value Value::Null;

namespace {
// The const accessors return references, so their empty answers must outlive the call.
const ValueVector kEmptyVector;
const ValueMap kEmptyMap;

// Reads the leading whole number, so "12abc" gives 12. A text without one, or one too big for 64
// bits, is read again as a double: ".5" gives 0 and a 1 with twenty zeros gives the largest value.
std::int64_t parseInt(const std::string& s) {
  if (s.empty()) return 0;
  // strtoll sets errno on failure but does not reset it on success, so an old ERANGE would look
  // like an overflow here.
  errno = 0;
  char* end = nullptr;
  const long long v = std::strtoll(s.c_str(), &end, 10);
  if (end == s.c_str() || errno == ERANGE) {
    const double d = std::strtod(s.c_str(), nullptr);
    if (!std::isfinite(d)) return 0;
    // The bound lies just under 2^63 (about 9.223e18), because casting a double outside the 64-bit
    // range is undefined.
    if (d >= 9.2e18) return std::numeric_limits<std::int64_t>::max();
    if (d <= -9.2e18) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(d);
  }
  return v;
}

int clampToInt(std::int64_t v) {
  if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}

// Cuts toward zero, so -2.7 gives -2; NaN and the infinities give 0.
std::int64_t doubleToInt(double d) {
  if (!std::isfinite(d)) return 0;
  if (d >= 9.2e18) return std::numeric_limits<std::int64_t>::max();
  if (d <= -9.2e18) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(d);
}
}  // namespace

Value::Value(std::string v) : m_type(Type::STRING), m_string(std::move(v)) {}
// A null pointer gives an empty text, not a NONE value.
Value::Value(const char* v) : m_type(Type::STRING), m_string(v ? v : "") {}
Value::Value(ValueVector v) : m_type(Type::VECTOR), m_vector(std::make_unique<ValueVector>(std::move(v))) {}
Value::Value(ValueMap v) : m_type(Type::MAP), m_map(std::make_unique<ValueMap>(std::move(v))) {}

// The lists are duplicated, nested values included, so changing the copy leaves the source alone.
Value::Value(const Value& other)
    : m_type(other.m_type),
      m_bool(other.m_bool),
      m_int(other.m_int),
      m_double(other.m_double),
      m_string(other.m_string),
      m_vector(other.m_vector ? std::make_unique<ValueVector>(*other.m_vector) : nullptr),
      m_map(other.m_map ? std::make_unique<ValueMap>(*other.m_map) : nullptr) {}

Value& Value::operator=(const Value& other) {
  if (this != &other) {
    // The source may be an element of this value's own list. Copying it first means it has been
    // read in full before the old list is freed.
    Value copy(other);
    *this = std::move(copy);
  }
  return *this;
}

Value::~Value() = default;

bool Value::asBool() const {
  switch (m_type) {
    case Type::BOOLEAN: return m_bool;
    case Type::INTEGER: return m_int != 0;
    case Type::DOUBLE: return m_double != 0.0;
    // Just these three texts are false; "0.0" and "False" count as true.
    case Type::STRING: return !(m_string.empty() || m_string == "0" || m_string == "false");
    default: return false;
  }
}

std::int64_t Value::asInt64() const {
  switch (m_type) {
    case Type::BOOLEAN: return m_bool ? 1 : 0;
    case Type::INTEGER: return m_int;
    case Type::DOUBLE: return doubleToInt(m_double);
    case Type::STRING: return parseInt(m_string);
    default: return 0;
  }
}

int Value::asInt() const { return clampToInt(asInt64()); }

double Value::asDouble() const {
  switch (m_type) {
    case Type::BOOLEAN: return m_bool ? 1.0 : 0.0;
    case Type::INTEGER: return static_cast<double>(m_int);
    case Type::DOUBLE: return m_double;
    case Type::STRING: {
      const double d = std::strtod(m_string.c_str(), nullptr);
      return std::isfinite(d) ? d : 0.0;
    }
    default: return 0.0;
  }
}

float Value::asFloat() const {
  const double d = asDouble();
  // Infinities are clamped as well, while NaN fails both comparisons and is passed on.
  if (d > std::numeric_limits<float>::max()) return std::numeric_limits<float>::max();
  if (d < -std::numeric_limits<float>::max()) return -std::numeric_limits<float>::max();
  return static_cast<float>(d);
}

std::string Value::asString() const {
  switch (m_type) {
    case Type::BOOLEAN: return m_bool ? "true" : "false";
    case Type::INTEGER: return std::to_string(m_int);
    case Type::DOUBLE: {
      char buffer[32];
      // Fifteen digits print 0.1 as "0.1", but may round a double so that the text does not read
      // back to the same number. A value made from 0.1f prints as 0.100000001490116.
      std::snprintf(buffer, sizeof buffer, "%.15g", m_double);
      return buffer;
    }
    case Type::STRING: return m_string;
    default: return {};
  }
}

const ValueVector& Value::asValueVector() const { return m_vector ? *m_vector : kEmptyVector; }
const ValueMap& Value::asValueMap() const { return m_map ? *m_map : kEmptyMap; }

ValueVector& Value::asValueVector() {
  // Whatever the value held before is dropped, even a text or a dictionary.
  if (m_type != Type::VECTOR) *this = Value(ValueVector{});
  return *m_vector;
}

ValueMap& Value::asValueMap() {
  if (m_type != Type::MAP) *this = Value(ValueMap{});
  return *m_map;
}

bool Value::operator==(const Value& other) const {
  // Nothing is converted for the comparison: integer 1 and double 1.0 are different.
  if (m_type != other.m_type) return false;
  switch (m_type) {
    case Type::NONE: return true;
    case Type::BOOLEAN: return m_bool == other.m_bool;
    case Type::INTEGER: return m_int == other.m_int;
    case Type::DOUBLE: return m_double == other.m_double;
    case Type::STRING: return m_string == other.m_string;
    case Type::VECTOR: return asValueVector() == other.asValueVector();
    case Type::MAP: return asValueMap() == other.asValueMap();
  }
  return false;
}

}  // namespace tovix2d
