/*
 * Keeps the effects in registration order and moves each one step per Update, so a new effect's
 * first Main comes an Update after its Init.
 */
#include "BattleView/Battle2DEffectManager.h"

#include <utility>

Battle2DEffectManager::Battle2DEffectManager() { m_entries.reserve(32); }

Battle2DEffectManager::~Battle2DEffectManager() = default;

void Battle2DEffectManager::RegistEffect(Battle2DEffectBase* effect) {
  RegistEffect(std::unique_ptr<Battle2DEffectBase>(effect));
}

void Battle2DEffectManager::RegistEffect(std::unique_ptr<Battle2DEffectBase> effect) {
  // A null effect is dropped here, so Update and Clear can call through the pointer without a
  // check.
  if (effect == nullptr) return;
  m_entries.push_back(Entry{kRegistered, std::move(effect)});
}

void Battle2DEffectManager::Update() {
  std::size_t i = 0;
  while (i < m_entries.size()) {
    // This refers into the vector, so a step that registered another effect could leave it
    // dangling when the vector grows.
    Entry& e = m_entries[i];
    if (e.state == kFinished) {
      // The entry that moves up into this place is examined by the same rules.
      e.effect->Term();
      m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    if (e.state == kRegistered) {
      e.effect->Init();
      e.state = kRunning;
    } else if (e.effect->Main() != 0) {
      e.state = kFinished;
    }
    ++i;
  }
}

void Battle2DEffectManager::Clear() {
  while (!m_entries.empty()) {
    m_entries.front().effect->Term();
    m_entries.erase(m_entries.begin());
  }
}

void Battle2DEffectData::DestroyLayoutData() {
  m_layouts.clear();
  m_resource = 0;
}
