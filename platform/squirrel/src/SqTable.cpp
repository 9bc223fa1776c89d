#include "SqTable.h"

#include "SqState.h"

namespace sq {

uint64_t hashKey(const Value& key) {
  switch (key.type) {
    case OT_STRING:
      return key.as<String>()->hash;
    case OT_INTEGER:
    case OT_BOOL:
      return mix64(static_cast<uint64_t>(key.u.i) * 0x9e3779b97f4a7c15ULL + key.type);
    case OT_FLOAT: {
      uint32_t bits;
      std::memcpy(&bits, &key.u.f, 4);
      return mix64((static_cast<uint64_t>(bits) << 8) ^ OT_FLOAT);
    }
    case OT_USERPOINTER:
      return mix64(reinterpret_cast<uintptr_t>(key.u.p));
    default:
      return mix64(reinterpret_cast<uintptr_t>(key.u.o));
  }
}

Table::Table(State* s, std::size_t capacity) : Object(s, OT_TABLE) {
  if (capacity > 0) {
    if (capacity > 1024) capacity = 1024;
    entries.reserve(capacity);
  }
}

int64_t Table::slotOf(const Value& key) const {
  if (index.empty()) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
      if (rawEqual(entries[i].key, key) && !entries[i].key.isNull()) return static_cast<int64_t>(i);
    }
    return -1;
  }
  const std::size_t mask = index.size() - 1;
  for (std::size_t p = hashKey(key) & mask;; p = (p + 1) & mask) {
    const int32_t e = index[p];
    if (e == -1) return -1;
    if (e >= 0 && rawEqual(entries[static_cast<std::size_t>(e)].key, key)) return e;
  }
}

Value* Table::find(const Value& key) {
  if (key.isNull()) return nullptr;
  const int64_t i = slotOf(key);
  return i < 0 ? nullptr : &entries[static_cast<std::size_t>(i)].val;
}

void Table::set(const Value& key, const Value& val) {
  if (Value* v = find(key)) {
    *v = val;
    return;
  }
  entries.push_back(Entry{key, val});
  ++live;
  state->charge(this, sizeof(Entry) + sizeof(int32_t) * 2);
  if (index.empty()) {
    if (entries.size() > kLinearMax) rebuild();
    return;
  }
  if ((entries.size() + tombs) * 4 > index.size() * 3) {
    rebuild();
    return;
  }
  const std::size_t mask = index.size() - 1;
  std::size_t p = hashKey(key) & mask;
  while (index[p] >= 0) p = (p + 1) & mask;
  if (index[p] == -2) --tombs;
  index[p] = static_cast<int32_t>(entries.size() - 1);
}

bool Table::erase(const Value& key, Value* old) {
  if (key.isNull()) return false;
  const int64_t i = slotOf(key);
  if (i < 0) return false;
  Entry& e = entries[static_cast<std::size_t>(i)];
  if (old != nullptr) *old = std::move(e.val);
  if (!index.empty()) {
    const std::size_t mask = index.size() - 1;
    std::size_t p = hashKey(key) & mask;
    while (index[p] != i) p = (p + 1) & mask;
    index[p] = -2;
    ++tombs;
  }
  // Deleted slots stay as null keys so that a running foreach keeps its place.
  e.key.release();
  e.val.release();
  --live;
  return true;
}

void Table::rebuild() {
  // Drop deleted slots only when they are the larger part, so iteration positions rarely move.
  if (entries.size() > 2 * live + kLinearMax) {
    std::size_t w = 0;
    for (std::size_t r = 0; r < entries.size(); ++r) {
      if (entries[r].key.isNull()) continue;
      if (w != r) entries[w] = std::move(entries[r]);
      ++w;
    }
    entries.resize(w);
  }
  tombs = 0;
  if (entries.size() <= kLinearMax) {
    std::vector<int32_t>().swap(index);
    return;
  }
  std::size_t cap = 16;
  while (cap * 3 < entries.size() * 4 + 4) cap *= 2;
  index.assign(cap * 2, -1);
  const std::size_t mask = index.size() - 1;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].key.isNull()) continue;
    std::size_t p = hashKey(entries[i].key) & mask;
    while (index[p] != -1) p = (p + 1) & mask;
    index[p] = static_cast<int32_t>(i);
  }
}

bool Table::next(std::size_t& pos, const Entry*& out) const {
  while (pos < entries.size()) {
    if (!entries[pos].key.isNull()) {
      out = &entries[pos];
      return true;
    }
    ++pos;
  }
  return false;
}

void Table::clear() {
  std::vector<Entry>().swap(entries);
  std::vector<int32_t>().swap(index);
  live = 0;
  tombs = 0;
}

}  // namespace sq
