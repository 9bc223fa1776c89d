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

// One kind's rules as a table, for the lists that take a kind rather than rules of their own.
struct Kind {
  LibraryListBase::eType type;
  unsigned short subTitle;  // message of the list's plate
  const char* typeNode;     // the node over its condition buttons
  const char* const* buttons;
  int conditionNum;
  std::string (*name)(int id);
  bool (*matches)(int condition, int id);
  bool (*found)(int id);
  int (*sortValue)(LibraryListBase::eOrder order, int id);
};
extern const Kind kSkill;
extern const Kind kFeat;

}  // namespace LibraryRules
}  // namespace Menu
}  // namespace Corvane
