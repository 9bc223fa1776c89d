// The status window's lists on arbitrary monster records: the trait list, the tolerance list,
// the state-change columns and every condition text. The lists stay within their bounds, the
// tolerance entries name real texts, and a condition text always ends inside its buffer.
//
// Input: a kept monster record (360 bytes, zero-filled when short), then the battle monster's
// 91 status values and 91 turns, its side, in-battle and death bytes. A small status table gives
// every side rule.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "Battle/BtlMns.h"
#include "Battle/BtlStsTbl.h"
#include "Corvane/Menu/MonsterStatus/Characteristic.h"
#include "Corvane/Menu/MonsterStatus/MenuBattleStatusCondition.h"
#include "Corvane/Menu/MonsterStatus/Resistance.h"
#include "Corvane/Menu/MonsterStatus/StateChange.h"
#include "romgen/BtlStsTblWriter.h"

namespace {

using namespace Corvane::Menu::MonsterStatus;

const std::vector<unsigned char>& statusTable() {
  static const std::vector<unsigned char> bytes = [] {
    romgen::BtlStsTblWriter w;
    for (int s = 0; s < kBtlStsNum; ++s) {
      romgen::StatusRow row;
      row.condGroup = s % 3;
      w.set(s, row);
    }
    return w.bytes();
  }();
  return bytes;
}

void check(bool ok) {
  if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  MONSTER_INFO info;
  std::memset(static_cast<void*>(&info), 0, sizeof(info));
  const size_t infoBytes = std::min(size, sizeof(info));
  std::memcpy(static_cast<void*>(&info), data, infoBytes);
  data += infoBytes;
  size -= infoBytes;

  BTLMNS m{};
  std::memset(static_cast<void*>(&m.sts), 0, sizeof(m.sts));
  const size_t stsBytes = std::min<size_t>(size, kBtlStsNum);
  std::memcpy(m.sts.level, data, stsBytes);
  data += stsBytes;
  size -= stsBytes;
  const size_t turnBytes = std::min<size_t>(size, kBtlStsNum);
  std::memcpy(m.sts.turn, data, turnBytes);
  data += turnBytes;
  size -= turnBytes;
  if (size >= 3) {
    m.side = data[0] % 4;
    m.exist = data[1];
    m.prm.death = data[2];
  }

  const std::vector<unsigned char>& table = statusTable();
  check(BtlDat_SetStatusTbl(table.data(), static_cast<uint32_t>(table.size())));

  const std::vector<int> traits = Characteristic::makeList(info, (info.sex & 1) != 0);
  check(traits.size() <= static_cast<size_t>(FEAT::kCount));
  check(Characteristic::calcPageMax(traits) * Characteristic::kRowNum >= static_cast<int>(traits.size()));

  const std::vector<unsigned char> tolerances = Resistance::makeList(info);
  check(tolerances.size() <= 30);
  for (unsigned char e : tolerances) check(e < 30 * 8 && e % 8 != 1);

  const StateChange::ChangeList list = StateChange::makeList(info, m);
  check(list.left.size() + list.right.size() <= static_cast<size_t>(kBtlStsNum));
  check(StateChange::calcPageMax(list) >= 1);

  MenuBattleStatusCondition conditions;
  conditions.Ready(&m);
  for (auto side : {MenuBattleStatusCondition::Good, MenuBattleStatusCondition::Bad}) {
    for (int i = -1; i <= conditions.GetConditionNum(side); ++i) {
      const unsigned char* text = conditions.GetCondition(side, i);
      size_t end = 0;
      while (end + 1 < MenuBattleStatusCondition::kTextSize && !(text[end] == 0xE3 && text[end + 1] == 0x1B)) ++end;
      check(end + 1 < MenuBattleStatusCondition::kTextSize);
    }
  }
  conditions.CatNum(static_cast<short>(info.uid));
  return 0;
}
