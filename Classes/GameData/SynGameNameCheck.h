#pragma once

// The checks a typed name must pass. The length checks answer 1 when the name is refused
// (null, or not 1 to 8 UTF-16 units long) and 0 when it passes.

int SynGame_CheckPlayerNameNgLength(const signed char* utf8);
int SynGame_CheckPlayerNameNgLength(const char16_t* name);
int SynGame_CheckMonsterNameNgLength(const char16_t* name);
// A name in message code.
int SynGame_CheckMonsterNameNgLength(const unsigned char* name);

constexpr int kPlayerNameNgWordFound = 0;
constexpr int kPlayerNameNgWordNotFound = 1;

// The stored player name against the banned-word list. Mind the polarity, which the field
// (event flag 1820 on maps of category 10) and the event command that tests the name rely on:
// kPlayerNameNgWordFound (0) only when a name of 1 to 8 units holds a banned word;
// kPlayerNameNgWordNotFound (1) when it holds none, and also for a name of any other length.
// An avatar of kind 2 answers 0 without looking at the name.
int SynGame_CheckPlayerNameNgWord();
