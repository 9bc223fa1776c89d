/*
 * Keeps a few process-wide values behind get and set functions. One of them, sMagiConFlg, stores
 * yes or no as a 32-bit word whose upper half must match a value computed from its lower half: the
 * setter draws a word that passes or fails this test, and the getter repeats it.
 */
#include "GameData/SynCom.h"

#include <cstdlib>

#include "GameData/SynRnd.h"

namespace {

constexpr unsigned char kFixedLanguage = 5;
constexpr uint32_t kCheckAddend = 0x5A3C;

unsigned long sPerformCnt = 0;
unsigned char sLanguage = 0;
unsigned char sMagiConMode = 0;
int sMagiConReturnPid = 0;
// The initial 0 fails the test, because a lower half of 0 requires 0x5A3C above it, so the flag
// reads 0 until it is set.
uint32_t sMagiConFlg = 0;
unsigned char sFirstRunFlg = 0;

uint32_t checkValue(uint32_t low) {
  const uint32_t a = low & 0xFF;
  const uint32_t b = (low >> 8) & 0xFF;
  // For low 0x0102, a is 2 and b is 1: 2 * 65534 + 23100 = 154168, whose low 16 bits are 0x5A38.
  // The passing word is 0x5A380102.
  return (a * (65535 - b) + kCheckAddend) & 0xFFFF;
}

bool checks(uint32_t word) { return (word >> 16) == checkValue(word & 0xFFFF); }

}  // namespace

void SynCom_SetPerformCnt(unsigned long v) { sPerformCnt = v; }
unsigned long SynCom_GetPerformCnt() { return sPerformCnt; }
void SynCom_ResetVramBank() {}
void SynCom_ResetVramBankSub() {}
void* SynCom_ReadAlloc(const char* /*path*/, signed char /*flag*/) { return nullptr; }
int SynCom_ReadAllocBack(const char* /*path*/, signed char /*flag*/) { return 0; }
int SynCom_ReadDecompAlloc(const char* /*path*/, signed char /*flag*/) { return 0; }
int SynCom_ReadAllocAsync(char* /*path*/, signed char /*flag*/, void** /*out*/) { return 0; }
int SynCom_CheckReadAsyncEnd() { return 0; }
void SynCom_ReadFree(void* p) { std::free(p); }
int SynCom_MakeFileTbl() { return 0; }
int SynCom_CheckEndingClear() { return 0; }
int SynCom_CheckGSizeOpen() { return 1; }

// Answers the constant, whatever the setters stored in sLanguage.
unsigned char GetSynLanguage() { return kFixedLanguage; }
char SynCom_GetLanguageChar(signed char /*language*/) { return 'J'; }

void SetSynLanguage(signed char language) {
  if (sLanguage <= kFixedLanguage) sLanguage = static_cast<unsigned char>(language);
}

unsigned char SynCom_SetLanguage(signed char /*language*/) {
  const unsigned char before = sLanguage;
  if (sLanguage <= kFixedLanguage) sLanguage = kFixedLanguage;
  return before;
}

void SynCom_SetMagiConMode(unsigned char mode) { sMagiConMode = mode; }
unsigned char SynCom_GetMagiConMode() { return sMagiConMode; }
void SynCom_SetMagiConReturnPid(int pid) { sMagiConReturnPid = pid; }
int SynCom_GetMagiConReturnPid() { return sMagiConReturnPid; }

uint32_t SynCom_SetMagiConFlg(int on) {
  if (on != 0) {
    const uint32_t a = static_cast<uint32_t>(SynRnd_GetRand(256)) & 0xFF;
    const uint32_t b = static_cast<uint32_t>(SynRnd_GetRand(256)) & 0xFF;
    const uint32_t low = b << 8 | a;
    sMagiConFlg = checkValue(low) << 16 | low;
  } else {
    // A random word can pass the test by chance and would then read as set, so it is drawn again
    // until it fails.
    do {
      const uint32_t x = static_cast<uint32_t>(SynRnd_GetRand(65535)) + 1;
      sMagiConFlg = x * static_cast<uint32_t>(SynRnd_GetRand(65535)) + x;
    } while (checks(sMagiConFlg));
  }
  return sMagiConFlg;
}

int SynCom_GetMagiConFlg() { return checks(sMagiConFlg) ? 1 : 0; }

// Answers the value before the change, so a caller can swap and later restore it.
unsigned char SynCom_SetFirstRunFlg(unsigned char v) {
  const unsigned char before = sFirstRunFlg;
  sFirstRunFlg = v;
  return before;
}

unsigned char SynCom_GetFirstRunFlg() { return sFirstRunFlg; }
