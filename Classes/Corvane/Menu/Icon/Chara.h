#pragma once

#include <cstdint>

#include "Tovix2dEx/CreatorHelper.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {
namespace Icon {

enum eChara : int32_t {
  Vus = 0,
  Eyo = 1,
  Bts = 2,
  Ddg = 3,
  Drz = 4,
  Dvp = 5,
  Khk = 6,
  Kmh = 7,
  Mjs = 8,
  Wrb = 9,
  Kmh2 = 10,
};

bool IsValid(eChara chara);
// The portrait of the hero the player plays.
eChara getCurrentPlayerIcon();

// The animated portrait of a game character.
class Chara : public Tovix2dEx::CreatorHelper {
public:
  // A value outside the eleven characters is a run-time error.
  static tovix2d::RefPtr<Chara> create(eChara chara);

  virtual void play() = 0;
  virtual void stop() = 0;
  virtual tovix2d::Node* getNode() = 0;

protected:
  Chara() = default;
};

}  // namespace Icon
}  // namespace Menu
}  // namespace Corvane
