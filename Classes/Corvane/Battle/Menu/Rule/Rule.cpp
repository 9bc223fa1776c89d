/*
 * Translates between the choices of a Cursor and the numbers of a rule table, in both directions.
 * The setters copy a fixed table or build one from a cursor, and setDeliveryFromRuleTable reads a
 * table back through the same value arrays. Nothing is remembered between calls: callers own the
 * tables and cursors, and a raw table pointer must have room for eight values.
 */
#include "Corvane/Battle/Menu/Rule/Rule.h"

#include <algorithm>

namespace Corvane {
namespace Battle {
namespace Menu {
namespace Rule {

namespace {

constexpr RuleTable kStandard = {23, 0, 25, 1, 0, 28, 0, 1};
constexpr RuleTable kOfficial = {23, 24, 25, 1, 0, 27, 1, 1};
constexpr RuleTable kAnybody = {23, 0, 26, 1, 0, 28, 3, 1};
// Each cursor has to match the fixed table of its rule set: time 2 here means kTime[2], 28, which
// is entry 5 of kStandard.
constexpr Cursor kStandardCursor{1, 0, 2, 1, 2, 1};
constexpr Cursor kOfficialCursor{1, 1, 2, 1, 1, 1};

// Table values of the choices 0, 1, 2 of round, swap and time.
constexpr int32_t kRound[3] = {0, 23, 22};
constexpr int32_t kSwap[3] = {36, 26, 25};
constexpr int32_t kTime[3] = {0, 27, 28};

// Finds the choice that a table value stands for: 26 in kSwap sets choice to 1. Without a match
// choice is left untouched, so the caller's earlier value serves as the fallback.
void decode(int32_t value, const int32_t (&values)[3], int32_t count, int32_t& choice) {
  for (int32_t i = 0; i < count; ++i) {
    if (values[i] == value) {
      choice = i;
      return;
    }
  }
}

}  // namespace

void setStandardRuleTable(int32_t* table) { std::copy(kStandard.begin(), kStandard.end(), table); }
void setHarviRuleTable(int32_t* table) { std::copy(kOfficial.begin(), kOfficial.end(), table); }
const RuleTable& getAnybodyRuleTable() { return kAnybody; }
const Cursor& getStandardCursor() { return kStandardCursor; }
const Cursor& getHarviCursor() { return kOfficialCursor; }

void setCustomRuleTable(int32_t* table, Cursor& cursor, Cursor& customCursor, bool copy) {
  if (copy) cursor = customCursor;
  // Clearing first means a choice outside its range leaves 0 in its entry. The cursor {2, 1, 0, 1,
  // 1, 0} gives {22, 24, 36, 1, 0, 27, 2, 0}.
  std::fill(table, table + 8, 0);
  if (cursor.round == 1 || cursor.round == 2) table[0] = kRound[cursor.round];
  if (cursor.strategy == 1) table[1] = 24;
  if (cursor.swap >= 0 && cursor.swap <= 2) table[2] = kSwap[cursor.swap];
  if (cursor.family >= 0 && cursor.family <= 2) table[3] = cursor.family;
  if (cursor.time == 1 || cursor.time == 2) table[5] = kTime[cursor.time];
  table[6] = Custom;
  if (cursor.speed == 1) table[7] = 1;
}

void resetCursor(int32_t* table, eRuleItem item, Cursor& cursor, Cursor& customCursor) {
  switch (item) {
    case Standard:
      cursor = kStandardCursor;
      setStandardRuleTable(table);
      break;
    case Official:
      cursor = kOfficialCursor;
      setHarviRuleTable(table);
      break;
    case Custom: setCustomRuleTable(table, cursor, customCursor, true); break;
    default: break;
  }
}

void updateNowRuleTable(int32_t* table, eRuleItem item, Cursor& cursor, Cursor& customCursor) {
  switch (item) {
    case Standard: setStandardRuleTable(table); break;
    case Official: setHarviRuleTable(table); break;
    // Copying replaces the shown choices with the saved ones, so edits that were not saved are
    // lost here.
    case Custom: setCustomRuleTable(table, cursor, customCursor, true); break;
    default: break;
  }
}

bool copyCustomMenuCursor(Cursor& to, const Cursor& from) {
  // Compared before the assignment, after which the two would always be equal.
  const bool changed = to != from;
  to = from;
  return changed;
}

void setDeliveryFromRuleTable(Delivery& delivery, const RuleTable& table) {
  delivery.ruleItem = table[6];
  // Decoding goes into customCursor, and nowCursor is copied from it afterwards. An unknown value
  // such as 99 for swap thus leaves both with the earlier custom choice.
  Cursor& c = delivery.customCursor;
  decode(table[0], kRound, 3, c.round);
  if (table[1] == 0) c.strategy = 0;
  if (table[1] == 24) c.strategy = 1;
  decode(table[2], kSwap, 3, c.swap);
  if (table[3] >= 0 && table[3] <= 2) c.family = table[3];
  decode(table[5], kTime, 3, c.time);
  c.speed = table[7];
  delivery.nowCursor = c;
  delivery.nowRuleTable = table;
  delivery.decideRuleTable = table;
}

}  // namespace Rule
}  // namespace Menu
}  // namespace Battle
}  // namespace Corvane
