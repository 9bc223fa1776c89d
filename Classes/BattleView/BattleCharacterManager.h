#pragma once

#include <array>
#include <memory>

#include "BattleView/BattleCharacter.h"

// The characters of the running battle: monsters by side and party position, humans by side
// and slot, four of each per side.
class BattleCharacterManager {
public:
  static constexpr int kTableSize = 8;

  BattleCharacterManager() = default;
  virtual ~BattleCharacterManager();
  BattleCharacterManager(const BattleCharacterManager&) = delete;
  BattleCharacterManager& operator=(const BattleCharacterManager&) = delete;

  int Init() { return 1; }
  // A character already at the place is deleted first. Null for a place outside the tables.
  BattleCharacter* CreateMonster(int side, int slot, int chrId);
  BattleCharacter* CreateCustomMonster(int side, int slot, const CUSTOMMONSTER_PARAM* param);
  // Takes ownership; a character outside the tables is deleted.
  void SetNewMonster(BattleCharacter* chr, int side, int slot);
  void DeleteMonster(int side, int slot);
  BattleCharacter* GetMonster(int side, int slot) const;
  BattleCharacter* CreateHuman(int side, int slot, int chrId, unsigned char);
  void DeleteHuman(int side, int slot);
  BattleCharacter* GetHuman(int side, int slot) const;
  // Monsters first, then humans, each in index order.
  void Update();
  // Humans from the last index down, then monsters likewise.
  void Exit();

private:
  using Table = std::array<std::unique_ptr<BattleCharacter>, kTableSize>;
  // -1 outside the tables: sides and slots come from engine records.
  static int Index(int side, int slot);
  static void Delete(Table& table, int index);

  Table m_monsters;
  Table m_humans;
};
