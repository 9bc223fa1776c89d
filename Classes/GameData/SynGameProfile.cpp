/*
 * Keeps the player's own profile parts and the received pool directly in the save's profile data;
 * the getters hand out pointers into it. An entry and its figure live in two arrays tied by the
 * same index, and only the entry's validity tells whether a place is free. Storing, counting and
 * closing gaps all go by that test, so an entry must never move without its figure.
 */
#include "GameData/SynGameProfile.h"

#include <cstring>

#include "GameData/KeyLog.h"
#include "GameData/ProfileUtility.h"
#include "GameData/SaveData.h"

namespace {

constexpr int kPoolNum = 30;
constexpr PROFILE_TYPE kPlayer = static_cast<PROFILE_TYPE>(0);
constexpr PROFILE_TYPE kPool = static_cast<PROFILE_TYPE>(1);

PROFILE_DATA& profile() { return SynGame_GetSaveData()->profile_data; }

// One comparison refuses both ends, since a negative index turns into a huge unsigned number: -1
// becomes 4294967295.
bool inPool(int i) { return static_cast<unsigned>(i) < static_cast<unsigned>(kPoolNum); }

}  // namespace

PROFILE_DATA* SynGame_GetProfileData() { return &profile(); }
PROFILE_PERSONAL_DATA* SynGame_GetPlayerPersonalData() { return &profile().playersPersonalData; }
KEY_INFO* SynGame_GetPlayerSendKey() { return &profile().sendKeyInfo; }

PROFILE_ENTRY* SynGame_GetProfileEntry(PROFILE_TYPE type, int i) {
  return type == kPool && inPool(i) ? &profile().profile_pool[i] : nullptr;
}

Corvane::ChangeCode::DummyFigStoreData* SynGame_GetFigStoreData(PROFILE_TYPE type, int i) {
  if (type == kPlayer) return &profile().figData_player;
  return type == kPool && inPool(i) ? &profile().figData_pool[i] : nullptr;
}

int SynGame_GetProfileEntryMaxNum(PROFILE_TYPE type) { return type == kPlayer ? 1 : type == kPool ? kPoolNum : 0; }

int SynGame_GetProfileEntryNum(PROFILE_TYPE type) {
  if (type == kPlayer) return 1;
  if (type != kPool) return 0;
  // Counts valid entries wherever they stand. With gaps in the pool, the count is no upper limit
  // for their indices.
  int n = 0;
  for (const PROFILE_ENTRY& e : profile().profile_pool) n += Profile::Utility::IsInvalid(e) ? 0 : 1;
  return n;
}

bool SynGame_DeleteProfileData(PROFILE_TYPE type, int i) {
  if (type != kPool) return false;
  // Only the entry is cleaned; the figure at the same index stays. An index outside the pool
  // cleans nothing, yet the answer is still true.
  if (inPool(i)) Profile::Utility::Cleanup(&profile().profile_pool[i]);
  return true;
}

void SynGame_DefragProfileData(PROFILE_TYPE type) {
  if (type != kPool) return;
  PROFILE_ENTRY* pool = profile().profile_pool;
  Corvane::ChangeCode::DummyFigStoreData* figures = profile().figData_pool;
  // Each gap takes the next valid entry behind it. With entries at 0, 2 and 5, entry 2 moves to 1
  // and then 5 to 2; the search from 3 finds nothing and ends the work.
  for (int i = 0; i < kPoolNum; ++i) {
    if (!Profile::Utility::IsInvalid(pool[i])) continue;
    int j = i + 1;
    while (j < kPoolNum && Profile::Utility::IsInvalid(pool[j])) ++j;
    if (j == kPoolNum) return;
    pool[i] = pool[j];
    figures[i] = figures[j];
    // The source becomes the next gap; left valid, the same profile would stand in the pool twice.
    Profile::Utility::ChangeToInvalid(&pool[j]);
  }
}

int SynGame_SetProfileData(const PROFILE_ENTRY* entry, const Corvane::ChangeCode::DummyFigStoreData* figure,
                           PROFILE_TYPE type, int i, PROFILE_SET_MODE mode) {
  if (type == kPlayer) {
    if (figure != nullptr) profile().figData_player = *figure;
    return -1;
  }
  if (type != kPool) return -1;
  // Mode 1 ignores the given index. In a full pool i stays -1 and the range test below refuses it;
  // in the other mode entry i is overwritten even when it is valid.
  if (mode == 1) {
    i = -1;
    for (int k = 0; k < kPoolNum; ++k) {
      if (Profile::Utility::IsInvalid(profile().profile_pool[k])) {
        i = k;
        break;
      }
    }
  }
  if (!inPool(i)) return -1;
  // Either part may be null, which keeps what is stored there.
  if (entry != nullptr) profile().profile_pool[i] = *entry;
  if (figure != nullptr) profile().figData_pool[i] = *figure;
  return i;
}

void SynGame_SetPersonalData(const PROFILE_PERSONAL_DATA* data) {
  // Null also skips the key log refresh. Writing through the pointer from the getter does not
  // refresh the logs either.
  if (data == nullptr) return;
  profile().playersPersonalData = *data;
  SynGame_UpdateOwnKeyLog();
}

void SynGame_SetFigStoreData(const Corvane::ChangeCode::DummyFigStoreData* figure) {
  if (figure != nullptr) profile().figData_player = *figure;
}

void SynGame_SetPlayerSendKey(const KEY_INFO* key) {
  if (key != nullptr) profile().sendKeyInfo = *key;
}

// The array reference fixes the size at 8 bytes, so sizeof gives the array's size and not a
// pointer's.
void SynGame_GetProfileDataNpcIdStock(unsigned char (&out)[8]) {
  std::memcpy(out, profile().npcIdStock, sizeof(out));
}

void SynGame_SetProfileDataNpcIdStock(const unsigned char (&stock)[8]) {
  std::memcpy(profile().npcIdStock, stock, sizeof(stock));
}

int SynGame_SendDataIsWrittenInPresentEnvironment() { return 1; }

void SynGame_UpdateTransferableIdInTimingWhichWroteSendData() {}
