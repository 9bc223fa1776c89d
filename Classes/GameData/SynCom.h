#pragma once

#include <cstdint>

// The older code base's common system values: process-wide, never saved. The read functions
// of that code base are inert here (files are read through Main) and the text language is
// fixed.

void SynCom_SetPerformCnt(unsigned long v);
unsigned long SynCom_GetPerformCnt();
void SynCom_ResetVramBank();
void SynCom_ResetVramBankSub();
void* SynCom_ReadAlloc(const char* path, signed char flag);
int SynCom_ReadAllocBack(const char* path, signed char flag);
int SynCom_ReadDecompAlloc(const char* path, signed char flag);
int SynCom_ReadAllocAsync(char* path, signed char flag, void** out);
int SynCom_CheckReadAsyncEnd();
// Frees with the C library's free.
void SynCom_ReadFree(void* p);
int SynCom_MakeFileTbl();
int SynCom_CheckEndingClear();
int SynCom_CheckGSizeOpen();

unsigned char GetSynLanguage();
char SynCom_GetLanguageChar(signed char language);
// Stores the language while the stored one is 5 or less.
void SetSynLanguage(signed char language);
// Sets the stored language to 5 while it is 5 or less; answers the language before.
unsigned char SynCom_SetLanguage(signed char language);

void SynCom_SetMagiConMode(unsigned char mode);
unsigned char SynCom_GetMagiConMode();
void SynCom_SetMagiConReturnPid(int pid);
int SynCom_GetMagiConReturnPid();
// The protected flag: a word whose upper half checks its lower half when the flag is on.
uint32_t SynCom_SetMagiConFlg(int on);
int SynCom_GetMagiConFlg();
// Answers the value before.
unsigned char SynCom_SetFirstRunFlg(unsigned char v);
unsigned char SynCom_GetFirstRunFlg();
