#pragma once

#include "Data/Serialize/Process.h"
#include "GameData/DateInfo.h"
#include "GameData/KeyRecords.h"
#include "GameData/MonsterInfo.h"
#include "GameData/OnlineRecords.h"
#include "GameData/PlayerRecords.h"
#include "GameData/ProfileData.h"
#include "GameData/WiFiData.h"

// Wire forms of the game records that travel to other players and the online service. The
// records with a member process() take part through Serialize::process directly; these three
// have only the free form, so include this header wherever they are transferred.
namespace Serialize {

// 356 bytes: every field in layout order except the two MONSTER_PARAM bytes padding and
// is_const and the padding of individual_param, which a reading record keeps.
template <>
void process(Processor& processor, MONSTER_INFO& value);

template <>
void process(Processor& processor, DATE_INFO& value);

template <>
void process(Processor& processor, CUSTOM_KEY_DATA& value);

// 3,492 bytes with a custom key. The key's type byte is set to 4 in the record first, on
// writing and on reading, so a master always offers a custom key; the padding bytes are not
// transferred.
template <>
void process(Processor& processor, Corvane::OnlineForeignMaster::Data::Profile& value);

// 2,848 bytes: the party row, then the standby row.
template <>
void process(Processor& processor, Corvane::OnlineForeignMaster::Data::Party& value);

// 3,508 bytes: unique_id, avatar_id widened to 32 bits, reward_monster_kind, the profile.
// entry_count and the battle marks stay the reading record's own.
template <>
void process(Processor& processor, Corvane::OnlineForeignMaster::Data::OfficialNpc& value);

}  // namespace Serialize
