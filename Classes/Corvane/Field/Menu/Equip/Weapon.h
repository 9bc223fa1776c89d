#pragma once

#include "Corvane/Field/Menu/Equip/Dump/Base.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Equip {

// The list of every held piece by weapon kind, opened when a new piece finds the stock full:
// the selected piece is thrown away after its questions, and the window then closes.
class Weapon : public Base {
public:
  static tovix2d::RefPtr<Weapon> create();

protected:
  Weapon() = default;
};

}  // namespace Equip
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
