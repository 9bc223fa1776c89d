#pragma once

#include <cstdint>

#include "Battle/BtlSTDuel.h"
#include "Battle/TimeLimit.h"

struct BTLMNS;

// The turn module's state for one fight, shared by its files (the machine, its rules, the
// trait-action states). Nobody outside the turn module includes this.
namespace BtlMainDetail {

constexpr int kStartFeatNum = 81;
constexpr int kTurnFeatNum = 129;
constexpr int kSpellNum = 129;
constexpr int kTypeConviNum = 160;
constexpr int kFldAttrNum = 9;

// The trait duel takes its entries out of the battle-start list.
using FeatEntry = ::BtlFeatPrio;

struct SpellEntry {
  uint16_t act;
  BTLMNS* mns;
};

// The command clock: offline counted in frames of the battle, so a replay sees the same times.
using CmdLimit = Corvane::Network::TimeLimit;

struct State {
  uint8_t state;
  uint8_t cmdKind;
  int8_t mnsCnt;
  int8_t prioNum;
  int8_t actNum;
  int8_t actCnt;
  uint8_t retry;
  BTLMNS* actor;
  BTLMNS* target;
  uint8_t targetSide;
  uint8_t allyOnly;
  uint8_t enmyOnlyPreAtck;
  uint8_t enmyOnlyLost;
  uint16_t curAct;
  uint8_t combo;
  uint8_t comboActNum;
  uint8_t maneIdx;
  uint8_t extraPhase;
  uint8_t changeParty;
  uint8_t changePartySide;
  uint8_t forfeit;
  FeatEntry startFeat[kStartFeatNum];
  int8_t startFeatPos;
  FeatEntry turnFeat[kTurnFeatNum];
  int16_t turnFeatCnt;
  int16_t turnFeatPos;
  SpellEntry spell[kSpellNum];
  int16_t spellCnt;
  int16_t spellPos;
  uint16_t fldAttr;
  uint16_t fldStarted;
  int16_t fldSide;
  int16_t fldCount[kFldAttrNum];
  int16_t fldExtra[kFldAttrNum];
  uint8_t roundCancel;
  uint8_t conviCnt[2];
  uint8_t conviList[kTypeConviNum][2];
  uint8_t comboReturn;
  uint8_t conviReturn;
  uint8_t counterReturn;
  uint8_t cmdNext;
  BTLMNS* soulLink[8];
  BTLMNS* livingDead[2];
  BTLMNS* extraMns;
  uint8_t aiChanged;
  uint8_t actorAbsent;
  CmdLimit cmdLimit;
  // Sub-states and counters of the states that wait over frames.
  uint8_t sub;
  int counter;
  uint8_t conviSide;
  uint8_t conviSideIdx;
  uint8_t conviIdx;
  BTLMNS* conviMns;
  uint8_t ganbariyaSub;
  uint8_t featSub;
  bool keptSubMp;
  int stsId;
  bool autoWin;
  int soulIdx;
  int deadIdx;
};

State& state();
// The finish check of the turn: true when the fight is decided (the finish mode is set).
bool finishCheck();

}  // namespace BtlMainDetail
