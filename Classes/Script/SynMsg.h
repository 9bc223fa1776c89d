#pragma once

#include <cstdint>
#include <memory>

// The message groups: one message file per group under "rom:/data/Message/", read whole and
// rebased once so that a lookup is three loads and an addition. The resident groups load at
// start-up and stay until shutdown; group 22 (monster help) is loaded around its one use.
// Main thread only.

constexpr int kMsgGroupNum = 25;
constexpr int kMsgResidentNum = 24;
// The load index of the one group that is not resident.
constexpr int kMsgDemandLoadIndex = 22;

// The base pointers, named after their files: the word after the section count of the loaded
// file; null while the group is not loaded.
extern const unsigned char* msg_common;
extern const unsigned char* msg_battle;
extern const unsigned char* msg_monstername;
extern const unsigned char* msg_itemname;
extern const unsigned char* msg_menu;
extern const unsigned char* msg_actionname;
extern const unsigned char* msg_skillname;
extern const unsigned char* msg_taiseiname;
extern const unsigned char* msg_tokusei;
extern const unsigned char* msg_actionhelp;
extern const unsigned char* msg_itemhelp;
extern const unsigned char* msg_cross;
extern const unsigned char* msg_field;
extern const unsigned char* msg_wifi;
extern const unsigned char* msg_countryname;
extern const unsigned char* msg_playerjob;
extern const unsigned char* msg_eggname;
extern const unsigned char* msg_traveler;
extern const unsigned char* msg_library;
extern const unsigned char* msg_suddennet;
extern const unsigned char* msg_event;
extern const unsigned char* msg_key;
extern const unsigned char* msg_monhelp;
extern const unsigned char* msg_createcustom;
extern const unsigned char* msg_staffroll;

// A message file read and rebased: the bytes (followed by zero bytes, so that every decoder
// meets an end within the buffer), the base at byte 4 and the counts the lookups check.
struct MsgFile {
  std::unique_ptr<unsigned char[]> buffer;
  const unsigned char* base = nullptr;
  uint32_t size = 0;      // bytes of the file
  uint32_t sections = 0;  // N
  uint32_t messages = 0;  // sum of the section counts
};

// Loads the 24 resident groups in load order (a loaded one is read again). Returns 1.
int SynMsg_SetResident();
// Loads the first resident group not loaded yet and returns -1; 1 once all are loaded.
int SynMsg_SetResidentDivision();
// Releases the resident groups in reverse load order. Returns 1.
int SynMsg_ReleaseResident();
// Reads the group at this load index again; its buffer, or null when the file is missing or
// fails its checks (the group is then not loaded).
const unsigned char* SynMsg_SetGroup(int loadIndex);
// 1 when the group was loaded and is now released, 0 when it was not loaded.
int SynMsg_ReleaseGroup(int loadIndex);
// Base name, ".bin" and the language letter (-1: the current language). out holds 32 bytes;
// a longer name is cut.
char* SynMsg_GetMessageBinName(char* out, const char* baseName, int language);
// Reads "rom:/data/Message/<name>" with the last letter of the name replaced by "J". False
// (and file left empty) for an empty name, a missing file or one whose counts or offsets do
// not fit its size.
bool SynMsg_ReadMessage(const char* name, MsgFile& file);
// Frees the file; 1, or 0 when it held nothing.
int SynMsg_ReleaseMessage(MsgFile& file);
// The same checks and rebasing over bytes already in memory (the reader and its fuzz target).
bool SynMsg_LoadMessageBytes(const unsigned char* bytes, std::size_t size, MsgFile& file);

// The loaded file of a group by its group number (as lookups name it); null when not loaded.
const MsgFile* SynMsg_GetGroupFile(int group);
// The group number of a load index and its file base name; -1 / null out of range.
int SynMsg_GroupOfLoadIndex(int loadIndex);
const char* SynMsg_GroupBaseName(int group);
