#pragma once

#include "SqValue.h"

namespace sq {

struct Table;

// A class: members of its own over those of its base.
struct Class final : Object {
  Class(State* s, const Value& baseClass, const Value& memberTable)
      : Object(s, OT_CLASS), base(baseClass), members(memberTable) {}
  void clear() override {
    base.release();
    members.release();
  }
  // Looks the key up along the base chain.
  const Value* lookup(const Value& key) const;

  Value base;
  Value members;
};

// An instance holds the values set on it; everything else comes from its class.
struct Instance final : Object {
  Instance(State* s, const Value& cls, const Value& valueTable)
      : Object(s, OT_INSTANCE), klass(cls), values(valueTable) {}
  void clear() override {
    klass.release();
    values.release();
  }

  Value klass;
  Value values;
};

}  // namespace sq
