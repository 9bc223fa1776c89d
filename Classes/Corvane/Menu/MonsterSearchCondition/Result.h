#pragma once

#include <cstddef>
#include <cstdint>

namespace Corvane {
namespace Menu {
namespace MonsterSearchCondition {

// One condition of a monster filter; a filter is a pair of these. Kind 0 passes everything.
struct Result {
  enum eKind : int32_t { None = 0, Family = 1, Skill = 2, Trait = 3 };

  int32_t kind = None;
  // The family number from 1, the skill id or the trait id.
  int32_t id = 0;
};
static_assert(sizeof(Result) == 8, "Result");
static_assert(offsetof(Result, kind) == 0, "Result.kind");
static_assert(offsetof(Result, id) == 4, "Result.id");

}  // namespace MonsterSearchCondition
}  // namespace Menu
}  // namespace Corvane
