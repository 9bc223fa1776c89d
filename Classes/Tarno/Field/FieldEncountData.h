#pragma once

#include <cstddef>
#include <cstdint>

// The records of the encounter tables of a map, kept here until the encounter data reader
// exists: the single-monster record as it lies in "SingleMonster.bin".
class FieldEncountData {
public:
  struct SINGLE_MONSTER_DATA {
    int16_t id;
    int16_t enemyPrmId;
    int16_t kind;
    int16_t cautSearchType;
    int16_t ecoSearchType;
    int16_t cautionAIType;
    float cautStepBase;
    float cautMoveSpeed;
    // The kind a monster summons or turns into (a single-monster index).
    int16_t linkSingleIdx;
    int16_t spMotion;
    int16_t escapeAIType;
    int16_t moveType;
    int16_t heightOfs;
    int16_t largeAIType;
    int16_t reincarnationId;
    int16_t companion[9];
    int16_t minProgress;
    uint8_t callNeighbours;
    uint8_t pad55;
    int16_t acceptedCategory[3];
    int16_t ownCategory[3];
    uint8_t sameKindFill;
    uint8_t reactDance;
    uint8_t reactShock;
    uint8_t reactWhistle;
    int16_t dropKind;
    int16_t dropItem;
    int16_t dropAmount;
    int16_t dropChance;
  };
  static_assert(sizeof(SINGLE_MONSTER_DATA) == 80, "80-byte record");
  static_assert(offsetof(SINGLE_MONSTER_DATA, cautStepBase) == 12, "caution step base");
  static_assert(offsetof(SINGLE_MONSTER_DATA, linkSingleIdx) == 20, "linked record");
  static_assert(offsetof(SINGLE_MONSTER_DATA, heightOfs) == 28, "height offset");
  static_assert(offsetof(SINGLE_MONSTER_DATA, minProgress) == 52, "minimum progress");
  static_assert(offsetof(SINGLE_MONSTER_DATA, acceptedCategory) == 56, "categories");
  static_assert(offsetof(SINGLE_MONSTER_DATA, sameKindFill) == 68, "same-kind fill");
  static_assert(offsetof(SINGLE_MONSTER_DATA, dropKind) == 72, "drop data");
  static_assert(offsetof(SINGLE_MONSTER_DATA, dropChance) == 78, "drop chance");

  // An enemy parameter row after its key: the six strength values are signed 16-bit at 50-60.
  static constexpr std::size_t kEnemyPrmSize = 96;
};
