#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "GameData/MonsterInfo.h"
#include "Tovix2dEx/CreatorHelper.h"
#include "tovix2d/base/RefPtr.h"
#include "tovix2d/math/Vec2.h"

namespace Corvane {
namespace Menu {
class MonsterPlate;
namespace Button {
class Basic;
}
}  // namespace Menu

namespace Coupling {
namespace Menu {
namespace Coupling {

// One parent slot of the parent selection: name, type, level and rank of the monster in it,
// its plate, and a button to its skill points. It decides nothing: taps, long presses, drags out
// of the window and the skill button go to the owner's callbacks. Built on a node of the
// owner's scene.
class ParentStatusWindow : public Tovix2dEx::CreatorHelper {
public:
  using SkillCallback = std::function<void(uint32_t uid)>;
  using TapCallback = std::function<void(ParentStatusWindow&)>;
  using StatusCallback = std::function<void(const MONSTER_INFO&)>;
  using DropOutCallback = std::function<void(ParentStatusWindow&, Corvane::Menu::MonsterPlate&, const tovix2d::Vec2&)>;

  static tovix2d::RefPtr<ParentStatusWindow> create(InitializationParameter parameter);

  ~ParentStatusWindow() override = default;

  // The kept monster of that uid; 0 empties the window.
  virtual void setMonster(uint32_t uid) = 0;
  // A record that is not a kept monster (the marriage partner): the uid stays as it is.
  virtual void showMonsterInfo(const MONSTER_INFO& monster) = 0;
  // The record the plate shows; none is a run-time error.
  virtual const MONSTER_INFO& getMonsterInfo() const = 0;
  virtual void setVisibleInfo(bool visible) = 0;
  virtual uint32_t getUid() const = 0;
  // The partner's window never offers the skill button.
  virtual void setPartner(bool partner) = 0;
  virtual bool isPartner() const = 0;

  virtual Corvane::Menu::Button::Basic& skillButton() = 0;
  virtual Corvane::Menu::MonsterPlate& plate() = 0;

  virtual void setSkillCallback(SkillCallback callback) = 0;
  virtual void setTapCallback(TapCallback callback) = 0;
  virtual void setStatusCallback(StatusCallback callback) = 0;
  virtual void setDropOutCallback(DropOutCallback callback) = 0;

protected:
  ParentStatusWindow() = default;
};

}  // namespace Coupling
}  // namespace Menu
}  // namespace Coupling
}  // namespace Corvane
