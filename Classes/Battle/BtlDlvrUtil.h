#pragma once

struct MONSTER_INFO;

// Filling the four rows of the battle hand-over record (0 player party, 1 player standby,
// 2 enemy party, 3 enemy standby) from MONSTER_INFO records, and building a MONSTER_INFO for a
// monster that is not kept. A monster takes data size + 1 of a row's four places; once the
// places used pass four, the later positions stay empty.
class BtlDlvrUtil {
 public:
  static void SetPlayerPartyMember(const MONSTER_INFO* const* m, int n);
  static void SetPlayerStnbyPartyMember(const MONSTER_INFO* const* m, int n);
  static void SetEnemyPartyMember(const MONSTER_INFO* const* m, int n);
  static void SetEnemyStnbyPartyMember(const MONSTER_INFO* const* m, int n);
  static void ClearPlayerPartyMember();
  static void ClearPlayerStnbyPartyMember();
  static void ClearEnemyPartyMember();
  static void ClearEnemyStnbyPartyMember();
  static void SetPlayerPartyMemberByPartyMonster();
  static void SetPlayerStnbyMemberByStnbyMonster();

  static void SetupDefaultMonsterInfo(int kind, MONSTER_INFO* m, bool plain);
  // A level above the level cap of plus value 0 builds a monster at that cap.
  static void SetupDefaultMonsterInfo(int kind, int step, int level, MONSTER_INFO* m, bool plain);
  static void SetupMonsterInfo(int no, MONSTER_INFO* m);
  // The monster of enemy parameter row no - 1; level -1 takes the row's own level and values.
  static void SetupMonsterInfo(int no, MONSTER_INFO* m, int level);
  static void SetupMonsBattleParameter(MONSTER_INFO* m, bool plain);
  static void SetupMonsterSkill(MONSTER_INFO* m, unsigned short s0, unsigned short s1, unsigned short s2,
                                unsigned short s3, unsigned short s4, unsigned short s5);

  static int GetPlayerPartyPowerValue();
  static int GetPlayerPartyPowerStar();
};
