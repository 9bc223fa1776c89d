#pragma once

#include <cstdint>

#include "Mobile/MathType.h"

struct BTLMNS;

// The battle engine's door to the view's effect manager (3D effects by number, behind
// handles) and to the 2D overlays: number pop-ups over monsters and the scout gauge.
// Outside a battle view every call answers as if nothing could be placed.

constexpr int kBtlEfcResidentNum = 22;
// The battle's resident effects, loaded before the first turn; 1 is the hit spark, 228 the
// critical-hit spark.
extern const int kBtlEfcResident[kBtlEfcResidentNum];

void BtlEfc_Init();
// One resident effect started per call at most; 1 once all are loaded.
int BtlEfc_ReadEffectRsrcAsyncTbl();
void BtlEfc_ReleaseEffectRsrcAyncTbl();
bool BtlEfc_ReadEffectData(int number);
bool BtlEfc_ReadEffectDataAsync(int number);
bool BtlEfc_CheckReadEffectDataAsyncEnd(int number);
int BtlEfc_ReleaseEffectData(int number);

// bone is one byte of the effect tables: 0xFF (or -1) is the effect's own attach bone.
int BtlEfc_SetEffectObject(int number, BTLMNS* m, int bone);
int BtlEfc_SetEffectGlobal(int number, BTLMNS* m);
int BtlEfc_SetEffectMap(int number, int side);
int BtlEfc_SetEffectCamera(int number, float distance);
// The offset is read every frame: the caller keeps it alive.
int BtlEfc_SetEffectCamera(int number, Vop::Mobile::Vector3* offset);
bool BtlEfc_CheckAnimEnd(int handle);
// Also true once the handle holds another effect number.
bool BtlEfc_CheckAnimEnd(int handle, int number);
void BtlEfc_DeleteEffect(int handle);
void BtlEfc_DeleteAllEfc();
void BtlEfc_SetDisp(int handle, bool on);
void BtlEfc_SetAlpha(int handle, float alpha);
int BtlEfc_GetEffectPrmType(int number);
int BtlEfc_GetEffectPrmAttach(int number);
bool BtlEfc_GetEffectPrmLoop(int number);
bool BtlEfc_GetEffectPrmScl(int number);
int BtlEfc_Update();
int BtlEfc_Draw();

// Scale of an effect that grows with a monster of that size (0-11); 1 outside the table.
float BtlEfc_GetSizeScale(int size);
// Scale of a world effect by size index 6-11; 1 for any other index.
float BtlEfc_GetWorldSizeScale(int index);
// The bone-effect scale of this monster, awakening scale changes included.
float BtlEfc_GetMonsterEffectScale(const BTLMNS* m);

// Number pop-ups. Damage kinds 1 and 3 colour by the hit monster's side, 9 is kind 6.
int BtlEfc_SetDamageEffect(BTLMNS* m, int damage, int action, int damageKind, bool critical, bool hitSpark);
int BtlEfc_SetMissNoPlateEffect(BTLMNS* m);
int BtlEfc_SetRecoverEffect(BTLMNS* m, int amount, int kind);
int BtlEfc_SetTensionEffect(BTLMNS* m, int level);
void BtlEfc_ResetDamageEffectPos(BTLMNS* m);
// The value a tension pop-up shows for level -4 to 4 (clamped).
int BtlEfc_GetTensionValue(int level);
// Where the last pop-up of the monster's series went; (-1000, -1000) when none, and its count.
Vop::Mobile::Vector2 BtlEfc_GetLastPopPos(const BTLMNS* m);
int BtlEfc_GetPopCount(const BTLMNS* m);

// The result screen's gauges of a won battle; idle without a result screen.
void BtlEfc_SetExpGold(int exp, int gold);
void BtlEfc_StartEfcExpGauge();
void BtlEfc_SkipEfcExpGauge();
// A tick of the lower gauges: never while a musical effect plays.
bool BtlEfc_IsSeEfcExpGauge();

// The scout gauge (one at a time).
void BtlEfc_CreateScoutGuage();
int BtlEfc_Scout_SetValue(int value);
void BtlEfc_SetScoutValEndFg();
int BtlEfc_SetScoutStatBlink();
int BtlEfc_SetScoutStat100Per();
bool BtlEfc_IsScoutGuageAnim();
