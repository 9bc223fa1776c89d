/*
 * Compares conversion records, marks a record as invalid and tells whether a record or one of its
 * entries holds data; the mark sits in the first entry's monster number.
 */
#include "GameData/ConversionCheck.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

constexpr int16_t kInvalidMark = -1;

}  // namespace

bool VORLA_MONSTER_INFO::operator==(const VORLA_MONSTER_INFO& other) const {
  return number == other.number && byte1 == other.byte1 && byte2 == other.byte2 &&
         std::equal(std::begin(name), std::end(name), std::begin(other.name)) &&
         std::equal(std::begin(value), std::end(value), std::begin(other.value));
}

bool VORLA_CNVDATA::operator==(const VORLA_CNVDATA& other) const {
  return std::equal(std::begin(monster), std::end(monster), std::begin(other.monster));
}

void SetInvalidConvertData(VORLA_CNVDATA& data) {
  std::memset(&data, 0, sizeof data);
  // Has to follow the clearing, which would wipe the mark.
  data.monster[0].number = kInvalidMark;
}

int IsValidConvertData(const VORLA_CNVDATA* data) {
  if (data == nullptr) return 0;
  return data->monster[0].number == kInvalidMark ? 0 : 1;
}

// The invalid mark is not 0 and passes here, so ask IsValidConvertData about the record first.
int IsValidConvertedMonster(const VORLA_MONSTER_INFO* monster) {
  if (monster == nullptr) return 0;
  return monster->number != 0 ? 1 : 0;
}

int DecryptVorlaCnvData(VORLA_CNVDATA* data) {
  if (data == nullptr) return 0;
  std::memset(data->trailer, 0, sizeof data->trailer);
  return 1;
}
