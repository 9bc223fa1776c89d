#pragma once

// The event, guide, trophy, field and common flags of the game record. Setters answer the
// previous state (0 or 1). A flag number outside its family reads 0 and writes nothing, so
// a caller's slip can never reach the neighbouring fields.

// Numeric event flags 0-127.
int SynGame_GetEvtNumFlg(int pos);
int SynGame_SetEvtNumFlg(int pos, unsigned char value);

// Event bit flags 0-2655.
int SynGame_GetEvtBitFlg(int bit);
int SynGame_SetEvtBitFlg(int bit, int on);

// Guide flags 0-63. Turning a guide on for the first time also sets its new mark; only the
// screens that show the mark clear it.
int SynGame_GetGuideBitFlg(int bit);
int SynGame_SetGuideBitFlg(int bit, int on);
int SynGame_GetGuideBitFlg_new(int bit);
int SynGame_SetGuideBitFlg_new(int bit, int on);

// Trophy flags 0-255, with new marks as for the guides.
int SynGame_GetTrophyBitFlg(int bit);
int SynGame_SetTrophyBitFlg(int bit, int on);
int SynGame_GetTrophyBitFlg_new(int bit);
int SynGame_SetTrophyBitFlg_new(int bit, int on);

// Outfits: event bit flag 200 + clothes id, clothes ids 0-21 (items 1024-1045).
int SynGame_IsClothesFlg(int clothes);
int SynGame_SetClothesFlg(int clothes);
int SynGame_GetClothesIdFromItemId(int item);

// The common word: a mask, not a number.
void SynGame_SetCommonFlag(int mask, bool on);
bool SynGame_GetCommonFlag(int mask);

// Field items taken, 0-511.
int SynGame_GetFldItemFlg(int bit);
int SynGame_SetFldItemFlg(int bit, bool on);
unsigned short SynGame_GetFldItemRandSeed();
void SynGame_SetFldItemRandSeed(unsigned short seed);

// Field monster encounters, 0-127, and the index that cycles 1 to 127.
int SynGame_GetFldMnsEncountFlg(int bit);
int SynGame_SetFldMnsEncountFlg(int bit, bool on);
unsigned SynGame_GetFldMnsEncountIdx(bool advance);
void SynGame_FldMnsEncountReset();

// Hatched eggs 0-4.
bool SynGame_IsHatchedEgg(int egg);
void SynGame_SetHatchedEgg(int egg);

bool SynGame_IsChangeSizeOtherSizeToTSize();
void SynGame_SetChangeSizeOtherSizeToTSize();
bool SynGame_IsChangeSizeTSizeToOtherSize();
void SynGame_SetChangeSizeTSizeToOtherSize();

unsigned char SynGame_GetMagazineFlg();
unsigned char SynGame_SetMagazineFlg(unsigned char value);
signed char SynGame_GetBtlQuickLevel();
void SynGame_SetBtlQuickLevel(signed char level);
