#pragma once

#include "Corvane/Menu/MonsterSearchCondition/Result.h"

struct MONSTER_INFO;

namespace Corvane {
namespace Menu {
namespace MonsterSearchCondition {

// A filter is a pair of records; a monster passes when it passes both. A record of kind 0, or
// of a kind outside 0-3, passes everything.
using Filter = Result[2];

// The rule of kept monsters: a family of the kind (never for kinds from 2048 up), a skill in
// any of the six entries, a trait of the monster without equipment.
bool isPassKeptMonster(const Result& condition, const MONSTER_INFO& monster);
bool isPassKeptMonster(const Filter& filter, const MONSTER_INFO& monster);

// The rule of the encyclopedia's kind records: the kind's family, the kind's own skill, a trait
// of the record at full breeding plus with its equipment.
bool isPassLibraryRecord(const Result& condition, const MONSTER_INFO& record);
bool isPassLibraryRecord(const Filter& filter, const MONSTER_INFO& record);

}  // namespace MonsterSearchCondition
}  // namespace Menu
}  // namespace Corvane
