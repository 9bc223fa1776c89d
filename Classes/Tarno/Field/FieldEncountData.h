#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Battle/BtlEnmyPrm.h"

class FieldResManager;

// The encounter tables of an area: the encounter rows of "EncountData.bin", the group records of
// "GroupMonster.bin", the single-monster records of "SingleMonster.bin" and the enemy rows that
// the singles' battles need, copied from the enemy parameter table.
class FieldEncountData {
public:
  static constexpr std::size_t kEncountFileSize = 68;
  static constexpr std::size_t kGroupFileSize = 60;
  static constexpr std::size_t kSingleFileSize = 80;
  static constexpr int kSchedulePoints = 6;
  static constexpr int kGroupMembers = 10;

  // The file's unsigned 16-bit values stay unsigned here (an id of 40000 is not negative); only
  // directions, speeds and scales are signed.

  // One schedule point of an encounter row; the file holds the direction in tenths of a degree.
  struct SCHEDULE_DATA {
    uint16_t appearType;
    float direction;
    uint16_t mainAIFine;
    uint16_t mainAIBad;
  };
  static_assert(sizeof(SCHEDULE_DATA) == 12, "12-byte schedule block");

  struct ENCOUNT_TABLE_DATA {
    uint16_t id;
    uint16_t eventFlag;
    uint16_t encountFlag;
    bool fineWeather;
    bool badWeather;
    uint16_t appearRate;
    uint16_t reincarnationKind;
    uint16_t reincarnationMax;
    uint16_t groupMonsterId;
    uint16_t route;
    SCHEDULE_DATA schedule[kSchedulePoints];
  };

  struct GROUP_MEMBER {
    uint16_t singleId;  // 0: empty slot
    float scale;
  };
  struct GROUP_HOSTILE {
    uint16_t kind;
    uint16_t ecologyAI;  // file value + 200
  };
  struct GROUP_MONSTER_DATA {
    uint16_t id;
    uint16_t waitFormation;
    uint16_t moveFormation;
    float speed;
    uint16_t moveRadius;
    bool reducedAnim;
    GROUP_MEMBER member[kGroupMembers];
    GROUP_HOSTILE hostile[2];
  };

  // Decoded from the 80-byte file record in the same order; the cautious speeds are thousandths
  // there, the escape and large behaviour ids 100 and 400 less.
  struct SINGLE_MONSTER_DATA {
    uint16_t id;
    uint16_t enemyPrmId;
    uint16_t kind;
    uint16_t cautSearchType;
    uint16_t ecoSearchType;
    uint16_t cautionAIType;
    float cautStepBase;
    float cautMoveSpeed;
    // The kind a monster summons or turns into (a single-monster index).
    uint16_t linkSingleIdx;
    uint16_t spMotion;
    uint16_t escapeAIType;
    uint16_t moveType;
    uint16_t heightOfs;
    uint16_t largeAIType;
    uint16_t reincarnationId;
    // Three companions: {enemy id (0: the kind is handed), kind, chance in percent}.
    uint16_t companion[9];
    // A nearby monster joins a battle only when the touched one offers at least this.
    uint16_t joinThreshold;
    bool joinFlag;
    uint8_t pad55;
    uint16_t valueD[3];
    uint16_t joinTag[3];
    uint8_t reactFlag0;
    uint8_t reactDance;
    uint8_t reactShock;
    uint8_t reactWhistle;
    uint16_t dropKind;
    uint16_t dropItem;
    uint16_t dropAmount;
    uint16_t dropChance;
  };
  static_assert(sizeof(SINGLE_MONSTER_DATA) == 80, "80-byte record");
  static_assert(offsetof(SINGLE_MONSTER_DATA, cautStepBase) == 12, "caution step base");
  static_assert(offsetof(SINGLE_MONSTER_DATA, linkSingleIdx) == 20, "linked record");
  static_assert(offsetof(SINGLE_MONSTER_DATA, heightOfs) == 28, "height offset");
  static_assert(offsetof(SINGLE_MONSTER_DATA, joinThreshold) == 52, "join threshold");
  static_assert(offsetof(SINGLE_MONSTER_DATA, valueD) == 56, "kept values");
  static_assert(offsetof(SINGLE_MONSTER_DATA, reactFlag0) == 68, "reaction flags");
  static_assert(offsetof(SINGLE_MONSTER_DATA, dropKind) == 72, "drop data");
  static_assert(offsetof(SINGLE_MONSTER_DATA, dropChance) == 78, "drop chance");

  // An enemy parameter row after its key: the six strength values are signed 16-bit at 50-60.
  static constexpr std::size_t kEnemyPrmSize = 96;
  static_assert(sizeof(BTLENMYPRM) == kEnemyPrmSize, "enemy row");

  struct ENEMY_PARAM_DATA {
    int32_t id;
    BTLENMYPRM prm;
  };

  FieldEncountData() = default;
  virtual ~FieldEncountData() = default;
  FieldEncountData(const FieldEncountData&) = default;
  FieldEncountData& operator=(const FieldEncountData&) = default;

  // Appends the area's three members from its archive, then the enemy rows of the singles and
  // their companions. Nothing for a null area or no resource manager; a missing archive or
  // member gives no records of its type.
  void Init(const char* area, FieldResManager* res);
  // Appends the row of every id the enemy table holds a valid row for, in order.
  void ReadEnemyParamData(const std::vector<int32_t>& ids);

  // Appends the records of a member's bytes; a trailing part shorter than a record is ignored.
  void AddEncountBytes(const unsigned char* data, std::size_t size);
  void AddGroupBytes(const unsigned char* data, std::size_t size);
  void AddSingleBytes(const unsigned char* data, std::size_t size);
  void AddEncountData(const ENCOUNT_TABLE_DATA& row) { mEncount.push_back(row); }
  void AddGroupMonsterData(const GROUP_MONSTER_DATA& group) { mGroup.push_back(group); }
  void AddSingleMonsterData(const SINGLE_MONSTER_DATA& single) { mSingle.push_back(single); }
  void AddEnemyParamData(const ENEMY_PARAM_DATA& row) { mEnemy.push_back(row); }
  void Exit();

  // The first record with that id; null for a negative id or one not held.
  const ENCOUNT_TABLE_DATA* GetEncountMonsterData(int id) const;
  const GROUP_MONSTER_DATA* GetGroupMonsterData(int id) const;
  const SINGLE_MONSTER_DATA* GetSingleMonsterData(int id) const;
  // The enemy row of the first enemy record with that id; null when none.
  const BTLENMYPRM* GetEnemyPrmData(int id) const;
  // The record at position i; null outside the table.
  const ENCOUNT_TABLE_DATA* GetEncountMonsterDataIdx(int i) const;
  const GROUP_MONSTER_DATA* GetGroupMonsterDataIdx(int i) const;
  const SINGLE_MONSTER_DATA* GetSingleMonsterDataIdx(int i) const;
  // The records for the place lists that adjust them after loading.
  std::vector<ENCOUNT_TABLE_DATA>& EncountRows() { return mEncount; }
  std::vector<GROUP_MONSTER_DATA>& GroupRows() { return mGroup; }
  std::vector<SINGLE_MONSTER_DATA>& SingleRows() { return mSingle; }
  int GetEncountNum() const { return static_cast<int>(mEncount.size()); }
  int GetGroupNum() const { return static_cast<int>(mGroup.size()); }
  int GetSingleNum() const { return static_cast<int>(mSingle.size()); }
  int GetEnemyNum() const { return static_cast<int>(mEnemy.size()); }
  // The id of the first single of that kind; -1 when none.
  int GetKindToSingleID(int kind) const;
  // Appends the non-zero member ids of every group record with that id, in member order.
  void GetGroupSingleID(short group, std::vector<short>* out) const;
  // The members of the group of the first encounter record with that id; nothing without one.
  void GetEncountSingleID(short id, std::vector<short>* out) const;

private:
  std::vector<ENCOUNT_TABLE_DATA> mEncount;
  std::vector<GROUP_MONSTER_DATA> mGroup;
  std::vector<SINGLE_MONSTER_DATA> mSingle;
  std::vector<ENEMY_PARAM_DATA> mEnemy;
};

