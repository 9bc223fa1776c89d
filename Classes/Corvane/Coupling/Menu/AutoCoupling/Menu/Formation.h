#pragma once

#include <functional>
#include <vector>

#include "Corvane/Coupling/Menu/AutoCoupling/Machine.h"
#include "GameData/KeyRecords.h"
#include "Tovix2dEx/CreatorHelper.h"
#include "tovix2d/base/RefPtr.h"
#include "tovix2d/math/Vec2.h"

struct MONSTER_INFO;

namespace Corvane {
namespace Menu {
class MonsterPlate;
}
namespace Coupling {
namespace Menu {
namespace AutoCoupling {
namespace Menu {

// The eight slots of monsters to send, with the preview of what they bring back (child rank,
// how many prizes) and the decide button. Every change of the formation draws a new preview;
// the one confirmed is the last one shown.
class Formation : public Tovix2dEx::CreatorHelper {
public:
  static constexpr int kSlotNum = 8;
  using PlateCallback = std::function<void(Corvane::Menu::MonsterPlate&)>;
  using DropCallback = std::function<void(Corvane::Menu::MonsterPlate&, const tovix2d::Vec2&)>;
  using DecideCallback = std::function<void(const Machine::Formation&, const AUTOCOUPLING_INFO&)>;

  static tovix2d::RefPtr<Formation> create(const InitializationParameter& parameter, const Machine& machine);

  // False, with nothing changed, outside the formation or with the eight slots taken.
  virtual bool addMonster(Corvane::Menu::MonsterPlate& plate, const tovix2d::Vec2& point) = 0;
  virtual bool hasMonster(const MONSTER_INFO& monster) const = 0;
  virtual void removeMonster(const MONSTER_INFO& monster) = 0;
  virtual void clearMonsters() = 0;
  virtual void clearSelect() = 0;
  virtual void disableDecide() = 0;
  virtual void setCallbackDropOut(DropCallback f) = 0;
  virtual void setCallbackDecide(DecideCallback f) = 0;
  virtual void setCallbackCancel(std::function<void()> f) = 0;
  virtual void setCallbackTouchBegan(PlateCallback f) = 0;
  virtual void setCallbackTouchEnded(PlateCallback f) = 0;
  virtual void setCallbackDoubleTouch(PlateCallback f) = 0;

  // Read-only views for the owner and tests.
  virtual const Machine::Formation& formation() const = 0;
  virtual const AUTOCOUPLING_INFO& preview() const = 0;
  virtual bool isDecideEnabled() const = 0;
  virtual Corvane::Menu::MonsterPlate& plate(int slot) = 0;
  // The decide button's tap: the party check, then the confirmation box.
  virtual void onDecide() = 0;

protected:
  Formation() = default;
};

}  // namespace Menu
}  // namespace AutoCoupling
}  // namespace Menu
}  // namespace Coupling
}  // namespace Corvane
