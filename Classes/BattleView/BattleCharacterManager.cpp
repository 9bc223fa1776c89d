/*
 * Keeps two tables of eight owned characters, one for monsters and one for humans, and maps a side
 * and slot to a place in them. A create call checks the place, empties it through Delete, stores
 * the new character and then initialises it, so the pointer it returns is borrowed from the table.
 * That pointer stays good until the same place is filled again, deleted or cleared by Exit. Update
 * walks both tables and skips empty places.
 */
#include "BattleView/BattleCharacterManager.h"

BattleCharacterManager::~BattleCharacterManager() { Exit(); }

int BattleCharacterManager::Index(int side, int slot) {
  // Slots of one side lie together: side 1, slot 2 gives 1 * 4 + 2 = 6, and the highest place,
  // side 1 slot 3, gives 7, the last of kTableSize.
  if (side < 0 || side > 1 || slot < 0 || slot > 3) return -1;
  return side * 4 + slot;
}

void BattleCharacterManager::Delete(Table& table, int index) {
  // Takes the -1 of Index as nothing to do, so DeleteMonster and DeleteHuman can pass its result
  // on unchecked.
  if (index < 0) return;
  std::unique_ptr<BattleCharacter>& c = table[static_cast<std::size_t>(index)];
  // The character's own Exit runs while the table still holds it; only then is it destroyed.
  if (c) c->Exit();
  c.reset();
}

BattleCharacter* BattleCharacterManager::CreateMonster(int side, int slot, int chrId) {
  const int i = Index(side, slot);
  if (i < 0) return nullptr;
  Delete(m_monsters, i);
  auto& c = m_monsters[static_cast<std::size_t>(i)];
  c = std::make_unique<BattleCharacter>(side, slot, chrId);
  c->Init(chrId, false);
  return c.get();
}

BattleCharacter* BattleCharacterManager::CreateCustomMonster(int side, int slot, const CUSTOMMONSTER_PARAM* param) {
  const int i = Index(side, slot);
  if (i < 0) return nullptr;
  Delete(m_monsters, i);
  auto& c = m_monsters[static_cast<std::size_t>(i)];
  c = std::make_unique<BattleCharacter>(side, slot, 0);
  // A record without a first part leaves an empty character in place.
  c->Init_Custom(param);
  return c.get();
}

void BattleCharacterManager::SetNewMonster(BattleCharacter* chr, int side, int slot) {
  // Owned before the place is checked, so the early return below frees the character too. A null
  // chr just empties the place.
  std::unique_ptr<BattleCharacter> owned(chr);
  const int i = Index(side, slot);
  if (i < 0) return;
  Delete(m_monsters, i);
  m_monsters[static_cast<std::size_t>(i)] = std::move(owned);
}

void BattleCharacterManager::DeleteMonster(int side, int slot) { Delete(m_monsters, Index(side, slot)); }

BattleCharacter* BattleCharacterManager::GetMonster(int side, int slot) const {
  const int i = Index(side, slot);
  return i < 0 ? nullptr : m_monsters[static_cast<std::size_t>(i)].get();
}

BattleCharacter* BattleCharacterManager::CreateHuman(int side, int slot, int chrId, unsigned char) {
  const int i = Index(side, slot);
  if (i < 0) return nullptr;
  Delete(m_humans, i);
  auto& c = m_humans[static_cast<std::size_t>(i)];
  c = std::make_unique<BattleCharacter>(side, slot, chrId);
  c->Init(chrId, true);
  return c.get();
}

void BattleCharacterManager::DeleteHuman(int side, int slot) { Delete(m_humans, Index(side, slot)); }

BattleCharacter* BattleCharacterManager::GetHuman(int side, int slot) const {
  const int i = Index(side, slot);
  return i < 0 ? nullptr : m_humans[static_cast<std::size_t>(i)].get();
}

void BattleCharacterManager::Update() {
  for (const auto& c : m_monsters) {
    if (c) c->Update();
  }
  for (const auto& c : m_humans) {
    if (c) c->Update();
  }
}

void BattleCharacterManager::Exit() {
  for (int i = kTableSize - 1; i >= 0; --i) Delete(m_humans, i);
  for (int i = kTableSize - 1; i >= 0; --i) Delete(m_monsters, i);
}
