#pragma once

// The player's gold and item counts, and the record of items got for the first time with its
// two lists of the most recently got new items (ordinary items, and equipment).

// Gold stays within 0-999,999.
int SynGame_GetGold();
// Answers the gold before the change.
int SynGame_SetGold(int gold);
// Answers the new gold.
int SynGame_AddGold(int delta);
int SynGame_HalfGold();

// Adds n (negative n removes) of an item within its stack limit and answers the new count; for
// equipment adds n pieces and answers the uid of the last one. Item numbers outside 0-1023 and
// n <= 0 for equipment answer 0.
int SynGame_AddItem(int item, short n);
// The count of an ordinary item, or the number of stock pieces of an equipment item.
int SynGame_GetItemNum(int item);
// Equipment: the pieces that no party or standby monster wears.
int SynGame_GetFreeItemNum(int item);
int SynGame_GetItemHaveNum();
// Counts over the items of one occasion (bit occ of the row's flags, occ 0 or 1); any other
// occ counts all.
int SynGame_GetItemHaveNum_occasion(signed char occ);
int SynGame_IsSellItem();

int SynGame_GetNewItemRecord(int item);
// The first time: enters the item into its recently got list and sets its bit. Answers the
// bit as it was.
int SynGame_SetNewItemRecord(int item);

// The lists hold one byte per entry, so only item numbers 1-255 enter them; the others are
// recorded in the new-item bits alone.
int SynGame_AddItemRanking(int item);
int SynGame_SubItemRanking(int item);
// The item's place 0-9 in its list, -1 when it is not there.
int SynGame_CheckItemRanking(int item);
// Closes the gaps of one list (0 ordinary items, 1 equipment); answers its length.
int SynGame_RegulateItemRanking(unsigned char equipment);
