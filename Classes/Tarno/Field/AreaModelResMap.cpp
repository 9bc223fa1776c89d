/*
 * Counts users of area-model resources in a fixed table of slots. SetCurrent names a resource, and
 * the calls after it find its slot by comparing the whole key, so it has to come first each time
 * the caller turns to another resource. A slot is free exactly when its count is 0. Counts taken
 * through CheckAndUpdate are given back one by one through CheckAndRelease.
 */
#include "Tarno/Field/AreaModelResMap.h"

#include <algorithm>
#include <cstddef>

AreaModelResMap::AreaModelResMap(int slots) : m_slots(static_cast<size_t>(std::max(slots, 0))) {}

void AreaModelResMap::Clear() {
  for (auto& s : m_slots) s = Slot();
  m_current = Key();
}

void AreaModelResMap::SetCurrent(const char* key, int area, int lod, bool bank) {
  m_current.name = key != nullptr ? key : "";
  m_current.area = area;
  m_current.lod = lod;
  m_current.bank = bank;
}

int AreaModelResMap::GetRegisterIndex() const {
  for (size_t i = 0; i < m_slots.size(); ++i) {
    if (m_slots[i].count > 0 && m_slots[i].key == m_current) return static_cast<int>(i);
  }
  return -1;
}

int AreaModelResMap::GetFreeRegisterIndex() const {
  for (size_t i = 0; i < m_slots.size(); ++i) {
    if (m_slots[i].count == 0) return static_cast<int>(i);
  }
  return -1;
}

// Overwrites the slot without checking it, so the index must come from GetFreeRegisterIndex. The
// set-up mark and id are reset so that nothing of an earlier holder shows through.
void AreaModelResMap::Take(int index) {
  Slot& s = m_slots[static_cast<size_t>(index)];
  s.key = m_current;
  s.setup = false;
  s.resId = -1;
  s.count = 1;
}

bool AreaModelResMap::CheckAndUpdate() {
  const int held = GetRegisterIndex();
  if (held >= 0) {
    ++m_slots[static_cast<size_t>(held)].count;
    return false;
  }
  return Register();
}

// Does not look for a slot that already holds the key; CheckAndUpdate does that first, which keeps
// one slot per key.
bool AreaModelResMap::Register() {
  const int free = GetFreeRegisterIndex();
  if (free < 0) return false;
  Take(free);
  return true;
}

bool AreaModelResMap::CheckAndRelease() {
  const int held = GetRegisterIndex();
  if (held < 0) return false;
  Slot& s = m_slots[static_cast<size_t>(held)];
  // With a count of 3, two calls return false and the third empties the slot and returns true.
  if (s.count > 1) {
    --s.count;
    return false;
  }
  s = Slot();
  return true;
}

void AreaModelResMap::SetResId(int id) {
  const int held = GetRegisterIndex();
  if (held >= 0) m_slots[static_cast<size_t>(held)].resId = id;
}

int AreaModelResMap::GetResId() const {
  const int held = GetRegisterIndex();
  return held >= 0 ? m_slots[static_cast<size_t>(held)].resId : -1;
}

void AreaModelResMap::SetSetupResource(bool on) {
  const int held = GetRegisterIndex();
  if (held >= 0) m_slots[static_cast<size_t>(held)].setup = on;
}

bool AreaModelResMap::IsSetupResource() const {
  const int held = GetRegisterIndex();
  return held >= 0 && m_slots[static_cast<size_t>(held)].setup;
}
