#pragma once

struct SAVEDATA;
struct GAMEDATA;
struct PLAYER_INFO;
struct EXTRA_DATA;
struct PROFILE_ENTRY;
namespace Tarno {
struct SYSTEM_INFO;
}  // namespace Tarno
namespace Corvane {
namespace ChangeCode {
struct DummyFigStoreData;
}  // namespace ChangeCode
}  // namespace Corvane

// The player's own record: hero and name, the twelve field-menu slots and the eight
// player-skill slots with their "new" marks, the play time, and the profile entry that
// describes the player to others. The name checks are in SynGameNameCheck.h.

// Menu slots: bits 0-6 the menu item (or player skill), bit 7 its "new" mark; 127 is empty.
constexpr int kMenuItemSlotNum = 12;
constexpr int kPlSkillMenuSlotNum = 8;
constexpr unsigned char kMenuItemEmpty = 127;
constexpr unsigned char kMenuItemPlSkill = 8;  // the entry that opens the player-skill menu

SAVEDATA* SynGame_GetRawSaveData();
Tarno::SYSTEM_INFO* SynGame_GetSystemInfo();
PLAYER_INFO* SynGame_GetPlayerInfo();
// The player's own figure record.
Corvane::ChangeCode::DummyFigStoreData* SynGame_GetFigStoreData();

// 28 bytes of message code.
void SynGame_SetPlayerName(const unsigned char* name);
unsigned char* SynGame_GetPlayerName();
// The first n units of the expanded name (at most 4,096).
void SynGame_GetPlayerNameU16(unsigned short* out, int n);
// The expanded name as UTF-8, cut to size - 1 bytes and ended by a 0 byte.
void SynGame_GetPlayerNameUtf8(signed char* out, int size);
// Hero 0 or 1; null for any other value.
const unsigned char* SynGame_GetDefaultPlayerName(unsigned char hero);
void SynGame_SetPlayerType(signed char hero);
signed char SynGame_GetPlayerType();

// The name shown to others, at most n units (bytes) and a terminator; answers out.
unsigned short* SynGame_GetProfileName(unsigned short* out, unsigned n);
signed char* SynGame_GetProfileName(signed char* out, unsigned n);
void SynGame_CreatePlayerProfileEntry(PROFILE_ENTRY* entry);

// Slots outside the record are refused: setters answer 0, getters an empty slot.
int SynGame_SetMenuItem(unsigned char slot, unsigned char value);
unsigned char SynGame_GetMenuItem(unsigned char slot);
int SynGame_IsMenuItem_new(unsigned char slot);
int SynGame_IsHaveMenuItem(unsigned char item);
// Answers 1 also when no slot holds the item.
int SynGame_SetMenuItem_new(unsigned char item);
// 0 when no slot holds the item.
int SynGame_ResetMenuItem_new(unsigned char item);
int SynGame_SwapMenuItem(unsigned char a, unsigned char b);
// Into the first empty slot, marked new; 0 (nothing changed) for item 11, for an item that a
// slot already holds and when no slot is empty.
int SynGame_AddMenuItemFreeSpace(unsigned char item);
void SynGame_SetReqAddMenu(unsigned char item);
unsigned char SynGame_GetReqAddMenu();
int SynGame_SetPlSkillMenu(unsigned char slot, unsigned char value);
unsigned char SynGame_GetPlSkillMenu(unsigned char slot);
int SynGame_GetPlSkillMenu_new(unsigned char slot);
// Also marks the field-menu entry of the player-skill menu.
int SynGame_SetPlSkillMenu_new(unsigned char slot);
int SynGame_ResetPlSkillMenu_new(unsigned char slot);

// Hours, minutes and seconds; each output may be null. The shown forms stop at 999:59:59.
void SynGame_GetPlayTime(unsigned short* h, unsigned short* m, unsigned short* s);
void SynGame_GetInternalPlayTime(unsigned short* h, unsigned short* m, unsigned short* s);
void SynGame_GetDivisionTime(unsigned t, unsigned short* h, unsigned short* m, unsigned short* s);
void SynGame_TimeDivision(unsigned t, unsigned short* h, unsigned short* m, unsigned short* s);

// Present codes are not kept: all answer 0.
int SynGame_SearchPresentCodeEntered(const unsigned short* code);
int SynGame_GetPresentCodeEntered(int n);
int SynGame_SetPresentCodeEntered(const unsigned short* code);
int SynGame_DeletePresentCodeEntered(const unsigned short* code);
