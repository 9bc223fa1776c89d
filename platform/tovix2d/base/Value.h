#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace tovix2d {

class Value;
using ValueVector = std::vector<Value>;
using ValueMap = std::unordered_map<std::string, Value>;

// One value of a property list or a settings file: nothing, a flag, a number, a text, a list
// or a dictionary. The as-accessors convert where a reading is obvious ("12" as 12, 1 as
// true) and answer the zero value of the kind otherwise; they never fail.
class Value {
public:
  enum class Type { NONE, BOOLEAN, INTEGER, DOUBLE, STRING, VECTOR, MAP };

  Value() = default;
  explicit Value(bool v) : m_type(Type::BOOLEAN), m_bool(v) {}
  explicit Value(int v) : m_type(Type::INTEGER), m_int(v) {}
  explicit Value(std::int64_t v) : m_type(Type::INTEGER), m_int(v) {}
  explicit Value(double v) : m_type(Type::DOUBLE), m_double(v) {}
  explicit Value(float v) : m_type(Type::DOUBLE), m_double(v) {}
  explicit Value(std::string v);
  explicit Value(const char* v);
  explicit Value(ValueVector v);
  explicit Value(ValueMap v);
  Value(const Value& other);
  Value(Value&& other) noexcept = default;
  Value& operator=(const Value& other);
  Value& operator=(Value&& other) noexcept = default;
  ~Value();

  Type getType() const { return m_type; }
  bool isNull() const { return m_type == Type::NONE; }

  bool asBool() const;
  int asInt() const;
  std::int64_t asInt64() const;
  float asFloat() const;
  double asDouble() const;
  std::string asString() const;

  // The list or dictionary held; an empty one for any other kind.
  const ValueVector& asValueVector() const;
  const ValueMap& asValueMap() const;
  // For filling: a value of another kind becomes an empty list or dictionary first.
  ValueVector& asValueVector();
  ValueMap& asValueMap();

  bool operator==(const Value& other) const;
  bool operator!=(const Value& other) const { return !(*this == other); }

  static const Value Null;

private:
  Type m_type = Type::NONE;
  bool m_bool = false;
  std::int64_t m_int = 0;
  double m_double = 0.0;
  std::string m_string;
  std::unique_ptr<ValueVector> m_vector;
  std::unique_ptr<ValueMap> m_map;
};

}  // namespace tovix2d
