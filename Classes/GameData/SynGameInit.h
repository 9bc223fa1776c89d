#pragma once

// A new game: the save image in its start state. The smaller functions reset one area each and
// are steps of SynGame_Init.

void SynGame_Init();
// Sound and music volume steps 4.
void SynGame_InitVolume();
// The own profile follows the current hero; the 30 pool entries are free.
void SynGame_InitProfileData();
void SynGame_InitMenuItem();
// All event flags 0; the five egg places empty.
void SynGame_ClearEvtFlg();
void SynGame_InitEndContents();
