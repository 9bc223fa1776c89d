#pragma once

#include <array>
#include <cstdint>

namespace Corvane {
namespace Battle {
namespace Menu {
namespace Rule {

// The rule set of a battle between two players' parties, as the battle menus exchange it:
// 0 round, 1 strategy, 2 swap, 3 family, 4 reserved, 5 time, 6 rule set, 7 speed.
using RuleTable = std::array<int32_t, 8>;
static_assert(sizeof(RuleTable) == 32, "RuleTable");

enum eRuleItem : int32_t {
  Standard = 0,
  Official = 1,
  Custom = 2,
  // Only ever a fixed table; the player cannot pick it.
  Anybody = 3,
};

// The six choices the rule windows edit.
struct Cursor {
  int32_t round = 0;
  int32_t strategy = 0;
  int32_t swap = 0;
  int32_t family = 0;
  int32_t time = 0;
  int32_t speed = 0;

  bool operator==(const Cursor& o) const {
    return round == o.round && strategy == o.strategy && swap == o.swap && family == o.family &&
           time == o.time && speed == o.speed;
  }
  bool operator!=(const Cursor& o) const { return !(*this == o); }
};
static_assert(sizeof(Cursor) == 24, "Cursor");

// The hand-over record between the rule windows and their caller, which owns it.
struct Delivery {
  int32_t ruleItem = Standard;
  RuleTable nowRuleTable{};
  RuleTable decideRuleTable{};
  Cursor nowCursor;
  Cursor customCursor;
};
static_assert(sizeof(Delivery) == 116, "Delivery");

void setStandardRuleTable(int32_t* table);
void setHarviRuleTable(int32_t* table);
const RuleTable& getAnybodyRuleTable();
const Cursor& getStandardCursor();
const Cursor& getHarviCursor();

// With copy the saved custom choices become the shown ones first.
void setCustomRuleTable(int32_t* table, Cursor& cursor, Cursor& customCursor, bool copy);
// Table and shown choices of a rule set; an item outside 0-2 changes nothing.
void resetCursor(int32_t* table, eRuleItem item, Cursor& cursor, Cursor& customCursor);
// As resetCursor, but the fixed rule sets leave the shown choices alone.
void updateNowRuleTable(int32_t* table, eRuleItem item, Cursor& cursor, Cursor& customCursor);
// Answers whether any choice changed.
bool copyCustomMenuCursor(Cursor& to, const Cursor& from);
// Tables come from other players: a value the choices do not know keeps that choice.
void setDeliveryFromRuleTable(Delivery& delivery, const RuleTable& table);

}  // namespace Rule
}  // namespace Menu
}  // namespace Battle
}  // namespace Corvane
