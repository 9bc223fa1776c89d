#pragma once

#include <array>
#include <functional>

#include "GameData/MonsterInfo.h"
#include "tovix2d/base/RefPtr.h"

namespace tovix2d {
class Node;
}

namespace Corvane {
namespace Menu {
class Base;
class MonsterPlateEasy;
class MonsterPlateFixedSize;
namespace List {
class RadioButton;
}
}  // namespace Menu
namespace Coupling {
namespace Menu {
namespace Coupling {
class CouplingData;
namespace Search {
class ChildMonsterParameter;
}
}  // namespace Coupling
namespace ReverseCoupling {

// What the two windows that show a parent pair over four grandparent plates share.
namespace PairWindow {

using Plates = std::array<tovix2d::RefPtr<Corvane::Menu::MonsterPlateFixedSize>, 4>;

extern const char* const kStatus[2];

bool canCoupling(const MONSTER_INFO* m);
// Father plates 1 and 2 under the father's status node, then the mother's.
void createPlates(tovix2d::Node& window, Plates& plates);
// Selecting a row hands over its index; releasing the selected row deselects.
void setSelectCallbacks(Corvane::Menu::List::RadioButton& list, const int& selected, std::function<void(int)> onSelect,
                        std::function<void()> onDeselect);
// The child the pair would give, with its values only when the pair can breed; true then.
bool showChild(Coupling::Search::ChildMonsterParameter& parameter, MONSTER_INFO& child, const MONSTER_INFO& papa,
               const MONSTER_INFO& mama);
// Settles the parents in the flow record and gives the candidate of the child's kind its own
// skill; null without a child or when no candidate is of its kind.
MONSTER_INFO* settleChild(Coupling::CouplingData& data, const MONSTER_INFO& father, const MONSTER_INFO& mother,
                          const MONSTER_INFO* child);
// Only from the screen on top, and only for a kept monster.
void openStatus(Corvane::Menu::Base& window, Corvane::Menu::MonsterPlateEasy& plate);

}  // namespace PairWindow
}  // namespace ReverseCoupling
}  // namespace Menu
}  // namespace Coupling
}  // namespace Corvane
