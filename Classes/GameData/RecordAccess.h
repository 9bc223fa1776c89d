#pragma once

#include "GameData/KeyRecords.h"
#include "GameData/PlayerRecords.h"
#include "GameData/SaveData.h"

// Field state kept in the game record so that it survives saving, and the plain accessors
// of whole records of the game record. Setters store their argument at the field's width.

void SynGame_SetTeraVisible(bool visible);
bool SynGame_GetTeraVisible();
void SynGame_SetTeraArrival(bool arrival);
bool SynGame_GetTeraArrival();
void SynGame_SetTeraMoveCnt(int count);
int SynGame_GetTeraMoveCnt();
void SynGame_SetTeraAnimFrame(float frame);
float SynGame_GetTeraAnimFrame();
void SynGame_SetDedazaduziAppear(unsigned char appear);
unsigned char SynGame_GetDedazaduziAppear();
void SynGame_SetDedazaduziPoint(unsigned char point);
unsigned char SynGame_GetDedazaduziPoint();
void SynGame_SetBibanHutOasisEnter(bool enter);
bool SynGame_IsBibanHutOasisEnter();
void SynGame_SetGigaSerpentAppear(unsigned char appear);
unsigned char SynGame_GetGigaSerpentAppear();
void SynGame_SetGigaSerpentPoint(unsigned char point);
unsigned char SynGame_GetGigaSerpentPoint();
void SynGame_SetGigaSerpentBridgeTime(float time);
float SynGame_GetGigaSerpentBridgeTime();
void SynGame_SetGigaSerpentLevitationTime(float time);
float SynGame_GetGigaSerpentLevitationTime();
void SynGame_SetYukiyaMammothAppear(unsigned char appear);
unsigned char SynGame_GetYukiyaMammothAppear();
void SynGame_SetYukiyaMammothPoint(unsigned char point);
unsigned char SynGame_GetYukiyaMammothPoint();
void SynGame_SetDizavDecayLevel(int level);
int SynGame_GetDizavDecayLevel();
void SynGame_SetSubPlayerClothes(unsigned short clothes);
unsigned short SynGame_GetSubPlayerClothes();
// Writes the low byte into the profile outfit and the own master profile's outfit.
void SynGame_SetPlayerClothes(int clothes);
int SynGame_GetPlayerClothes();
void SynGame_SetToramanaDist(float distance);
float SynGame_GetToramanaDist();
int SynGame_GetEndContentsBossType();

NAVIMAP_DATA* SynGame_GetMaviMapData();
// World 1 desert, 2 water, 3 snow and ice, 4 sky, 6 parasite; any other world 0.
int SynGame_GetFldSearchRate(int world);

FLD_INFO* SynGame_GetFldInfo();
CROSS_INFO* SynGame_GetCrossInfo();
CONVERT_INFO* SynGame_GetConvertInfo();
GAMEDATA::FAST_ADVENTURE_INFO* SynGame_GetFastAdventureInfo();
AUTOCOUPLING_INFO* SynGame_GetAutocouplingInfo();
