#pragma once

#include "GameData/KeyRecords.h"

struct PROFILE_ENTRY;
namespace Corvane {
namespace ChangeCode {
struct DummyFigStoreData;
}
}  // namespace Corvane

// The author log of custom keys written from a profile: who made the key, where from and
// when. The KEY_INFO forms act on custom keys only.
namespace Key {

void SetAuthorName(CUSTOM_KEY_DATA* data, const PROFILE_ENTRY& profile,
                   const Corvane::ChangeCode::DummyFigStoreData& figure, bool flag);
void SetAuthorName(KEY_INFO* key, const PROFILE_ENTRY& profile, const Corvane::ChangeCode::DummyFigStoreData& figure,
                   bool flag);
// Name and hometown from the profile, today's date when withDate, and a log count of 0.
void SetCustomKeyLog(CUSTOM_KEY_DATA* data, const PROFILE_ENTRY& profile,
                     const Corvane::ChangeCode::DummyFigStoreData& figure, bool flag, bool withDate);
void SetCustomKeyLog(KEY_INFO* key, const PROFILE_ENTRY& profile, const Corvane::ChangeCode::DummyFigStoreData& figure,
                     bool flag, bool withDate);
// The same, only while the key has not been passed on (log count 0); answers whether it wrote.
bool UpdateCustomKeyLog(CUSTOM_KEY_DATA* data, const PROFILE_ENTRY& profile,
                        const Corvane::ChangeCode::DummyFigStoreData& figure, bool flag, bool withDate);
bool UpdateCustomKeyLog(KEY_INFO* key, const PROFILE_ENTRY& profile,
                        const Corvane::ChangeCode::DummyFigStoreData& figure, bool flag, bool withDate);
// With the player's own profile.
void SetCustomKeyLogByPlayerProfile(CUSTOM_KEY_DATA* data, bool flag, bool withDate);
void SetCustomKeyLogByPlayerProfile(KEY_INFO* key, bool flag, bool withDate);

}  // namespace Key

// Refreshes the log of the keys the player made, and of the key the player shares.
void SynGame_UpdateOwnKeyLog();
