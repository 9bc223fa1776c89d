#pragma once

#include <cstdint>

// Copies of the kept monsters and of the party and standby set aside while free and online
// battles use their own set-up, and put back afterwards. Type 0 is the player's own data,
// type 1 the online battle set-up; types outside 0 to 2 do nothing. Memory only.
class VirtualSystem {
public:
  static constexpr int kTypeNum = 3;
  static constexpr int kChampionNum = 2;

  // The three snapshots and three team set-ups, all zero.
  static void Init();
  static void Finalize();
  static bool IsInitEnd();
  static bool IsExistMonster(int type, uint32_t uid);
  static void CopyData(int type);
  // Puts the snapshot back: kept monsters still there get their snapshot record (those released
  // since drop out of the snapshot), then party and standby are refilled. With recover, the
  // set-up being replaced is healed and stripped of its equipment first.
  static void RestoreData(int type, bool flag, bool recover);
  static void CopyTeamSetup(int type);
  // Nothing for a team set-up that was never copied.
  static void RestoreTeamSetup(int type);
  // Records the party and standby with their HP, MP, tactics, defeat and action sets.
  static void Champion_PartyPush(int entry);
  static void Champion_PartyPop(int entry);
};
