#pragma once

#include "Corvane/FastAdventure/CalcResult.h"
#include "Corvane/FastAdventure/Compensation.h"
#include "Corvane/Menu/Base.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Battle {
namespace Menu {
namespace Result {
class Main;
}
}  // namespace Menu
}  // namespace Battle
namespace Menu {
class Manager;
}
namespace FastAdventure {
namespace Menu {

class ResultListUI;

// The scenario skip's result list: writes the rewards to the save once, when it is made, then
// shows the items, and after a tap the experience and gold with the battle result screen's
// count-up, the parameter rises and skill points, and the skill-point screen when there are
// points to give out.
class ResultList : public Corvane::Menu::Base {
public:
  // The record must outlive the screen (the sequence menu owns it).
  static tovix2d::RefPtr<ResultList> create(const Compensation& record);

  enum eState : int32_t {
    eState_Items = 1,
    eState_WaitSe = 2,
    eState_ExpGold = 3,
    eState_Rises = 4,
    eState_SkillPoints = 5,
    eState_Allocate = 6,
    eState_End = 9,
  };
  virtual int state() const = 0;
  // What writing the rewards reported.
  virtual const GivenCompensation& given() const = 0;
  virtual ResultListUI* window() const = 0;
  // While in use (none before it is made or after its release).
  virtual Corvane::Battle::Menu::Result::Main* resultScreen() const = 0;
  virtual Corvane::Menu::Base* skillScreen() const = 0;
  virtual Corvane::Menu::Manager* subMenus() const = 0;

protected:
  ResultList() = default;
};

}  // namespace Menu
}  // namespace FastAdventure
}  // namespace Corvane
