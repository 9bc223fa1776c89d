/*
 * Writes the log of custom keys: author name, hometown, a count set back to 0 and, on request,
 * today's local date. Most operations come in two forms: the one for KEY_INFO checks that the key
 * is a custom key and hands its custom data to the one for CUSTOM_KEY_DATA. The Set functions
 * write whichever custom key they get, the Update functions just those that
 * CustomKeyWhichMadeByOneself accepts.
 */
#include "GameData/KeyLog.h"

#include "GameData/KeyRule.h"
#include "GameData/ProfileData.h"
#include "GameData/ProfileName.h"
#include "GameData/SynGameKey.h"
#include "GameData/SynGamePlayer.h"
#include "GameData/SynGameProfile.h"
#include "tovix2d/base/Date.h"

namespace Key {

namespace {

constexpr unsigned kAuthorNameUnits = 12;

}  // namespace

void SetAuthorName(CUSTOM_KEY_DATA* data, const PROFILE_ENTRY& profile,
                   const Corvane::ChangeCode::DummyFigStoreData& figure, bool flag) {
  if (data == nullptr) return;
  // Room for the name and the terminator the name copy writes after it.
  char16_t name[kAuthorNameUnits + 4] = {};
  Profile::Name::GetNameOfPlayerOrFigure(name, kAuthorNameUnits, profile, figure, flag);
  // Calls the overload that takes a finished name, not this function again.
  SetAuthorName(data, name);
}

void SetAuthorName(KEY_INFO* key, const PROFILE_ENTRY& profile, const Corvane::ChangeCode::DummyFigStoreData& figure,
                   bool flag) {
  if (CheckTypeKey(key, kCustom)) SetAuthorName(&key->custom, profile, figure, flag);
}

void SetCustomKeyLog(CUSTOM_KEY_DATA* data, const PROFILE_ENTRY& profile,
                     const Corvane::ChangeCode::DummyFigStoreData& figure, bool flag, bool withDate) {
  if (data == nullptr) return;
  SetAuthorName(data, profile, figure, flag);
  // Without withDate the key keeps the date it already had, while name, hometown and count are
  // still rewritten.
  if (withDate) {
    const tovix2d::Date& today = tovix2d::Date::getCurrentLocal();
    data->log_date.year = static_cast<uint16_t>(today.year);
    data->log_date.month = static_cast<uint8_t>(today.month);
    data->log_date.day = static_cast<uint8_t>(today.day);
  }
  data->log_hometown = profile.personalData.hometown;
  data->log_count = 0;
}

void SetCustomKeyLog(KEY_INFO* key, const PROFILE_ENTRY& profile, const Corvane::ChangeCode::DummyFigStoreData& figure,
                     bool flag, bool withDate) {
  if (CheckTypeKey(key, kCustom)) SetCustomKeyLog(&key->custom, profile, figure, flag, withDate);
}

bool UpdateCustomKeyLog(CUSTOM_KEY_DATA* data, const PROFILE_ENTRY& profile,
                        const Corvane::ChangeCode::DummyFigStoreData& figure, bool flag, bool withDate) {
  // The test has to come before the write, which would otherwise put this profile's name on
  // another author's key.
  if (!CustomKeyWhichMadeByOneself(data)) return false;
  SetCustomKeyLog(data, profile, figure, flag, withDate);
  return true;
}

bool UpdateCustomKeyLog(KEY_INFO* key, const PROFILE_ENTRY& profile,
                        const Corvane::ChangeCode::DummyFigStoreData& figure, bool flag, bool withDate) {
  return CheckTypeKey(key, kCustom) && UpdateCustomKeyLog(&key->custom, profile, figure, flag, withDate);
}

void SetCustomKeyLogByPlayerProfile(CUSTOM_KEY_DATA* data, bool flag, bool withDate) {
  if (data == nullptr) return;
  PROFILE_ENTRY entry;
  SynGame_CreatePlayerProfileEntry(&entry);
  SetCustomKeyLog(data, entry, *SynGame_GetFigStoreData(), flag, withDate);
}

void SetCustomKeyLogByPlayerProfile(KEY_INFO* key, bool flag, bool withDate) {
  if (CheckTypeKey(key, kCustom)) SetCustomKeyLogByPlayerProfile(&key->custom, flag, withDate);
}

}  // namespace Key

// Builds the player's profile entry once and uses it for all the keys. No date is passed on, so
// the keys keep their log dates, but log_count goes back to 0 on each key updated.
void SynGame_UpdateOwnKeyLog() {
  PROFILE_ENTRY entry;
  SynGame_CreatePlayerProfileEntry(&entry);
  const Corvane::ChangeCode::DummyFigStoreData& figure = *SynGame_GetFigStoreData();
  KEY_INFO* keys = SynGame_GetAllKeyInfo();
  for (int i = 0; i < kKeyNum; ++i) {
    if (keys[i].uid != 0 && Key::CustomKeyWhichMadeByOneself(&keys[i])) {
      Key::UpdateCustomKeyLog(&keys[i], entry, figure, false, false);
    }
  }
  // Works on a copy of the send key and stores it back whole; if the key is not the player's own,
  // the copy returns unchanged. Here the name flag is true, unlike for the keys above.
  KEY_INFO shared = *SynGame_GetPlayerSendKey();
  if (Key::CheckTypeKey(&shared, Key::kCustom)) {
    Key::UpdateCustomKeyLog(&shared, entry, figure, true, false);
    *SynGame_GetPlayerSendKey() = shared;
  }
}
