#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A wild battle run without a screen, from the hand-over record to its finish mode, on the
// sample bestiary: the host's battle mode, the battle benchmark and its test share it.
namespace headless {

// Reads the tables a battle needs from the engine's data root; false with the first table
// that is missing in *error.
bool LoadBattleTables(std::string* error);

struct BattleSetup {
  // Enemy parameter rows (1-based, 0 for an empty slot): the allies are built from their
  // rows at the rows' own levels, the enemies are the rows themselves.
  int allyRows[4] = {10, 11, 12, 0};
  int enemyRows[4] = {1, 2, 0, 0};
  uint32_t seed = 1;
  bool reversed = false;  // the rule bit that processes the enemies first
};

struct TurnReport {
  int turn;       // turns completed before this action
  int side;       // of the actor
  int slot;
  int action;
  int targetSide;  // -1: no single target
  int targetSlot;
  int damage;
  int targetHp;    // after the action
};

struct BattleResult {
  int finMode = 0;  // as written back into the hand-over record
  int turns = 0;
  int frames = 0;
  int actions = 0;
  bool finished = false;  // false: cut at the frame cap
  double worstFrameMs = 0.0;  // the longest frame, by the wall clock
  int mapId = -1;         // the stage the view read
  // The characters the view held, in order of appearance ("ally 0 kind 12").
  std::vector<std::string> characters;
};

// Sets the hand-over record up for the battle (the tables must be loaded).
void SetUpWildBattle(const BattleSetup& setup);
// A duel between two parties built from enemy rows (allyRows against enemyRows), as one
// device of an online duel sees it; the peer's view swaps the parties and is reversed.
void SetUpDuel(const BattleSetup& setup, bool peerView);
// Runs one battle; onAction (may be null) hears every action. Without timeFrames the clock is
// not read (worstFrameMs stays 0): two reads a frame are a good part of a frame's cost.
BattleResult RunBattle(int frameCap, void (*onAction)(const TurnReport&, void*), void* user, bool timeFrames = true);

}  // namespace headless
