#pragma once

#include <cstdint>

// The battle module: the battle's identity (type 0-11 and the 64-bit rule word), the counters
// that outlive single turns, the quick level and the battle scene state machine.

void Btl_Init();
// 1 while the battle goes on, 0 once it is over (from state 19).
int Btl_Main();
void Btl_Term();
void Btl_Update();

// Answers the type held before.
int Btl_SetBtlType(int type);
int Btl_GetBtlType();
// Answers the word held before.
uint64_t Btl_SetRule(uint64_t rule);
// A mask of 0 answers the whole word, any other 1 when a masked bit is set, else 0.
uint64_t Btl_GetRule(uint64_t mask);
int Btl_GetStartMode();
int Btl_GetState();
int Btl_IncTurnCnt();
int Btl_GetTurnCnt();
int Btl_IncFleeCnt();
int Btl_GetFleeCnt();
int Btl_GetPreAtck();
// Answers the gold held before; the gold stays within 0-999999.
int Btl_AddGold(int change);
int Btl_GetGold();
void Btl_SetBtlAuto(bool on);
bool Btl_IsBtlAuto();
bool Btl_IsMonsterReady();
void Btl_SetNakamaValueHP(bool on);
bool Btl_GetNakamaValueHP();
// The scene the next battle hands back to (2 field, 4 wireless top, 5 wireless friend battle,
// 7 free battle).
void Btl_SetReturnScene(int scene);
int Btl_GetReturnScene();
void Btl_SetDispAll(bool allies, bool enemies);
void Btl_SetDispAllLock(bool on);
void Btl_SetGuideBitFlg(int bit);
void Btl_SetBtlEnmyMember();

bool Btl_IsEnmyUser();
bool Btl_IsEncntBtl();
int Btl_GetEnemyThink();
bool Btl_IsCommunicationBattle();
bool Btl_IsDuel();
bool Btl_IsSyncRndSeed();
bool Btl_IsPassing();
bool Btl_IsVirtual();
bool Btl_IsEndless();
bool Btl_IsMeetAgain();
// Whether this machine's side is drawn as side 0: false with rule bit 34, and in a linked
// battle true only for the parent of the duel.
bool Btl_IsNotReverse();
bool Btl_IsHpGaugeDrawBtl();
bool Btl_IsAppealDrawBtl();
bool Btl_IsWiFiMaster();
bool Btl_IsBattleGp();
bool Btl_IsWlessGrandprix();
bool Btl_IsWlessGrandprixVsCom();
bool Btl_IsWlessGrandprixLeader();
bool Btl_IsWlessGrandprixSpectator();
int Btl_GetPlayerStationId();

float Btl_GetQuickLevelToFrame();
int Btl_GetQuickMaxLevel();
void Btl_SetQuickLevel(int level, bool save);
void Btl_SetQuickLevel(int8_t level);
int Btl_GetQuickLevel();
void Btl_ChangeQuickIconPosType();
void Btl_QuickIconVisible();
