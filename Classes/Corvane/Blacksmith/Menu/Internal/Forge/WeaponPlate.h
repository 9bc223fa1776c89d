#pragma once

#include "tovix2d/2d/Node.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Blacksmith {
namespace Menu {
namespace Internal {
namespace Forge {

// The blacksmith's plate of one piece of equipment, kept here until the blacksmith screens
// exist: it remembers the piece it shows and draws nothing.
class WeaponPlate : public tovix2d::Node {
public:
  static tovix2d::RefPtr<WeaponPlate> create(tovix2d::Node& parent) {
    tovix2d::RefPtr<WeaponPlate> plate = tovix2d::adoptRef(new WeaponPlate());
    plate->init();
    parent.addChild(plate.get());
    return plate;
  }
  void setWeapon(unsigned int pieceUid, int /*a*/, int /*b*/, int /*c*/) { m_piece = pieceUid; }
  unsigned int piece() const { return m_piece; }

private:
  unsigned int m_piece = 0;
};

}  // namespace Forge
}  // namespace Internal
}  // namespace Menu
}  // namespace Blacksmith
}  // namespace Corvane
