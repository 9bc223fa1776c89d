// Rule tables and profiles come from other players: decoding a table into the hand-over record
// and checking a profile against its family rule must hold for any bytes. A decoded record
// rebuilds a custom table with known values only, and the check never reads outside the
// profile.
//
// Input: 32 bytes of rule table, then the profile's bytes, zero-filled when short.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "Corvane/Battle/Menu/Rule/Rule.h"
#include "Corvane/Battle/Menu/Rule/Utils.h"
#include "GameData/OnlineRecords.h"

namespace {

using namespace Corvane::Battle::Menu::Rule;

void check(bool ok) {
  if (!ok) __builtin_trap();
}

volatile unsigned sink;

bool known(int32_t v, std::initializer_list<int32_t> values) {
  return std::find(values.begin(), values.end(), v) != values.end();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  RuleTable table{};
  const size_t head = std::min(size, sizeof table);
  std::memcpy(table.data(), data, head);
  data += head;
  size -= head;

  Delivery d;
  setDeliveryFromRuleTable(d, table);
  check(d.nowRuleTable == table && d.decideRuleTable == table);
  RuleTable rebuilt{};
  setCustomRuleTable(rebuilt.data(), d.nowCursor, d.customCursor, true);
  check(known(rebuilt[0], {0, 22, 23}) && known(rebuilt[1], {0, 24}) && known(rebuilt[2], {25, 26, 36}));
  check(known(rebuilt[3], {0, 1, 2}) && rebuilt[4] == 0 && known(rebuilt[5], {0, 27, 28}));
  check(rebuilt[6] == Custom && known(rebuilt[7], {0, 1}));
  for (int32_t item = -1; item <= 4; ++item) {
    resetCursor(rebuilt.data(), static_cast<eRuleItem>(item), d.nowCursor, d.customCursor);
  }

  static Corvane::OnlineForeignMaster::Data::Profile* profile = new Corvane::OnlineForeignMaster::Data::Profile;
  std::memset(static_cast<void*>(profile), 0, sizeof *profile);
  std::memcpy(static_cast<void*>(profile), data, std::min(size, sizeof *profile));
  const uint32_t kind = Utils::checkSettings(table, *profile, nullptr);
  if (table[3] != 1 && table[3] != 2) check(kind == 0);
  sink = sink + static_cast<unsigned>(kind) + static_cast<unsigned>(Utils::isAiOnlyFromRuleTable(table)) +
         static_cast<unsigned>(Utils::isExchangeNeverFromRuleTable(table)) +
         static_cast<unsigned>(Utils::isQuickFromRuleTable(table)) + static_cast<unsigned>(rebuilt[0]);
  return 0;
}
