#pragma once

#include "GameData/MonsterInfo.h"
#include "tovix2d/2d/Node.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {

// The fixed-size monster plate. Kept here until the monster widgets exist: it clears its
// "node_monster02" child and shows the kind's icon there, and nothing else of a plate.
class MonsterPlateFixedSize : public tovix2d::Node {
public:
  static tovix2d::RefPtr<MonsterPlateFixedSize> create();

  void setMonster(int kind, const MONSTER_INFO* monster, bool first, bool second);
  int getKind() const { return m_kind; }

protected:
  MonsterPlateFixedSize() = default;

private:
  int m_kind = -1;
};

}  // namespace Menu
}  // namespace Corvane
