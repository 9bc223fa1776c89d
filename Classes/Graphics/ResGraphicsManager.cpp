#include "Graphics/ResGraphicsManager.h"

#include <cstddef>

ResGraphicsManager::ResGraphicsManager(int count) : m_slots(count > 0 ? static_cast<std::size_t>(count) : 0) {}

ResGraphicsManager::~ResGraphicsManager() {
  for (int i = 0; i < static_cast<int>(m_slots.size()); ++i) resetData(i);
}

void ResGraphicsManager::resetData(int slot) {
  if (slot < 0 || slot >= static_cast<int>(m_slots.size())) return;
  m_slots[static_cast<std::size_t>(slot)] = Data{};
}
