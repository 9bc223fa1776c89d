#pragma once

#include "Corvane/Menu/MonsterSelect/Base.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Item {

// The pick of the monster an item is used on, among the party and the standby row. It goes
// back by itself as soon as the item runs out.
class MonsterSelect : public Corvane::Menu::MonsterSelect::Base {
public:
  struct Initializer {
    // The window and plate kinds follow the item: seeds and skill books show the parameter
    // they change.
    static tovix2d::RefPtr<MonsterSelect> create(int item);
  };

  int itemId() const { return m_itemId; }

protected:
  MonsterSelect(eWindowType window, Corvane::Menu::MonsterPlateAndSimpleStatus::eType plate, int item)
      : Base(window, plate) {
    m_itemId = item;
  }
};

}  // namespace Item
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
