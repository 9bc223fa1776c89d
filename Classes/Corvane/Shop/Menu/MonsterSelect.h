#pragma once

#include "Corvane/Menu/MonsterSelect/Base.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Shop {
namespace Menu {

// The choice of the monster that wears a weapon just bought; only monsters that can wear it
// can be picked. Leaving it buys nothing.
class MonsterSelect : public Corvane::Menu::MonsterSelect::Base {
public:
  static tovix2d::RefPtr<MonsterSelect> create(int item, int price);

protected:
  MonsterSelect() : Corvane::Menu::MonsterSelect::Base(Large, Corvane::Menu::MonsterPlateAndSimpleStatus::WeaponCompare) {}
};

}  // namespace Menu
}  // namespace Shop
}  // namespace Corvane
