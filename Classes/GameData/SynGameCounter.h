#pragma once

#include "GameData/DateInfo.h"

// The progress counters of the game record. Adders stop at the counter's cap (9,999 for the
// player's counts, 200 for the trophy counts, 15 for the easy breedings); setters store what
// they are given.

unsigned short SynGame_GetBattleWinCount();
void SynGame_AddBattleWinCount();
void SynGame_SetBattleWinCount(unsigned short n);
unsigned short SynGame_GetCooperationCount();
void SynGame_AddCooperationCount();
void SynGame_SetCooperationCount(unsigned short n);
unsigned short SynGame_GetScoutSuccessCount();
void SynGame_AddScoutSuccessCount();
void SynGame_SetScoutSuccessCount(unsigned short n);
unsigned short SynGame_GetCouplingCount();
void SynGame_AddCouplingCount();
void SynGame_SetCouplingCount(unsigned short n);
unsigned short SynGame_GetSendMedalCount();
void SynGame_AddSendMedalCount();
void SynGame_SetSendMedalCount(unsigned short n);
unsigned short SynGame_GetUseSmithCount();
void SynGame_AddUseSmithCount();
void SynGame_SetUseSmithCount(unsigned short n);
unsigned short SynGame_GetKeyGetCount();
void SynGame_AddKeyGetCount();
void SynGame_SetKeyGetCount(unsigned short n);
unsigned short SynGame_GetKeyClearCount();
void SynGame_AddKeyClearCount();
void SynGame_SetKeyClearCount(unsigned short n);
unsigned short SynGame_GetKeyCreateCount();
void SynGame_AddKeyCreateCount();
unsigned short SynGame_GetCrestUseCount();
void SynGame_AddCrestUseCount();

unsigned short SynGame_GetAutoCouplingCount();
void SynGame_AddAutoCouplingCount();
unsigned short SynGame_GetSwapMonsterCount();
void SynGame_AddSwapMonsterCount();
unsigned short SynGame_GetNetworkMarriageMeetingCount();
void SynGame_AddNetworkMarriageMeetingCount();
unsigned char SynGame_GetEndContentsKeyClearCount();
void SynGame_AddEndContentsKeyClearCount();
unsigned char SynGame_GetSizeTMonsterAddCount();
void SynGame_AddSizeTMonsterAddCount();

// Event bit flags 1276-1279 (bits 28-31 of word 39).
unsigned SynGame_GetRakuRakuCouplingCount();
void SynGame_AddRakuRakuCouplingCount();

// The endless battle record: the best run is stored only when it is at most 9,999.
unsigned short SynGame_GetMaxWinsNum();
void SynGame_SetMaxWinsNum(unsigned short n);
void SynGame_SetEndlessBtlDate(unsigned short year, unsigned char month, unsigned char day);
DATE_INFO* SynGame_GetEndlessBtlDate();
