/*
 * Bundles the rules for skills and feats into two Kind records, through which a list node names,
 * filters and sorts its entries. Table lookups drop the sign of an id, while the name functions
 * look at it, so an unfound entry hides its name but is still filtered and sorted by its own data.
 */
#include "Corvane/Menu/LibraryRules.h"

#include <cstdlib>

#include "Corvane/Ui/Utils.h"
#include "GameData/LibraryParameterManager.h"
#include "GameData/SynGameLibrary.h"

namespace Corvane {
namespace Menu {
namespace LibraryRules {
namespace {

// The sign goes before the cast: casting -12 directly would give 65524.
unsigned short number(int id) { return static_cast<unsigned short>(std::abs(id)); }

template <class Row>
int sortValue(LibraryListBase::eOrder order, const Row& row) {
  if (order == LibraryListBase::Mixed) return row.sort1;
  if (order == LibraryListBase::FoundFirstSecondKey) return row.sort2;
  return 0;
}

}  // namespace

// A button's index is also the category it selects: index 2 keeps the rows whose category is 2.
// Index 0 keeps everything, as the match functions accept any condition outside their range.
const char* const kSkillButtons[kSkillConditionNum] = {"node_tab_index_all", "node_tab_index_ability",
                                                       "node_tab_index_parameter"};
const char* const kFeatButtons[kFeatConditionNum] = {"node_tab_index_all", "node_tab_index_ability",
                                                     "node_tab_index_parameter", "node_tab_index_resistance"};

bool skillMatches(int condition, int id) {
  if (condition < 1 || condition >= kSkillConditionNum) return true;
  return GetSkillLibParam(number(id)).category == condition;
}

bool featMatches(int condition, int id) {
  if (condition < 1 || condition >= kFeatConditionNum) return true;
  return GetFeatureLibParam(number(id)).category == condition;
}

int skillSortValue(LibraryListBase::eOrder order, int id) { return sortValue(order, GetSkillLibParam(number(id))); }
int featSortValue(LibraryListBase::eOrder order, int id) { return sortValue(order, GetFeatureLibParam(number(id))); }

// Zero and negative ids get message 512 in place of a name of their own.
std::string skillName(int id) { return Ui::Utils::message(6, 0, id > 0 ? number(id) : 512); }
std::string featName(int id) { return Ui::Utils::message(8, 0, id > 0 ? number(id) : 2048); }

bool skillFound(int id) { return SynGame_GetSkillFoundRecord(std::abs(id)) == 1; }
bool featFound(int id) { return SynGame_GetFeatFoundRecord(std::abs(id)) == 1; }

// The values are positional, so they must follow the field order of Kind. KindNode stores a
// reference to its record, which therefore has to outlive the node, as these namespace-scope
// constants do.
const Kind kSkill = {LibraryListBase::Skill, 7,           "node_tab_skill", kSkillButtons, kSkillConditionNum,
                     skillName,              skillMatches, skillFound,       skillSortValue};
const Kind kFeat = {LibraryListBase::Trait, 9,           "node_tab_tokusei", kFeatButtons, kFeatConditionNum,
                    featName,               featMatches, featFound,          featSortValue};

}  // namespace LibraryRules
}  // namespace Menu
}  // namespace Corvane
