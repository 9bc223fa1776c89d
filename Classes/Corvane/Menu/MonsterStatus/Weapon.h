#pragma once

#include <cstdint>

#include "Tovix2dEx/CreatorHelper.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {
namespace MonsterStatus {

// The weapon a monster carries with its number of added effects; item 0 hides the panel.
class Weapon : public Tovix2dEx::CreatorHelper {
public:
  static tovix2d::RefPtr<Weapon> create();
  InitializationParameter initializationParameter() override;
  virtual void setup(uint16_t item, uint32_t uid);
};

}  // namespace MonsterStatus
}  // namespace Menu
}  // namespace Corvane
