#pragma once

#include <cstdint>
#include <vector>

#include "SqValue.h"

namespace sq {

// A hash table that keeps its slots in the order they were made; small tables are searched
// straight through and get an index only when they grow.
struct Table final : Object {
  struct Entry {
    Value key;
    Value val;
  };

  explicit Table(State* s, std::size_t capacity = 0);

  Value* find(const Value& key);
  const Value* find(const Value& key) const { return const_cast<Table*>(this)->find(key); }
  // Creates or replaces; the key must not be null.
  void set(const Value& key, const Value& val);
  bool erase(const Value& key, Value* old);
  std::size_t size() const { return live; }
  // Next live slot at or after pos; false at the end.
  bool next(std::size_t& pos, const Entry*& out) const;
  void clear() override;

  std::vector<Entry> entries;

private:
  static constexpr std::size_t kLinearMax = 8;
  int64_t slotOf(const Value& key) const;
  void rebuild();

  std::vector<int32_t> index;
  std::size_t live = 0;
  std::size_t tombs = 0;
};

uint64_t hashKey(const Value& key);

}  // namespace sq
