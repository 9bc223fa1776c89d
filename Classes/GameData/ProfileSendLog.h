#pragma once

#include "GameData/PlayerRecords.h"
#include "GameData/ProfileData.h"

// The log of the ten last sends of a profile entry; a slot is empty while its time is below 1.
namespace Profile {
namespace SendLog {

PROFILE_SEND_LOG GetEmpty();
bool IsEmpty(const PROFILE_SEND_LOG& log);
// Stamps `to` with now, from's hometown and from's name. A full log keeps its first stamp and
// drops the second. The figure and the date are not used.
void AddStamp(PROFILE_ENTRY* to, const PROFILE_ENTRY& from, const Corvane::ChangeCode::DummyFigStoreData& figure,
              DateTimeParameters date);

}  // namespace SendLog
}  // namespace Profile
