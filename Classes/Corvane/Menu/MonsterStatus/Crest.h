#pragma once

#include <cstdint>

#include "Tovix2dEx/CreatorHelper.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {
namespace MonsterStatus {

// The crest stone set into a monster; crest 0 hides the panel.
class Crest : public Tovix2dEx::CreatorHelper {
public:
  static tovix2d::RefPtr<Crest> create();
  InitializationParameter initializationParameter() override;
  virtual void setup(uint16_t crest);
};

}  // namespace MonsterStatus
}  // namespace Menu
}  // namespace Corvane
