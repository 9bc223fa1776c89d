#pragma once

#include <functional>
#include <vector>

struct MONSTER_INFO;

// Lists of kept monsters for the monster widgets, in save order.
namespace Corvane {
namespace Menu {

enum eSex { eSex_NotFemale = 0, eSex_NotMale = 1, eSex_All = 2 };

// Every kept record that the filter accepts.
std::vector<const MONSTER_INFO*> makeMonsterInfoByCouplingSaveData(const std::function<bool(const MONSTER_INFO*)>& filter);
// 0: every sex but 1; 1: every sex but 0; any other value: all.
std::vector<const MONSTER_INFO*> makeMonsterInfoByCouplingSaveData(eSex sex);

}  // namespace Menu
}  // namespace Corvane
