/*
 * Keeps the values of a script array in one vector, whose storage clear() gives back too.
 */
#pragma once

#include <vector>

#include "SqValue.h"

namespace sq {

struct Array final : Object {
  explicit Array(State* s) : Object(s, OT_ARRAY) {}
  void clear() override { std::vector<Value>().swap(items); }

  std::vector<Value> items;
};

}  // namespace sq
