#pragma once

#include <string>
#include <vector>

#include "Corvane/Menu/LibraryListBase.h"

namespace Corvane {
namespace Menu {
namespace LibraryRules {

// The skill and trait rules shared by the encyclopedia's lists and the filter's condition
// lists. Ids may come signed; the rules read their magnitude.

constexpr int kSkillConditionNum = 3;
constexpr int kFeatConditionNum = 4;
extern const char* const kSkillButtons[kSkillConditionNum];
extern const char* const kFeatButtons[kFeatConditionNum];

// Condition 0, or one without a button, takes every entry; c takes category c.
bool skillMatches(int condition, int id);
bool featMatches(int condition, int id);
int skillSortValue(LibraryListBase::eOrder order, int id);
int featSortValue(LibraryListBase::eOrder order, int id);
std::string skillName(int id);
std::string featName(int id);
bool skillFound(int id);
bool featFound(int id);

}  // namespace LibraryRules
}  // namespace Menu
}  // namespace Corvane
