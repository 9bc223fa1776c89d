#pragma once

#include "Data/Serialize/Process.h"
#include "GameData/DateInfo.h"
#include "GameData/KeyRecords.h"
#include "GameData/MonsterInfo.h"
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

}  // namespace Serialize
