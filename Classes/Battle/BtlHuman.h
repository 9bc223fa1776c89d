#pragma once

#include <cstddef>
#include <cstdint>

#include "Mobile/MathType.h"

class BattleCharacter;

// The two tamers of a battle: the player's figure behind the allies (side 0) and, in tamer
// battles, the opposing tamer behind the enemies (side 1). Their models belong to the view's
// character manager; motions are played by motion slot 0-9 (standing, scouting, item use,
// winning, losing, the judge).

constexpr int kBtlHumanMotionSlotNum = 10;
constexpr int kBtlHumanMotionRowNum = 56;

struct BTLHUMAN {
  BattleCharacter* chr;
  uint8_t model;   // 0: no tamer
  uint8_t outfit;
  int32_t motion[kBtlHumanMotionSlotNum];  // motion numbers of the model; 0 none
  int32_t chrNo;   // the character the model was read as
};

void BtlHuman_Init();
void BtlHuman_CopyDlvrToHuman();
int BtlHuman_ReadData();
void BtlHuman_Arrange();
int BtlHuman_Update();
int BtlHuman_ReleaseData();
int BtlHuman_Draw();
void BtlHuman_SetMotAnim(int side, int slot, int flag);
void BtlHuman_SetMotAnimSeries(int side, int slot, int next, int flag);
bool BtlHuman_CheckMotAnimEnd(int side);
void BtlHuman_SetDisp(int side, bool on);
void BtlHuman_SetAlpha(int side, int alpha);
void BtlHuman_SetSkipAnimMode(int side, bool on);
void BtlHuman_SetPos(int side, const Vop::Mobile::Vector3& pos);
void BtlHuman_SetDir(int side, float radians);
Vop::Mobile::Vector3 BtlHuman_GetPos(int side, int flag);
Vop::Mobile::Vector3 BtlHuman_GetPlyrPos();
float BtlHuman_GetPlyrDir();
float BtlHuman_GetDir(int side);
bool BtlHuman_GetHumanNum(int flag);
int BtlHuman_SetPlyrEffect(int effect);

// The character a tamer's model id and outfit are read as: heroes change model by outfit.
int BtlHuman_GetChrNo(int model, int outfit);
// The motion name of a slot in a model id's row ("eyo_36"); false for an id without a row.
bool BtlHuman_GetMotionName(int model, int slot, char* out, std::size_t size);
// The record of a side, null for another side.
const BTLHUMAN* BtlHuman_GetHuman(int side);
