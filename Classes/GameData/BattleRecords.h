#pragma once

#include <cstddef>
#include <cstdint>

// Records the battle fills and the game state reads as plain data: the rows of the enemy
// parameter table, their scouting offsets and the gains of level-ups.

// The six parameter gains of level-ups, in the order HP maximum, MP maximum, attack, defence,
// agility, wisdom.
struct BTLPARAM {
  uint16_t prm[6];
};
static_assert(sizeof(BTLPARAM) == 12, "BTLPARAM");

// Scouting offsets added to the parameters of a monster that joins.
struct SCT_MNS_PARAM {
  int16_t prm[6];
};
static_assert(sizeof(SCT_MNS_PARAM) == 12, "scouting offsets");

// One row of the enemy parameter table "BtlEnmyPrm.bin"; row i is enemy parameter id i + 1.
struct BTLENMYPRM {
  uint16_t kind;           // 0 marks an empty row
  uint8_t step_tactics;    // low 4 bits step, high 4 bits tactics level
  uint8_t ai_type;
  uint8_t sex;             // sex + 1; 0 lets the battle's starter decide
  uint8_t boss_class;
  uint8_t reserved6[2];
  uint16_t ai_act[11];     // the six AI actions at the even entries (bytes 8, 12, ... 28)
  uint16_t drop_item;
  uint16_t drop_rarity;
  uint8_t reserved34[2];
  uint32_t gold;
  uint32_t exp;
  uint8_t level;
  uint8_t reserved45[2];
  uint8_t sct_rate;
  uint8_t always_getup;
  uint8_t reserved49;
  int16_t prm[6];          // hpmax, mpmax, attack, defense, quick, wise
  int16_t sct_value;
  uint8_t couple_plus;
  uint8_t reserved65;
  SCT_MNS_PARAM sct_prm;
  uint8_t reserved78[6];
  uint16_t skill_cand[5];
  uint8_t reserved94[2];
};
static_assert(sizeof(BTLENMYPRM) == 96, "enemy row");
static_assert(offsetof(BTLENMYPRM, ai_act) == 8, "enemy row");
static_assert(offsetof(BTLENMYPRM, drop_item) == 30, "enemy row");
static_assert(offsetof(BTLENMYPRM, drop_rarity) == 32, "enemy row");
static_assert(offsetof(BTLENMYPRM, gold) == 36, "enemy row");
static_assert(offsetof(BTLENMYPRM, exp) == 40, "enemy row");
static_assert(offsetof(BTLENMYPRM, level) == 44, "enemy row");
static_assert(offsetof(BTLENMYPRM, sct_rate) == 47, "enemy row");
static_assert(offsetof(BTLENMYPRM, always_getup) == 48, "enemy row");
static_assert(offsetof(BTLENMYPRM, prm) == 50, "enemy row");
static_assert(offsetof(BTLENMYPRM, sct_value) == 62, "enemy row");
static_assert(offsetof(BTLENMYPRM, couple_plus) == 64, "enemy row");
static_assert(offsetof(BTLENMYPRM, sct_prm) == 66, "enemy row");
static_assert(offsetof(BTLENMYPRM, skill_cand) == 84, "enemy row");
