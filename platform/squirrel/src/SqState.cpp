/*
 * Owns the objects and strings of a script state and frees them when their reference counts run
 * out. Strings live in a hash pool that holds one copy of each text; other objects sit on a doubly
 * linked list so that the destructor can reach those kept alive by cycles. Bytes are charged per
 * object and given back in dispose.
 */
#include "SqState.h"

#include <new>

#include "SqBuiltins.h"
#include "SqTable.h"
#include "SqVm.h"

namespace sq {

void disposeObject(Object* o) { o->state->dispose(o); }

uint64_t hashBytes(const char* s, std::size_t len) {
  // The length seeds the hash because the tail is zero-padded: "a" and "a" followed by a 0 byte
  // would otherwise hash alike.
  uint64_t h = 0x9e3779b97f4a7c15ULL ^ len;
  std::size_t i = 0;
  for (; i + 8 <= len; i += 8) {
    uint64_t w;
    std::memcpy(&w, s + i, 8);
    h = (h ^ w) * 0x100000001b3ULL;
    h ^= h >> 29;
  }
  uint64_t tail = 0;
  for (std::size_t k = 0; i < len; ++i, k += 8) tail |= static_cast<uint64_t>(static_cast<unsigned char>(s[i])) << k;
  h = (h ^ tail) * 0x100000001b3ULL;
  return mix64(h);
}

// The bucket count must stay a power of two, since size - 1 serves as the index mask.
State::State() : m_buckets(64, nullptr) {
  m_main = std::make_unique<SQVM>(this, nullptr);
  root = make<Table>();
  consts = make<Table>();
  installBuiltins(*this);
}

State::~State() {
  m_main->reset();
  refs.clear();
  root.release();
  consts.release();
  numberMethods.release();
  stringMethods.release();
  arrayMethods.release();
  tableMethods.release();
  // Whatever is left lives in cycles or threads: pin it, cut every link, then free it.
  std::vector<Object*> all;
  for (Object* o = m_head; o != nullptr; o = o->next) {
    all.push_back(o);
    // The extra reference keeps clear() on one object from freeing another that the vector still
    // points to.
    ++o->refs;
  }
  for (Object* o : all) o->clear();
  for (Object* o : all) {
    if (--o->refs == 0) dispose(o);
  }
  for (String*& b : m_buckets) {
    while (b != nullptr) {
      String* s = b;
      b = s->chain;
      delete s;
    }
  }
  m_main.reset();
}

Value State::newString(std::string_view s) {
  const uint64_t h = hashBytes(s.data(), s.size());
  const std::size_t mask = m_buckets.size() - 1;
  for (String* p = m_buckets[h & mask]; p != nullptr; p = p->chain) {
    // Equal text yields the same object, so a caller may get a string that others already hold.
    if (p->hash == h && p->len == s.size() && std::memcmp(p->data(), s.data(), s.size()) == 0) return Value(p);
  }
  void* mem = ::operator new(sizeof(String) + s.size() + 1);
  String* str = new (mem) String(this, s.size(), h);
  if (!s.empty()) std::memcpy(str->data(), s.data(), s.size());
  str->data()[s.size()] = 0;
  charge(str, sizeof(String) + s.size() + 1);
  str->chain = m_buckets[h & mask];
  m_buckets[h & mask] = str;
  // The 65th string doubles 64 buckets to 128, which keeps the average chain at one entry or less.
  if (++m_strings > m_buckets.size()) growStrings();
  return Value(str);
}

void State::growStrings() {
  std::vector<String*> next(m_buckets.size() * 2, nullptr);
  const std::size_t mask = next.size() - 1;
  for (String* b : m_buckets) {
    while (b != nullptr) {
      String* s = b;
      b = s->chain;
      // The stored hash is reused: hash 70 moves from bucket 6 of 64 to bucket 70 of 128.
      s->chain = next[s->hash & mask];
      next[s->hash & mask] = s;
    }
  }
  m_buckets.swap(next);
}

void State::link(Object* o) {
  o->next = m_head;
  if (m_head != nullptr) m_head->prev = o;
  m_head = o;
}

void State::unlink(Object* o) {
  if (o->prev != nullptr) o->prev->next = o->next;
  else m_head = o->next;
  if (o->next != nullptr) o->next->prev = o->prev;
  o->prev = o->next = nullptr;
}

void State::dispose(Object* o) {
  if (o->kind == OT_STRING) {
    String* s = static_cast<String*>(o);
    String** p = &m_buckets[s->hash & (m_buckets.size() - 1)];
    while (*p != s) p = &(*p)->chain;
    *p = s->chain;
    --m_strings;
    memUsed -= s->charged;
    delete s;
    return;
  }
  // Freed one at a time from a list, so that long chains of nested data need no deep recursion.
  m_pending.push_back(o);
  // clear() can drop the last reference to a child and re-enter here; the inner call just queues
  // it and the outer loop frees it.
  if (m_draining) return;
  m_draining = true;
  while (!m_pending.empty()) {
    Object* p = m_pending.back();
    m_pending.pop_back();
    p->clear();
    unlink(p);
    memUsed -= p->charged;
    delete p;
  }
  m_draining = false;
}

}  // namespace sq
