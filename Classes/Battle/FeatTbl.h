#pragma once

#include <cstdint>

#include "GameData/Feat.h"

// The trait table "FeatTbl.bin" as the battle reads it. The rows are handed to the game
// state (Feat_SetFeatTbl), which answers the trait rules outside battle from the same rows.
void Feat_Init();
// A file whose header announces more rows than it holds is refused (0) and nothing changes.
int Feat_ReadFeatTbl();
int Feat_ReadFeatTblAsync();
int Feat_ReleaseFeatTbl();

// Trait ids come from saves, peers and tables: one outside the rows reads as an empty row.
int Feat_GetFeatWork(int id);
int Feat_GetFeatActReatEnmy(int id);
int Feat_GetFeatActReatAlly(int id);
int Feat_GetFeatActReatVs(int id);
int Feat_GetFeatIsMinus(int id);
int Feat_GetFeatTolDefAlly(int id);
int Feat_GetFeatTolDefEnmy(int id);
int Feat_GetFeatToler(int id);
bool Feat_IsDuplicationFeat(int id);
bool Feat_IsSizeRateFeat(int id);
int Feat_GetFeatNum(const FEAT* feat);
int Feat_SortMasterFeature(FEAT* feat);
int Feat_GetAbilityFeatBonus(int n, int k, int id);
int Feat_GetSkillFeatBonsu(int id, int points);
int Feat_GetMsg(int id);
bool Feat_IsPartnerFeat(int id);
// True when the trait has a special form and both it and its base form have a name.
bool Feat_IsChangeSpFeat(int id);
