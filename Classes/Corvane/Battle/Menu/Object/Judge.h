#pragma once

#include <cstdint>

#include "Tovix2dEx/CreatorHelper.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Battle {
namespace Menu {
namespace Object {

// The pop-up of judge points just added to a side: up to six digits, or one question mark
// while the points are hidden.
class AddJudge : public Tovix2dEx::CreatorHelper {
public:
  static tovix2d::RefPtr<AddJudge> create();
  // Nothing below 1 point or from one million on.
  virtual void showPoints(int32_t points, bool hidden) = 0;
  // Once a frame: hides the pop-up when its clip has ended.
  virtual void updatePoints() = 0;

protected:
  AddJudge() = default;
};

// The final-round icon's entrance and exit.
class FinalRound : public Tovix2dEx::CreatorHelper {
public:
  static tovix2d::RefPtr<FinalRound> create();
  // 1 plays the exit, any other value the entrance.
  virtual void play(int32_t which) = 0;
  // True before the first play and once the last clip has ended.
  virtual bool isDone() const = 0;
  virtual void hideIcon() = 0;

protected:
  FinalRound() = default;
};

}  // namespace Object
}  // namespace Menu
}  // namespace Battle
}  // namespace Corvane
